// tessdecode [--mute] [--loop] [--] FILE: the clip decoder as a program of its own, for tests
// and for programs that do not carry it.
#include "player/render/hosts/decoder_main.h"

int main(int argc, char** argv) {
    return tess::render::RunDecoder(argc, argv);
}
