#include <dlfcn.h>

#include <system_error>

#include "common/errors.h"
#include "qt_module.h"

namespace furloom::cli {

namespace {

// Beside the program in the build tree's layout as installed: FURLOOM_QT_MODULE
// is the module's path relative to the folder furloom-cli is in.
const QtModule& loadQtModule() {
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) throw Error("cannot find the folder furloom-cli is in: " + ec.message());
    const std::filesystem::path path = (self.parent_path() / FURLOOM_QT_MODULE).lexically_normal();
    // Never closed: the painters it makes live to the end of the run.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) throw Error("cannot load Furloom's Qt module: " + std::string(dlerror()));
    using Entry = const QtModule* (*)();
    const auto entry = reinterpret_cast<Entry>(dlsym(handle, "furloomCliQtModule"));
    if (entry == nullptr) throw Error("cannot load Furloom's Qt module: " + path.string() + " has no entry point");
    return *entry();
}

}  // namespace

const QtModule& qtModule() {
    static const QtModule& loaded = loadQtModule();
    return loaded;
}

}  // namespace furloom::cli
