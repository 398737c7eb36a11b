// Didaverurida (18) played through the real client against the local game server's real maths, stepped at 45
// frames per second: two hundred spins whose coins add up on both sides with the free-spin choices and the pick
// games the seed brings played through the machine's pop-ups; the strips a resumed feature mode and the bet level
// choose (a bet level only when it changes; the pools asked for at the first bet); the jackpot choice pop-up's
// items flying in, its taps refused while a pick is out, on a turned item or after the last reveal, and only the
// prize tier's items hopping; a pick the player left found open on coming back, with the gold-pays guide shut and
// Spin refused until the end pop-up closes; the free-spin choice pop-up's gold answer, its timing and a resumed
// kind's; the end pop-up's locked taps and its own close; the background pieces stretched on tall screens, the
// shipped bundle's among them; big
// wins that close without the advert and cells that play the plain win effect whatever their wild multiplier.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <tuple>

#include "app/payloads/FeatureGameEventData.h"
#include "app/payloads/JackpotSelectEventData.h"
#include "app/payloads/SpinEventData.h"
#include "app/replies/Svr_JackpotBonusEventData.h"
#include "app/scenes/ConfigSceneModel.h"
#include "machines/kit/registry/ChildParts.h"
#include "machines/kit/jackpot/GoldPaysBar.h"
#include "machines/pick/DidaveruridaJackpotSelectItem.h"
#include "machines/pick/SlotMachineController_Didaverurida.h"
#include "machines/pick/TipChooseJackpot_DidaverUrida.h"
#include "machines/pick/TipEndJackpot_DidaverUrida.h"
#include "machines/pick/TipFreeSpinStartStart_DidaverUrida.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/device/Screen.h"
#include "platform/engine/time/Time.h"
#include "protocol/ProtoMessages.h"
#include "tests/machines/ClassicMachineTestSupport.h"
#include "tests/machines/ShippedBundleSupport.h"
#include "tests/slots/MachineServerTestSupport.h"

namespace {

constexpr int kCode = 18;
constexpr std::int32_t kBet = 100;
// The machine side's seed starts free spins with the fourth spin (chosen gold), again later (kind 1), and wins a
// pick with the fifty-second.
constexpr std::uint64_t kSeed = 81;
constexpr int kFramesPerSecond = 45;

using Machine = SlotMachineController_Didaverurida;
using Dialog = TipFreeSpinStartStart_DidaverUrida;

// The scene shows the machine's own start pop-up, as the game scene does.
class DialogStage : public slottest::RecordingStage {
public:
    bool FreeSpinStartShow(engine::GameObject* tip, const std::shared_ptr<SpinEventData>& spin) override {
        auto* dialog = tip != nullptr ? tip->GetComponent<TipFreeSpinStartStart>() : nullptr;
        if (dialog == nullptr) return false;
        dialog->Show(spin);
        return true;
    }
    // Every big-win close asks whether the player tapped it, the question before an interstitial advert.
    bool TakeBigWinUserClick() override {
        ++bigWinClicksAsked;
        return false;
    }
    int bigWinClicksAsked = 0;
};

class MachineDidaveruridaTest : public slottest::MachineServerTest {
protected:
    void SetUp() override {
        MachineServerTest::SetUp();
        ServiceSlot<ISlotMachineStage>::Install(&dialogs);
        slots = std::make_shared<gameserver::SlotsGame>();
        slots->MachineSide().Seed(kSeed);
        RestartServer(slots);
    }
    void TearDown() override {
        ServiceSlot<ISlotMachineStage>::Install(&stage);
        MachineServerTest::TearDown();
    }

    void EnterMachine() {
        ASSERT_NO_FATAL_FAILURE(LoadBundle(kCode));
        ASSERT_NO_FATAL_FAILURE(GuestLogin());
        Listen({"Svr_ChipsUpdate", "SpinFreeStartEndTip", "JackpotShowEnd", "JackpotShowStart", Machine::PoolsEvent});
        Enter(kCode, kBet, 25);
        ASSERT_NE(dynamic_cast<Machine*>(machine), nullptr);
    }

    Machine& Opera() { return *dynamic_cast<Machine*>(machine); }
    Dialog* Start() { return machine->FreeSpinStartStartTip ? machine->FreeSpinStartStartTip->GetComponent<Dialog>() : nullptr; }
    std::int64_t ServerChips() { return server->Players().Find(PlayerId())->Chips; }

