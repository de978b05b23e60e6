#include "description_source.h"

#include <fstream>
#include <span>

#include "breedfile/description_resource.h"
#include "breedfile/host_path.h"
#include "common/file_io.h"
#include "description/text_utils.h"

namespace furloom::cli {

bool isBreedFile(const std::filesystem::path& path) {
    const std::string ext = asciiLower(path.extension().string());
    if (ext == ".dog" || ext == ".cat") return true;
    // A module under another name (a renamed copy) still starts with "MZ".
    std::ifstream in(path, std::ios::binary);
    char magic[2] = {};
    return in.read(magic, 2) && magic[0] == 'M' && magic[1] == 'Z';
}

std::vector<std::string> readDescriptionSource(const std::filesystem::path& path) {
    if (isBreedFile(path)) return readDescription(path);
    const auto bytes = readFile(path);
    return splitIntoLines(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void writeDescriptionSource(const std::filesystem::path& path, const std::vector<std::string>& lines) {
    if (isBreedFile(path)) {
        // Reading set the current description name that the write goes to.
        writeDescription(path, lines);
        return;
    }
    const std::string text = joinLinesCrLf(lines);
    writeFileAtomically(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

}  // namespace furloom::cli
