// Zirivozud (machine 20) on its shipped definition, played on scripted replies at 45 frames per second: the free
// spins' linked reels (the followers moving cell for cell with their lead, the stops going to the leads in group
// order, the pairs readied at the start and the followers given their own symbols at the end, the flame frame),
// and the machine's reading of a reply (ways, the wild marker of a group, scatters from the left).

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "machines/freespin/SlotMachineController_Zirivozud.h"
#include "app/scenes/ConfigSceneModel.h"
#include "machines/kit/reels/LinkedReels.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/resources/Resources.h"
#include "tests/slots/PresentationTestSupport.h"

namespace {

using Zirivozud = SlotMachineController_Zirivozud;

constexpr std::int32_t kScatter = 12;
constexpr std::int32_t kWild = 11;
// The flame pieces' width as the scene authors them.
constexpr float kAuthoredWidth = 1.2f;

// A window of plain symbols, top row first (element i: reel i mod 5, row i div 5 from the top), with `cells` set.
std::vector<std::int32_t> Window(std::vector<std::pair<int, std::int32_t>> cells = {}) {
    std::vector<std::int32_t> ids;
    for (int cell = 0; cell < 15; ++cell) ids.push_back(2 + (cell * 3) % 8);
    for (const auto& [at, id] : cells) ids[static_cast<std::size_t>(at)] = id;
    return ids;
}

// The same window as the server draws it in free spins: reel 1 shows reel 0's column, reel 3 reel 4's.
std::vector<std::int32_t> LinkedWindow() {
    auto ids = Window();
    for (int row = 0; row < 3; ++row) {
        ids[static_cast<std::size_t>(1 + 5 * row)] = ids[static_cast<std::size_t>(5 * row)];
        ids[static_cast<std::size_t>(3 + 5 * row)] = ids[static_cast<std::size_t>(4 + 5 * row)];
    }
    return ids;
}

float Y(const engine::Ref<SymbolController>& cell) { return cell->transform()->localPosition().y; }

class ZirivozudTest : public slottest::PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        const auto text = engine::Resources::LoadText("SlotMachines/SlotMachine_20_SlotData");
        ASSERT_TRUE(text.has_value());
        bundle.text = *text;
        machineOf = [this] { return BuildZirivozud(); };
    }

    // The machine object as its bundle lays it out: the reels and the flame frame with its eight pieces.
    Zirivozud* BuildZirivozud() {
        auto* screen = engine::GameObject::Create("Screen");
        auto* holder = engine::GameObject::Create("Machine", screen);
        auto* object = engine::GameObject::Create("Controller", holder);
        engine::GameObject::Create("Reels", object)->AddComponent<SlotReelsController>();
        frame = engine::GameObject::Create(Zirivozud::FrameObjectName, object);
        auto* effect = engine::GameObject::Create("bgfreespineffect", frame);
        for (const char* side : {"huo_l", "huo_r"}) {
            auto* half = engine::GameObject::Create(side, effect);
            for (int i = 1; i <= 4; ++i) {
                auto* piece = engine::GameObject::Create("huo (" + std::to_string(i) + ")", half);
                piece->transform()->SetLocalScale(engine::Vector3(kAuthoredWidth, 1.0f, 1.0f));
            }
        }
        zirivozud = object->AddComponent<Zirivozud>();
        machine = zirivozud;
        slottest::MachineFixture::Frames(8);
        return zirivozud;
    }

    // A base spin whose three scatters on the first three reels win `spins` free spins; steps until they run.
    void WinFreeSpins(int spins) {
        script.push_back([spins](ProtoMessage::SpinResp& reply) {
            reply.element = Window({{0, kScatter}, {1, kScatter}, {2, kScatter}});
            reply.free_spin_num = spins;
        });
        Land();
        ASSERT_TRUE(StepUntil([&] { return machine->SpinRecord()->IsFreeSpinning; }, 15.0f));
    }

    std::set<std::int32_t> IdsAbove(int reel) {
        std::set<std::int32_t> ids;
        for (SymbolController* cell : LinkedReelSteps::CellsAbove(*machine, reel, Zirivozud::AboveWindowRows))
            ids.insert(cell->CurSymbolData ? cell->CurSymbolData->Id : -1);
        return ids;
    }

    engine::GameObject* frame = nullptr;
    Zirivozud* zirivozud = nullptr;
};