    // One frame with the player's answers: a free-spin choice offered (gold, then the kinds in turn), the next
    // face-down item of an open pick.
    void FrameAnswering() {
        Frames(1);
        if (Dialog* dialog = Start(); dialog != nullptr && dialog->gameObject()->activeInHierarchy() &&
                                      dialog->IsEnableSelect) {
            const int choice = (choices++ + 4) % 5 + 1;
            dialog->TypeSelectBtns[static_cast<std::size_t>(choice - 1)]->Press();
        }
        auto* pick = Opera().TipChooseJackpot_N.get();
        if (pick != nullptr && pick->gameObject()->activeInHierarchy() && pick->IsEnableSelect && pick->HasPicksLeft()) {
            for (std::size_t i = 0; i < pick->JackpotSelectItems.size(); ++i) {
                if (pick->JackpotSelectItems[i]->IsSelected()) continue;
                // A button still flying in takes no tap.
                if (pick->JackpotSelectItems[i]->btn->Press()) ++picks;
                break;
            }
        }
    }

    // Answers what the machine puts before the player until a series spin runs or a spin may be pressed.
    bool Settled() {
        const auto& record = *machine->SpinRecord();
        for (int frame = 0; frame < kFramesPerSecond * 120; ++frame) {
            FrameAnswering();
            if (record.IsSpinning) return true;
            if (!InSeries() && !Opera().PickHolds() && !record.IsGotJackpotResult) return true;
        }
        return false;
    }

    DialogStage dialogs;
    std::shared_ptr<gameserver::SlotsGame> slots;
    int choices = 0;
    int picks = 0;
};

TEST_F(MachineDidaveruridaTest, TwoHundredSpinsWithTheirChoicesAndPicksAddUp) {
    ASSERT_NO_FATAL_FAILURE(EnterMachine());
    const std::int64_t start = ClientBase::JoinZoneResp_N->chips;
    ASSERT_EQ(start, ServerChips());
    const auto& record = *machine->SpinRecord();
    std::int64_t paid = 0, won = 0;
    int freeSpins = 0;
    for (int spin = 0; spin < 200 || InSeries() || Opera().PickHolds(); ++spin) {
        ASSERT_TRUE(Settled()) << "spin " << spin;
        const bool free = record.IsSpinning ? record.IsFreeSpin : false;
        std::optional<Played> last;
        if (record.IsSpinning) {
            // The series' own spin: its reply may be in already.
            ASSERT_TRUE(StepUntil([&] { return record.IsSpinResult; })) << "spin " << spin;
            last = Stopped();
        } else {
            last = Spin();
        }
        ASSERT_TRUE(last && last->Spin && last->Coins) << "spin " << spin;
        const std::int64_t cost = free ? 0 : kBet;
        freeSpins += free ? 1 : 0;
        EXPECT_EQ(last->Coins->changeChips, last->Spin->win_sum - cost) << "spin " << spin;
        paid += cost;
        won += last->Spin->win_sum;
    }
    ASSERT_TRUE(Settled());
    Frames(2);
    EXPECT_GE(choices, 2) << "the seed's free spins were chosen";
    EXPECT_GT(freeSpins, 0);
    EXPECT_GE(Count("JackpotShowEnd"), 1u) << "the seed's pick was played to its end";
    EXPECT_GE(picks, 3);
    std::int64_t prizes = 0;
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (events[i] != "JackpotShowEnd") continue;
        const auto reward = std::dynamic_pointer_cast<Svr_JackpotBonusEventData>(payloads[i]);
        ASSERT_TRUE(reward && reward->Svr_ChipsUpdateEventData_N);
        prizes += reward->Svr_ChipsUpdateEventData_N->UpdateChipsResp_N->changeChips;
    }
    EXPECT_GT(prizes, 0);
    EXPECT_EQ(ServerChips(), start - paid + won + prizes);
    EXPECT_EQ(Shown(), ServerChips()) << "the coins shown are the server's";
}

