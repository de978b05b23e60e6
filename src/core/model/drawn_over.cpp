/*
 * Follows the path in a breed's "Default Linez File" to another description and lends the breed
 * the sections it lacks. The names inside the breed file are searched first, then the disk below
 * the game folder. Both searches give back raw text with a phrase telling where it came from, so
 * decoding and logging are the same for either source. When there is no path, or neither search
 * finds anything, the call ends before SetDrawnOver.
 */
#include "model/drawn_over.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "breedfile/host_path.h"
#include "common/ascii_case.h"
#include "common/errors.h"
#include "common/file_io.h"
#include "description/lnz_decoder.h"
#include "description/section.h"
#include "description/text_utils.h"
#include "model/breed.h"

namespace furloom {

namespace {

// A description the game could read is small; a runaway file is not one.
constexpr std::uintmax_t kMaxDescriptionBytes = 8u << 20;

// The game path of the first record of "Default Linez File"; none without one.
std::optional<std::string> namedDescription(const TBreed& breed) {
    const TSection* section = breed.FindSection("Default Linez File");
    if (section == nullptr) return std::nullopt;
    for (const auto& group : section->Groups) {
        for (const auto& variation : group->Variations) {
            for (const auto& line : variation->Lines) {
                const std::string path = trimText(line->Text());
                // Blank lines are passed over, so the path may come from a later line, variation
                // or group than the first.
                if (!path.empty()) return path;
            }
        }
    }
    return std::nullopt;
}

// Gives none as soon as one character is NUL or above 0x7e, so a name that passes can be narrowed
// to char without loss, compared without case and put into the log message.
std::optional<std::string> asciiName(const std::u16string& name) {
    std::string out;
    for (char16_t c : name) {
        if (c == 0 || c > 0x7e) return std::nullopt;
        out.push_back(static_cast<char>(c));
    }
    return out;
}

struct Found {
    std::string text;
    std::string where;
};

std::optional<Found> findInBreedFile(const BreedDescription& read, const std::string& stem) {
    // Names and AllBytes are parallel lists; stopping at the shorter one keeps the index valid in
    // both.
    for (std::size_t i = 0; i < read.Names.size() && i < read.AllBytes.size(); ++i) {
        const auto name = asciiName(read.Names[i]);
        // The description being read is skipped, so one that names itself does not match here.
        if (!name || read.Names[i] == read.Name || asciiLower(*name) != asciiLower(stem)) continue;
        const auto& bytes = read.AllBytes[i];
        return Found{std::string(bytes.begin(), bytes.end()), "the description " + *name + " of this breed file"};
    }
    return std::nullopt;
}

std::optional<Found> findInGameFolder(const std::filesystem::path& gameRoot, const std::string& gamePath) {
    if (gameRoot.empty()) return std::nullopt;
    const auto file = resolveGamePath(gameRoot, gamePath);
    if (!file) return std::nullopt;
    std::error_code error;
    const auto size = std::filesystem::file_size(*file, error);
    // The size is checked before reading so that a huge file is never loaded; exactly 8388608
    // bytes still passes.
    if (error || size > kMaxDescriptionBytes) return std::nullopt;
    try {
        const std::vector<std::uint8_t> bytes = readFile(*file);
        return Found{std::string(bytes.begin(), bytes.end()), file->string()};
    } catch (const Error&) {
        // A file that cannot be read counts as not found, so the caller logs it and drawing goes
        // on.
        return std::nullopt;
    }
}

}  // namespace

void drawOverNamedDescription(TBreed& breed, const BreedDescription& read, const std::filesystem::path& gameRoot,
                              const std::function<void(const std::string&)>& log) {
    const auto gamePath = namedDescription(breed);
    if (!gamePath) return;
    const std::string fileName = gameFileName(*gamePath);
    const std::size_t dot = fileName.rfind('.');
    // Cuts at the last dot: "or.lnz" gives "or", which matches a description named "OR", and
    // "a.b.lnz" gives "a.b".
    const std::string stem = dot == std::string::npos ? fileName : fileName.substr(0, dot);
    std::optional<Found> found = findInBreedFile(read, stem);
    if (!found) found = findInGameFolder(gameRoot, *gamePath);
    if (!found) {
        if (log) {
            log("\"Default Linez File\" names \"" + *gamePath +
                "\", which is neither a description of this breed file nor a file of the game; the description is "
                "drawn on its own.");
        }
        return;
    }
    TLNZDecoder other;  // its own problems are not this description's
    other.LoadFromText(found->text);
    std::vector<std::unique_ptr<TSection>> taken;
    std::string names;
    for (auto& section : other.Sections) {
        if (breed.FindSection(section->Name) != nullptr) continue;
        // The name has to be copied before the move below, which leaves the section pointer null.
        names += (names.empty() ? "" : ", ") + section->Name;
        taken.push_back(std::move(section));
    }
    if (log) {
        log(taken.empty() ? "\"Default Linez File\" names " + found->where + ", which has no section this one lacks."
                          : "Drawn with the sections it lacks taken from " + found->where + " (\"Default Linez File\"): " +
                                names + ". Edits and Save change only this description.");
    }
    breed.SetDrawnOver(std::move(taken));
}

}  // namespace furloom
