// Revevo (machine 49) on its shipped definition, played on scripted replies at 45 frames per second: the free
// spins' linked reels (reels 1, 2 and 3 scrolling as one column and stopping as one step, each then showing its
// own result), the gold shields counted per row for the anticipation, the shields' class of ways, the pools above
// the reels and a jackpot won in free spins reaching the coin update of the free spins' end.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/payloads/JackpotBroadcastEventData.h"
#include "app/payloads/JackpotResultEventData.h"
#include "app/player/UserModel.h"
#include "app/replies/Svr_ChipsUpdateEventData.h"
#include "app/replies/Svr_JackpotBonusEventData.h"
#include "machines/kit/reels/LinkedReels.h"
#include "machines/progressive/SlotMachineController_Revevo.h"
#include "net/NetEvents.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/ui/Text.h"
#include "tests/slots/PresentationTestSupport.h"

namespace {

using Revevo = SlotMachineController_Revevo;

constexpr std::int32_t kScatter = 14;
constexpr std::int32_t kShield = 12;
constexpr std::int32_t kGold = 13;

// A window of plain symbols, top row first (element i: reel i mod 5, row i div 5 from the top), with `cells` set.
std::vector<std::int32_t> Window(std::vector<std::pair<int, std::int32_t>> cells = {}) {
    std::vector<std::int32_t> ids;
    for (int cell = 0; cell < 15; ++cell) ids.push_back(2 + (cell * 3) % 8);
    for (const auto& [at, id] : cells) ids[static_cast<std::size_t>(at)] = id;
    return ids;
}

float Y(const engine::Ref<SymbolController>& cell) { return cell->transform()->localPosition().y; }

class RevevoTest : public slottest::PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        const auto text = engine::Resources::LoadText("SlotMachines/SlotMachine_49_SlotData");
        ASSERT_TRUE(text.has_value());
        bundle.text = *text;
        machineOf = [this] { return BuildRevevo(); };
    }

    Revevo* BuildRevevo() {
        auto* screen = engine::GameObject::Create("Screen");
        auto* holder = engine::GameObject::Create("Machine", screen);
        auto* object = engine::GameObject::Create("Controller", holder);
        engine::GameObject::Create("Reels", object)->AddComponent<SlotReelsController>();
        for (const char* name : {"MiniValue", "MinorValue", "MajorValue", "GrandValue"})
            engine::GameObject::Create(name, object)->AddComponent<engine::Text>();
        frame = engine::GameObject::Create(Revevo::FrameObjectName, object);
        revevo = object->AddComponent<Revevo>();
        machine = revevo;
        slottest::MachineFixture::Frames(8);
        return revevo;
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

    engine::GameObject* frame = nullptr;
    Revevo* revevo = nullptr;
};

