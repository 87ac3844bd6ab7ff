// The file names tessinfo --extract writes: the stored name made safe to create inside the
// output folder (the rule is printed by --help).
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace tess::info {

// Steps 1 to 4 of the rule: last path component, control characters replaced, a fallback for
// names that are empty, "." or "..", and a length limit.
std::string SafeBaseName(std::string_view stored, std::string_view fallback);

// Step 5: " (2)", " (3)", ... before the extension until `taken` says the name is free.
std::string FreeName(const std::string& name, const std::function<bool(const std::string&)>& taken);

}  // namespace tess::info