TEST_F(MachineDidaveruridaTest, ThePickTakesOneTapAtATimeOnFaceDownItemsAndOnlyThePrizeItemsHop) {
    ASSERT_NO_FATAL_FAILURE(EnterMachine());
    auto* pick = Opera().TipChooseJackpot_N.get();
    ASSERT_NE(pick, nullptr);
    // Offline: a tap sends nothing out, and the test gives the answers.
    const engine::Ref<ClientGameSlot> online = ClientGameSlot::Instance;
    ClientGameSlot::Instance = nullptr;
    const auto answer = [&](const char* text) {
        auto reply = std::make_shared<JackpotSelectEventData>();
        reply->JackpotSelectResult_N = text;
        Dispatcher::Dispatch(TipChooseJackpot_DidaverUrida::ReplyEvent, reply);
        Frames(1);
    };
    const auto item = [&](std::size_t i) { return pick->JackpotSelectItems[i].get(); };
    // The prize is mini (3); item 4 was picked before the player left.
    auto spin = std::make_shared<SpinEventData>();
    spin->JackpotResultTypes = std::vector<std::int32_t>{3, 2, 3, 1, 3};
    spin->JackpotResultSelected = std::vector<std::int32_t>{4};
    for (std::size_t i = 0; i < pick->JackpotSelectItems.size(); ++i)
        item(i)->transform()->SetLocalPosition(engine::Vector3(0.0f, 10.0f * static_cast<float>(i), 0.0f));
    pick->gameObject()->SetActive(true);
    pick->BtnsPosY.clear();
    pick->Show(spin);
    EXPECT_EQ(pick->SelectedIndex, 1);
    EXPECT_EQ(item(4)->Index, 3) << "the restored pick shows its tier";
    EXPECT_FALSE(item(4)->btn->gameObject()->activeSelf()) << "and no button";
    EXPECT_FLOAT_EQ(item(0)->transform()->localPosition().y, DidaveruridaJackpotSelectItem::StartY);
    Frames(35);  // 0.78 s
    EXPECT_FALSE(item(0)->btn->gameObject()->activeSelf()) << "the buttons show 0.8 s after the show";
    Frames(20);  // 1.22 s: item 0 has arrived (0.8 + 0.4), item 5 is still on its way (0.8 + 0.4 + 0.4)
    EXPECT_TRUE(item(0)->btn->gameObject()->activeSelf());
    EXPECT_NEAR(item(0)->transform()->localPosition().y, 0.0f, 0.5f);
    EXPECT_LT(item(5)->transform()->localPosition().y, 40.0f);
    Frames(45);
    EXPECT_NEAR(item(5)->transform()->localPosition().y, 50.0f, 0.5f) << "each item at its place from the layout";

    struct Step {
        const char* name;
        std::int32_t tap;
        const char* reply;  // none: no answer yet
        bool sent;
        std::int32_t revealed;  // tiers revealed after the step
    };
    const Step steps[] = {
        {"a face-down item", 0, nullptr, true, 1},
        {"a second tap while the pick is out", 1, nullptr, false, 1},
        {"the answer turns the pending item over", -1, "OK", false, 2},
        {"a turned item", 0, nullptr, false, 2},
        {"the restored item", 4, nullptr, false, 2},
        {"refused: nothing turns", 2, "error", true, 2},
        {"again", 2, "ok", true, 3},
        {"next", 3, "ok", true, 4},
        {"the last", 5, "ok", true, 5},
        {"after the last reveal", 6, nullptr, false, 5},
    };
    for (const auto& step : steps) {
        const std::int32_t before = pick->SelectedIndex_Current;
        const bool wasEnabled = pick->IsEnableSelect;
        if (step.tap >= 0) item(static_cast<std::size_t>(step.tap))->btn->Press();
        const bool sent = wasEnabled && !pick->IsEnableSelect;
        EXPECT_EQ(sent, step.sent) << step.name;
        if (!step.sent) {
            EXPECT_EQ(pick->SelectedIndex_Current, before) << step.name;
        }
        if (step.reply != nullptr) answer(step.reply);
        EXPECT_EQ(pick->SelectedIndex, step.revealed) << step.name;
    }
    EXPECT_EQ(item(0)->Index, 2);
    EXPECT_EQ(item(2)->Index, 3);
    EXPECT_EQ(item(3)->Index, 1);
    EXPECT_EQ(item(5)->Index, 3);
    // The prize items (2, 4 and 5, mini) hop 0.5 s after the last reveal; the others stay.
    Frames(20);
    EXPECT_FLOAT_EQ(item(2)->img->transform()->localPosition().y, 0.0f) << "not before 0.5 s";
    double prizeHeight = 0.0, otherHeight = 0.0;
    for (int frame = 0; frame < 45; ++frame) {
        Frames(1);
        for (std::size_t i : {2u, 4u, 5u}) prizeHeight = std::max<double>(prizeHeight, item(i)->img->transform()->localPosition().y);
        for (std::size_t i : {0u, 3u}) otherHeight = std::max<double>(otherHeight, item(i)->img->transform()->localPosition().y);
    }
    EXPECT_GT(prizeHeight, 1.0);
    EXPECT_LE(prizeHeight, DidaveruridaJackpotSelectItem::HopHeight + 0.01);
    EXPECT_EQ(otherHeight, 0.0);
    ClientGameSlot::Instance = online;
}