TEST_F(RevevoTest, InFreeSpinsReelsOneToThreeScrollIdenticallyAndStopAsOneStep) {
    BuildAndBet();
    WinFreeSpins(8);
    EXPECT_TRUE(frame->activeSelf()) << "the frame effect shows in free spins";
    // Readied at the start: above the window reels 1 and 3 show reel 2's symbols, cell for cell.
    for (const int reel : {1, 3}) {
        const auto& to = machine->Grid().CurReelSymbolListDic.at(reel);
        const auto& from = machine->Grid().CurReelSymbolListDic.at(2);
        ASSERT_EQ(to.size(), from.size());
        for (std::size_t i = 0; i < to.size(); ++i) {
            if (Y(to[i]) > machine->Grid().CurSlotReelPosList.at(reel).y +
                               Revevo::AboveWindowRows * machine->Grid().SymbolHeight()) {
                EXPECT_EQ(to[i]->CurSymbolData->Id, from[i]->CurSymbolData->Id) << "reel " << reel << " cell " << i;
            }
        }
    }

    // The reply differs on the three linked reels: each shows its own column once stopped.
    const auto reply = Window({{1, 3}, {2, 4}, {3, 5}});
    script.push_back([reply](ProtoMessage::SpinResp& r) { r.element = reply; });
    const int endsBefore = Count("SpinEnd");
    std::vector<std::int32_t> placed, stopped, landed;
    const auto note = [](std::vector<std::int32_t>& seen, std::int32_t index) {
        if (index < 0) seen.clear();
        if (index >= 0 && (seen.empty() || seen.back() != index)) seen.push_back(index);
    };
    int scrollingFrames = 0;
    Dispatcher::Dispatch("Spin");
    ASSERT_TRUE(StepUntil(
        [&] {
            const auto& lead = machine->Grid().CurReelSymbolListDic.at(1);
            for (const int follower : {2, 3}) {
                const auto& cells = machine->Grid().CurReelSymbolListDic.at(follower);
                EXPECT_EQ(cells.size(), lead.size()) << "reel " << follower << " holds as many cells as reel 1";
                for (std::size_t i = 0; i < lead.size() && i < cells.size(); ++i) {
                    EXPECT_NEAR(Y(cells[i]), Y(lead[i]), 0.01f) << "reel " << follower << " cell " << i;
                    // While they scroll, what comes in above the window is one column; the stop gives each
                    // reel its own result.
                    const float above = machine->Grid().CurSlotReelPosList.at(1).y +
                                        Revevo::AboveWindowRows * machine->Grid().SymbolHeight();
                    if (machine->Grid().CurReelStopDataCompleteIndex < 1 && Y(lead[i]) > above) {
                        EXPECT_EQ(cells[i]->CurSymbolData->Id, lead[i]->CurSymbolData->Id) << "reel " << follower;
                    }
                }
            }
            if (machine->Grid().CurReelStopDataCompleteIndex < 1 && machine->SpinRecord()->IsSpinning)
                ++scrollingFrames;
            note(placed, machine->Grid().CurReelStopDataCompleteIndex);
            note(stopped, machine->Grid().CurReelStopCompleteIndex);
            note(landed, machine->Grid().CurReelStopEffectCompleteIndex);
            return Count("SpinEnd") > endsBefore;
        },
        20.0f));
    EXPECT_GT(scrollingFrames, 30);
    const std::vector<std::int32_t> steps = {0, 3, 4};
    EXPECT_EQ(placed, steps) << "reels 2 and 3 stop with reel 1";
    EXPECT_EQ(stopped, steps);
    EXPECT_EQ(landed, steps);
    for (const int reel : {1, 2, 3}) {
        const auto& cells = machine->Grid().CurReelSymbolResultListDic.at(reel);
        ASSERT_EQ(cells.size(), 3u);
        // The top row (the last result cell) holds the reply's own symbol of the reel.
        EXPECT_EQ(cells[2]->CurSymbolData->Id, reply[static_cast<std::size_t>(reel)]) << "reel " << reel;
        EXPECT_NEAR(Y(cells.front()), machine->Grid().CurSlotReelPosList.at(reel).y, 0.01f);
    }
}

