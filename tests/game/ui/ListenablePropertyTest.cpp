// ListenableProperty: listeners hear changes only, can be removed, and may unsubscribe while called.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ui/ListenableProperty.h"

namespace {

using Tolvane::UI::ListenableProperty;

// Checks when a ListenableProperty calls its listeners: on real changes only, by assignment or
// setValue alike, and no longer once they are removed by the id that AddListener returned.
TEST(ListenablePropertyTest, ListenersHearOnlyRealChanges) {
    std::vector<int> heard;
    ListenableProperty<int> p(3, [&](const int& v) { heard.push_back(v); });
    p = 3;
    p = 4;
    p.setValue(4);
    p = 5;
    EXPECT_EQ(heard, (std::vector<int>{4, 5}));
    EXPECT_EQ(static_cast<int>(p), 5);
}

TEST(ListenablePropertyTest, RemovedListenersAreNotCalledEvenWhenRemovedDuringAChange) {
    ListenableProperty<std::string> p;
    int first = 0, second = 0;
    // Declared before the first listener, whose lambda captures it by reference: the id is filled
    // in below and read only when a change calls that lambda.
    int secondId = 0;
    p.AddListener([&](const std::string&) {
        ++first;
        p.RemoveListener(secondId);
    });
    secondId = p.AddListener([&](const std::string&) { ++second; });
    p = "a";
    p = "b";
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 1) << "the change in progress still reaches it, the next one does not";
    p.RemoveAllListeners();
    p = "c";
    EXPECT_EQ(first, 2);
}

}  // namespace
