// Relinking moved media: the rows of a project whose files are missing, and a search under one
// folder (recursive, by file name, case-insensitive) that re-points the rows it finds.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "common/project_lists.h"
#include "common/project_model.h"
#include "maker/core/project_edit.h"

namespace tess::maker {

struct MissingFile {
    ProjectList list = ProjectList::Slides;
    std::size_t row = 0;
    std::string name;    // the Name field
    std::string folder;  // the Folder field as stored (may be a Windows path)
};

// Slides and songs whose Folder/Name does not exist; blank slides never count.
std::vector<MissingFile> FindMissingFiles(const Project& project);

// Searches `root` recursively for each missing name (compared without regard to case; the first
// match in a sorted walk wins, so the result does not depend on the file system's order) and
// returns one property step per list that re-points the rows found; `found` is their number.
// Unreadable sub-folders are skipped.
std::vector<EditStep> RelinkSteps(const Project& project, const std::vector<MissingFile>& missing,
                                  const std::string& root, std::size_t& found);

}  // namespace tess::maker
