#include "player/app/player_main.h"

#ifdef TESS_FLASH_VARIANT
constexpr bool kFlashVariant = true;
#else
constexpr bool kFlashVariant = false;
#endif

int main(int argc, char** argv) {
    return tess::RunPlayer(argc, argv, kFlashVariant);
}
