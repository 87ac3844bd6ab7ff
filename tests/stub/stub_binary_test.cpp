// The built extractor stub as a program: static, small enough for its block, free of the marker.
#include <elf.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/stub/archive_fixture.h"

namespace tess {
namespace {

TEST(StubBinary, IsAStaticProgramThatFitsItsBlockAndLacksTheMarker) {
    const std::string image = StubImage();
    ASSERT_GE(image.size(), sizeof(Elf64_Ehdr));
    EXPECT_LE(image.size(), kTestStubBlockSize);
    EXPECT_EQ(image.find("[EXTRACTOR]"), std::string::npos);

    Elf64_Ehdr header;
    std::memcpy(&header, image.data(), sizeof header);
    ASSERT_EQ(std::memcmp(header.e_ident, ELFMAG, SELFMAG), 0);
    EXPECT_EQ(header.e_ident[EI_CLASS], ELFCLASS64);
    EXPECT_EQ(header.e_machine, EM_X86_64);
    EXPECT_EQ(header.e_type, ET_EXEC);
    int loads = 0;
    for (int i = 0; i < header.e_phnum; ++i) {
        Elf64_Phdr segment;
        std::size_t at = header.e_phoff + static_cast<std::size_t>(i) * header.e_phentsize;
        ASSERT_LE(at + sizeof segment, image.size());
        std::memcpy(&segment, image.data() + at, sizeof segment);
        // No interpreter and no dynamic section: nothing has to be installed to run it.
        EXPECT_NE(segment.p_type, static_cast<Elf64_Word>(PT_INTERP));
        EXPECT_NE(segment.p_type, static_cast<Elf64_Word>(PT_DYNAMIC));
        loads += segment.p_type == PT_LOAD;
    }
    EXPECT_GT(loads, 0);
}

}  // namespace
}  // namespace tess
