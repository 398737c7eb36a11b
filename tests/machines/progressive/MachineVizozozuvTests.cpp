// Vizozozuv (machine 84) played on scripted replies at 45 frames per second: its scatter anticipation follows line
// patterns of the reels before the landing one, its free-spin wins take the line's multipliers on every counted
// cell (outside free spins only wilds would), its scatter wins are shown first, and its jackpot award shows the
// player's own broadcast once the win presentation has begun, hands the award's coins on when the pop-up closes and,
// for the last free spin, folds them into the coin update that ends the series.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/payloads/BottomOpEventData.h"
#include "app/payloads/JackpotBroadcastEventData.h"
#include "app/player/UserModel.h"
#include "app/replies/Svr_JackpotBonusEventData.h"
#include "machines/progressive/SlotMachineController_Vizozozuv.h"
#include "net/NetEvents.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/ui/Text.h"
#include "slots/engine/SlotReelsController.h"
#include "slots/scene/tips/TipJackpotGot.h"
#include "tests/slots/PresentationTestSupport.h"

namespace {

using Vizozozuv = SlotMachineController_Vizozozuv;
// Delays are stated in seconds but measured as differences of the frame counter, so the bounds
// below multiply by this; 90 frames are two seconds.
constexpr float Fps = 45.0f;
constexpr int S = Vizozozuv::ScatterId;
// Text form of the player's id. The broadcasts below carry it as the number 77, and those sent
// with 5 or 6 stand for other players.
constexpr const char* OwnId = "77";

// A window of plain symbols (top row first), with `scatters` as {reel, row from the bottom}.
std::vector<std::int32_t> Window(const std::vector<std::pair<int, int>>& scatters = {}) {
    // Fifteen cells, row by row from the top, five to a row. Reels 0 and 1 share no symbol here,
    // so the plain window holds no run from the left, and a win appears only where a test lists
    // one in line_pay.
    std::vector<std::int32_t> cells = {4, 6, 8, 4, 6, 7, 9, 7, 9, 7, 4, 6, 8, 4, 6};
    // Rows count from the bottom but the cells from the top, hence 2 - row. {0, 1} is cell 0 + 5 *
    // 1 = 5, {4, 1} is cell 9 and {2, 0} is cell 12.
    for (const auto& [reel, row] : scatters) cells[static_cast<std::size_t>(reel + 5 * (2 - row))] = S;
    return cells;
}

// Builds the machine with its pop-up and value texts, and makes the server messages that the
// jackpot tests send between or during spins. The message helpers are static so that scripted
// replies can call them from lambdas that capture nothing.
class VizozozuvTest : public slottest::PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        bundle.text = slottest::ShippedDefinition(84);
        machineOf = [this] { return BuildVizozozuv(); };
        // Must match the user of the broadcast that a test expects to see shown; with another id
        // here, 77 would be a stranger's broadcast too.
        const auto user = UserModel::Instance();
        if (user) user->UserID = OwnId;
    }

    Vizozozuv* BuildVizozozuv() {
        // The vector keeps pointers into the object tree built last, so a second build must not
        // add to the first one's.
        pools.clear();
        auto* screen = engine::GameObject::Create("Screen");
        auto* holder = engine::GameObject::Create("Machine", screen);
        auto* object = engine::GameObject::Create("Controller", holder);
        // The reels, texts and pop-up are created before the controller component is added to
        // their parent, so they already exist when its start-up code runs.
        engine::GameObject::Create("Reels", object)->AddComponent<SlotReelsController>();
        for (const char* name : {"MinorValue", "MajorValue", "GrandValue"})
            pools.push_back(engine::GameObject::Create(name, object)->AddComponent<engine::Text>());
        popup = engine::GameObject::Create("TipJackpotGot", object)->AddComponent<TipJackpotGot>();
        // Starts hidden, so that IsShowing turning true in a test can only come from the machine
        // opening it.
        popup->gameObject()->SetActive(false);
        vizozozuv = object->AddComponent<Vizozozuv>();
        machine = vizozozuv;
        slottest::MachineFixture::Frames(8);
        return vizozozuv;
    }

    // A jackpot credit as the server sends it: a coin update wrapped in the bonus event. The
    // balance is a round million plus the change, far from the balances the series test sets, so a
    // mix-up of the two would show in the totals.
    static std::shared_ptr<Svr_JackpotBonusEventData> Award(std::int64_t change) {
        auto award = std::make_shared<Svr_JackpotBonusEventData>();
        award->Svr_ChipsUpdateEventData_N = std::make_shared<Svr_ChipsUpdateEventData>();
        auto update = std::make_shared<ProtoMessage::UpdateChipsResp>();
        update->command = "toothJackpot";
        update->changeChips = change;
        update->finalChips = 1'000'000 + change;
        award->Svr_ChipsUpdateEventData_N->UpdateChipsResp_N = update;
        return award;
    }
    static void Broadcast(std::int64_t user, std::int32_t type, std::int64_t coins) {
        auto broadcast = std::make_shared<JackpotBroadcastEventData>();
        broadcast->UserID = user;
        broadcast->Type = type;
        broadcast->Jackpot = coins;
        Dispatcher::Dispatch(NetEvents::JackpotBroadcastMessage, broadcast);
    }

    // The coin changes of the awards handed to the coin display so far.
    std::vector<std::int64_t> AwardCoins() const {
        std::vector<std::int64_t> coins;
        // The recorded event names and payloads run in parallel, one index for both. The cast
        // gives null for a payload of another type, and the command tells an award from a spin's
        // own coin update, which goes out under the same event name.
        for (std::size_t i = 0; i < events.size(); ++i) {
            const auto change = std::dynamic_pointer_cast<Svr_ChipsUpdateEventData>(payloads[i]);
            if (events[i] == "Svr_ChipsUpdate" && change && change->UpdateChipsResp_N &&
                change->UpdateChipsResp_N->command == "toothJackpot")
                coins.push_back(change->UpdateChipsResp_N->changeChips);
        }
        return coins;
    }

    // The free spins of a won series until the machine plays them.
    void WinFreeSpins(int spins) {
        // Scatters on the middle row of reels 0, 2 and 4, which are cells 5, 7 and 9. The reply is
        // queued first because Land plays the spin that takes it.
        script.push_back([spins](ProtoMessage::SpinResp& reply) {
            reply.element = Window({{0, 1}, {2, 1}, {4, 1}});
            reply.free_spin_num = spins;
        });
        Land();
        // ASSERT_TRUE can only be used in a function returning void, so this helper returns
        // nothing, and a failure here ends the helper but not the calling test.
        ASSERT_TRUE(StepUntil([&] { return vizozozuv->IsFreeSpining; }, 15.0f));
    }

    std::vector<engine::Text*> pools;
    TipJackpotGot* popup = nullptr;
    Vizozozuv* vizozozuv = nullptr;
};

