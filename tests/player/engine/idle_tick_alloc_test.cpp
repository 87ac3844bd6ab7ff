// The 100 ms ticks between full ticks run ten times a second for hours: they must not allocate.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "tests/player/engine/engine_fakes.h"

namespace {
long long gAllocations = 0;
}

// The replacement pairs malloc with free on purpose; inlined, GCC cannot see that.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    ++gAllocations;
    if (void* block = std::malloc(size ? size : 1))
        return block;
    throw std::bad_alloc();
}
void operator delete(void* block) noexcept {
    std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}

namespace tess::testing {
namespace {

TEST(IdleTick, TicksBetweenFullTicksAndQuietFullTicksAllocateNothing) {
    for (bool slideshow : {false, true}) {
        EngineRig rig;
        rig.Mode.Slideshow = slideshow;
        rig.AddSlides(3, "600");
        rig.AddSongs(2);
        rig.Music.LengthMs["tmp/m0.mp3"] = 3600 * 1000;
        rig.Start();
        rig.Run(5);  // slide 0 and song 0 are on; the command bar has gone
        rig.Music.Calls.reserve(rig.Music.Calls.size() + 1000);  // the fake's own record
        const long long before = gAllocations;
        rig.Run(60);
        EXPECT_EQ(gAllocations - before, 0) << "slideshow " << slideshow;
        EXPECT_EQ(rig.ShownSlides().size(), 1u);
        EXPECT_GT(rig.Music.Calls.size(), 50u) << "the position was checked";
    }
}

}  // namespace
}  // namespace tess::testing
