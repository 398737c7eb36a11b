// Zuvazidozud at 45 frames per second with scripted replies on its own definition: the gold rows the reply names
// are struck one after the other, the bottom one first, and reel 0 stops 3 s later for each (the player's stop
// ignored meanwhile); a revealed gold id on a second row of reel 0 changes there too; the spin continuation carries
// the theme on after the spin-time run by SpinIntrudeExRate; and the start pop-up's form fixes the free spins and
// the intrusion's mode.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/replies/Svr_RhinoIntrusionResultEventData.h"
#include "machines/intrusion/SlotMachineController_Zuvazidozud.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/time/Time.h"
#include "slots/engine/data/SymbolsData.h"
#include "slots/scene/tips/TipFreeSpinStartStart.h"
#include "tests/machines/ClassicMachineTestSupport.h"

namespace {

using Machine = SlotMachineController_Zuvazidozud;

constexpr std::int32_t Theme = 10;
constexpr float Fps = 45.0f;

std::shared_ptr<ProtoMessage::RhinoIntrusionResultResp> Intrusion(std::int32_t theme, std::vector<std::int32_t> reels) {
    auto intrusion = std::make_shared<ProtoMessage::RhinoIntrusionResultResp>();
    intrusion->theme = theme;
    intrusion->reels = std::move(reels);
    return intrusion;
}

// The frame of each reel's stop and of the stop's start.
class Probe : public Machine {
public:
    class OwnGrid;
    Probe();
    void SpinStopUpdate() override {
        const bool before = Grid().IsReelStopStart;
        Machine::SpinStopUpdate();
        if (!before && Grid().IsReelStopStart) stopStartAt = engine::Time::frameCount();
    }
    std::map<std::int32_t, long long> stoppedAt;
    long long stopStartAt = -1;
};

// The reels Probe plays on, with the steps of its own.
class Probe::OwnGrid : public SlotMachineController_Zuvazidozud::OwnGrid {
public:
    explicit OwnGrid(Probe& machine) : SlotMachineController_Zuvazidozud::OwnGrid(machine), machine_(machine) {}