TEST_F(RevevoTest, GoldShieldsCountPerRowAndInFreeSpinsTheLinkedColumnCountsOnce) {
    BuildAndBet();
    // The highest count of one row, the lower row winning a tie (rows from 0 at the bottom).
    struct Rows {
        std::vector<std::int32_t> shields;
        std::int32_t most;
    };
    for (const Rows& r : {Rows{{1, 1}, 2}, Rows{{0, 2}, 1}, Rows{{0, 0, 0, 2, 2}, 3}, Rows{{}, 0}}) {
        revevo->GoldShieldInOneRowIndex = r.shields;
        revevo->GoldShieldInOneRowCount = 0;
        revevo->SpinStop_13InRow_MaxCount();
        EXPECT_EQ(revevo->GoldShieldInOneRowCount, r.most);
    }

    // Landed spins: the middle row's shields on reels 0 and 1 give two (the anticipation from reel 2 on).
    struct Anticipated {
        std::vector<std::pair<int, std::int32_t>> cells;
        std::int32_t most;
        bool reelTwoFast;
    };
    for (const Anticipated& a : {Anticipated{{{5, kGold}, {6, kGold}}, 2, true},
                                 Anticipated{{{10, kGold}, {1, kGold}}, 1, false}}) {
        script.push_back([&a](ProtoMessage::SpinResp& r) { r.element = Window(a.cells); });
        // The hold before reel 2 stops, as reel 1's stop set it.
        float held = -1.0f;
        Dispatcher::Dispatch("Spin");
        const int before = Count("SpinEnd");
        ASSERT_TRUE(StepUntil(
            [&] {
                if (machine->Grid().CurReelStopDataCompleteIndex == 1 && held < 0.0f)
                    held = machine->Grid().ReelStopDelay;
                return Count("SpinEnd") > before;
            },
            20.0f));
        EXPECT_EQ(revevo->GoldShieldInOneRowCount, a.most);
        EXPECT_EQ(held == machine->Grid().ReelStopFastDelaySet, a.reelTwoFast)
            << "reel 2 is held back after two shields in one row (held " << held << " s)";
    }

    WinFreeSpins(8);
    struct Case {
        const char* what;
        std::vector<std::pair<int, std::int32_t>> cells;
        std::size_t counted;
    };
    const Case cases[] = {{"a shield on reel 3 is not counted", {{3, kGold}}, 0},
                          {"one on reel 1 is", {{1, kGold}}, 1},
                          {"reels 0, 1 and 4 count in free spins", {{0, kGold}, {1, kGold}, {2, kGold}, {4, kGold}}, 3}};
    for (const Case& c : cases) {
        script.push_back([&c](ProtoMessage::SpinResp& r) { r.element = Window(c.cells); });
        ASSERT_TRUE(StepUntil([&] { return machine->SpinRecord()->IsSpinning; }, 20.0f)) << c.what;
        LandQueued();
        EXPECT_EQ(revevo->GoldShieldInOneRowIndex.size(), c.counted) << c.what;
    }
}

TEST_F(RevevoTest, AWayOfTheShieldsCountsTheReelsThatShowOneAfterABreak) {
    BuildAndBet();
    // Way 3: the top row of reel 0, the middle row of reel 1, the top row of the others. Reels 0 and 1 show a
    // shield on it, reel 2 none, reel 3 a gold shield in its bottom row, reel 4 none: three reels.
    ProtoMessage::SpinResp reply;
    // Way 242, the bottom row, of symbol 5: reels 0, 1 and 3 show it, reel 2 not; the run stops at reel 2.
    reply.element = Window({{0, kShield}, {6, kGold}, {13, kGold}, {10, 5}, {11, 5}, {12, 7}, {14, 9}});
    reply.element[13] = kGold;
    reply.line_pay.push_back(slottest::Pay(3, kShield, 10));
    reply.line_pay.push_back(slottest::Pay(242, 5, 10));
    SpinResultDecoding::Decoded decoded;
    revevo->Grid().DecodeSpinReply(reply, decoded);
    const auto* shields = decoded.Records.FindNumber(3);
    ASSERT_NE(shields, nullptr);
    EXPECT_EQ((*shields)->RewardSymbolCount, 3);
    // The win cycle lights the topmost shield of each reel that shows one (rows from the bottom); the others keep
    // the way's row and light nothing.
    ASSERT_TRUE((*shields)->IndexList);
    EXPECT_EQ(*(*shields)->IndexList, (std::vector<std::int32_t>{2, 1, 2, 0, 2}));
    const SymbolData* gold = machine->Grid().CurSlotData->SymbolDataGet_Id(kGold).get();
    const SymbolData* plain = machine->Grid().CurSlotData->SymbolDataGet_Id(5).get();
    ASSERT_TRUE(gold && plain);
    EXPECT_TRUE(revevo->Grid().GroupCellCounts(plain, kShield)) << "the class's run never stops";
    EXPECT_NE(revevo->Grid().GroupCellEffect(*gold, **shields, kShield), 0);
    EXPECT_EQ(revevo->Grid().GroupCellEffect(*plain, **shields, kShield), 0);
    const auto* other = decoded.Records.FindNumber(242);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ((*other)->RewardSymbolCount, 2) << "other symbols count their run from reel 0";
}

