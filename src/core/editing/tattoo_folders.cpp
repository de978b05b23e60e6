/*
 * Gathers the tattoo files lying directly in the given folders into one list, folder after folder.
 * Each entry carries its folder's index, so equal file names from two folders stay apart.
 */
#include "editing/tattoo_folders.h"

#include <algorithm>
#include <system_error>

#include "common/private_profile.h"

namespace furloom {

namespace fs = std::filesystem;

std::vector<TattooFileEntry> listTattooFiles(const std::vector<fs::path>& folders) {
    std::vector<TattooFileEntry> all;
    for (std::size_t i = 0; i < folders.size(); ++i) {
        std::vector<TattooFileEntry> found;
        std::error_code ec;
        // The error-code forms keep a missing folder from throwing: the loop is then skipped and
        // the next folder is read.
        fs::directory_iterator it(folders[i], ec);
        for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
            const fs::path& p = it->path();
            std::error_code typeError;
            if (!it->is_regular_file(typeError) || !profileNamesEqual(p.extension().string(), ".tat")) continue;
            found.push_back({p, p.stem().string(), static_cast<int>(i)});
        }
        // Sorted before joining the full list, so the folder order outranks the file name.
        std::sort(found.begin(), found.end(),
                  [](const TattooFileEntry& a, const TattooFileEntry& b) { return a.Path.filename() < b.Path.filename(); });
        all.insert(all.end(), found.begin(), found.end());
    }
    return all;
}

}  // namespace furloom