    void SpinStop(std::int32_t reelIndex, bool IsToDone, float intialAlpha) override {
        SlotMachineController_Zuvazidozud::OwnGrid::SpinStop(reelIndex, IsToDone, intialAlpha);
        Machine().stoppedAt[reelIndex] = engine::Time::frameCount();
    }

private:
    Probe& Machine() const { return machine_; }
    Probe& machine_;
};
inline Probe::Probe() : SlotMachineController_Zuvazidozud(std::make_unique<OwnGrid>(*this)) {}

class Strikes : public engine::IScreenListener {
public:
    void Shown(std::string_view where, std::string_view text) override {
        if (where == Machine::ShownStrike) shown.push_back({std::string(text), engine::Time::frameCount()});
    }
    std::vector<std::pair<std::string, long long>> shown;
};

class MachineZuvazidozudTest : public classictest::ClassicMachineTest {
protected:
    void SetUp() override {
        ClassicMachineTest::SetUp();
        // The scene shows the start pop-up, as the game scene does.
        ServiceSlot<ISlotMachineStage>::Install(&dialogScene);
        engine::ScreenListener::Install(&strikes);
    }
    void TearDown() override {
        ClassicMachineTest::TearDown();
        engine::ScreenListener::Uninstall(&strikes);
    }
    template <class M = Machine>
    M* Built(const std::function<void(std::string&)>& edit = {}) {
        strikes.shown.clear();
        return BuildClassic<M>(39, edit);
    }
    static void Arrives(std::shared_ptr<ProtoMessage::RhinoIntrusionResultResp> intrusion) {
        auto data = std::make_shared<Svr_RhinoIntrusionResultEventData>();
        data->Svr_RhinoIntrusionResultResp_N = std::move(intrusion);
        Dispatcher::Dispatch("Svr_RhinoIntrusionResult", data);
    }
    // A reply of `element` (top row first) with gold at `gold`, carrying an empty next intrusion.
    void Answer(std::vector<std::int32_t> element, std::vector<std::int32_t> gold, int freeSpins = 0) {
        script.push_back([=](ProtoMessage::SpinResp& reply) {
            reply.element = element;
            reply.gold_positions = gold;
            reply.rhino_intrusion_result = Intrusion(0, {});
            reply.free_spin_num = freeSpins;
        });
    }
    slottest::DialogStage dialogScene;
    Strikes strikes;
};

// A losing window; reel 0's rows are cells 0, 5 and 10 (top first).
std::vector<std::int32_t> Window(std::int32_t top, std::int32_t middle, std::int32_t bottom) {
    return {top, 2, 3, 4, 5, middle, 3, 4, 5, 1, bottom, 4, 5, 1, 2};
}

TEST_F(MachineZuvazidozudTest, GoldRowsStrikeInOrderAndReelZeroStopsLate) {
    struct Case {
        const char* name;
        std::vector<std::int32_t> gold;
        std::vector<std::int32_t> element;
        bool playerStops;
        // The strikes in order, each with its seconds after the stop's start; reel 0's extra wait.
        std::vector<std::pair<std::string, float>> expected;
        float reelZeroLate;
    };
    const Case cases[] = {
        {"no gold", {}, Window(1, 2, 3), false, {}, 0.0f},
        {"the top and bottom rows: the bottom first",
         {0, 2},
         Window(24, 2, 21),
         false,
         {{"GOLD TEN on reel 1, row 3", 3.0f}, {"GOLD KING on reel 1, row 1", 5.0f}},
         6.0f},
        {"the middle row, the player's stop ignored",
         {1},
         Window(1, 26, 3),
         true,
         {{"GOLD SCARAB on reel 1, row 2", 3.0f}},
         3.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        auto* machine = Built<Probe>();
        Arrives(Intrusion(0, {}));
        Answer(c.element, c.gold);
        Dispatcher::Dispatch("Spin");
        ASSERT_TRUE(StepUntil([&] { return machine->SpinRecord()->IsSpinResult; }));
        EXPECT_EQ(machine->isHadGoldSymbol, !c.gold.empty());
        if (c.playerStops) Dispatcher::Dispatch("SpinStop");
        LandQueued();
        ASSERT_GE(machine->stopStartAt, 0);
        const auto seconds = [&](long long frame) { return static_cast<float>(frame - machine->stopStartAt) / Fps; };
        EXPECT_NEAR(seconds(machine->stoppedAt[0]), c.reelZeroLate, 3.0f / Fps);
        ASSERT_EQ(strikes.shown.size(), c.expected.size());
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_EQ(strikes.shown[i].first, c.expected[i].first);
            EXPECT_NEAR(seconds(strikes.shown[i].second), c.expected[i].second, 3.0f / Fps);
        }
        // The result is the reply's: reel 0's bottom row.
        EXPECT_EQ(machine->Grid().CurReelSymbolResultListDic[0].front()->CurSymbolData->Id, c.element[10]);
        EXPECT_FALSE(machine->isShowSymbolCover && !c.gold.empty()) << "the reveal took the covers off";
    }
}

TEST_F(MachineZuvazidozudTest, ARevealedGoldIdChangesOnASecondRowOfReelZero) {
    auto* machine = Built();
    // Effect templates: the container and one change effect for gold id 21 (the gold TEN).
    auto* extra = engine::GameObject::Create("EffectExtra", machine->gameObject());
    machine->Go_EffectExtra = extra;
    auto* change = engine::GameObject::Create("Change21", machine->gameObject());
    machine->Go_ChangeEffects = {change};
    Arrives(Intrusion(0, {}));
    // Gold at the top row; the bottom row shows the same gold id without being named.
    Answer(Window(21, 2, 21), {0});
    Dispatcher::Dispatch("Spin");
    ASSERT_TRUE(StepUntil([&] { return machine->isCheckLastCol; }));
    // 0.3 s, the change effects, 0.5 s, covers off for new cells, 0.5 s, the gold uncovered, then the follow-up
    // 0.5 s later at the bottom row.
    ASSERT_TRUE(StepUntil([&] { return !machine->added_Change.empty() && !machine->isShowSymbolCover; }, 3.0f));
    ASSERT_TRUE(StepUntil([&] { return machine->added_Change.empty(); }, 2.0f)) << "the struck row's change went";
    ASSERT_TRUE(StepUntil([&] { return machine->added_Change.size() == 1; }, 1.0f)) << "the follow-up";
    const engine::Vector3 at = machine->added_Change.front()->transform()->localPosition();
    EXPECT_FLOAT_EQ(at.y, machine->firstColPosList[0].y) << "on the bottom row";
    LandQueued();
    ASSERT_TRUE(StepUntil([&] { return machine->added_Change.empty(); }, 1.0f)) << "cleared after the last reel";
}

TEST_F(MachineZuvazidozudTest, TheSpinContinuationCarriesTheThemeOnByItsRate) {
    for (const auto& [rate, theme] : {std::pair{"1", true}, {"0", false}}) {
        SCOPED_TRACE(rate);
        TearDown();
        SetUp();
        auto* machine = Built([rate = std::string(rate)](std::string& text) {
            // Every reel runs a spin-time run of one theme cell from the first dealt cell.
            const std::string from =
                R"(SpinIntrudeRate="0.3" SpinIntrudeMin="2" SpinIntrudeMax="6" SpinIntrudeCount="3" SpinIntrudeExRate="0.4")";
            const std::string to = R"(SpinIntrudeRate="1" SpinIntrudeMin="0" SpinIntrudeMax="0" SpinIntrudeCount="1" )"
                                   R"(SpinIntrudeExRate=")" +
                                   rate + "\"";
            for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + 1))
                text.replace(at, from.size(), to);
        });
        auto& intrusion = machine->Intrusion;
        intrusion.RhinoIntrusionResultRespNext = Intrusion(Theme, {});
        intrusion.SpinStartIntial_ReelIntrude();
        const auto strip = machine->Grid().CurSlotData->SymbolDataGet_Id(1);
        for (std::int32_t r = 0; r < 5; ++r) {
            auto& record = intrusion.CurReelIntrudeDataDic[r];
            record.UnIntrudeCount_Spin = record.IntrudeCount_Spin = 0;
            intrusion.DrawContinuation(r, false);
            for (int cell = 0; cell < 3; ++cell)
                EXPECT_EQ(intrusion.DealtSymbol(r, strip, false)->Id, theme ? Theme : 1) << "reel " << r;
            intrusion.DrawContinuation(r, true);
            EXPECT_EQ(intrusion.DealtSymbol(r, strip, true), strip) << "none at set-up";
        }
    }
}

