// Machine 14, Panda (shown as Rozaz): the strip set chosen for a free-spin award's letter list, the strips of each
// set, the intro that hands the free spins back, and the small-win clip of a spin that wins free spins.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/payloads/SpinEventData.h"
#include "machines/classic/SlotMachineController_Panda.h"
#include "platform/audio/AudioClip.h"
#include "slots/engine/data/SymbolsData.h"
#include "tests/machines/ClassicMachineTestSupport.h"

namespace {

using Panda = SlotMachineController_Panda;

// The choice depends only on which of 17, 18 and 19 occur in the list. Order and repeats make no
// difference, so {17, 19} and {19, 17} both give 5, and other ids count for nothing: {7, 8, 20}
// gives 0 like the empty list.
TEST(PandaTest, TheLetterListChoosesTheStripSet) {
    struct Case {
        std::vector<std::int32_t> list;
        std::int32_t set;
    };
    const Case cases[] = {
        {{}, 0},
        {{7, 8, 20}, 0},
        {{19}, 1},
        {{18}, 2},
        {{17}, 3},
        {{18, 19}, 4},
        {{17, 19}, 5},
        {{19, 17}, 5},
        {{17, 18}, 6},
        {{17, 18, 19}, 7},
        {{19, 18, 17, 17}, 7},
    };
    for (const auto& c : cases) {
        std::string named;
        for (const auto id : c.list) named += std::to_string(id) + " ";
        EXPECT_EQ(Panda::StripSetFor(c.list), c.set) << "[" << named << "]";
    }
}

// In sets 1 to 7 a marked letter that belongs to the set becomes 13 and one that does not falls
// back to its plain id: 17 to 7, 18 to 8, 19 to 9. Set 5 stands for 17 and 19, so 17, 18, 19 turn
// into 13, 8, 13. Set 0 keeps the marked ids, and unmarked ids such as 3 and 7 pass through every
// set.
TEST(PandaTest, EachSetRewritesTheMarkedLetters) {
    using Ids = std::vector<std::int32_t>;
    const Ids strip{17, 3, 18, 19, 7, 17};
    EXPECT_EQ(Panda::StripFor(0, strip), strip);
    EXPECT_EQ(Panda::StripFor(1, strip), (Ids{7, 3, 8, 13, 7, 7}));
    EXPECT_EQ(Panda::StripFor(2, strip), (Ids{7, 3, 13, 9, 7, 7}));
    EXPECT_EQ(Panda::StripFor(3, strip), (Ids{13, 3, 8, 9, 7, 13}));
    EXPECT_EQ(Panda::StripFor(4, strip), (Ids{7, 3, 13, 13, 7, 7}));
    EXPECT_EQ(Panda::StripFor(5, strip), (Ids{13, 3, 8, 13, 7, 13}));
    EXPECT_EQ(Panda::StripFor(6, strip), (Ids{13, 3, 13, 9, 7, 13}));
    EXPECT_EQ(Panda::StripFor(7, strip), (Ids{13, 3, 13, 13, 7, 13}));
}

class PandaMachineTest : public classictest::ClassicMachineTest {
protected:
    // Whether any strip in use holds the id.
    bool StripsHold(std::int32_t id) const {
        // Reads the normal strips, not the free-spin dictionary, and needs panda to be built
        // first.
        for (const auto& [reel, strip] : panda->Grid().CurReelSymbolDataListDic) {
            for (const auto& symbol : strip) {
                if (symbol && symbol->Id == id) return true;
            }
        }
        return false;
    }
    Panda* panda = nullptr;
};

TEST_F(PandaMachineTest, AnAwardOf17And19SpinsSet5UntilTheEndPopUpCloses) {
    script.push_back([](ProtoMessage::SpinResp& r) {
        r.free_spin_num = 8;
        r.panda_jkq = {17, 19};
    });
    panda = BuildClassic<Panda>(14);
    ASSERT_NE(panda, nullptr);
    EXPECT_EQ(panda->CurStripSet, 0);
    // All three marked ids must be present before the spin, or their absence after the award would
    // prove nothing.
    EXPECT_TRUE(StripsHold(17) && StripsHold(18) && StripsHold(19));
    Land();
    EXPECT_EQ(panda->JKQ, (std::vector<std::int32_t>{17, 19}));
    ASSERT_TRUE(StepUntil([&] { return Count("SpinFreeStart") > 0; }, 10.0f));
    EXPECT_EQ(panda->CurStripSet, 5);
    EXPECT_FALSE(StripsHold(17));
    EXPECT_FALSE(StripsHold(19));
    EXPECT_TRUE(StripsHold(13));
    EXPECT_TRUE(StripsHold(8)) << "18 became its plain letter";
    EXPECT_FALSE(StripsHold(18));
    // The handler is called directly instead of playing out the series, and the strips must be
    // restored by the time it returns, as no frame runs before the checks.
    panda->OnFreeSpinEndEndTip(nullptr);
    EXPECT_EQ(panda->CurStripSet, 0);
    EXPECT_TRUE(StripsHold(17) && StripsHold(18) && StripsHold(19));
}

TEST_F(PandaMachineTest, ASmallWinThatWinsFreeSpinsPlaysItsClipAtTheStop) {
    script.push_back([](ProtoMessage::SpinResp& r) {
        r.win_sum = 100;
        r.free_spin_num = 8;
    });
    panda = BuildClassic<Panda>(14);
    const auto small = audio::MakeClip("small", 1.0f);
    // Both entries are the same clip, so the count below holds whichever of them is picked.
    panda->BigWinSmallAus = {small, small};
    // Drops whatever was played during the build, so that only sounds from this spin are counted.
    scene.played.clear();
    Land();
    // Both flags must be set, otherwise the count would not concern a small win that also awards
    // free spins.
    ASSERT_TRUE(panda->SpinRecord()->IsBigWinSmall);
    ASSERT_TRUE(panda->SpinRecord()->IsFreeSpinData);
    EXPECT_EQ(std::count(scene.played.begin(), scene.played.end(), small), 1) << "the base stays silent here";
}

}  // namespace
