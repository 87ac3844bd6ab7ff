// The pictures of the list rows' icon keys: the desktop theme's icon for the kind of media when
// it has one, else the style's standard picture, so rows look at home on any desktop.
#pragma once

#include <QIcon>
#include <string>

namespace tess::maker {

QIcon RowIcon(const std::string& key);

}  // namespace tess::maker