TEST_F(MachineZuvazidozudTest, TheFormFixesTheFreeSpinsAndTheIntrusionsMode) {
    struct Case {
        std::int32_t type;
        std::int32_t freeSpins;
    };
    for (const Case& c : {Case{1, 15}, Case{2, 10}, Case{3, 5}}) {
        SCOPED_TRACE(c.type);
        TearDown();
        SetUp();
        auto* machine = Built();
        Arrives(Intrusion(0, {}));
        // Eight free spins won.
        Answer(Window(13, 13, 13), {}, 8);
        Land();
        ASSERT_TRUE(
            StepUntil([&] { return machine->FreeSpinStartStartTip && machine->FreeSpinStartStartTip->activeSelf(); }));
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
        auto* tip = machine->FreeSpinStartStartTip->GetComponent<TipFreeSpinStartStart>();
        ASSERT_NE(tip, nullptr);
        ASSERT_TRUE(tip->IsEnableSelect) << "the player chooses";
        tip->TypeSelectBtns[static_cast<std::size_t>(c.type - 1)]->onClick.Invoke();
        Step();
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
        EXPECT_FALSE(machine->Intrusion.RhinoIntrusionResultRespNext) << "a new mode asks afresh";
        EXPECT_FALSE(machine->SpinRecord()->IsFreeSpin) << "for a second";
        ASSERT_TRUE(StepUntil([&] { return machine->SpinRecord()->IsFreeSpinning; }, 3.0f));
        Step();
        EXPECT_EQ(machine->SpinRecord()->FreeSpinCount, c.freeSpins);
        EXPECT_EQ(machine->SpinRecord()->FreeSpinCountSum, c.freeSpins);
        EXPECT_EQ(machine->SpinRecord()->InFreeSpinType, c.type);
        EXPECT_EQ(machine->SpinRecord()->FreeSpinType, c.type) << "the first free spin sends it";
        EXPECT_FALSE(machine->FreeSpinStartStartTip->activeSelf());
    }
}