TEST_F(MachineDidaveruridaTest, APickLeftOpenIsFoundOnComingBackWithTheGuideShutAndSpinRefusedUntilItEnds) {
    ASSERT_NO_FATAL_FAILURE(EnterMachine());
    auto* guide = Opera().DidaveruridaGoldpaysBar_N.get();
    ASSERT_NE(guide, nullptr);
    EXPECT_TRUE(guide->IsShowEver || guide->IsGuideShowing()) << "a fresh visit shows the first-bet guide";
    // Spin until the seed wins its pick, and leave before the pop-up opens.
    const auto& first = *machine->SpinRecord();
    for (int spin = 0; spin < 200 && !first.IsGotJackpotResult; ++spin) {
        ASSERT_TRUE(Settled()) << "spin " << spin;
        if (first.IsGotJackpotResult) break;
        if (first.IsSpinning) {
            ASSERT_TRUE(StepUntil([&] { return first.IsSpinResult; }));
            ASSERT_TRUE(Stopped());
        } else {
            ASSERT_TRUE(Spin());
        }
    }
    ASSERT_TRUE(first.IsGotJackpotResult) << "the seed wins a pick";
    const auto types = *first.JackpotResultTypes;
    Leave();

    ClientBase::JoinRoomResp_N = nullptr;
    client->RoomEnter_SlotId(kCode);
    ASSERT_TRUE(StepUntil([] { return ClientBase::JoinRoomResp_N != nullptr; }));
    ASSERT_TRUE(ClientBase::JoinRoomResp_N->deduzeze_jackpot_result);
    machine = BuildMachine(kCode);
    ASSERT_NE(dynamic_cast<Machine*>(machine), nullptr);
    bet = std::make_shared<BetEventData>();
    bet->Bet = kBet;
    bet->Line = 25;
    Dispatcher::Dispatch("Bet", bet);
    Frames(45);
    auto& m = Opera();
    auto* pick = m.TipChooseJackpot_N.get();
    ASSERT_NE(pick, nullptr);
    EXPECT_TRUE(pick->gameObject()->activeInHierarchy()) << "the pick opens at once";
    EXPECT_TRUE(m.SpinRecord()->IsShownJackpotResult);
    EXPECT_EQ(*m.SpinRecord()->JackpotResultTypes, types);
    ASSERT_NE(m.DidaveruridaGoldpaysBar_N.get(), nullptr);
    EXPECT_TRUE(m.DidaveruridaGoldpaysBar_N->IsNotShowGuide);
    EXPECT_FALSE(m.DidaveruridaGoldpaysBar_N->IsGuideShowing()) << "no guide over a resumed pick";
    const std::size_t rounds = server->Rounds().Count();
    const auto spinRefused = [&](const char* when) {
        Dispatcher::Dispatch("Spin");
        Frames(2);
        EXPECT_FALSE(m.SpinRecord()->IsSpinning) << when;
        EXPECT_EQ(server->Rounds().Count(), rounds) << when;
    };
    spinRefused("the pick open");
    auto* end = m.TipEndJackpot_N.get();
    ASSERT_NE(end, nullptr);
    bool endSeen = false;
    for (int frame = 0; frame < kFramesPerSecond * 60 && !(endSeen && !end->gameObject()->activeSelf()); ++frame) {
        FrameAnswering();
        if (end->gameObject()->activeSelf() && !endSeen) {
            endSeen = true;
            spinRefused("the end pop-up open");
        }
    }
    EXPECT_TRUE(endSeen);
    EXPECT_FALSE(pick->gameObject()->activeSelf()) << "both pop-ups hidden once the end pop-up closed";
    EXPECT_FALSE(m.PickHolds());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(Spin()) << "Spin plays again";
    EXPECT_EQ(Shown(), ServerChips());
}

