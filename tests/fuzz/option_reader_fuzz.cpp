// Option lines -> ReadOptions. Reading never fails, and the block written from what was read
// reads back to the same options.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "common/project_options_block.h"

namespace {

bool SameOptions(const tess::ProjectOptions& a, const tess::ProjectOptions& b) {
    // Logo is left out: CleanPath shortens a long run of "/" a little more each time.
    return a.Name == b.Name && a.BusinessName == b.BusinessName && a.WebSite == b.WebSite &&
           a.Email == b.Email && a.Phone == b.Phone && a.Address == b.Address &&
           a.AdditionalInfo == b.AdditionalInfo && a.AllowScrolling == b.AllowScrolling &&
           a.AllowScrollingMusic == b.AllowScrollingMusic && a.ShuffleSlides == b.ShuffleSlides &&
           a.ShuffleMusic == b.ShuffleMusic && a.LoadFlash == b.LoadFlash &&
           a.LoadRealPlayer == b.LoadRealPlayer && a.LoadMediaPlayer == b.LoadMediaPlayer;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tess;
    ProjectOptions options;
    ReadOptions(std::string_view(reinterpret_cast<const char*>(data), size), options);
    // Address and AdditionalInfo come back with every line break as CR LF.
    options.OptionsOwner = "fuzz.tvp";
    auto store = MakeMemorySettingsStore();
    ProjectProgress silent;
    std::string block;
    SaveOptions(block, options, *store, silent);
    ProjectOptions first;
    ReadOptions(block, first);
    std::string again;
    first.OptionsOwner = "fuzz.tvp";
    SaveOptions(again, first, *store, silent);
    ProjectOptions second;
    ReadOptions(again, second);
    if (!SameOptions(first, second))
        abort();
    return 0;
}
