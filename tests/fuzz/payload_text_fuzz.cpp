// Any bytes as the text section of a built file: splitting and filling the tables must either
// succeed or throw TessError, never read outside the text or crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "common/error_report.h"
#include "player/payload/payload_layout.h"
#include "player/payload/payload_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    for (bool configureOnly : {false, true}) {
        try {
            tess::PayloadTables tables = tess::ParsePayloadText(text, configureOnly);
            for (const auto& slide : tables.SlideTable)
                if (!slide[tess::kSlideFailedMark].empty())
                    __builtin_trap();  // the failure mark is never read from the file
        } catch (const tess::TessError&) {
        }
    }
    // The trailer's digit field from the last bytes, as the reader takes it.
    if (size >= 10)
        tess::LocateTextSection(static_cast<std::int64_t>(size) + 1, text.substr(size - 10));
    return 0;
}
