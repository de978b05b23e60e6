/*
 * Reads, parses and writes descriptions for the commands, whether they are plain text files or
 * resources inside breed files. Reading and writing both ask isBreedFile which kind a path is, so
 * callers need not know. readDescriptionSource builds on readDescriptionText and adds the split
 * into lines. The three loadDescriptionReporting overloads differ only in how they feed the
 * document; loadReporting does the error handling for them.
 */
#include "description_source.h"

#include <CLI/CLI.hpp>

#include <fstream>
#include <ostream>
#include <span>

#include "breedfile/codepage_1252.h"
#include "breedfile/description_resource.h"
#include "breedfile/host_path.h"
#include "command.h"
#include "common/file_io.h"
#include "description/lnz_decoder.h"
#include "description/text_utils.h"

namespace furloom::cli {

// The extension decides first, in either case of letters and without opening the file. Otherwise
// the first two bytes do; a file that is missing or shorter than that fails the read and counts as
// text.
bool isBreedFile(const std::filesystem::path& path) {
    const std::string ext = asciiLower(path.extension().string());
    if (ext == ".dog" || ext == ".cat") return true;
    // A module under another name (a renamed copy) still starts with "MZ".
    std::ifstream in(path, std::ios::binary);
    char magic[2] = {};
    return in.read(magic, 2) && magic[0] == 'M' && magic[1] == 'Z';
}

// The parser keeps a reference to name, so name must outlive the parsing. An empty NAME is refused
// because readDescriptionText passes an empty name on to mean that none was given.
void addDescriptionOption(CLI::App& app, std::optional<std::u16string>& name) {
    app.add_option_function<std::string>(
           "--description", [&name](const std::string& value) { name = utf8ToUtf16(value); },
           "the breed's description resource NAME (e.g. the young pet's) instead of the first one whose name "
           "lacks PUP")
        ->type_name("NAME")
        ->check([](const std::string& value) { return value.empty() ? "--description needs a NAME" : ""; });
}

DescriptionText readDescriptionText(const std::filesystem::path& path, const std::optional<std::u16string>& name) {
    if (isBreedFile(path)) {
        BreedDescription read = readBreedDescription(path, name.value_or(std::u16string()));
        return {std::move(read.Bytes), std::move(read.Name)};
    }
    if (name) throw UsageError{"--description applies to breed files only"};
    return {readFile(path), {}};
}

DescriptionSource readDescriptionSource(const std::filesystem::path& path, const std::optional<std::u16string>& name) {
    DescriptionText read = readDescriptionText(path, name);
    // The view refers to read.Bytes, which lives until the function returns; the resulting lines
    // are strings of their own.
    return {splitIntoLines(std::string_view(reinterpret_cast<const char*>(read.Bytes.data()), read.Bytes.size())),
            std::move(read.Name)};
}

void writeDescriptionSource(const std::filesystem::path& path, const std::vector<std::string>& lines,
                            const std::u16string& name) {
    if (isBreedFile(path)) {
        writeDescription(path, name, lines);
        return;
    }
    // DescriptionSource keeps no line ends, so the file's former ones cannot be restored. The name
    // has no use for a text file and is ignored.
    const std::string text = joinLinesCrLf(lines);
    writeFileAtomically(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

namespace {

template <class Load>
bool loadReporting(TLNZDecoder& document, std::ostream& out, bool* anyError, const Load& load) {
    // The handler stays on the document after this function returns, so out and anyError must
    // outlive any later parsing with it.
    document.OnParseError = [&out, anyError](ParseErrorKind kind, const std::string& section,
                                             const std::string& message, int line) {
        // The flag is only ever set, never cleared: the caller must start it at false, and can
        // then gather errors over several loads.
        if (anyError != nullptr && kind == ParseErrorKind::Error) *anyError = true;
        out << formatParseReport(kind, section, message, line) << '\n';
    };
    try {
        load();
    } catch (const ConversionError& e) {
        if (anyError != nullptr) *anyError = true;
        out << formatParseReport(ParseErrorKind::Error, "", e.what(), e.Line) << '\n';
        return false;
    }
    return true;
}

}  // namespace

bool loadDescriptionReporting(TLNZDecoder& document, const std::vector<std::string>& lines, std::ostream& out,
                              bool* anyError) {
    return loadReporting(document, out, anyError, [&] { document.LoadFromStrings(lines); });
}

bool loadDescriptionReporting(TLNZDecoder& document, std::string_view text, std::ostream& out, bool* anyError) {
    return loadReporting(document, out, anyError, [&] { document.LoadFromText(text); });
}

bool loadDescriptionReporting(TLNZDecoder& document, std::shared_ptr<const std::string> text, std::ostream& out,
                              bool* anyError) {
    // The lambda captures by reference, so this moves the parameter itself, which is fine because
    // loadReporting calls load once.
    return loadReporting(document, out, anyError, [&] { document.LoadFromText(std::move(text)); });
}

}  // namespace furloom::cli
