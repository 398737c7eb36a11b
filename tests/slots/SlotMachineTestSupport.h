#pragma once
// A machine built from the first machine's bundle definition and cell template in a scene of its own: the bus,
// the room reply the test fills, a bundle and a scene that record what the machine asks of them, and a record of
// the events raised.

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/bus/Dispatcher.h"
#include "app/config/ConfigSettingModel.h"
#include "app/payloads/BetEventData.h"
#include "app/payloads/SpinEventData.h"
#include "app/player/UserModel.h"
#include "app/replies/Svr_ChipsUpdateEventData.h"
#include "app/replies/Svr_SpinEventData.h"
#include "net/ClientBase.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/templates/ObjectTemplate.h"
#include "protocol/ProtoMessages.h"
#include "slots/engine/ISlotMachineStage.h"
#include "slots/engine/SlotMachineController.h"
#include "slots/engine/SlotReelsController.h"
#include "slots/engine/bundle/ISlotMachineBundle.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/symbols/SymbolController.h"
#include "tests/TestPaths.h"
#include "tests/slots/SlotTestSupport.h"

namespace slottest {

class FixtureBundle : public ISlotMachineBundle {
public:
    std::shared_ptr<SlotData> SlotDataGet() const override {
        ++reads;
        return SlotData::Read(text, "fixture");
    }
    engine::GameObject* InstantiateSymbol(engine::Transform* parent) const override {
        return cell ? cell->Instantiate(parent) : nullptr;
    }
    std::string text;
    std::optional<engine::ObjectTemplate> cell;
    mutable int reads = 0;
};

class RecordingStage : public ISlotMachineStage {
public:
    void PlayOnShoot(const std::shared_ptr<audio::AudioClip>& clip, float) override { played.push_back(clip); }
    std::vector<std::shared_ptr<audio::AudioClip>> played;
    void NavigateHome() override { ++homes; }
    bool IsFreeSpinEndShowing() const override { return freeSpinEndShowing; }
    // With holdFreeSpinStart the free-spin start pop-up shows until the test closes it (onFreeSpinStart, when set,
    // sees it open, as the game scene shows it); otherwise it closes at once.
    bool FreeSpinStartShow(engine::GameObject* tip, const std::shared_ptr<SpinEventData>& spin) override {
        if (holdFreeSpinStart && onFreeSpinStart) onFreeSpinStart(tip, spin);
        return holdFreeSpinStart;
    }
    bool holdFreeSpinStart = false;
    std::function<void(engine::GameObject*, const std::shared_ptr<SpinEventData>&)> onFreeSpinStart;
    void FreeSpinEndBackToGame() override { ++backToGame; }
    int homes = 0;
    int backToGame = 0;
    bool freeSpinEndShowing = false;
};

// Screen > Machine > Controller with the reel layers of a machine that has a sticky layer: "Reels", "ReelsSticky"
// and the sticky container template "ReelsStickyContainer". The caller adds the controller.
// The text of a shipped machine definition (assets/SlotMachines).
inline std::string ShippedDefinition(int code) {
    std::ifstream in(std::string(testpaths::SourceDir()) + "/assets/SlotMachines/SlotMachine_" + std::to_string(code) +
                     "_SlotData.xml");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// What the screen reported, each as "<where>: <text>", installed while it lives.
class ShownLines : public engine::IScreenListener {
public:
    ShownLines() { engine::ScreenListener::Install(this); }
    ~ShownLines() override { engine::ScreenListener::Uninstall(this); }
    ShownLines(const ShownLines&) = delete;
    ShownLines& operator=(const ShownLines&) = delete;
    void Shown(std::string_view where, std::string_view text) override {
        shown.emplace_back(std::string(where) + ": " + std::string(text));
    }
    bool Has(const std::string& line) const { return std::find(shown.begin(), shown.end(), line) != shown.end(); }
    std::vector<std::string> shown;
};

// Runs its work at the end of every frame (a test's watch over what the scene shows frame by frame).
class EachFrame : public engine::Component {
public:
    std::function<void()> Run;
    void LateUpdate() override {
        if (Run) Run();
    }
};

inline engine::GameObject* StickyMachineObject() {
    auto* screen = engine::GameObject::Create("Screen");
    auto* holder = engine::GameObject::Create("Machine", screen);
    auto* object = engine::GameObject::Create("Controller", holder);
    engine::GameObject::Create("Reels", object)->AddComponent<SlotReelsController>();
    engine::GameObject::Create("ReelsSticky", object)->AddComponent<SlotReelsController>();
    engine::GameObject::Create("ReelsStickyContainer", object)->AddComponent<engine::RectTransform>();
    return object;
}

class MachineFixture : public SlotFixture {
protected:
    void SetUp() override {
        SlotFixture::SetUp();
        events.clear();
        payloads.clear();
        stage = RecordingStage();
        machine = nullptr;
        dress = nullptr;
        engine::GameObject::Create("Bus")->AddComponent<Dispatcher>();
        Dispatcher::Reset();
        ClientBase::ResetAll();
        UserModel::instance = std::make_shared<UserModel>();
        bundle.text = Fixture("Roverad_SlotData.xml");
        bundle.cell = engine::ObjectTemplate::Load("SlotMachines/SlotMachine_1/Symbol");
        ASSERT_TRUE(bundle.cell.has_value());
        ServiceSlot<ISlotMachineBundle>::Install(&bundle);
        ServiceSlot<ISlotMachineStage>::Install(&stage);
        room = std::make_shared<ProtoMessage::JoinRoomResp>();
        room->bet_config = std::make_shared<ProtoMessage::BetConfig>();
        for (int bet : {100, 200, 1000}) {
            auto option = std::make_shared<ProtoMessage::BetOption>();
            option->bet = bet;
            room->bet_config->bet_option.push_back(option);
        }
        ClientBase::JoinRoomResp_N = room;
    }
    void TearDown() override {
        engine::Engine::Reset();
        Dispatcher::Reset();
        ServiceSlot<ISlotMachineBundle>::Clear();
        ServiceSlot<ISlotMachineStage>::Clear();
        ClientBase::ResetAll();
        UserModel::instance = nullptr;
        ConfigSettingModel::instance = nullptr;  // a test's changes to the configuration end with it
        SlotFixture::TearDown();
    }

    // Screen > Machine > Controller (with its child "Reels", and what `dress` adds); the build runs over the next
    // frames.
    template <class Machine = SlotMachineController>
    Machine* Build() {
        auto* screen = engine::GameObject::Create("Screen");
        auto* holder = engine::GameObject::Create("Machine", screen);
        auto* object = engine::GameObject::Create("Controller", holder);
        engine::GameObject::Create("Reels", object)->AddComponent<SlotReelsController>();
        if (dress) dress(object);
        auto* built = object->AddComponent<Machine>();
        machine = built;
        Frames(8);
        return built;
    }

    // The bar's bet of the first step, `bet` coins on 20 lines, and a frame for it to be taken.
    static void Bet(std::int32_t bet = 100) {
        auto record = std::make_shared<BetEventData>();
        record->BetIndex = 0;
        record->Bet = bet;
        record->Line = 20;
        Dispatcher::Dispatch("Bet", record);
        Frames(1);
    }

    // Records these events' names in delivery order, with their payloads.
    void Listen(const std::vector<std::string>& names) {
        for (const auto& name : names) {
            Dispatcher::Register(name, Dispatcher::DispatchEventHandler(this, "listen:" + name,
                                                                        [this, name](std::shared_ptr<IEventData> d) {
                                                                            events.push_back(name);
                                                                            payloads.push_back(d);
                                                                            return nullptr;
                                                                        }));
        }
    }
    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& e : events) n += e == name ? 1 : 0;
        return n;
    }
    template <class T>
    std::shared_ptr<T> Last(const std::string& name) const {
        for (std::size_t i = events.size(); i-- > 0;) {
            if (events[i] == name) return std::dynamic_pointer_cast<T>(payloads[i]);
        }
        return nullptr;
    }

