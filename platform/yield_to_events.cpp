/*
 * Runs pending Qt events first, so a handler can set `stopping` before it is read.
 */
#include "platform/yield_to_events.h"

#include <QCoreApplication>

namespace tess {

bool YieldToEvents(const bool& stopping) {
    QCoreApplication::processEvents();
    return stopping;
}

}  // namespace tess
