/*
 * Opens a breed file for a command, either with a message sink and scene of its own or with its
 * messages on standard error and the skeleton posed. Both ways fill a BreedFileLoad with callbacks
 * and leave the reading to loadBreedFile. They differ in failure: openBreed lets an Error through
 * to its caller, while loadBreedForCli prints it and returns null.
 */
#include "cli_breed.h"

#include <iostream>

#include "common/errors.h"
#include "description/parse_report.h"
#include "model/breed_file.h"

namespace furloom::cli {

OpenedBreed openBreed(const std::filesystem::path& file, const std::optional<std::u16string>& description,
                      const MessageSink& say, const GameInstallation* skeleton) {
    OpenedBreed opened;
    // The breed gets plain pointers to the notifier and the view, so both live on the heap: their
    // addresses stay the same when OpenedBreed is moved.
    opened.messages = std::make_unique<SinkNotifier>(say);
    opened.view = std::make_unique<SceneView>();
    BreedFileLoad how;
    how.Installation = skeleton;
    how.Messages = opened.messages.get();
    how.OnReport = [say](ParseErrorKind kind, const std::string& section, const std::string& message, int line) {
        say(formatParseReport(kind, section, message, line));
    };
    how.Log = say;
    opened.breed = loadBreedFile(file, how, description.value_or(std::u16string()));
    opened.breed->SetView(opened.view.get());
    return opened;
}

std::unique_ptr<TBreed> loadBreedForCli(const std::string& command, const std::string& file,
                                        std::optional<int> animation, std::optional<int> frame,
                                        const std::optional<std::u16string>& description) {
    BreedFileLoad how;
    how.OnReport = [](ParseErrorKind kind, const std::string& section, const std::string& message, int line) {
        std::cerr << formatParseReport(kind, section, message, line) << '\n';
    };
    how.Log = [](const std::string& line) { std::cerr << line << '\n'; };
    std::unique_ptr<TBreed> breed;
    try {
        breed = loadBreedFile(file, how, description.value_or(std::u16string()));
    } catch (const Error& e) {
        std::cerr << "furloom-cli " << command << ": " << e.what() << '\n';
        return nullptr;
    }
    // The animation goes first, since the frame number counts within it. An option not given
    // leaves that part of the pose as loading left it.
    if (animation && !breed->BaseBalls->LoadAnimation(*animation)) return nullptr;
    if (frame) breed->BaseBalls->SetFrame(*frame);
    return breed;
}

}  // namespace furloom::cli
