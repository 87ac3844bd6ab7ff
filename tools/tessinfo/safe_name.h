// The file names tessinfo --extract writes: the stored name made safe to create inside the
// output folder (the rule is printed by --help).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace tess::info {

// Steps 1 to 4 of the rule: last path component, control characters replaced, a fallback for
// names that are empty, "." or "..", and a length limit.
std::string SafeBaseName(std::string_view stored, std::string_view fallback);

// Step 5 for one run: " (2)", " (3)", ... before the extension until `taken` says the name is
// free. Each name remembers where its numbering stopped, so that n items of one name cost about
// n look-ups in all rather than n * n / 2.
class FreeNames {
  public:
    explicit FreeNames(std::function<bool(const std::string&)> taken);

    // A free name for `name`; the caller creates it before asking again.
    std::string Next(const std::string& name);

  private:
    std::function<bool(const std::string&)> taken_;
    std::unordered_map<std::string, int> nextNumber_;
};

}  // namespace tess::info
