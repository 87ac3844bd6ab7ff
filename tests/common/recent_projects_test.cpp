/*
 * Checks how AddRecentProject keeps the recent-project list in the FileList settings: the new path
 * goes to slot 1, an earlier entry equal ignoring case is dropped, the list holds at most 19
 * paths, and a single shifting pass closes only one gap.
 */
#include "common/recent_projects.h"

#include <gtest/gtest.h>

namespace tess {
namespace {

std::string Slot(const SettingsStore& store, int slot) {
    return store.Read("Tessmaker", "frmMain", "FileList" + std::to_string(slot));
}

TEST(AddRecentProject, OpeningTheSameProjectTwiceKeepsOneEntryAtTheTop) {
    auto store = MakeMemorySettingsStore();
    AddRecentProject(*store, "/p/a.tvp");
    AddRecentProject(*store, "/p/b.tvp");
    AddRecentProject(*store, "/p/A.TVP");  // the same project, compared ignoring case
    EXPECT_EQ(Slot(*store, 1), "/p/A.TVP");
    EXPECT_EQ(Slot(*store, 2), "/p/b.tvp");
    EXPECT_EQ(Slot(*store, 3), "");
}

// After twenty additions, slot 19 holds the second path and FileList20 is never written, so the
// first path has fallen off.
TEST(AddRecentProject, TheTwentiethProjectDropsTheOldest) {
    auto store = MakeMemorySettingsStore();
    for (int i = 1; i <= 20; ++i)
        AddRecentProject(*store, "/p/" + std::to_string(i) + ".tvp");
    EXPECT_EQ(Slot(*store, 1), "/p/20.tvp");
    EXPECT_EQ(Slot(*store, 19), "/p/2.tvp");
    EXPECT_EQ(store->Read("Tessmaker", "frmMain", "FileList20", "none"), "none");
}

TEST(AddRecentProject, ClosesASingleGapInOnePass) {
    auto store = MakeMemorySettingsStore();
    store->Write("Tessmaker", "frmMain", "FileList1", "/p/a.tvp");
    store->Write("Tessmaker", "frmMain", "FileList3", "/p/b.tvp");
    // With a.tvp in slot 1 and b.tvp in slot 3, the new path takes slot 1, a moves to 2 and b
    // stays at 3, so the gap is gone.
    AddRecentProject(*store, "/p/new.tvp");
    EXPECT_EQ(Slot(*store, 1), "/p/new.tvp");
    EXPECT_EQ(Slot(*store, 2), "/p/a.tvp");
    EXPECT_EQ(Slot(*store, 3), "/p/b.tvp");
    EXPECT_EQ(Slot(*store, 4), "");

    // A second gap is only moved, not closed: the pass is not repeated.
    auto gaps = MakeMemorySettingsStore();
    gaps->Write("Tessmaker", "frmMain", "FileList2", "/p/a.tvp");
    gaps->Write("Tessmaker", "frmMain", "FileList4", "/p/c.tvp");
    AddRecentProject(*gaps, "/p/new.tvp");
    EXPECT_EQ(Slot(*gaps, 2), "/p/a.tvp");
    EXPECT_EQ(Slot(*gaps, 3), "");
    EXPECT_EQ(Slot(*gaps, 4), "/p/c.tvp");
}

}  // namespace
}  // namespace tess
