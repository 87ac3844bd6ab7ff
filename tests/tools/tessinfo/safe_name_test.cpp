// The names tessinfo --extract gives clashing items.
#include "tools/tessinfo/safe_name.h"

#include <gtest/gtest.h>

#include <set>

namespace tess::info {
namespace {

// Many items of one name get " (2)" up to " (n)" in order, skipping names taken before the run,
// and the whole run asks about each candidate name about once: the numbering of a name goes
// on where it stopped instead of starting again at 2.
TEST(FreeNames, ManyClashesAreNumberedInOrderWithOneLookUpPerName) {
    const int kItems = 5000;
    std::set<std::string> taken = {"a (3).jpg", "b.txt"};
    long long lookUps = 0;
    FreeNames names([&](const std::string& candidate) {
        ++lookUps;
        return taken.count(candidate) > 0;
    });
    std::vector<std::string> given;
    for (int i = 0; i < kItems; ++i) {
        given.push_back(names.Next("a.jpg"));
        taken.insert(given.back());
    }
    given.push_back(names.Next("b.txt"));
    given.push_back(names.Next(".hidden"));
    taken.insert(".hidden");
    given.push_back(names.Next(".hidden"));

    ASSERT_EQ(given.size(), static_cast<size_t>(kItems) + 3);
    EXPECT_EQ(given[0], "a.jpg");
    EXPECT_EQ(given[1], "a (2).jpg");
    EXPECT_EQ(given[2], "a (4).jpg");  // "a (3).jpg" was there before
    EXPECT_EQ(given[kItems - 1], "a (" + std::to_string(kItems + 1) + ").jpg");
    EXPECT_EQ(std::set<std::string>(given.begin(), given.begin() + kItems).size(),
              static_cast<size_t>(kItems));
    EXPECT_EQ(given[kItems], "b (2).txt");
    EXPECT_EQ(given[kItems + 1], ".hidden");
    EXPECT_EQ(given[kItems + 2], ".hidden (2)");  // a leading dot is no extension
    EXPECT_LE(lookUps, 2LL * kItems + 10);
}

}  // namespace
}  // namespace tess::info
