/*
 * Checks that a trace line is the time with three decimals, the event, then key=value pairs. A
 * plain value is bare. A value with a space, an escape or no text at all is quoted.
 */
#include "common/trace_log.h"

#include <gtest/gtest.h>

namespace tess {
namespace {

TEST(TraceLog, FormatsOneLinePerEventWithQuotedValues) {
    EXPECT_EQ(FormatTraceLine(1.23456, "slide", {{"index", "3"}, {"name", "a b.jpg"}}),
              "1.235 slide index=3 name=\"a b.jpg\"\n");
    // CR, LF, the quote and the backslash are each escaped with a backslash inside the quotes.
    EXPECT_EQ(FormatTraceLine(0, "message", {{"text", "x\r\ny=\"z\"\\"}}),
              "0.000 message text=\"x\\r\\ny=\\\"z\\\"\\\\\"\n");
    EXPECT_EQ(FormatTraceLine(2, "exit", {{"cause", ""}}), "2.000 exit cause=\"\"\n");
}

}  // namespace
}  // namespace tess