TEST(VizozozuvPatternTest, AReelQualifiesWhenItsScatterFollowsALinePatternOfTheReelsBefore) {
    struct Case {
        const char* what;
        std::vector<std::vector<int>> rows;  // per earlier reel, its scatter rows (0 the bottom)
        int row;                             // the landing scatter's row, on the reel after them
        // Scatters counted on all the reels before, not the number of those reels. With {{0, 1}}
        // one reel holds two, so it is 2, and the case must fail although row 0 followed by row 1
        // alone would qualify.
        int earlier;
        bool qualifies;
    };
    // The order of rows matters, not only their distance: bottom then middle qualifies but middle
    // then bottom does not, and 0, 1, 2 may go on to 1 but not to 0.
    const std::vector<Case> cases = {
        {"reels 1 and 2 in one row", {{1}}, 1, 1, true},
        {"bottom then middle", {{0}}, 1, 1, true},
        {"top then middle", {{2}}, 1, 1, true},
        {"middle then bottom", {{1}}, 0, 1, false},
        {"a second scatter on reel 1", {{0, 1}}, 1, 2, false},
        {"rows 2, 1, 0", {{2}, {1}}, 0, 2, true},
        {"rows 0, 1, 2", {{0}, {1}}, 2, 2, true},
        {"rows 0, 2, 1", {{0}, {2}}, 1, 2, false},
        {"three in the top row", {{2}, {2}}, 2, 2, true},
        {"rows 0, 1, 2, 1", {{0}, {1}, {2}}, 1, 3, true},
        {"rows 2, 1, 0, 1", {{2}, {1}, {0}}, 1, 3, true},
        {"rows 0, 1, 2, 0", {{0}, {1}, {2}}, 0, 3, false},
        {"four in the bottom row", {{0}, {0}, {0}}, 0, 3, true},
        {"five in a row: the last reel never", {{1}, {1}, {1}, {1}}, 1, 4, false},
        {"the first reel never", {}, 1, 0, false},
    };
    for (const Case& c : cases) {
        // One column per earlier reel plus one for the landing reel, three rows each, row 0 at the
        // bottom. With no earlier reels there is still the landing column, at index 0.
        std::vector<std::vector<bool>> at(c.rows.size() + 1, std::vector<bool>(3, false));
        for (std::size_t reel = 0; reel < c.rows.size(); ++reel) {
            for (const int row : c.rows[reel]) at[reel][static_cast<std::size_t>(row)] = true;
        }
        // The landing scatter goes in the last column, whose index is the number of earlier reels.
        // For rows 2, 1, 0 that sets at[0][2], at[1][1] and at[2][0], and the call asks about reel
        // 2, row 0, with 2 earlier scatters.
        at.back()[static_cast<std::size_t>(c.row)] = true;
        EXPECT_EQ(Vizozozuv::PatternQualifies(at, static_cast<int>(c.rows.size()), c.row, c.earlier), c.qualifies)
            << c.what;
    }
}

