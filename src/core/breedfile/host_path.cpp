/*
 * Finds the host file meant by a game path, which may use backslashes and a letter case that
 * differs from the disk's. The path is first split into components, refusing forms that are not
 * relative to the root, and then resolved one directory level at a time. Where several spellings
 * exist, each is followed in turn until one leads to an entry of the kind wanted.
 */
#include "breedfile/host_path.h"

#include <algorithm>
#include <system_error>

namespace furloom {

namespace {

bool isSeparator(char c) { return c == '\\' || c == '/'; }

// Errors count as "not there" and do not raise. status follows symbolic links, so a link to a
// folder passes as a Directory.
bool hasKind(const std::filesystem::path& p, HostEntryKind kind) {
    std::error_code ec;
    auto st = std::filesystem::status(p, ec);
    if (ec) return false;
    switch (kind) {
        case HostEntryKind::File: return std::filesystem::is_regular_file(st);
        case HostEntryKind::Directory: return std::filesystem::is_directory(st);
        case HostEntryKind::Any: return std::filesystem::exists(st);
    }
    return false;
}

// Entries of dir whose name equals want ignoring case, exact spelling first.
std::vector<std::string> caseCandidates(const std::filesystem::path& dir, const std::string& want) {
    std::vector<std::string> found;
    std::error_code ec;
    std::filesystem::directory_iterator it(dir, ec);
    if (ec) return found;
    for (; it != std::filesystem::directory_iterator(); it.increment(ec)) {
        // A listing that fails midway still yields the names found so far.
        if (ec) break;
        std::string name = it->path().filename().string();
        if (equalsIgnoringCase(name, want)) found.push_back(std::move(name));
    }
    // Directory order is arbitrary, so sorting makes the choice between "CAT" and "Cat" the same
    // on every run.
    std::sort(found.begin(), found.end(), [&](const std::string& a, const std::string& b) {
        if ((a == want) != (b == want)) return a == want;
        return a < b;
    });
    return found;
}

// A spelling that exists may still be a dead end: if "Data" lacks the next component, the search
// backs up and tries "DATA".
std::optional<std::filesystem::path> resolveFrom(const std::filesystem::path& dir,
                                                 const std::vector<std::string>& parts, std::size_t index,
                                                 HostEntryKind kind) {
    // An empty path arrives here at once and gives the root itself, provided it is of the kind
    // asked for.
    if (index == parts.size()) {
        if (hasKind(dir, kind)) return dir;
        return std::nullopt;
    }
    const bool last = index + 1 == parts.size();
    // The common case, an exactly spelled path, needs no directory listing.
    std::filesystem::path exact = dir / parts[index];
    if (hasKind(exact, last ? kind : HostEntryKind::Directory)) {
        if (auto r = resolveFrom(exact, parts, index + 1, kind)) return r;
    }
    for (const auto& name : caseCandidates(dir, parts[index])) {
        if (name == parts[index]) continue;  // tried above
        std::filesystem::path next = dir / name;
        if (!hasKind(next, last ? kind : HostEntryKind::Directory)) continue;
        if (auto r = resolveFrom(next, parts, index + 1, kind)) return r;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::vector<std::string>> splitGamePath(std::string_view gamePath) {
    // System calls end a path at a NUL, so what was checked and what was opened would differ.
    if (gamePath.find('\0') != std::string_view::npos) return std::nullopt;
    // Refuses drive letters such as "C:".
    if (gamePath.find(':') != std::string_view::npos) return std::nullopt;
    // Two leading separators denote a network share. A single one is accepted and ignored, so "\a"
    // is taken from the root.
    if (gamePath.size() >= 2 && isSeparator(gamePath[0]) && isSeparator(gamePath[1])) return std::nullopt;
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= gamePath.size()) {
        std::size_t end = start;
        while (end < gamePath.size() && !isSeparator(gamePath[end])) ++end;
        std::string_view part = gamePath.substr(start, end - start);
        if (part == "..") return std::nullopt;
        // Empty and "." components add nothing: "\a//.\b" gives "a" and "b".
        if (!part.empty() && part != ".") parts.emplace_back(part);
        start = end + 1;
    }
    return parts;
}

std::optional<std::filesystem::path> resolveGamePath(const std::filesystem::path& root, std::string_view gamePath,
                                                     HostEntryKind kind) {
    // With an empty root the components would be resolved against the working directory.
    if (root.empty()) return std::nullopt;
    auto parts = splitGamePath(gamePath);
    if (!parts) return std::nullopt;
    return resolveFrom(root, *parts, 0, kind);
}

std::string gameFileName(std::string_view gamePath) {
    // The colon counts as a separator here, so "C:x.cat" gives "x.cat". A path that ends in a
    // separator gives an empty name.
    std::size_t cut = gamePath.find_last_of("\\/:");
    return std::string(cut == std::string_view::npos ? gamePath : gamePath.substr(cut + 1));
}

}  // namespace furloom
