/*
 * Reads breed descriptions from the resources of a breed file and writes them back. A read loads
 * the whole file into memory, parses it as a module and then picks one description by name or by
 * the adult-first rule. A write opens an update, sets one entry and commits it. Failures of the
 * system calls and the parser are translated on the way into BreedFileError, whose problem lets a
 * caller tell the causes apart without reading the message.
 */
#include "breedfile/description_resource.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "breedfile/codepage_1252.h"
#include "breedfile/resource_id.h"
#include "breedfile/resource_module.h"
#include "breedfile/resource_update.h"
#include "common/file_io.h"
#include "description/text_utils.h"

namespace furloom {

namespace {

// Largest file taken for a breed; the game's own are far below it.
constexpr std::uint64_t kMaxBreedFileSize = 1ull << 30;

std::string quotedPath(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

std::string joinNames(const std::vector<std::u16string>& names) {
    std::string out;
    for (const auto& n : names) out += (out.empty() ? "" : ", ") + descriptionNameText(n);
    return out;
}

// Turns an errno value into the matching BreedFileError and never returns. The same value can mean
// different problems: EACCES is NotWritable when forWriting is set and AccessDenied otherwise.
[[noreturn]] void failOpening(const std::filesystem::path& path, int error, bool forWriting) {
    if (error == ENOENT || error == ENOTDIR)
        throw BreedFileError(BreedFileProblem::Missing, "The breed file " + quotedPath(path) + " does not exist");
    if (error == EACCES || error == EPERM || (forWriting && error == EROFS)) {
        if (forWriting)
            throw BreedFileError(BreedFileProblem::NotWritable,
                                 "The breed file " + quotedPath(path) + " cannot be written: " + std::strerror(error));
        throw BreedFileError(BreedFileProblem::AccessDenied,
                             "You don't have permission to read the breed file " + quotedPath(path));
    }
    if (error == EISDIR)
        throw BreedFileError(BreedFileProblem::NotReadable, quotedPath(path) + " is a folder, not a breed file");
    throw BreedFileError(forWriting ? BreedFileProblem::NotWritable : BreedFileProblem::NotReadable,
                         std::string(forWriting ? "Cannot write " : "Cannot read ") + quotedPath(path) + ": " +
                             std::strerror(error));
}

// The whole file, opened for reading only; no lock is taken.
SharedBytes readWholeFile(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) failOpening(path, errno, false);
    // Closes the descriptor on every way out, the throwing ones included. It is set up only after
    // open succeeded, so it never holds -1.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    // The checks use the open descriptor and not the path, so they describe the very file that
    // will be read even if the path is replaced meanwhile.
    if (::fstat(fd, &st) != 0) failOpening(path, errno, false);
    // Opening a folder read-only succeeds, so it is caught here, and EISDIR is passed by hand to
    // get the folder message.
    if (S_ISDIR(st.st_mode)) failOpening(path, EISDIR, false);
    // For pipes and devices st_size does not tell how much there is to read, so only regular files
    // go on.
    if (!S_ISREG(st.st_mode))
        throw BreedFileError(BreedFileProblem::NotReadable, quotedPath(path) + " is not a file");
    // Checked before the size is used for reading. A file of exactly 1 GiB still passes.
    if (static_cast<std::uint64_t>(st.st_size) > kMaxBreedFileSize)
        throw BreedFileError(BreedFileProblem::NotAModule,
                             quotedPath(path) + " is not a Windows module: it is too large to be one");
    try {
        return readDescriptor(fd, static_cast<std::size_t>(st.st_size), path);
    } catch (const IoError& e) {
        throw BreedFileError(BreedFileProblem::NotReadable, e.what());
    }
}

// Chooses between the strict parser and the one that tolerates partial damage. Either one's
// FormatError becomes NotAModule.
ResourceModule parseModule(const std::filesystem::path& path, SharedBytes bytes, bool readable) {
    try {
        return readable ? ResourceModule::parseReadable(std::move(bytes)) : ResourceModule::parse(std::move(bytes));
    } catch (const FormatError& e) {
        std::string why = e.what();
        const std::string prefix = "Not a Windows module: ";
        // The new message says "is not a Windows module" itself, so the parser's own opening words
        // are removed to avoid saying it twice. rfind from position 0 tests only the start of the
        // text.
        if (why.rfind(prefix, 0) == 0) why.erase(0, prefix.size());
        throw BreedFileError(BreedFileProblem::NotAModule, quotedPath(path) + " is not a Windows module: " + why);
    }
}

}  // namespace

std::string descriptionNameText(const std::u16string& name) { return utf16ToUtf8(name); }

// The match may be anywhere in the name and in any letter case, so "MyPup2" counts as young.
bool isYoungDescriptionName(const std::u16string& name) {
    const std::u16string upper = upperCase(name);
    return upper.find(u"PUP") != std::u16string::npos || upper.find(u"KIT") != std::u16string::npos;
}

std::optional<std::u16string> chooseDescriptionName(const std::vector<std::u16string>& names) {
    for (const auto& n : names) {
        if (!isYoungDescriptionName(n)) return n;
    }
    // Reached for an empty list as well as for one that holds only young pets' names.
    return std::nullopt;
}

ResourceModule readBreedModule(const std::filesystem::path& breedPath) {
    return parseModule(breedPath, readWholeFile(breedPath), false);
}

ResourceModule readBreedModuleForEditing(const std::filesystem::path& breedPath) {
    return parseModule(breedPath, readWholeFile(breedPath), true);
}

BreedDescription readBreedDescription(const std::filesystem::path& breedPath, const std::u16string& name) {
    return descriptionOfModule(readBreedModule(breedPath), breedPath, name);
}

namespace {

// Works in two passes: the first collects every description name with its bytes, the second finds
// the data of the one chosen. In between, out.Name is settled, either by chooseDescriptionName or
// by matching the name asked for.
BreedDescription descriptionOfSoundParts(const ResourceModule& module, const std::filesystem::path& breedPath,
                                         const std::u16string& name) {
    BreedDescription out;
    for (const auto& t : module.tree.types()) {
        // The loop skips and does not stop at the first match, so types that differ only in letter
        // case, such as "LNZ" and "lnz", all contribute.
        if (!t->type.equalsIgnoringCase(ResourceId(kDescriptionType))) continue;
        for (const auto& n : t->names) {
            // Entries with a numeric ID are left out, since a description is chosen and reported
            // by its name.
            if (!n->name.isName()) continue;
            out.Names.push_back(n->name.name());
            // Added for every name, even one without US English data, so that AllBytes[i] always
            // belongs to Names[i].
            auto& stored = out.AllBytes.emplace_back();
            for (const auto& l : n->languages)
                if (l->language == ResourceId(kLanguageUsEnglish)) {
                    stored = l->data.toVector();
                    break;
                }
        }
    }
    if (out.Names.empty())
        throw BreedFileError(BreedFileProblem::NoDescription,
                             quotedPath(breedPath) + " holds no breed description (no \"LNZ\" resource)");
    if (name.empty()) {
        const auto chosen = chooseDescriptionName(out.Names);
        // Young descriptions alone are not enough when no name was asked for; the message lists
        // them so that one can be requested explicitly.
        if (!chosen)
            throw BreedFileError(BreedFileProblem::NoDescription,
                                 quotedPath(breedPath) + " has no adult description, only a young pet's (" +
                                     joinNames(out.Names) + ")");
        out.Name = *chosen;
    } else {
        for (const auto& n : out.Names)
            if (ResourceId(n).equalsIgnoringCase(ResourceId(name))) {
                // Keeps the stored spelling, not the caller's. The first match wins when several
                // names differ only in case.
                out.Name = n;
                break;
            }
        if (out.Name.empty())
            throw BreedFileError(BreedFileProblem::UnknownDescription,
                                 quotedPath(breedPath) + " has no description named '" + descriptionNameText(name) +
                                     "'; its descriptions: " + joinNames(out.Names));
    }
    const ResourceLeaf* leaf = nullptr;
    for (const auto& t : module.tree.types()) {
        if (!t->type.equalsIgnoringCase(ResourceId(kDescriptionType))) continue;
        // The search goes on past an entry of the right name that has no US English data, and
        // stops taking entries once a leaf is found.
        for (const auto& n : t->names)
            if (leaf == nullptr && n->name == ResourceId(out.Name))
                for (const auto& l : n->languages)
                    if (l->language == ResourceId(kLanguageUsEnglish)) leaf = l.get();
    }
    // The name is known to exist by now, so a null leaf means that only its US English version is
    // absent.
    if (leaf == nullptr)
        throw BreedFileError(BreedFileProblem::NoDescription,
                             quotedPath(breedPath) + " has its description '" + descriptionNameText(out.Name) +
                                 "' in another language than US English (1033), which the game does not read");
    // The bytes are copied, so the result stays valid after the module is gone;
    // readBreedDescription passes a temporary one.
    out.Bytes = leaf->data.toVector();
    return out;
}

}  // namespace

BreedDescription descriptionOfModule(const ResourceModule& module, const std::filesystem::path& breedPath,
                                     const std::u16string& name) {
    try {
        return descriptionOfSoundParts(module, breedPath, name);
    } catch (const BreedFileError& e) {
        // A description missing from a damaged file may be in the part that is gone.
        if (module.unreadable.empty()) throw;
        std::string damage;
        for (const auto& part : module.unreadable) damage += (damage.empty() ? "" : "; ") + part;
        // Only the message grows. The problem stays the same, so callers that branch on it act as
        // they would for an undamaged file.
        throw BreedFileError(e.problem(), std::string(e.what()) + ". The file is damaged: " + damage);
    }
}

std::vector<std::uint8_t> readDescriptionBytes(const std::filesystem::path& breedPath, const std::u16string& name) {
    return readBreedDescription(breedPath, name).Bytes;
}

std::vector<std::string> readDescription(const std::filesystem::path& breedPath, const std::u16string& name) {
    // Held in a local because the string_view below points into it while the lines are split.
    const auto bytes = readDescriptionBytes(breedPath, name);
    return splitIntoLines(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::unique_ptr<ResourceUpdate> openBreedForUpdate(const std::filesystem::path& breedPath) {
    try {
        return ResourceUpdate::open(breedPath);
    } catch (const ResourceUpdateError& e) {
        // A lock is singled out because it has its own exception type; every other reason is
        // judged by its errno value.
        if (e.reason() == ResourceUpdateError::Reason::Locked) throw eBreedinUse();
        failOpening(breedPath, e.error(), true);
    } catch (const FormatError& e) {
        std::string why = e.what();
        const std::string prefix = quotedPath(breedPath) + ": ";
        // The path prefix is outermost, so it has to go first: "'a.dog': Not a Windows module: bad
        // header" ends as "bad header".
        if (why.rfind(prefix, 0) == 0) why.erase(0, prefix.size());
        const std::string modulePrefix = "Not a Windows module: ";
        if (why.rfind(modulePrefix, 0) == 0) why.erase(0, modulePrefix.size());
        throw BreedFileError(BreedFileProblem::NotAModule, quotedPath(breedPath) + " is not a Windows module: " + why);
    }
}

void writeDescriptionBytes(const std::filesystem::path& breedPath, const std::u16string& name,
                           std::span<const std::uint8_t> bytes) {
    // An empty name means "choose one" to the reading functions, so a description stored under it
    // could not be asked for. The check comes before the file is opened.
    if (name.empty()) throw Error("A description needs a name to be stored under");
    auto handle = openBreedForUpdate(breedPath);
    // Throwing here skips the commit, which is the step that makes the change take effect.
    if (!handle->update(kDescriptionType, name, kLanguageUsEnglish, bytes))
        throw Error("Couldn't store the description in " + quotedPath(breedPath));
    handle->commit();
}

void writeDescription(const std::filesystem::path& breedPath, const std::u16string& name,
                      const std::vector<std::string>& lines) {
    const std::string text = joinLinesCrLf(lines);
    // The characters are passed on as bytes without any code page conversion, so the lines must
    // already be in the encoding to be stored.
    writeDescriptionBytes(breedPath, name, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

}  // namespace furloom