    // The reply the server would store for `grid` (written top row first, reel by reel) with its coin update,
    // for the caller to edit and put into ClientBase::Svr_SpinEventData_N.
    static std::shared_ptr<Svr_SpinEventData> StoredSpinReply(const std::vector<std::int32_t>& grid) {
        auto stored = std::make_shared<Svr_SpinEventData>();
        stored->SpinResp_N = std::make_shared<ProtoMessage::SpinResp>();
        stored->SpinResp_N->element = grid;
        stored->SpinResp_N->strip_start_indexes = {0, 1, 2, 3, 4};
        stored->Svr_ChipsUpdateEventData_N = std::make_shared<Svr_ChipsUpdateEventData>();
        stored->Svr_ChipsUpdateEventData_N->UpdateChipsResp_N = std::make_shared<ProtoMessage::UpdateChipsResp>();
        stored->Svr_ChipsUpdateEventData_N->UpdateChipsResp_N->command = "spin";
        return stored;
    }

    // The ids a reel's active cells show, bottom first.
    std::vector<int> ReelIds(int reel) const {
        std::vector<int> ids;
        for (const auto& cell : machine->Grid().CurReelSymbolListDic.at(reel))
            ids.push_back(cell && cell->CurSymbolData ? cell->CurSymbolData->Id : -1);
        return ids;
    }

    FixtureBundle bundle;
    RecordingStage stage;
    std::shared_ptr<ProtoMessage::JoinRoomResp> room;
    SlotMachineController* machine = nullptr;
    // What Build adds under the controller's object before the controller (the bundle's children).
    std::function<void(engine::GameObject*)> dress;
    std::vector<std::string> events;
    std::vector<std::shared_ptr<IEventData>> payloads;
};

}  // namespace slottest