TEST_F(RevevoTest, TheFourPoolsShowTheReplyFromTheMiniUp) {
    BuildAndBet();
    auto pools = std::make_shared<JackpotResultEventData>();
    pools->JackpotList = std::vector<std::int64_t>{1000, 20000, 300000, 4000000};
    Dispatcher::Dispatch("RevevoGetJackPot", pools);
    slottest::MachineFixture::Frames(2);
    const char* names[] = {"MiniValue", "MinorValue", "MajorValue", "GrandValue"};
    const char* shown[] = {"$1,000", "$20,000", "$300,000", "$4,000,000"};
    for (int tier = 0; tier < 4; ++tier) {
        const engine::Transform* label = revevo->transform()->Find(names[tier]);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->gameObject()->GetComponent<engine::Text>()->text, shown[tier]) << names[tier];
    }
}

TEST_F(RevevoTest, AJackpotInTheLastFreeSpinIsAddedToTheEndCoinUpdateAndOneInAnEarlierSpinIsNot) {
    struct Case {
        const char* what;
        int jackpotSpin;  // of the two free spins, from 0
        std::int64_t added;
    };
    for (const Case& c : {Case{"the last free spin", 1, 5000}, Case{"the first of two", 0, 0}}) {
        SCOPED_TRACE(c.what);
        BuildAndBet();
        const auto user = UserModel::Instance();
        ASSERT_TRUE(user);
        user->UserID = "7";
        Listen({"BottomOpEnable"});
        WinFreeSpins(2);
        for (int spin = 0; spin < 2; ++spin) {
            const bool jackpot = spin == c.jackpotSpin;
            script.push_back([jackpot](ProtoMessage::SpinResp& r) {
                r.element = Window();
                if (!jackpot) return;
                auto reward = std::make_shared<Svr_JackpotBonusEventData>();
                reward->Svr_ChipsUpdateEventData_N = std::make_shared<Svr_ChipsUpdateEventData>();
                reward->Svr_ChipsUpdateEventData_N->UpdateChipsResp_N = std::make_shared<ProtoMessage::UpdateChipsResp>();
                reward->Svr_ChipsUpdateEventData_N->UpdateChipsResp_N->command = "revevoJackpot";
                reward->Svr_ChipsUpdateEventData_N->UpdateChipsResp_N->changeChips = 5000;
                reward->Svr_ChipsUpdateEventData_N->UpdateChipsResp_N->finalChips = 905100;
                Dispatcher::Dispatch(NetEvents::Svr_JackpotBonusCollect, reward);
                auto broadcast = std::make_shared<JackpotBroadcastEventData>();
                broadcast->UserID = 7;
                broadcast->Type = 3;
                broadcast->Jackpot = 5000;
                Dispatcher::Dispatch(NetEvents::JackpotBroadcastMessage, broadcast);
            });
        }
        ASSERT_TRUE(StepUntil([&] { return Count("SpinFreeEndBackToGame") > 0; }, 90.0f));
        EXPECT_EQ(revevo->JackpotBroadcast_N ? revevo->JackpotBroadcast_N->Jackpot : 0, 5000);
        EXPECT_FALSE(machine->SpinRecord()->IsGotJackpotResult) << "the pop-up has closed";
        const auto end = Last<Svr_ChipsUpdateEventData>("Svr_ChipsUpdate");
        ASSERT_TRUE(end && end->UpdateChipsResp_N);
        EXPECT_EQ(end->UpdateChipsResp_N->command, "spin");
        EXPECT_EQ(end->UpdateChipsResp_N->changeChips, c.added);
        EXPECT_EQ(end->UpdateChipsResp_N->finalChips, c.added);
        // The stored reply's own coin update changes nothing; the jackpot's coins were shown when its pop-up closed.
        int rewards = 0;
        for (std::size_t i = 0; i < events.size(); ++i) {
            const auto update = std::dynamic_pointer_cast<Svr_ChipsUpdateEventData>(payloads[i]);
            if (events[i] == "Svr_ChipsUpdate" && update && update->UpdateChipsResp_N &&
                update->UpdateChipsResp_N->command == "revevoJackpot")
                ++rewards;
        }
        EXPECT_EQ(rewards, 1);
        TearDown();
        SetUp();
    }
}

}  // namespace
