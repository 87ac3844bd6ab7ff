/*
 * Loads the dialog module from the running program's own directory and calls its entry point,
 * putting the reason in problem when it cannot.
 */
#include "pack/dialog_module.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

namespace tess::pack {

bool RunDialogModule(int argc, char** argv, const unsigned char* stubBlock,
                     std::size_t stubBlockSize, std::string& problem) {
    std::error_code error;
    // If /proc/self/exe cannot be read, error is set and program is empty. The module path is then
    // the bare name, which dlopen looks up along its search path.
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    std::string module = (program.parent_path() / kDialogModuleName).string();
    // RTLD_NOW resolves all symbols at load, so a missing library shows up here as a dlerror
    // reason.
    void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* reason = dlerror();
        problem = reason != nullptr ? reason : module + ": cannot be loaded";
        return false;
    }
    auto entry = reinterpret_cast<DialogEntry>(dlsym(handle, kDialogEntryName));
    if (entry == nullptr) {
        problem = module + ": has no " + kDialogEntryName;
        return false;
    }
    // Any return other than kDialogNoDisplay counts as shown.
    if (entry(argc, argv, stubBlock, stubBlockSize) == kDialogNoDisplay) {
        problem = "no display to show it on";
        return false;
    }
    return true;
}

}  // namespace tess::pack
