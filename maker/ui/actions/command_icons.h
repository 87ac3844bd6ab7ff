// Toolbar icons of the commands: the desktop theme's icon when there is one, else the style's
// standard picture, so the toolbars look at home on any desktop.
#pragma once

#include <QIcon>
#include <QString>

class QStyle;

namespace tess::maker {

QIcon CommandIcon(const QString& key, const QStyle* style);

}  // namespace tess::maker
