// What project loading and saving tell the maker's status bar. The base class ignores every
// report, so it serves callers that show nothing.
#pragma once

#include <string>

namespace tess {

class ProjectProgress {
  public:
    virtual ~ProjectProgress() = default;
    virtual void ShowProgressBar() {}  // range 0 to 100, value 0
    virtual void SetProgressValue(int /*percent*/) {}
    virtual void HideProgressBar() {}
    virtual void SetStatusText(const std::string& /*text*/) {}  // status panel 1
};

}  // namespace tess
