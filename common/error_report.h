// The shared error convention: a failing routine rewrites the description as
// "Error in <owner>::<routine> : (<number>) <previous>" and passes it on; the outermost handler
// shows the report text built by ErrorReportText in a box titled kErrorReportTitle.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace tess {

inline constexpr std::string_view kErrorReportTitle = "Tessavue";

// Run-time error numbers of the system.
enum ErrorNumber : int {
    errInvalidCall = 5,
    errOutOfMemory = 7,
    errSubscriptOutOfRange = 9,
    errTypeMismatch = 13,
    errBadFileName = 52,
    errFileNotFound = 53,
    errDeviceIO = 57,
    errInputPastEnd = 62,
    errDiskFull = 61,
    errPermissionDenied = 70,
    errPathFileAccess = 75,
    errPathNotFound = 76,
};

class TessError : public std::runtime_error {
  public:
    TessError(int number, const std::string& description, std::string source = "Tessavue");
    int Number() const { return number_; }
    const std::string& Description() const { return description_; }
    const std::string& Source() const { return source_; }

  private:
    int number_;
    std::string description_;
    std::string source_;
};

std::string ChainedDescription(std::string_view owner, std::string_view routine, int number,
                               std::string_view previous);

// Call inside a catch block: rethrows the exception being handled as a TessError whose
// description names this routine. Standard exceptions get the matching error number.
[[noreturn]] void RethrowChained(std::string_view owner, std::string_view routine);

// Call inside a catch block: the exception being handled as "(number) description" for a
// TessError, its what() for a standard exception, "unknown error" otherwise. Never empty.
std::string CurrentErrorText();

// The text of the report box. `context` names the routine, e.g. "Decompiler - Main (3)".
std::string ErrorReportText(const TessError& error, std::string_view context);

}  // namespace tess