// The cases run as successive spins on one machine. The first anticipates and the second must not,
// so a flag carried over from the spin before would fail the test.
TEST_F(VizozozuvTest, TheAnticipationStartsOnlyForScattersOnALinePattern) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> scatters;
        bool anticipates;
    };
    // Two scatters are one short of the three that win free spins.
    const std::vector<Case> cases = {
        {"reels 1 and 2 in the middle row", {{0, 1}, {1, 1}}, true},
        {"reel 1 in the middle, reel 2 at the bottom", {{0, 1}, {1, 0}}, false},
        {"two on reel 1 and one on reel 2", {{0, 0}, {0, 1}, {1, 1}}, false},
        {"rows 2, 1, 0", {{0, 2}, {1, 1}, {2, 0}}, true},
        {"rows 0, 2, 1", {{0, 0}, {1, 2}, {2, 1}}, false},
    };
    BuildAndBet();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        script.push_back([&c](ProtoMessage::SpinResp& reply) { reply.element = Window(c.scatters); });
        Land();
        // Read right after landing, before the spin is over and the next one can change the flag.
        EXPECT_EQ(machine->Grid().IsScaterReelEffectEver, c.anticipates);
        ASSERT_TRUE(StepUntil([&] { return !machine->SpinRecord()->IsSpinning; }, 10.0f));
        for (int frame = 0; frame < 90; ++frame) Step();
    }
}

