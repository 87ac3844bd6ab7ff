/*
 * Looks up the maker's built-in resources by type and id. It returns views over bytes already held
 * in the program, so nothing is allocated or freed by the caller. The two player templates are
 * bounded by the begin and end symbols from player_templates.h, and the empty movie comes from
 * kEmptyMovie.
 */
#include "maker/resources/maker_resources.h"

#include "common/text.h"
#include "maker/resources/player_templates.h"
#include "player/app/empty_movie.h"

namespace tess {

namespace {

std::string_view Bytes(const unsigned char* begin, const unsigned char* end) {
    // The length is end minus begin, so an empty resource gives an empty view rather than nullopt.
    return {reinterpret_cast<const char*>(begin), static_cast<size_t>(end - begin)};
}

}  // namespace

std::optional<std::string_view> FindMakerResource(std::string_view type, int id) {
    if (EqualsNoCase(type, kScreenSaverTemplateType) && id == kScreenSaverTemplateId)
        return Bytes(tess_tessplay_template_begin, tess_tessplay_template_end);
    if (EqualsNoCase(type, kFlashScreenSaverType) && id == kFlashScreenSaverId)
        return Bytes(tess_tessflash_template_begin, tess_tessflash_template_end);
    if (EqualsNoCase(type, kEmptyMovieType) && id == kEmptyMovieId)
        return Bytes(kEmptyMovie.data(), kEmptyMovie.data() + kEmptyMovie.size());
    return std::nullopt;
}

}  // namespace tess
