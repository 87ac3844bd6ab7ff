// The bounds of the player templates that the generated player_templates.cpp includes.
#pragma once

#define TESS_RESOURCE_SYMBOL extern const unsigned char __attribute__((visibility("hidden")))

extern "C" {
TESS_RESOURCE_SYMBOL tess_tessplay_template_begin[];
TESS_RESOURCE_SYMBOL tess_tessplay_template_end[];
TESS_RESOURCE_SYMBOL tess_tessflash_template_begin[];
TESS_RESOURCE_SYMBOL tess_tessflash_template_end[];
}

#undef TESS_RESOURCE_SYMBOL