// Plays the same reply once as a paid spin and once as a free spin, so the factor in the win text
// can differ only because of the free-spin state.
TEST_F(VizozozuvTest, InFreeSpinsEveryCountedCellTakesAMultiplierAndOutsideOnlyWilds) {
    // Three plain symbols on the middle row (pay line 1) with the multipliers 2 and 3.
    const auto line = [](ProtoMessage::SpinResp& reply) {
        // The middle row is cells 5 to 9, so the three 5s lie on reels 0 to 2. None of them is a
        // wild, which is why the multipliers must count for nothing in the paid spin.
        reply.element = {4, 6, 8, 4, 6, 5, 5, 5, 9, 7, 4, 6, 8, 4, 6};
        reply.line_pay = {slottest::Pay(0, 5, 24)};
        reply.line_pay.front()->multipliers = {2, 3};
        reply.win_sum = 24 * 6;
    };
    // Returns the first three-symbol line text logged from index before onwards. The caller takes
    // that index ahead of the spin, otherwise the free spin would find the paid spin's text. On a
    // timeout it records a failure and returns an empty string.
    const auto tipAfter = [this](std::size_t before) {
        EXPECT_TRUE(StepUntil(
            [&] {
                return std::any_of(scene.log.begin() + static_cast<std::ptrdiff_t>(before), scene.log.end(),
                                   [](const std::string& e) { return e.rfind("line:3:", 0) == 0; });
            },
            10.0f));
        const auto tip = std::find_if(scene.log.begin() + static_cast<std::ptrdiff_t>(before), scene.log.end(),
                                      [](const std::string& e) { return e.rfind("line:3:", 0) == 0; });
        return tip == scene.log.end() ? std::string() : *tip;
    };
    BuildAndBet();
    script.push_back(line);
    std::size_t before = scene.log.size();
    Land();
    const std::string base = tipAfter(before);
    EXPECT_EQ(base.find("(x"), std::string::npos) << "no factor outside free spins: " << base;
    ASSERT_TRUE(StepUntil([&] { return !machine->SpinRecord()->IsSpinning; }, 10.0f));
    for (int frame = 0; frame < 90; ++frame) Step();

    WinFreeSpins(2);
    script.push_back(line);
    before = scene.log.size();
    // The third start is the first free spin: the paid line spin and the trigger spin account for
    // the first two.
    ASSERT_TRUE(StepUntil([&] { return Count("SpinStart") >= 3; }, 20.0f));
    const std::string free = tipAfter(before);
    // The two multipliers are multiplied, not added: 2 * 3 = 6.
    EXPECT_NE(free.find("(x6)"), std::string::npos) << free;
    // The cells show no multiplier of their own.
    EXPECT_EQ(vizozozuv->Grid().MultiplierEffectGroup(6), 1);
}

TEST_F(VizozozuvTest, AScatterWinIsShownBeforeTheLineWinsOfItsSpin) {
    BuildAndBet();
    script.push_back([](ProtoMessage::SpinResp& reply) {
        // The middle row pays a line of 9s; the bottom row (pay line 3) lists a win of three scatters.
        reply.element = {4, 6, 8, 4, 6, 9, 9, 9, 4, 7, S, S, S, 4, 6};
        reply.line_pay = {slottest::Pay(0, 9, 60), slottest::Pay(2, S, 2)};
        reply.win_sum = 62 * 4;
    });
    Land();
    // Waiting for both groups makes the front entry a matter of their order and not of which one
    // was added first.
    ASSERT_TRUE(StepUntil([&] { return machine->Grid().CurLineGroupKeyList.size() == 2; }, 10.0f));
    // A group key begins with the symbol's id and an underscore; rfind with position 0 tests for
    // that prefix only.
    EXPECT_EQ(machine->Grid().CurLineGroupKeyList.front().rfind(std::to_string(S) + "_", 0), 0u)
        << machine->Grid().CurLineGroupKeyList.front();
}

