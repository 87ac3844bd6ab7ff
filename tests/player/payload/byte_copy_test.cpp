/*
 * Tests CopyRange, which copies a byte range of one descriptor into another chunk by chunk. The
 * copy checks an optional stop callback after each chunk. It returns true when the whole range is
 * copied and false when asked to stop. It throws TessError when the source ends before the range
 * does. Files and a pipe are used as targets, so both copy paths are covered.
 */
#include "player/payload/byte_copy.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <thread>

#include "common/error_report.h"
#include "player/payload/file_io.h"
#include "tests/player/payload/payload_fixture.h"

namespace tess {
namespace {

using testing::ScratchFolder;

// A non-zero start, so a copy that begins at byte 0 gives different bytes.
constexpr std::int64_t kOffset = 13;

std::string ReadAllFrom(int fd) {
    std::string bytes;
    char buffer[65536];
    ssize_t got;
    while ((got = ::read(fd, buffer, sizeof buffer)) > 0)
        bytes.append(buffer, static_cast<size_t>(got));
    return bytes;
}

// The source is three chunks of pattern bytes, written to disk and opened for reading before each
// test.
class CopyRangeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        testing::WriteBytes(folder.File("source"), source);
        in = OpenForReading(folder.File("source"));
    }
    std::string Expected(std::int64_t size) const { return source.substr(kOffset, size); }

    ScratchFolder folder;
    const std::string source = testing::PatternBytes(3 * kCopyChunkSize, 11);
    UniqueFd in;
};

// Sizes sit around the chunk boundary. The largest, two chunks plus 7 at offset 13, still ends
// inside the three-chunk source.
const std::int64_t kSizes[] = {
    0, 1, kCopyChunkSize - 1, kCopyChunkSize, kCopyChunkSize + 1, 2 * kCopyChunkSize + 7};

TEST_F(CopyRangeTest, IntoAFile) {
    for (std::int64_t size : kSizes) {
        testing::WriteBytes(folder.File("target"), "");
        UniqueFd out = OpenForRewriting(folder.File("target"));
        EXPECT_TRUE(CopyRange(in.Get(), kOffset, size, out.Get()));
        out.Close();
        EXPECT_TRUE(testing::ReadBytes(folder.File("target")) == Expected(size)) << size;
    }
}

// A pipe is no regular file: the kernel copy refuses it and the buffered copy takes over.
TEST_F(CopyRangeTest, IntoAPipe) {
    for (std::int64_t size : kSizes) {
        int ends[2];
        ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
        UniqueFd readEnd(ends[0]);
        UniqueFd writeEnd(ends[1]);
        std::string received;
        // The reader drains the pipe while the copy writes, so the writer does not block once the
        // pipe buffer fills.
        std::thread reader([&] { received = ReadAllFrom(readEnd.Get()); });
        bool complete = CopyRange(in.Get(), kOffset, size, writeEnd.Get());
        // Closing the write end gives the reader end-of-file; without it, join would wait forever.
        writeEnd.Reset();
        reader.join();
        EXPECT_TRUE(complete);
        EXPECT_TRUE(received == Expected(size)) << size;
    }
}

TEST_F(CopyRangeTest, ASourceThatEndsEarlyIsAnError) {
    testing::WriteBytes(folder.File("target"), "");
    UniqueFd out = OpenForRewriting(folder.File("target"));
    try {
        // The range starts 10 bytes before the end and asks for 11 bytes, one past it.
        CopyRange(in.Get(), static_cast<std::int64_t>(source.size()) - 10, 11, out.Get());
        FAIL() << "copied past the end";
    } catch (const TessError& e) {
        EXPECT_EQ(e.Number(), errInputPastEnd);
    }
}

TEST_F(CopyRangeTest, AskedToStopBetweenChunks) {
    testing::WriteBytes(folder.File("target"), "");
    UniqueFd out = OpenForRewriting(folder.File("target"));
    int asked = 0;
    // The callback is asked after each chunk. It says no after chunk one and yes after chunk two,
    // so exactly two chunks reach the target.
    EXPECT_FALSE(
        CopyRange(in.Get(), 0, 3 * kCopyChunkSize, out.Get(), [&] { return ++asked == 2; }));
    out.Close();
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(testing::ReadBytes(folder.File("target")) == source.substr(0, 2 * kCopyChunkSize));
}

}  // namespace
}  // namespace tess
