/*
 * Builds the "slides | music" text of status panel 1. ListPositionPart words one list's count,
 * current row or selection, and ListPositionText splices that part into the panel's present text.
 */
#include "maker/core/list_position.h"

#include "common/text.h"

namespace tess::maker {

std::string ListPositionPart(ProjectList list, std::size_t selected, int current,
                             std::size_t rows) {
    const bool slides = list == ProjectList::Slides;
    const std::string count = std::to_string(rows);
    // No selection or no current row gives just the count, e.g. "12 slide(s)". One selected row
    // gives "Slide 3 of 12", and more give "4 slides selected out of 12".
    if (selected == 0 || current <= 0)
        return count + (slides ? " slide(s)" : " music file(s)");
    if (selected == 1)
        return (slides ? "Slide " : "Music file ") + std::to_string(current) + " of " + count;
    return std::to_string(selected) +
           (slides ? " slides selected out of " : " music files selected out of ") + count;
}

std::string ListPositionText(std::string_view panelText, ProjectList list,
                             const std::string& part) {
    const std::size_t bar = panelText.find('|');
    // A panel that shows something else (a message) has no parts to keep.
    std::string slides;
    std::string music;
    // Without a bar, the other list's part becomes empty, so the result is e.g. "Slide 3 of 12 |
    // ".
    if (bar != std::string_view::npos) {
        slides = std::string(TrimBlanks(panelText.substr(0, bar)));
        music = std::string(TrimBlanks(panelText.substr(bar + 1)));
    }
    (list == ProjectList::Slides ? slides : music) = part;
    return slides + " | " + music + " ";
}

}  // namespace tess::maker
