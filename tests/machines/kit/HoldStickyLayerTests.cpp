// The sticky layer of held chips: the copies of the start in their order (reels from the right, rows from the
// top), the start without the triggering spin's chips, copies made at once for chips landing in the re-spins and
// kept once made, and an old layer dropped before a new one.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machines/kit/hold/HoldStickyLayer.h"
#include "tests/slots/SlotTestSupport.h"

namespace {

using Cell = HoldStickyLayer::Cell;

class HoldStickyLayerTest : public slottest::SlotFixture {
protected:
    HoldStickyLayer Layer() {
        return HoldStickyLayer(5, 3, {.Make = [this](const Cell& c, bool landed) {
                                          made.push_back(Name(c) + (landed ? " landed" : ""));
                                      },
                                      .Drop = [this](const Cell& c) { dropped.push_back(Name(c)); }});
    }
    static std::string Name(const Cell& c) { return std::to_string(c.Reel) + "/" + std::to_string(c.Row); }
    std::vector<std::string> made, dropped;
};

TEST_F(HoldStickyLayerTest, TheStartCopiesEveryHeldChipFromTheLastReelAndTheTopRow) {
    auto layer = Layer();
    const std::vector<Cell> held = {{0, 0, 16}, {0, 2, 17}, {4, 1, 26}, {2, 0, 16}, {4, 2, 16}, {2, 1, 16}};
    EXPECT_EQ(layer.Start(held, true), 6u);
    EXPECT_EQ(made, (std::vector<std::string>{"4/2", "4/1", "2/1", "2/0", "0/2", "0/0"}));
    EXPECT_TRUE(layer.Covers(2, 0));
    EXPECT_FALSE(layer.Covers(1, 0));
}

TEST_F(HoldStickyLayerTest, ChipsLandingInTheRespinsAreCopiedOnceAndAtOnce) {
    auto layer = Layer();
    EXPECT_FALSE(layer.Land({1, 1, 16})) << "no layer, no copy";
    EXPECT_EQ(layer.Start({{0, 0, 16}, {1, 1, 17}}, false), 0u) << "the box pick's series starts empty";
    EXPECT_TRUE(layer.IsShown());
    EXPECT_TRUE(layer.Land({2, 1, 16}));
    EXPECT_FALSE(layer.Land({2, 1, 17})) << "a cell keeps its first copy";
    EXPECT_FALSE(layer.Land({5, 1, 16})) << "outside the grid";
    EXPECT_EQ(made, (std::vector<std::string>{"2/1 landed"}));
}

TEST_F(HoldStickyLayerTest, AnOldLayerIsDroppedBeforeTheNextStartAndAtTheClear) {
    auto layer = Layer();
    layer.Start({{0, 0, 16}, {3, 2, 16}}, true);
    layer.Land({1, 1, 16});
    layer.Start({{4, 0, 16}}, true);
    EXPECT_EQ(dropped, (std::vector<std::string>{"1/1", "0/0", "3/2"})) << "the last made first";
    EXPECT_EQ(layer.Copies().size(), 1u);
    layer.Clear();
    EXPECT_FALSE(layer.IsShown());
    EXPECT_TRUE(layer.Copies().empty());
    EXPECT_EQ(dropped.back(), "4/0");
}

}  // namespace
