#include "cli_breed.h"

#include <iostream>

#include "description/parse_report.h"
#include "model/breed_file.h"

namespace furloom::cli {

std::unique_ptr<TBreed> loadBreedForCli(const std::string& file, std::optional<int> animation,
                                        std::optional<int> frame) {
    BreedFileLoad how;
    how.OnReport = [](ParseErrorKind kind, const std::string& section, const std::string& message, int line) {
        std::cerr << formatParseReport(kind, section, message, line) << '\n';
    };
    how.Log = [](const std::string& line) { std::cerr << line << '\n'; };
    auto breed = loadBreedFile(file, how);
    if (animation && !breed->BaseBalls->LoadAnimation(*animation)) return nullptr;
    if (frame) breed->BaseBalls->SetFrame(*frame);
    return breed;
}

}  // namespace furloom::cli
