/*
 * Builds the list of tattoo files from several folders, reading each folder without throwing,
 * sorting its files and appending them to the result. The folder's position in the input is stored
 * in each entry, and it also decides the order between folders.
 */
#include "editing/tattoos/tattoo_folders.h"

#include <algorithm>
#include <system_error>

#include "common/private_profile.h"

namespace furloom {

namespace fs = std::filesystem;

namespace {

// Only A to Z are changed, so the order does not depend on the locale.
std::string lowerAscii(std::string s) {
    for (char& c : s) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return s;
}

}  // namespace

std::vector<TattooFileEntry> listTattooFiles(const std::vector<fs::path>& folders) {
    std::vector<TattooFileEntry> all;
    for (std::size_t i = 0; i < folders.size(); ++i) {
        std::vector<TattooFileEntry> found;
        std::error_code ec;
        fs::directory_iterator it(folders[i], ec);
        // An error while stepping to the next entry ends this folder only; the files found so far
        // are kept.
        for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
            const fs::path& p = it->path();
            std::error_code typeError;
            if (!it->is_regular_file(typeError) || !profileNamesEqual(p.extension().string(), ".tat")) continue;
            found.push_back({p, p.stem().string(), static_cast<int>(i)});
        }
        std::sort(found.begin(), found.end(), [](const TattooFileEntry& a, const TattooFileEntry& b) {
            const std::string x = lowerAscii(a.Path.filename().string());
            const std::string y = lowerAscii(b.Path.filename().string());
            // Names that differ only in case, such as "Cat.tat" and "cat.tat", are equal once
            // lowered. The exact names then decide, so their order does not depend on how the
            // folder was read.
            return x != y ? x < y : a.Path.filename() < b.Path.filename();
        });
        all.insert(all.end(), found.begin(), found.end());
    }
    return all;
}

}  // namespace furloom
