#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace furloom {

// One tattoo file found for the picker.
struct TattooFileEntry {
    std::filesystem::path Path;
    // The file name without folder and extension, as the list shows it.
    std::string Name;
    // The index of the folder it was found in.
    int Folder = 0;
};

// The "*.tat" files (extension in any letter case) directly inside each
// folder, folder by folder in the order given, each folder's files sorted by
// name ignoring letter case. A missing or unreadable folder gives none;
// nothing is created or changed.
std::vector<TattooFileEntry> listTattooFiles(const std::vector<std::filesystem::path>& folders);

}  // namespace furloom
