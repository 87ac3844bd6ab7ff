/*
 * One program, two roles: the decoder switch as first argument runs the clip decoder and returns
 * its result; any other start marks this program as the decoder and runs the player, registering
 * the Flash host first in the Flash variant.
 */
#include <string_view>

#include "player/app/player_main.h"
#include "player/render/hosts/decoder_main.h"
#include "player/render/hosts/video_host.h"

#ifdef TESS_FLASH_VARIANT
#include "player/render/flash/register_flash_host.h"
constexpr bool kFlashVariant = true;
#else
constexpr bool kFlashVariant = false;
#endif

int main(int argc, char** argv) {
    // The video hosts start this same program as their clip decoder.
    if (argc >= 2 && std::string_view(argv[1]) == tess::render::kDecoderSwitch)
        return tess::render::RunDecoder(argc - 1, argv + 1);
    tess::render::UseOwnProgramAsDecoder();
#ifdef TESS_FLASH_VARIANT
    tess::render::RegisterFlashHost();
#endif
    return tess::RunPlayer(argc, argv, kFlashVariant);
}
