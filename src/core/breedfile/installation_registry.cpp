/*
 * Reads the game's install folders from the machine-wide registry, either through the Windows API
 * or from the system.reg file of a Wine prefix. Both readers go through the same table of
 * generation keys and fill one array slot per generation. They keep a missing key (nullopt) apart
 * from a key without a usable folder (an empty path). makeSystemGameRegistry picks the reader at
 * compile time, and on other platforms by whether a prefix is given.
 */
#include "breedfile/installation_registry.h"

#include <exception>
#include <type_traits>
#include <vector>

#include "breedfile/wine_registry.h"
#include "common/errors.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace furloom {

namespace {

constexpr const char* kRootPathValue = "Petz Root Path";

// Below HKEY_LOCAL_MACHINE\SOFTWARE; index 0 is generation 2.
constexpr std::array<const char*, 4> kGenerationKeys = {
    "PF.Magic\\Petz II\\1.00.01",
    "PF.Magic\\Petz 3\\3.00.01",
    "PF.Magic\\Petz 4\\4.00.00",
    "StudioMythos\\Petz 5\\4.00.00",
};

}  // namespace

std::string generationRegistryKey(int generation) {
    if (generation < 2 || generation > 5) throw Error("There is no Petz generation " + std::to_string(generation));
    return std::string("SOFTWARE\\") + kGenerationKeys[static_cast<std::size_t>(generation - 2)];
}

std::array<GenerationRootPath, 4> WineGameRegistry::readRootPaths() const {
    std::array<GenerationRootPath, 4> roots;
    if (prefix_.empty()) return roots;
    // Holds two entries per generation, the Wow6432Node spelling first. The lookup below relies on
    // this order: generation 4 has i = 2, so its keys are wanted[4] and wanted[5].
    std::vector<std::string> wanted;
    for (const char* key : kGenerationKeys) {
        wanted.push_back(std::string("Software\\Wow6432Node\\") + key);
        wanted.push_back(std::string("Software\\") + key);
    }
    WineRegistry reg;
    try {
        reg = WineRegistry::load(prefix_ / "system.reg", wanted);
    } catch (const std::exception&) {
        // No prefix, or no readable registry in it: as on a machine without the game.
        return roots;
    }
    for (std::size_t i = 0; i < kGenerationKeys.size(); ++i) {
        for (std::size_t view = 0; view < 2; ++view) {
            const std::string& key = wanted[i * 2 + view];
            // The first view whose key exists decides, even if its value is absent or cannot be
            // mapped. The slot then holds an empty path and the native view is not consulted.
            if (!reg.hasKey(key)) continue;
            auto value = reg.stringValue(key, kRootPathValue);
            std::filesystem::path host;
            if (value) {
                if (auto p = wineToHostPath(prefix_, *value)) host = *p;
            }
            roots[i] = host;
            break;
        }
    }
    return roots;
}

#ifdef _WIN32
std::array<GenerationRootPath, 4> WindowsGameRegistry::readRootPaths() const {
    std::array<GenerationRootPath, 4> roots;
    for (std::size_t i = 0; i < kGenerationKeys.size(); ++i) {
        std::wstring key = L"SOFTWARE\\";
        for (const char* c = kGenerationKeys[i]; *c != '\0'; ++c) key.push_back(static_cast<wchar_t>(*c));
        HKEY raw = nullptr;
        if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, key.c_str(), 0, KEY_READ | KEY_WOW64_32KEY, &raw) != ERROR_SUCCESS) {
            continue;
        }
        struct KeyCloser {
            void operator()(HKEY k) const { RegCloseKey(k); }
        };
        // Owns the key from here on, so it is closed at the end of each pass, also when building
        // the string throws.
        std::unique_ptr<std::remove_pointer_t<HKEY>, KeyCloser> handle(raw);
        std::filesystem::path value;
        DWORD type = 0;
        DWORD size = 0;
        // The first query asks only for the type and the size in bytes; the second fetches the
        // text. If either fails, the slot still receives an empty path, because the key itself was
        // opened.
        if (RegQueryValueExW(handle.get(), L"Petz Root Path", nullptr, &type, nullptr, &size) == ERROR_SUCCESS &&
            (type == REG_SZ || type == REG_EXPAND_SZ) && size > 0) {
            // A registry string may be stored without its terminator, so one extra zero character
            // is allocated. For "C:\Petz" stored with its terminator, size is 16, the buffer has 9
            // characters, and the text is cut back to 7 below.
            std::wstring text(size / sizeof(wchar_t) + 1, L'\0');
            if (RegQueryValueExW(handle.get(), L"Petz Root Path", nullptr, &type,
                                 reinterpret_cast<BYTE*>(text.data()), &size) == ERROR_SUCCESS) {
                text.resize(wcsnlen(text.c_str(), text.size()));
                value = text;
            }
        }
        roots[i] = value;
    }
    return roots;
}
#endif

// winePrefix plays no part in the Windows build, hence the maybe_unused.
std::unique_ptr<GameRegistry> makeSystemGameRegistry([[maybe_unused]] const std::filesystem::path& winePrefix) {
#ifdef _WIN32
    return std::make_unique<WindowsGameRegistry>();
#else
    if (winePrefix.empty()) return std::make_unique<NoGameRegistry>();
    return std::make_unique<WineGameRegistry>(winePrefix);
#endif
}

}  // namespace furloom
