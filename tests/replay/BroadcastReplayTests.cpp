// The still picture of a broadcast win: the labels, the dealing onto the reels and what a hostile message cannot do
// (an oversized symbol list, an unknown symbol, unreadable numbers, a machine the configuration lacks), the copy of
// the winner's machine taking nothing of the process, no record stored for a machine never played, and a machine
// not yet downloaded shown after its download.

#include "ReplayTestSupport.h"

#include "app/player/SlotMachineData.h"
#include "slots/engine/bundle/ABSlotData.h"
#include "slots/engine/bundle/ABSlotSprite.h"
#include "slots/engine/SlotMachineController.h"
#include "slots/engine/symbols/SymbolController.h"

using namespace replaytest;

namespace {

// Machine 36: five reels of three rows, drawn by the common layout.
constexpr int kMachine = 36;

std::vector<std::int32_t> Window(std::size_t count) {
    std::vector<std::int32_t> ids;
    for (std::size_t k = 0; k < count; ++k) ids.push_back(static_cast<std::int32_t>(k % 11) + 1);
    return ids;
}

std::size_t StoredRecords() {
    const auto& data = UserModel::Instance()->SlotMachinesData;
    return data && data->SlotMachineData ? data->SlotMachineData->size() : 0;
}

}  // namespace

TEST_F(ReplayTest, AWinShowsItsBetAndWinAndItsSymbolsDealtOntoTheReelsWithoutTouchingTheProcess) {
    Configure({kMachine});
    const std::size_t records = StoredRecords();
    auto* scene = Open(Message(kMachine, Window(15), Params("3,000,000", "1,500,000")));
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(scene->IsDrawn);
    EXPECT_EQ(scene->BetTex->text, "BET: 1,500,000");
    EXPECT_EQ(scene->WinTex->text, "WIN: 3,000,000");
    EXPECT_EQ(BroadcastMessage_DetailControllers::Bet, 1500000);
    EXPECT_TRUE(scene->SlotMachineRect->activeSelf());
    // Entry k on reel k mod 5, the first dealt in the highest place.
    EXPECT_EQ(Ids(scene->Picture), (std::vector<std::vector<std::int32_t>>{
                                       {11, 6, 1}, {1, 7, 2}, {2, 8, 3}, {3, 9, 4}, {4, 10, 5}}));
    // The copy never woke and has no controller: no current machine, no bundle holder of the process, no record
    // stored.
    ASSERT_NE(scene->MachineCopy_N, nullptr);
    EXPECT_FALSE(scene->MachineCopy_N->activeInHierarchy());
    EXPECT_EQ(scene->MachineCopy_N->GetComponent<SlotMachineController>(), nullptr);
    EXPECT_EQ(LiveMachine(), nullptr);
    EXPECT_EQ(ABSlotData::Instance, nullptr);
    EXPECT_EQ(ABSlotSprite::Instance, nullptr);
    EXPECT_EQ(StoredRecords(), records);
    for (const auto& [reel, cells] : scene->Picture.CurReelSymbolResultListDic) {
        for (const auto& cell : cells) EXPECT_EQ(cell->SpriteSource, scene->ABSlotSprite_N) << reel;
    }
}

TEST_F(ReplayTest, AHostileMessageDrawsWhatItCanAndNothingMore) {
    struct Case {
        const char* sentence;
        std::vector<std::int32_t> elements;
        std::vector<std::string> params;
        std::vector<std::vector<std::int32_t>> ids;
        std::size_t undealt;
        const char* bet;
    };
    const Case cases[] = {
        {"no symbols", {}, Params("10", "5"), {{}, {}, {}, {}, {}}, 0, "BET: 5"},
        {"one symbol", {7}, Params("10", "5"), {{7}, {}, {}, {}, {}}, 0, "BET: 5"},
        {"an oversized list stops at the window's cells",
         Window(100000),
         Params("10", "5"),
         {{11, 6, 1}, {1, 7, 2}, {2, 8, 3}, {3, 9, 4}, {4, 10, 5}},
         100000 - 15,
         "BET: 5"},
        {"an id the definition lacks is an empty place", {999, 2, 3, 4, 5}, Params("10", "5"),
         {{-1}, {2}, {3}, {4}, {5}}, 0, "BET: 5"},
        {"unreadable numbers show 0", {1}, {"Ann", "Machine", "lots", "1,5x0", "0", "0"}, {{1}, {}, {}, {}, {}}, 0,
         "BET: 0"},
        {"too few params", {1}, {"Ann"}, {{1}, {}, {}, {}, {}}, 0, "BET: 0"},
    };
    for (const auto& c : cases) {
        Configure({kMachine});
        auto* scene = Open(Message(kMachine, c.elements, c.params));
        ASSERT_NE(scene, nullptr) << c.sentence;
        ASSERT_TRUE(scene->IsDrawn) << c.sentence;
        EXPECT_EQ(Ids(scene->Picture), c.ids) << c.sentence;
        EXPECT_EQ(scene->Picture.Undealt, c.undealt) << c.sentence;
        EXPECT_EQ(scene->BetTex->text, c.bet) << c.sentence;
        EXPECT_TRUE(scene->SlotMachineRect->activeSelf()) << c.sentence;
        scene->Close();
        Frames(2);
    }
}

TEST_F(ReplayTest, AMachineTheConfigurationLacksOrNoMessageClosesTheScene) {
    Configure({kMachine});
    EXPECT_EQ(Open(Message(7777, Window(15), Params("1", "1"))), nullptr);
    EXPECT_EQ(Open(nullptr), nullptr);
}

TEST_F(ReplayTest, AMachineNotYetDownloadedShowsItsDownloadFirst) {
    Configure({kMachine});
    bundles.Cached = false;
    BroadcastMessage_DetailControllers::BroadcastMessage_N = Message(kMachine, Window(15), Params("1", "1"));
    Root().NavigateTo(BroadcastMessage_DetailControllers::SceneName);
    Frames(5);
    auto* scene = BroadcastMessage_DetailControllers::Instance.get();
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(scene->DownloadTex->gameObject()->activeSelf());
    EXPECT_EQ(scene->DownloadTex->text, "DOWNLOADING 0%");
    EXPECT_FALSE(scene->IsDrawn);
    Frames(bundles.DownloadFrames + 10);
    EXPECT_TRUE(scene->IsDrawn);
    EXPECT_FALSE(scene->DownloadTex->gameObject()->activeSelf()) << "gone once downloaded";
    EXPECT_EQ(scene->Picture.CurReelSymbolResultListDic.size(), 5u);
}
