#include "engine/core/SmallVector.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using List = eng::SmallVector<int, 2>;

std::vector<int> contents(const List& list) {
    return {list.begin(), list.end()};
}

// Lists that outgrow their inline room hand the room back when they go, and the next lists to grow
// take it again: each must get a room of its own and keep only what was put in it.
TEST(SmallVectorTest, RoomsGivenBackAndTakenAgainHoldOnlyTheirNewListsElements) {
    for (int round = 0; round < 3; ++round) {
        std::vector<std::unique_ptr<List>> lists;
        for (int k = 0; k < 5; ++k) {
            lists.push_back(std::make_unique<List>());
            for (int i = 0; i < 3; ++i)
                lists.back()->push_back(100 * round + 10 * k + i);
        }
        lists.erase(lists.begin() + 1); // given back out of order
        lists.erase(lists.begin() + 2);
        auto grown = std::make_unique<List>();
        for (int i = 0; i < 9; ++i) // past the first growth: a room of another size
            grown->push_back(i);
        for (size_t k = 0; k < lists.size(); ++k) {
            const int made = k == 0 ? 0 : k == 1 ? 2 : 4;
            const int first = 100 * round + 10 * made;
            EXPECT_EQ(contents(*lists[k]), (std::vector<int>{first, first + 1, first + 2}))
                << round << " " << k;
        }
        EXPECT_EQ(contents(*grown), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    }
}

} // namespace