TEST_F(VizozozuvTest, TheAwardShowsTheOwnBroadcastOnceTheWinShowsAndOneAwardReplacesAnother) {
    BuildAndBet();
    Listen({"BottomOpEnable", "TipJackpotClosed"});
    script.push_back([](ProtoMessage::SpinResp& reply) {
        reply.line_pay = {slottest::Pay(1, 1, 3)};
        reply.win_sum = 300;
    });
    // Sends the spin by hand instead of using Land, which would return only after the reels had
    // stopped; the messages below have to arrive while they turn.
    Dispatcher::Dispatch("Spin");
    ASSERT_TRUE(StepUntil([&] { return Count("SpinStart") > 0; }, 5.0f));
    // The server announces the jackpot and credits it while the reels turn; another player's broadcast is not kept.
    Broadcast(5, 2, 99'000);
    // The player's own broadcast sits between two others, so keeping simply the first or the last
    // one received would show the wrong type and amount.
    Broadcast(77, 1, 40'000);
    Broadcast(6, 0, 88'000);
    // Two credits come before any pop-up. Only the second, 40,000, may reach the coin display, and
    // they must not add up to 70,000.
    Dispatcher::Dispatch(NetEvents::Svr_JackpotBonusCollect, Award(30'000));
    Dispatcher::Dispatch(NetEvents::Svr_JackpotBonusCollect, Award(40'000));
    const SpinEventData& spin = *machine->SpinRecord();
    ASSERT_TRUE(StepUntil([&] { return vizozozuv->isShowTigerEffect; }, 20.0f));
    // The delay to the pop-up is counted from the frame on which the win presentation is seen to
    // begin, not from the reels' stop.
    const long long presented = engine::Time::frameCount();
    EXPECT_TRUE(spin.IsSpinningEnd);
    ASSERT_TRUE(StepUntil([&] { return popup->IsShowing(); }, 5.0f));
    const long long shown = engine::Time::frameCount() - presented;
    // Between 1.0 and 1.2 seconds with two frames of slack, which is 45 to 56 frames.
    EXPECT_GE(shown, static_cast<long long>(1.0f * Fps));
    EXPECT_LE(shown, static_cast<long long>(1.2f * Fps) + 2);
    // Game time stands still while the pop-up is open, so anything meant to run during it cannot
    // depend on scaled time. The close has to set the scale back to 1.
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    ASSERT_TRUE(Last<BottomOpEventData>("BottomOpEnable"));
    EXPECT_FALSE(Last<BottomOpEventData>("BottomOpEnable")->IsEnable) << "the bar is off from the spin's end";
    EXPECT_EQ(popup->Type, 1);
    EXPECT_EQ(popup->Value, 40'000);
    EXPECT_TRUE(AwardCoins().empty()) << "no coins before the pop-up closes";
    popup->OnClose();
    ASSERT_TRUE(StepUntil([&] { return Count("TipJackpotClosed") > 0; }, 5.0f));
    // One more frame after the close event, so that the work it sets off is done before the coins,
    // the flag and the bar are checked.
    Step();
    EXPECT_EQ(AwardCoins(), std::vector<std::int64_t>{40'000}) << "the later award replaced the first";
    EXPECT_FALSE(spin.IsGotJackpotResult);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(Last<BottomOpEventData>("BottomOpEnable")->IsEnable);
    // Two more seconds, in which a pop-up queued for the replaced award would have come up.
    for (int frame = 0; frame < 90; ++frame) Step();
    EXPECT_FALSE(popup->IsShowing()) << "no second pop-up";
}

TEST_F(VizozozuvTest, AJackpotInTheLastFreeSpinEndsTheSeriesWithACoinUpdateThatHoldsIt) {
    BuildAndBet();
    Listen({"TipJackpotClosed"});
    WinFreeSpins(1);
    // Both messages go out while the last free spin's reply is being made, so the award is already
    // waiting when that spin ends the series.
    script.push_back([](ProtoMessage::SpinResp& reply) {
        Broadcast(77, 2, 25'000);
        Dispatcher::Dispatch(NetEvents::Svr_JackpotBonusCollect, Award(25'000));
    });
    // The second start is the free spin, after the trigger's. The reply must be in before its coin
    // update can be given known numbers, and the series must not yet have ended and used them.
    ASSERT_TRUE(StepUntil([&] { return machine->SpinRecord()->IsSpinResult && Count("SpinStart") >= 2; }, 20.0f));
    auto& update = *ClientBase::Svr_SpinEventData_N->Svr_ChipsUpdateEventData_N->UpdateChipsResp_N;
    update.changeChips = 500;
    update.finalChips = 10'500;
    ASSERT_TRUE(StepUntil([&] { return popup->IsShowing(); }, 20.0f));
    EXPECT_EQ(popup->Value, 25'000);
    popup->OnClose();
    ASSERT_TRUE(StepUntil([&] { return Count("SpinFreeEndBackToGame") > 0; }, 30.0f));
    const auto end = Last<Svr_ChipsUpdateEventData>("Svr_ChipsUpdate");
    ASSERT_TRUE(end && end->UpdateChipsResp_N);
    EXPECT_EQ(end->UpdateChipsResp_N->command, "spin");
    // The award is added to both figures of the spin's update: 500 + 25,000 = 25,500 and 10,500 +
    // 25,000 = 35,500. The award's own balance of 1,025,000 is not taken over.
    EXPECT_EQ(end->UpdateChipsResp_N->changeChips, 25'500);
    EXPECT_EQ(end->UpdateChipsResp_N->finalChips, 35'500);
    // The award is also handed on once under its own command; the closing update carries the
    // command "spin" and so is not counted here.
    EXPECT_EQ(AwardCoins(), std::vector<std::int64_t>{25'000});

    // The series is over: the next paid spin's plain cells take no multipliers.
    script.push_back([](ProtoMessage::SpinResp& reply) {
        reply.element = {4, 6, 8, 4, 6, 5, 5, 5, 9, 7, 4, 6, 8, 4, 6};
        reply.line_pay = {slottest::Pay(0, 5, 24)};
        reply.line_pay.front()->multipliers = {2, 3};
        reply.win_sum = 24 * 4;
    });
    for (int frame = 0; frame < 90; ++frame) Step();
    const std::size_t before = scene.log.size();
    Land();
    EXPECT_FALSE(vizozozuv->IsFreeSpining);
    ASSERT_TRUE(StepUntil(
        [&] {
            return std::any_of(scene.log.begin() + static_cast<std::ptrdiff_t>(before), scene.log.end(),
                               [](const std::string& e) { return e.rfind("line:3:", 0) == 0; });
        },
        10.0f));
    // Looks at everything logged since the spin began, so a factor in any later text of this win
    // would fail too.
    for (std::size_t i = before; i < scene.log.size(); ++i) EXPECT_EQ(scene.log[i].find("(x"), std::string::npos);
}

TEST_F(VizozozuvTest, ANewSeriesOpensItsStartPopUpOneSecondAfterItsTrigger) {
    BuildAndBet();
    script.push_back([](ProtoMessage::SpinResp& reply) {
        reply.element = Window({{0, 1}, {2, 1}, {4, 1}});
        reply.free_spin_num = 10;
    });
    // Land gives the frame of the landing, from which the hand-over to the free spins is measured.
    const long long landed = Land();
    ASSERT_TRUE(StepUntil([&] { return Count("SpinFreeStart") > 0; }, 20.0f));
    const long long trigger = engine::Time::frameCount();
    // Only an upper limit: the hand-over time plus 0.3 seconds and three frames. The pop-up's own
    // delay is then counted from the trigger frame, so lateness here does not blur it.
    EXPECT_LE(trigger - landed, static_cast<long long>((Vizozozuv::FreeSpinHandOver + 0.3f) * Fps) + 3);
    ASSERT_TRUE(StepUntil([&] { return Count("SpinFreeStartStartTip") > 0; }, 10.0f));
    const long long shown = engine::Time::frameCount() - trigger;
    // The pop-up may not come early at all, and at most three frames late.
    EXPECT_GE(shown, static_cast<long long>(Vizozozuv::FreeSpinStartDelay * Fps));
    EXPECT_LE(shown, static_cast<long long>(Vizozozuv::FreeSpinStartDelay * Fps) + 3);
}

}  // namespace
