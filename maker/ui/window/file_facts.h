// What a new row needs to know of a file on disk: its name and folder, length, modified time and
// type description. Nothing of the file's content is read: the type is the shared-mime-info
// description of its name, so a thousand pictures are added without decoding any of them.
#pragma once

#include <QDateTime>
#include <QString>
#include <string>

#include "maker/core/new_rows.h"

namespace tess::maker {

// The text of the Modified column.
std::string ModifiedText(const QDateTime& time);

// With `describeType` false the type is left empty (the row gets the fallback text).
FileFacts FactsOfFile(const QString& path, bool describeType);

}  // namespace tess::maker
