/*
 * Sorts the slides by MediaKindOf on their names: pictures and blanks are passed over, slides that
 * need a component are counted per component with their component bits kept, and any other
 * non-blank slide is listed as unsupported with its number, a tab and its name. The report then
 * offers each option whose components serve every dependent slide, followed by the unsupported
 * list. With neither dependent nor unsupported slides the report stays empty.
 */
#include "maker/saver_build/requirements.h"

#include <array>
#include <string_view>

#include "common/record_text.h"
#include "common/records.h"
#include "maker/saver_build/build_texts.h"

namespace tess {

namespace {

struct ComponentOption {
    std::string_view name;
    int kinds;  // the component bits the option brings
};

// The choices the report offers, in the order it offers them.
constexpr std::array<ComponentOption, 6> kOptions = {{
    {"Flash", kindFlash},
    {"Flash & Real Player", kindFlash | kindRealPlayer},
    {"Flash & Windows Media", kindFlash | kindMediaPlayer},
    {"Real Player", kindRealPlayer},
    {"Real Player & Windows Media", kindRealPlayer | kindMediaPlayer},
    {"Windows Media", kindMediaPlayer},
}};

constexpr int kComponentKinds = kindMediaPlayer | kindFlash | kindRealPlayer;

}  // namespace

RequirementsResult Requirements(const std::vector<Record>& slides) {
    RequirementsResult result;
    std::vector<int> dependent;  // the component bits of each dependent slide
    std::string unsupported;
    for (const Record& slide : slides) {
        // A record too short to hold a name is classed by an empty name.
        const std::string& name = slide.size() > kSlideName ? slide[kSlideName] : std::string();
        int kind = MediaKindOf(name);
        // A picture or blank bit wins even when component bits are set too.
        if (kind & (kindPicture | kindBlank))
            continue;
        if (kind & kComponentKinds) {
            dependent.push_back(kind & kComponentKinds);
            result.realPlayerSlides += (kind & kindRealPlayer) ? 1 : 0;
            result.flashSlides += (kind & kindFlash) ? 1 : 0;
            result.mediaPlayerSlides += (kind & kindMediaPlayer) ? 1 : 0;
            continue;
        }
        // A slide whose name no kind matches may still be blank by its record, and then it is not
        // unsupported.
        if (IsBlankSlide(slide))
            continue;
        ++result.unsupportedSlides;
        unsupported += slide.empty() ? std::string() : slide[kSlideNumber];
        unsupported += '\t';
        unsupported += name;
        unsupported += kCrLf;
    }
    result.needs = {result.flashSlides > 0, result.realPlayerSlides > 0,
                    result.mediaPlayerSlides > 0};

    // A slide is served when the option shares any bit with its needs. Slides needing Flash only
    // and RealPlayer only: "Flash" fails, "Flash & Real Player" passes.
    auto servesAll = [&](int kinds) {
        for (int needs : dependent) {
            if ((needs & kinds) == 0)
                return false;
        }
        return true;
    };
    // Without dependent slides the three ServesAll flags stay false.
    if (!dependent.empty()) {
        result.flashServesAll = servesAll(kindFlash);
        result.realPlayerServesAll = servesAll(kindRealPlayer);
        result.mediaPlayerServesAll = servesAll(kindMediaPlayer);
        result.report =
            "External dependencies are required for the screensaver to run properly, "
            "you may choose one of the following options:" +
            std::string(kCrLf);
        for (const ComponentOption& option : kOptions) {
            if (servesAll(option.kinds))
                result.report += "  - " + std::string(option.name) + std::string(kCrLf);
        }
        result.report += kCrLf;
    }
    // Appended after the options and also kept apart in unsupportedReport.
    if (result.unsupportedSlides > 0) {
        result.unsupportedReport =
            "The following files are unrecognized or unsupported:" + std::string(kCrLf) +
            std::string(kCrLf) + FileListHeader() + unsupported;
        result.report += result.unsupportedReport;
    }
    return result;
}

}  // namespace tess
