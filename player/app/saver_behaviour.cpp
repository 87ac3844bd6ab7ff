/*
 * An empty payload wins over everything; otherwise an ".exe" name gives slideshow behaviour,
 * FileType 0 turns it off and FileType 1 disables a run whose name is not ".exe".
 */
#include "player/app/saver_behaviour.h"

#include "common/text.h"

namespace tess {

SaverBehaviour DecideBehaviour(bool hasSlides, bool hasMusic, std::string_view saverPath,
                               long long fileType) {
    SaverBehaviour behaviour;
    if (!hasSlides && !hasMusic) {
        behaviour.Decision = ShowDecision::Empty;
        return behaviour;
    }
    behaviour.Slideshow = EndsWithNoCase(saverPath, ".exe");
    if (fileType == 0)
        behaviour.Slideshow = false;
    else if (fileType == 1 && !behaviour.Slideshow)
        behaviour.Decision = ShowDecision::Disabled;
    return behaviour;
}

}  // namespace tess