TEST_F(MachineZuvazidozudTest, AResumedSeriesKeepsTheRoomsCountUnlessItsFormWasNeverTaken) {
    struct Case {
        const char* name;
        std::int32_t roomMode;
        bool popUp;
        // The form the player takes when the pop-up lets them; the free spins then.
        std::int32_t chosen;
        std::int32_t freeSpins;
        std::int32_t sent;
    };
    const Case cases[] = {
        {"resumed in form 2: the pop-up takes it", 2, true, 0, 6, 0},
        {"resumed before its form: the player takes form 2", 0, true, 2, 10, 2},
        {"resumed before its form, no pop-up: the first form", 0, false, 0, 15, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        if (!c.popUp) ServiceSlot<ISlotMachineStage>::Install(&scene);
        room->left_free_spin_number = 6;
        room->already_free_spin_number = 2;
        room->feature_mode = c.roomMode;
        auto* machine = Built();
        Arrives(Intrusion(0, {}));
        const SpinEventData& spin = *machine->SpinRecord();
        if (c.chosen > 0) {
            ASSERT_TRUE(StepUntil([&] {
                const auto* tip = machine->FreeSpinStartStartTip->GetComponent<TipFreeSpinStartStart>();
                return tip->isinit && tip->IsEnableSelect;
            }));
            machine->FreeSpinStartStartTip->GetComponent<TipFreeSpinStartStart>()
                ->TypeSelectBtns[static_cast<std::size_t>(c.chosen - 1)]
                ->onClick.Invoke();
        }
        ASSERT_TRUE(StepUntil([&] { return spin.IsFreeSpinning && spin.IsFreeSpin; }, 10.0f));
        Step();
        EXPECT_EQ(spin.FreeSpinCount, c.freeSpins);
        EXPECT_EQ(spin.FreeSpinType, c.sent) << "what the first free spin sends";
    }
}

}  // namespace

namespace {

// Entering in free spins, the free-spin loop sends no spin before the entry request's answer, then plays on.
TEST_F(MachineZuvazidozudTest, ResumedFreeSpinsWaitForTheEntryIntrusionBeforeTheirFirstSpin) {
    ServiceSlot<ISlotMachineStage>::Install(&scene);
    room->left_free_spin_number = 6;
    room->already_free_spin_number = 2;
    room->feature_mode = 2;
    auto* machine = Built();
    ASSERT_TRUE(machine->Intrusion.IsReelIntrudeEnable);
    EXPECT_TRUE(NoSpinWhileHeldBy(machine->FreeSpinHolds, "IntrusionAwaited"));
    Answer(Window(1, 2, 3), {});
    Arrives(Intrusion(0, {}));
    EXPECT_TRUE(StepUntil([&] { return Count("SpinStart") == 1; }, 10.0f)) << "the answer lets the series spin";
    EXPECT_TRUE(machine->SpinRecord()->IsFreeSpin);
}

}  // namespace
