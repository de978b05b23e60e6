#pragma once
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <cstdint>
#include <optional>
#include <string_view>
#include <string>
#include <vector>

namespace CLI {
class App;
}
namespace furloom {
class TLNZDecoder;
}

namespace furloom::cli {

// check and fmt work on a description text file or on the description inside a
// breed file; these pick the right one by the file itself.
bool isBreedFile(const std::filesystem::path& path);

// Declares "--description NAME" on a command's parser: the description of a
// breed file to work on; none: the usual one (the first name without PUP).
void addDescriptionOption(CLI::App& app, std::optional<std::u16string>& name);

// A description as read: its lines (CR, LF or CR LF; a NUL ends the text) and,
// from a breed file, the name of the resource it came from.
struct DescriptionSource {
    std::vector<std::string> Lines;
    std::u16string Name;
};

// A breed file's description is read for reading only; name picks one (a
// usage error for a text file). Raises Error saying why it cannot be read.
DescriptionSource readDescriptionSource(const std::filesystem::path& path,
                                        const std::optional<std::u16string>& name = std::nullopt);

// A description as stored, for parsing in one go: the bytes of the text file,
// or of the breed file's description resource (and its name).
struct DescriptionText {
    std::vector<std::uint8_t> Bytes;
    std::u16string Name;
};
DescriptionText readDescriptionText(const std::filesystem::path& path,
                                    const std::optional<std::u16string>& name = std::nullopt);

// Parses lines into document, writing each problem to out as the editor's
// log words it; anyError (when given) tells whether one was an error. False
// when the text cannot be read as a whole (that problem is written too).
bool loadDescriptionReporting(TLNZDecoder& document, const std::vector<std::string>& lines, std::ostream& out,
                              bool* anyError = nullptr);
// The same for a whole text, split into lines as the editor splits it.
bool loadDescriptionReporting(TLNZDecoder& document, std::string_view text, std::ostream& out,
                              bool* anyError = nullptr);
// The same for a text the document may keep as it is.
bool loadDescriptionReporting(TLNZDecoder& document, std::shared_ptr<const std::string> text, std::ostream& out,
                              bool* anyError = nullptr);

// Replaces the description atomically: the whole text file, or the breed's
// description resource of that name (every other resource untouched).
void writeDescriptionSource(const std::filesystem::path& path, const std::vector<std::string>& lines,
                            const std::u16string& name);

}  // namespace furloom::cli