TEST_F(MachineDidaveruridaTest, TheStripsFollowTheBetLevelAndAResumedFeatureModesKind) {
    ASSERT_NO_FATAL_FAILURE(EnterMachine());
    auto& m = Opera();
    // Each set told apart by a strip of one symbol per level and kind.
    const auto symbol = m.Grid().CurSlotData->SymbolDataGet_Id(1);
    for (int level = 0; level < 5; ++level) {
        for (int kind = 0; kind < 5; ++kind) {
            for (int reel = 0; reel < 5; ++reel) {
                m.AllSymbolData[level][kind][reel] = Machine::SymbolList(static_cast<std::size_t>(1 + level * 5 + kind), symbol);
            }
        }
    }
    const auto sizeOf = [&](const Machine::SymbolDic& strips) { return static_cast<int>(strips.at(0).size()); };
    auto& room = *ClientBase::JoinRoomResp_N;
    struct Case {
        const char* name;
        std::int32_t betIndex, left, roomMode, argument;
        bool entering;
        int level, kind;
    };
    const Case cases[] = {
        {"entering with gold kind 2 (mode 7)", 1, 5, 7, 0, true, 1, 2},
        {"entering with kind 3", 0, 5, 3, 0, true, 0, 3},
        {"entering without free spins left: kind 1", 0, 0, 7, 0, true, 0, 1},
        {"a bet level past the sets: level 4", 7, 0, 0, 0, false, 4, 1},
        {"a negative level: level 0", -2, 0, 0, 2, false, 0, 2},
        {"gold kind 4 chosen (mode 9)", 2, 0, 0, 9, false, 2, 4},
        {"mode 5 has no kind: kind 1", 2, 0, 0, 5, false, 2, 1},
    };
    for (const auto& c : cases) {
        m.BetIndex = c.betIndex;
        room.left_free_spin_number = c.left;
        room.feature_mode = c.roomMode;
        m.GetCurrentSymbolData(c.entering, c.argument);
        EXPECT_EQ(sizeOf(m.Grid().CurReelSymbolDataListDic), 1 + c.level * 5) << c.name;
        EXPECT_EQ(sizeOf(m.Grid().CurReelSymbolDataListDic_FreeSpin), 1 + c.level * 5 + c.kind) << c.name;
    }
}

TEST_F(MachineDidaveruridaTest, OnlyANewBetLevelSwitchesTheStripsAndOnlyTheFirstBetAsksForThePools) {
    ASSERT_NO_FATAL_FAILURE(EnterMachine());
    auto& m = Opera();
    EXPECT_TRUE(StepUntil([&] { return Count(Machine::PoolsEvent) > 0; })) << "the first bet asks for the pools";
    Frames(10);
    const std::size_t answered = Count(Machine::PoolsEvent);
    const auto symbol = m.Grid().CurSlotData->SymbolDataGet_Id(1);
    for (int level = 0; level < 5; ++level) {
        for (int reel = 0; reel < 5; ++reel) m.AllSymbolData[level][0][reel] = Machine::SymbolList(static_cast<std::size_t>(1 + level), symbol);
    }
    const auto stripLength = [&] { return m.Grid().CurReelSymbolDataListDic.at(0).size(); };
    const std::size_t built = stripLength();
    const auto betAt = [&](std::int32_t index) {
        auto next = std::make_shared<BetEventData>();
        next->BetIndex = index;
        next->Bet = kBet;
        next->Line = 25;
        Dispatcher::Dispatch("Bet", next);
        Frames(2);
    };
    betAt(0);
    EXPECT_EQ(stripLength(), built) << "the same level twice: no switch";
    betAt(3);
    EXPECT_EQ(stripLength(), 4u) << "level 3's strips";
    betAt(3);
    betAt(0);
    EXPECT_EQ(stripLength(), 1u);
    // Half a second of real time, well inside the pools' refresh period of game time.
    EXPECT_FALSE(StepUntil([&] { return Count(Machine::PoolsEvent) > answered; }, 0.5))
        << "later bets rescale the pools without asking";
}

