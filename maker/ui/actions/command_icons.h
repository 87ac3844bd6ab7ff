// Toolbar icons of the commands: the style's standard pictures, so the toolbars match the rest
// of the window on any desktop.
#pragma once

#include <QIcon>
#include <QString>

class QStyle;

namespace tess::maker {

QIcon CommandIcon(const QString& key, const QStyle* style);

}  // namespace tess::maker