TEST_F(ZirivozudTest, InFreeSpinsFollowersMoveWithTheirLeadInLockStepAndTheLeadsStopInGroupOrder) {
    BuildAndBet();
    EXPECT_FALSE(frame->activeSelf());
    WinFreeSpins(8);
    EXPECT_TRUE(frame->activeSelf()) << "the flame frame shows in free spins";
    // Readied at the start: above the window, reel 1 shows reel 0's symbols and reel 3 reel 4's, cell for cell.
    for (const auto& [follower, source] : {std::pair{1, 0}, std::pair{3, 4}}) {
        const auto& to = machine->Grid().CurReelSymbolListDic.at(follower);
        const auto& from = machine->Grid().CurReelSymbolListDic.at(source);
        ASSERT_EQ(to.size(), from.size());
        for (std::size_t i = 0; i < to.size(); ++i) {
            if (Y(to[i]) > machine->Grid().CurSlotReelPosList.at(follower).y + 3.4f * machine->Grid().SymbolHeight()) {
                EXPECT_EQ(to[i]->CurSymbolData->Id, from[i]->CurSymbolData->Id) << "reel " << follower << " cell " << i;
            }
        }
    }

    script.push_back([](ProtoMessage::SpinResp& reply) { reply.element = LinkedWindow(); });
    const int endsBefore = Count("SpinEnd");
    std::vector<std::int32_t> placed, stopped, landed;
    const auto note = [](std::vector<std::int32_t>& seen, std::int32_t index) {
        if (index < 0) seen.clear();
        if (index >= 0 && (seen.empty() || seen.back() != index)) seen.push_back(index);
    };
    int lockStepFrames = 0;
    bool endedEarly = false;
    ASSERT_TRUE(StepUntil(
        [&] {
            for (const auto& [lead, follower] : {std::pair{0, 1}, std::pair{3, 4}}) {
                const auto& a = machine->Grid().CurReelSymbolListDic.at(lead);
                const auto& b = machine->Grid().CurReelSymbolListDic.at(follower);
                EXPECT_EQ(a.size(), b.size()) << "reel " << follower << " holds as many cells as its lead";
                for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
                    EXPECT_NEAR(Y(a[i]), Y(b[i]), 0.01f) << "reel " << follower << " cell " << i;
            }
            ++lockStepFrames;
            note(placed, machine->Grid().CurReelStopDataCompleteIndex);
            note(stopped, machine->Grid().CurReelStopCompleteIndex);
            note(landed, machine->Grid().CurReelStopEffectCompleteIndex);
            const bool ended = Count("SpinEnd") > endsBefore;
            if (ended &&
                (machine->Grid().CurReelStopCompleteIndex < 4 || machine->Grid().CurReelStopEffectCompleteIndex < 4))
                endedEarly = true;
            return ended;
        },
        20.0f));
    EXPECT_GT(lockStepFrames, 30);
    EXPECT_FALSE(endedEarly) << "\"SpinEnd\" waits for both indexes to reach the last reel";
    const std::vector<std::int32_t> groups = {1, 2, 4};
    EXPECT_EQ(placed, groups) << "the results go to reels 0, 2 and 3 only";
    EXPECT_EQ(stopped, groups);
    EXPECT_EQ(landed, groups);
    // Each follower shows its own column of the reply at its lead's cells.
    for (const int follower : {1, 4}) {
        const auto& cells = machine->Grid().CurReelSymbolResultListDic.at(follower);
        const auto& symbols = machine->Grid().CurReelSymbolResultDataListDic.at(follower);
        ASSERT_EQ(cells.size(), 3u);
        for (std::size_t row = 0; row < 3; ++row) EXPECT_EQ(cells[row]->CurSymbolData->Id, symbols[row]->Id);
        EXPECT_NEAR(Y(cells.front()), machine->Grid().CurSlotReelPosList.at(follower).y, 0.01f);
    }
}

TEST_F(ZirivozudTest, TheEndOfFreeSpinsGivesEachFollowerOneSymbolOfItsOwnStripAboveTheWindowAndHidesTheFrame) {
    BuildAndBet();
    WinFreeSpins(1);
    ASSERT_TRUE(StepUntil([&] { return Count("SpinFreeEndBackToGame") > 0; }, 60.0f));
    EXPECT_FALSE(frame->activeSelf());
    for (const int reel : {1, 3}) {
        const auto ids = IdsAbove(reel);
        EXPECT_EQ(ids.size(), 1u) << "reel " << reel;
    }
    // Back in the base game the five reels run alone: every reel gets its result placed.
    script.push_back([](ProtoMessage::SpinResp& reply) { reply.element = Window(); });
    std::vector<std::int32_t> placed;
    Dispatcher::Dispatch("Spin");
    const int before = Count("SpinEnd");
    ASSERT_TRUE(StepUntil(
        [&] {
            // The spin's own indexes, from their reset at its start.
            const std::int32_t index = machine->Grid().CurReelStopDataCompleteIndex;
            if (index < 0) placed.clear();
            if (index >= 0 && (placed.empty() || placed.back() != index)) placed.push_back(index);
            return Count("SpinEnd") > before;
        },
        20.0f));
    EXPECT_EQ(placed, (std::vector<std::int32_t>{0, 1, 2, 3, 4}));
}