TEST_F(MachineDidaveruridaTest, AGoldAnswerTakesTheKindOfItsWildsAndClosesAfterItsReveal) {
    ASSERT_NO_FATAL_FAILURE(EnterMachine());
    Dialog* dialog = Start();
    ASSERT_NE(dialog, nullptr);
    struct Case {
        const char* name;
        std::int32_t shownType;  // the record's FreeSpinType at the show
        int click;               // 0: none (a known kind)
        std::int32_t games, wilds;
        std::int32_t type;  // the record's FreeSpinType at the close
        int closeFrames;    // frames from the show (or the answer) to the close
        const char* tips1;
        const char* tips2;
    };
    const Case cases[] = {
        {"kind 2: closes on the answer", 0, 2, 12, 18, 2, 3, Dialog::ChoiceGames, Dialog::ChoiceWilds},
        {"gold drawing 28 wilds: kind 3, 5.8 s", 0, 5, 9, 28, 3, 261, "9 free\ngames", "28 wilds\nadded"},
        {"gold drawing a count of no kind", 0, 5, 9, 30, -1, 261, "9 free\ngames", "30 wilds\nadded"},
        {"resumed gold kind 3 (mode 8): 3.7 s", 8, 0, 0, 0, 8, 167, "7 free\ngames", "28 wilds\nadded"},
    };
    for (const auto& c : cases) {
        auto spin = std::make_shared<SpinEventData>();
        spin->FreeSpinType = c.shownType;
        spin->FreeSpinCount = 7;
        const std::size_t closes = Count("SpinFreeStartEndTip");
        dialog->gameObject()->SetActive(true);
        dialog->Show(spin);
        if (c.click > 0) {
            EXPECT_TRUE(dialog->IsEnableSelect) << c.name;
            dialog->TypeSelectBtns[static_cast<std::size_t>(c.click - 1)]->Press();
            dialog->TypeSelectBtns[static_cast<std::size_t>(c.click - 1)]->Press();
            auto answer = std::make_shared<FeatureGameEventData>();
            answer->Amount1 = c.games;
            answer->Amount2 = c.wilds;
            Dispatcher::Dispatch(Dialog::FeatureEvent, answer);
        } else {
            EXPECT_FALSE(dialog->IsEnableSelect) << c.name;
        }
        // Within a frame or two of its time, as the waits round to whole frames.
        Frames(c.closeFrames - 3);
        EXPECT_EQ(Count("SpinFreeStartEndTip"), closes) << c.name << ": not before its time";
        Frames(6);
        EXPECT_EQ(Count("SpinFreeStartEndTip"), closes + 1) << c.name;
        EXPECT_EQ(spin->FreeSpinType, c.type) << c.name;
        if (c.click > 0) {
            EXPECT_EQ(spin->FreeSpinCount, c.games) << c.name;
            EXPECT_EQ(spin->FreeSpinCountSum, c.games) << c.name;
        }
        EXPECT_EQ(dialog->Tips1->text, c.tips1) << c.name;
        EXPECT_EQ(dialog->Tips2->text, c.tips2) << c.name;
        EXPECT_TRUE(dialog->Tips1->gameObject()->activeSelf()) << c.name << ": the blinking ends shown";
        Frames(90);
        EXPECT_EQ(Count("SpinFreeStartEndTip"), closes + 1) << c.name << ": once";
    }
}

TEST_F(MachineDidaveruridaTest, TheEndPopUpIgnoresTapsWhileLockedAndClosesItselfOnce) {
    ASSERT_NO_FATAL_FAILURE(EnterMachine());
    auto* end = Opera().TipEndJackpot_N.get();
    ASSERT_NE(end, nullptr);
    auto reward = std::make_shared<Svr_JackpotBonusEventData>();
    reward->Svr_ChipsUpdateEventData_N = std::make_shared<Svr_ChipsUpdateEventData>();
    reward->Svr_ChipsUpdateEventData_N->UpdateChipsResp_N = std::make_shared<ProtoMessage::UpdateChipsResp>();
    reward->Svr_ChipsUpdateEventData_N->UpdateChipsResp_N->changeChips = 123456;
    struct Case {
        const char* name;
        int tapAtFrame;  // -1: no tap
        int closedAtFrame;
    };
    const Case cases[] = {
        {"a tap while locked is ignored; it closes at 4 s", 80, 180},
        {"a tap after 2 s closes it", 95, 95},
        {"untouched, it closes at 4 s", -1, 180},
    };
    for (const auto& c : cases) {
        const std::size_t closes = Count("JackpotShowEnd");
        end->gameObject()->SetActive(true);
        end->Show(reward, 2);
        EXPECT_EQ(end->CountText->text, "123456");
        int closedAt = -1;
        for (int frame = 1; frame <= 200; ++frame) {
            if (frame == c.tapAtFrame) end->bgBtn->Press();
            Frames(1);
            if (closedAt < 0 && Count("JackpotShowEnd") > closes) closedAt = frame;
        }
        // The close lands on the bus in the frame after the one that dispatched it.
        EXPECT_GE(closedAt, c.closedAtFrame) << c.name;
        EXPECT_LE(closedAt, c.closedAtFrame + 2) << c.name;
        EXPECT_EQ(Count("JackpotShowEnd"), closes + 1) << c.name;
        EXPECT_FLOAT_EQ(end->bgRect->transform()->localScale().x, TipEndJackpot_DidaverUrida::OpenScale) << c.name;
    }
}

