#pragma once
// The presentation of scripted spins at 45 frames per second: a machine fixture whose scene records what the tips
// and pop-ups were told (with the frame of each), services that record opened scenes, and a test base that answers
// each spin in flight with the next scripted reply four frames after it started.

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/payloads/BetEventData.h"
#include "app/services/IPurchaseService.h"
#include "platform/engine/time/Time.h"
#include "slots/engine/HoldList.h"
#include "slots/engine/ISlotMachineServices.h"
#include "slots/scene/tips/TipFreeSpinStartStart.h"
#include "tests/slots/SlotMachineTestSupport.h"

namespace slottest {

// The scene as the presentation sees it: what the tips were told, and pop-ups that show or not as the test says.
class PresentationStage : public slottest::RecordingStage {
public:
    void TopTipGameOver(engine::GameObject*, const std::shared_ptr<SpinEventData>&) override { Log("top:over"); }
    void LineTipGameOver(engine::GameObject*) override { Log("line:over"); }
    void LineTipGroupLine(engine::GameObject* own, const std::string& count, const std::shared_ptr<engine::Sprite>& icon,
                          const std::string& text, float scale) override {
        Log("line:" + count + ":" + text);
        lineOwners.push_back(own);
        iconScale = scale;
        lineIcon = icon;
    }
    void LineTipGroupLine(const std::string& count, const std::shared_ptr<engine::Sprite>&,
                          const std::shared_ptr<engine::Sprite>& second, const std::shared_ptr<engine::Sprite>& third,
                          const std::string& text) override {
        Log("line3:" + count + ":" + text);
        icons = {second != nullptr, third != nullptr};
    }
    bool IsWinEffectComplete() const override { return winCounterDone; }
    bool HasBottomBar() const override { return true; }
    bool FreeSpinStartShow(engine::GameObject*, const std::shared_ptr<SpinEventData>&) override {
        Log("free:start");
        clockAtStart = engine::Time::timeScale();
        return startShows;
    }
    bool FreeSpinEndShow(engine::GameObject*, const std::shared_ptr<SpinEventData>& spin) override {
        Log("free:end");
        endTotal = spin ? spin->FreeSpinAmountSum : -1;
        return false;
    }
    bool BigWinShow(engine::GameObject*, const std::shared_ptr<BetEventData>&,
                    const std::shared_ptr<SpinEventData>&) override {
        Log("bigwin");
        return false;
    }

    std::shared_ptr<engine::Sprite> lineIcon;
    // The win bar each group line went to (none: the machine's).
    std::vector<engine::GameObject*> lineOwners;
    void Log(const std::string& what) {
        log.push_back(what);
        frames.push_back(engine::Time::frameCount());
    }
    // The frame of the first entry `what`, or -1.
    long long FrameOf(const std::string& what) const {
        for (std::size_t i = 0; i < log.size(); ++i) {
            if (log[i] == what) return frames[i];
        }
        return -1;
    }
    int CountOf(const std::string& what) const { return static_cast<int>(std::count(log.begin(), log.end(), what)); }

    std::vector<std::string> log;
    std::vector<long long> frames;
    bool winCounterDone = true;
    bool startShows = false;
    float clockAtStart = -1.0f;
    std::int64_t endTotal = -1;
    float iconScale = 0.0f;
    // Of the last three-icon tip: whether its second and third icons showed.
    std::pair<bool, bool> icons{false, false};
};

class RecordingServices : public ISlotMachineServices {
public:
    void OpenScene(const std::string& sceneName) override { scenes.push_back(sceneName); }
    bool HasTopBar() const override { return topBar; }
    std::vector<std::string> scenes;
    bool topBar = false;
};

// The scene shows the machine's own start dialog, as the game scene does.
class DialogStage : public PresentationStage {
public:
    bool FreeSpinStartShow(engine::GameObject* tip, const std::shared_ptr<SpinEventData>& spin) override {
        Log("free:start");
        auto* dialog = tip != nullptr ? tip->GetComponent<TipFreeSpinStartStart>() : nullptr;
        if (dialog == nullptr) return false;
        dialog->Show(spin);
        return true;
    }
};

class ReadyPurchases : public IPurchaseService {
public:
    bool IsIAPIntial() const override { return true; }
};

inline std::shared_ptr<ProtoMessage::LinePay> Pay(int index, int symbol, int value) {
    auto pay = std::make_shared<ProtoMessage::LinePay>();
    pay->index = index;
    pay->type = symbol;
    pay->value = value;
    return pay;
}

// Scripted replies: the edit of each answered spin in turn (a losing spin once the script is used up).
using ReplyEdit = std::function<void(ProtoMessage::SpinResp&)>;

class PresentationTest : public MachineFixture {
protected:
    void SetUp() override {
        MachineFixture::SetUp();
        scene = PresentationStage();
        services = RecordingServices();
        script.clear();
        machineOf = nullptr;
        answered = waited = 0;
        ServiceSlot<ISlotMachineStage>::Install(&scene);
        ServiceSlot<ISlotMachineServices>::Install(&services);
        zone = std::make_shared<ProtoMessage::JoinZoneResp>();
        zone->chips = 1000000;
        ClientBase::JoinZoneResp_N = zone;
        engine::Time::SetTimeScale(1.0f);
    }
    void TearDown() override {
        // The machine goes first and what it raised is delivered while the listeners still live: the bus keeps
        // the handlers of a channel with undelivered events past its clearing.
        if (machine != nullptr) engine::Object::Destroy(machine->transform()->parent()->parent()->gameObject());
        machine = nullptr;
        MachineFixture::Frames(3);
        ServiceSlot<ISlotMachineServices>::Clear();
        ServiceSlot<IPurchaseService>::Clear();
        engine::Time::SetTimeScale(1.0f);
        MachineFixture::TearDown();
    }