TEST_F(ZirivozudTest, TheFlameFrameKeepsItsAuthoredWidthOnTheReferenceScreenAndNarrowsOnTallerOnes) {
    struct Case {
        float ratio, width;
    };
    for (const Case& c : {Case{1.0f, 1.0f}, Case{0.8f, 1.0f}, Case{1.1f, 1.0f / 1.1f}, Case{1.3f, 1.0f / 1.17f}}) {
        EXPECT_NEAR(Zirivozud::FlameWidthScale(1.0f, c.ratio), c.width, 1e-5f) << "ratio " << c.ratio;
    }
    // Fitted from the authored width each time: a second run of free spins gives the first's width.
    BuildAndBet();
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        WinFreeSpins(1);
        const engine::Transform* piece = frame->transform()->Find(Zirivozud::FlamePieces[7]);
        ASSERT_NE(piece, nullptr);
        EXPECT_NEAR(piece->localScale().x,
                    Zirivozud::FlameWidthScale(kAuthoredWidth, ConfigSceneModel::RatioScreenOriginal()), 1e-5f);
        EXPECT_FLOAT_EQ(piece->localScale().y, 1.0f);
        ASSERT_TRUE(StepUntil([&] { return Count("SpinFreeEndBackToGame") > run; }, 60.0f));
    }
}

TEST_F(ZirivozudTest, ARepliesWaysScattersAndGroupsAreReadAsTheMachineCountsThem) {
    BuildAndBet();
    struct Way {
        std::int32_t index;
        // The way's stored row (from the bottom) on each reel; empty: beyond the ways, skipped.
        std::vector<std::int32_t> rows;
    };
    for (const Way& w : {Way{0, {2, 2, 2, 2, 2}}, Way{242, {0, 0, 0, 0, 0}}, Way{1, {1, 2, 2, 2, 2}}, Way{243, {}}}) {
        ProtoMessage::SpinResp reply;
        reply.element = Window();
        reply.line_pay.push_back(slottest::Pay(w.index, 4, 5));
        SpinResultDecoding::Decoded decoded;
        zirivozud->Grid().DecodeSpinReply(reply, decoded);
        const auto* way = decoded.Records.FindNumber(w.index);
        if (w.rows.empty()) {
            EXPECT_EQ(way, nullptr) << "way " << w.index;
        } else {
            ASSERT_NE(way, nullptr) << "way " << w.index;
            EXPECT_EQ(*(*way)->IndexList, w.rows) << "way " << w.index;
        }
    }
    struct Scatters {
        std::vector<std::pair<int, std::int32_t>> cells;
        std::int32_t counted;
    };
    for (const Scatters& s : {Scatters{{{0, kScatter}, {1, kScatter}, {3, kScatter}}, 2},
                              Scatters{{{0, kScatter}, {5, kScatter}, {11, kScatter}, {7, kScatter}}, 4},
                              Scatters{{{1, kScatter}, {2, kScatter}}, 0}}) {
        ProtoMessage::SpinResp reply;
        reply.element = Window(s.cells);
        SpinResultDecoding::Decoded decoded;
        zirivozud->Grid().DecodeSpinReply(reply, decoded);
        EXPECT_EQ(decoded.Scatters.Count, s.counted);
    }

    // The top row 9, 9, 4, wild, 9: a run of two whose group carries the wild marker; the bottom row's way of 5
    // without a wild is filed apart.
    script.push_back([](ProtoMessage::SpinResp& reply) {
        reply.element = Window({{0, 9}, {1, 9}, {2, 4}, {3, kWild}, {4, 9}, {10, 5}, {11, 5}, {12, 5}, {13, 6}, {14, 7}});
        reply.line_pay = {slottest::Pay(0, 9, 10), slottest::Pay(242, 5, 20)};
    });
    Land();
    const auto* nine = machine->Grid().CurLineRewardDataDic.FindNumber(0);
    ASSERT_NE(nine, nullptr);
    EXPECT_EQ((*nine)->RewardSymbolCount, 2);
    std::vector<std::string> keys;
    for (const auto& [key, wins] : machine->Grid().CurLineRewardGroupKeyListDic) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"9__wild", "5_"}));
}

TEST_F(ZirivozudTest, AWildPlaysTheAnimationGroupOfItsMultiplier) {
    BuildAndBet();
    const std::pair<std::int32_t, std::int32_t> cases[] = {{2, 1}, {3, 2}, {5, 3}, {10, 1}};
    for (const auto& [multiplier, group] : cases)
        EXPECT_EQ(zirivozud->Grid().MultiplierEffectGroup(multiplier), group) << "x" << multiplier;
}

}  // namespace