TEST_F(MachineDidaveruridaTest, TallScreensStretchTheBackgroundPiecesUpward) {
    ASSERT_NO_FATAL_FAILURE(EnterMachine());
    auto& m = Opera();
    const int oldWidth = engine::Screen::width(), oldHeight = engine::Screen::height();
    struct Case {
        float ratio, parallax, plain;
    };
    // The parallax pieces by the whole ratio; the others by half the excess, and only on taller screens.
    const Case cases[] = {{1.0f, 1.0f, 1.0f}, {1.2f, 1.2f, 1.1f}, {1.6f, 1.6f, 1.3f}, {0.8f, 0.8f, 1.0f}};
    for (const auto& c : cases) {
        auto* container = ChildParts::Plain("BgEffect", m.gameObject());
        auto* plain = ChildParts::Plain("Piece", ChildParts::Plain("BgList", container));
        auto* parallax = ChildParts::Plain("Piece", ChildParts::Plain("BgParList", container));
        for (auto* piece : {plain, parallax}) piece->transform()->SetLocalScale(engine::Vector3(2.0f, 0.5f, 3.0f));
        m.BgEffectContainer = container;
        m.BgListTransforms.clear();
        m.BgParListTransforms.clear();
        engine::Screen::SetResolution(static_cast<int>(ConfigSceneModel::ReferenceResolutionX()),
                                      static_cast<int>(ConfigSceneModel::ReferenceResolutionY() * c.ratio + 0.5f));
        m.BgEffectIntial();
        // A piece left alone keeps its depth; a stretched one is flattened.
        const float plainDepth = c.ratio > 1.0f ? 0.0f : 3.0f;
        for (const auto& [piece, factor, depth] :
             {std::tuple{plain, c.plain, plainDepth}, std::tuple{parallax, c.parallax, 0.0f}}) {
            const engine::Vector3 scale = piece->transform()->localScale();
            EXPECT_FLOAT_EQ(scale.x, 2.0f) << c.ratio;
            EXPECT_NEAR(scale.y, 0.5f * factor, 1e-3f) << c.ratio;
            EXPECT_FLOAT_EQ(scale.z, depth) << c.ratio;
        }
    }
    engine::Screen::SetResolution(oldWidth, oldHeight);
    // Without a background effect container nothing is touched.
    m.BgEffectContainer = nullptr;
    m.BgEffectIntial();
}

TEST_F(MachineDidaveruridaTest, TheShippedBundlesBackgroundPiecesStretchWhenTheMachineIsBuiltOnATallScreen) {
    slottest::ShippedManifest shipped;
    ASSERT_NO_FATAL_FAILURE(shipped.Load(kCode));
    dress = [&shipped](engine::GameObject* object) { shipped.Dress(object); };
    const int oldWidth = engine::Screen::width(), oldHeight = engine::Screen::height();
    engine::Screen::SetResolution(static_cast<int>(ConfigSceneModel::ReferenceResolutionX()),
                                  static_cast<int>(ConfigSceneModel::ReferenceResolutionY() * 1.2f + 0.5f));
    ASSERT_NO_FATAL_FAILURE(EnterMachine());
    engine::Screen::SetResolution(oldWidth, oldHeight);
    auto& m = Opera();
    ASSERT_TRUE(m.BgEffectContainer) << "the bundle's background effect container is the machine's";
    ASSERT_FALSE(m.BgListTransforms.empty());
    ASSERT_FALSE(m.BgParListTransforms.empty());
    for (const auto& piece : m.BgListTransforms) EXPECT_NEAR(piece->localScale().y, 1.1f, 1e-3f) << piece->gameObject()->name();
    for (const auto& piece : m.BgParListTransforms) EXPECT_NEAR(piece->localScale().y, 1.2f, 1e-3f) << piece->gameObject()->name();
}

