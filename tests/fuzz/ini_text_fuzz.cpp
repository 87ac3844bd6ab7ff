// Settings files may be edited by hand or cut short: any bytes must parse, and what a parse
// gives must survive being written and read again.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "common/ini_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const tess::IniDocument parsed = tess::ParseIniText(text);
    if (tess::ParseIniText(tess::EncodeIniText(parsed)) != parsed)
        std::abort();
    for (const tess::IniSection& section : parsed)
        for (const auto& [key, value] : section.entries)
            if (tess::UnescapeIniField(tess::EscapeIniField(key, tess::IniField::Name)) != key)
                std::abort();
    return 0;
}