    void BuildAndBet(const std::string& definitionEdit = {}, const std::string& with = {}) {
        if (!definitionEdit.empty()) {
            const auto at = bundle.text.find(definitionEdit);
            ASSERT_NE(at, std::string::npos);
            bundle.text.replace(at, definitionEdit.size(), with);
        }
        if (machineOf) {
            machineOf();
        } else {
            Build();
        }
        bet = std::make_shared<BetEventData>();
        bet->BetIndex = 0;
        bet->Bet = 100;
        bet->Line = 20;
        Dispatcher::Dispatch("Bet", bet);
        Frames(1);
        Listen({"SpinStart", "SpinEnd", "SpinFreeStart", "SpinFreeStartStartTip", "SpinFreeAddEffect",
                "SpinFreeEndStartTip", "SpinFreeEndBackToGame", "SpinReStart", "SpinReStartStartTip",
                "SpinReEndBackToGame", "Svr_ChipsUpdate", "BigWinEffect", "LineEffectSymbolBig", "SpinAutoStop",
                "LevelUpEffect"});
    }

    // One frame; a spin in flight gets the next scripted reply four frames after it started.
    void Step() {
        Frames(1);
        const SpinEventData& spin = *machine->SpinRecord();
        const int started = Count("SpinStart");
        if (spin.IsSpinning && answered < started && ++waited >= 4) {
            waited = 0;
            answered = started;
            ReplyEdit edit = script.empty() ? ReplyEdit([](ProtoMessage::SpinResp&) {}) : script.front();
            if (!script.empty()) script.pop_front();
            StoreReply(edit);
            Dispatcher::Dispatch("Svr_SpinResult", ClientBase::Svr_SpinEventData_N);
        }
    }
    // Steps until `done` or `seconds` of frames; true when done.
    bool StepUntil(const std::function<bool()>& done, float seconds = 60.0f) {
        for (int frame = 0; frame < static_cast<int>(seconds * 45.0f); ++frame) {
            if (done()) return true;
            Step();
        }
        return done();
    }
    // Spins (the press of Spin) and steps until its reels have landed; the landing frame.
    long long Land() {
        Dispatcher::Dispatch("Spin");
        return LandQueued();
    }
    // Steps until the next spin has started and landed; the landing frame.
    long long LandQueued() {
        const int before = Count("SpinEnd");
        EXPECT_TRUE(
            StepUntil([&] { return machine->Grid().IsReelStopEffectComplete && Count("SpinEnd") > before; }, 20.0f));
        return landedAt;
    }

    // Steps `seconds` of frames: a failure when a spin starts meanwhile (or is asked for, when the test listens to
    // "Spin"), or when at the end `holds` is held by another condition than `name` (or by none).
    ::testing::AssertionResult NoSpinWhileHeldBy(const HoldList& holds, std::string_view name, float seconds = 8.0f) {
        const int started = Count("SpinStart") + Count("Spin");
        for (int frame = 0; frame < static_cast<int>(seconds * 45.0f); ++frame) {
            Step();
            if (Count("SpinStart") + Count("Spin") > started)
                return ::testing::AssertionFailure() << "a spin went out at frame " << frame << " while " << name
                                                     << " was to hold";
        }
        const std::string* holding = holds.Holding();
        if (holding == nullptr || *holding != name)
            return ::testing::AssertionFailure() << "held by " << (holding ? *holding : std::string("nothing"))
                                                 << ", not " << name;
        return ::testing::AssertionSuccess();
    }

    void StoreReply(const ReplyEdit& edit) {
        auto stored = StoredSpinReply({1, 2, 3, 4, 5, 6, 7, 1, 2, 3, 4, 5, 6, 7, 1});
        edit(*stored->SpinResp_N);
        if (storesAsClient && ClientBase::Svr_SpinEventData_N) {
            // One spin record for every reply; a reply is read into the one before last when nothing else holds it.
            auto reply = stored->SpinResp_N;
            if (spareReply && spareReply.use_count() == 1) {
                *spareReply = *reply;
                reply = std::move(spareReply);
            }
            spareReply = std::exchange(ClientBase::Svr_SpinEventData_N->SpinResp_N, std::move(reply));
            return;
        }
        ClientBase::Svr_SpinEventData_N = stored;
    }
    // Replies are stored as the client stores them (StoreReply) rather than each in a record of its own.
    bool storesAsClient = false;
    std::shared_ptr<ProtoMessage::SpinResp> spareReply;

    // What the win-line tip showed, in order.
    std::vector<std::string> LineTips() const {
        std::vector<std::string> tips;
        for (const auto& entry : scene.log) {
            if (entry.rfind("line:", 0) == 0) tips.push_back(entry);
        }
        return tips;
    }

    PresentationStage scene;
    RecordingServices services;
    std::shared_ptr<ProtoMessage::JoinZoneResp> zone;
    std::shared_ptr<BetEventData> bet;
    std::deque<ReplyEdit> script;
    // Builds the machine of a test that needs a controller of its own.
    std::function<SlotMachineController*()> machineOf;
    int answered = 0, waited = 0;
    long long landedAt = -1;

private:
    // The landing frame is read at the step in which the flag turns on.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            const bool before = machine != nullptr && machine->Grid().IsReelStopEffectComplete;
            MachineFixture::Frames(1);
            if (machine != nullptr && !before && machine->Grid().IsReelStopEffectComplete)
                landedAt = engine::Time::frameCount();
        }
    }
};

}  // namespace slottest