TEST_F(MachineDidaveruridaTest, ABigWinClosesWithoutTheAdvertAndItsCellsPlayThePlainWinEffect) {
    ASSERT_NO_FATAL_FAILURE(EnterMachine());
    auto& m = Opera();
    auto& record = *m.SpinRecord();
    for (const std::int32_t type : {1, 3}) {
        record.BigWinType = type;
        record.IsBigWinEffectComplete = false;
        m.StartCoroutine(m.OnWinBigEffectComplete());
        Frames(3);
        EXPECT_TRUE(record.IsBigWinEffectComplete) << type;
    }
    EXPECT_EQ(dialogs.bigWinClicksAsked, 0);
    // A wild's multiplier does not change the effect its winning cell plays.
    for (const std::int32_t multiplier : {1, 2, 3, 5, 10})
        EXPECT_EQ(m.Grid().MultiplierEffectGroup(multiplier), 1) << multiplier;
}

// In free spins a pick's pop-up still shown holds the free-spin loop: no free spin is asked for until it closes,
// and the series plays on after it.
class DidaveruridaScriptedTest : public classictest::ClassicMachineTest {};

TEST_F(DidaveruridaScriptedTest, APickPopUpShownHoldsTheFreeSpinLoopUntilItCloses) {
    room->left_free_spin_number = 3;
    auto* opera = BuildClassic<Machine>(kCode);
    ASSERT_TRUE(StepUntil([&] { return Count("SpinEnd") == 1; }, 10.0f));
    ASSERT_TRUE(opera->SpinRecord()->IsFreeSpinning);
    opera->JackpotShowEnd = engine::GameObject::Create("JackpotShowEnd", opera->gameObject());
    Listen({"Spin"});
    EXPECT_TRUE(NoSpinWhileHeldBy(opera->FreeSpinHolds, "JackpotPick"));
    opera->JackpotShowEnd->SetActive(false);
    EXPECT_TRUE(StepUntil([&] { return Count("SpinEnd") == 2; }, 10.0f)) << "the series plays on";
}

// A pick won on the last free spin is paid after that spin's coin update was stored: the coins the series' end
// shows again take the prize's balance, the top bar left with the coins paid.
TEST_F(DidaveruridaScriptedTest, APrizeWonOnTheLastFreeSpinIsInTheCoinsTheSeriesEndShows) {
    room->left_free_spin_number = 1;
    auto* opera = BuildClassic<Machine>(kCode);
    ASSERT_TRUE(StepUntil([&] { return opera->SpinRecord()->IsSpinning; }, 10.0f));
    // The prize's end pop-up shows as the spin ends: the series' end waits for its close.
    opera->JackpotShowEnd = engine::GameObject::Create("JackpotShowEnd", opera->gameObject());
    ASSERT_TRUE(StepUntil([&] { return Count("SpinEnd") == 1; }, 10.0f));
    const auto spinCoins = classictest::StoredSpinCoins(1'000'000);
    ASSERT_FALSE(StepUntil([&] { return Count("SpinFreeEndStartTip") > 0; }, 2.0f));
    auto award = std::make_shared<Svr_JackpotBonusEventData>();
    award->Svr_ChipsUpdateEventData_N = std::make_shared<Svr_ChipsUpdateEventData>();
    award->Svr_ChipsUpdateEventData_N->UpdateChipsResp_N = std::make_shared<ProtoMessage::UpdateChipsResp>();
    award->Svr_ChipsUpdateEventData_N->UpdateChipsResp_N->changeChips = 2130;
    award->Svr_ChipsUpdateEventData_N->UpdateChipsResp_N->finalChips = 1'002'130;
    Dispatcher::Dispatch(Machine::ShowEndEvent, award);
    Step();
    EXPECT_EQ(Last<Svr_ChipsUpdateEventData>("Svr_ChipsUpdate"), award->Svr_ChipsUpdateEventData_N);
    ASSERT_TRUE(StepUntil([&] { return Count("SpinFreeEndBackToGame") == 1; }, 20.0f));
    const auto shown = Last<Svr_ChipsUpdateEventData>("Svr_ChipsUpdate");
    ASSERT_TRUE(shown && shown->UpdateChipsResp_N);
    EXPECT_EQ(shown->UpdateChipsResp_N->finalChips, 1'002'130) << "the series' end shows the prize's balance";
    EXPECT_EQ(spinCoins->UpdateChipsResp_N->finalChips, 1'000'000) << "the reply as received";
}

}  // namespace
