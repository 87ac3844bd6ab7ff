/*
 * Builds the error chain: each routine's catch block calls RethrowChained, which turns whatever is
 * being handled into a TessError with a prefixed description, keeping the number and source of an
 * inner TessError. The outermost handler formats it with ErrorReportText or CurrentErrorText.
 */
#include "common/error_report.h"

#include <exception>
#include <new>
#include <system_error>

namespace tess {

TessError::TessError(int number, const std::string& description, std::string source)
    : std::runtime_error(description),
      number_(number),
      description_(description),
      source_(std::move(source)) {}

std::string ChainedDescription(std::string_view owner, std::string_view routine, int number,
                               std::string_view previous) {
    std::string text = "Error in ";
    text += owner;
    text += "::";
    text += routine;
    text += " : (";
    text += std::to_string(number);
    text += ") ";
    text += previous;
    return text;
}

void RethrowChained(std::string_view owner, std::string_view routine) {
    int number = errInvalidCall;
    std::string previous;
    std::string source = "Tessavue";
    try {
        // Rethrowing the active exception lets one catch cascade classify it; with no exception
        // being handled, this throw ends the program.
        throw;
    } catch (const TessError& e) {
        number = e.Number();
        previous = e.Description();
        source = e.Source();
    } catch (const std::bad_alloc& e) {
        number = errOutOfMemory;
        previous = "Out of memory";
    } catch (const std::out_of_range& e) {
        number = errSubscriptOutOfRange;
        previous = "Subscript out of range";
    } catch (const std::system_error& e) {
        number = errPathFileAccess;
        previous = e.what();
    } catch (const std::exception& e) {
        previous = e.what();
    } catch (...) {
        previous = "Unknown error";
    }
    throw TessError(number, ChainedDescription(owner, routine, number, previous), source);
}

std::string CurrentErrorText() {
    try {
        throw;
    } catch (const TessError& e) {
        return "(" + std::to_string(e.Number()) + ") " + e.Description();
    } catch (const std::exception& e) {
        // An empty what() falls through to the fixed text at the end.
        if (*e.what())
            return e.what();
    } catch (...) {
    }
    return "unknown error";
}

std::string ErrorReportText(const TessError& error, std::string_view context) {
    // Lines are joined with CRLF.
    std::string text = "The following error was reported: \r\n\r\n";
    text += error.Description();
    text += "\r\nError number: " + std::to_string(error.Number());
    text += "\r\nError source: " + error.Source();
    text += "\r\nAdditional information: \r\n";
    text += context;
    return text;
}

}  // namespace tess
