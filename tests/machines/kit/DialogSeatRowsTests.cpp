// The answers of a machine's own dialogs and parts go through its seat: each part built under a bare machine puts
// its rows (the events written out per part) into that machine's table when it wakes; when the part goes first
// its rows leave with it and a later answer reaches nobody. The same part under no machine takes no row and
// registers nothing on the bus. Stepped one fixed frame at a time.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/bus/Dispatcher.h"
#include "machines/classic/TipFreeSpinStartStart_ridur88.h"
#include "machines/freespin/TipFreeSpinStartMid_Dozoduza.h"
#include "machines/hold/TipFreeSpinStartStart_RivaveRize.h"
#include "machines/hold/TipFreeSpinStartStart_Zoredi.h"
#include "machines/hold/TipReSpinAddCound_66.h"
#include "machines/intrusion/TipFreeSpinStartStart_Virada.h"
#include "machines/kit/series/FreeSpinTypeChoice.h"
#include "machines/kit/jackpot/GoldPaysBar.h"
#include "machines/kit/jackpot/JackpotPickPopup.h"
#include "machines/pick/TipChooseJackpot_DidaverUrida.h"
#include "machines/pick/TipFreeSpinStartStart_DidaverUrida.h"
#include "machines/pick/TipFreeSpinStartStart_Vozirudove.h"
#include "machines/pick/TipPickStart_Vozirudove.h"
#include "machines/wheel/FreeSpinLayer_Select_Davevu.h"
#include "machines/wilds/TipFreeSpinStartStart_Ridazizu.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/RectTransform.h"
#include "slots/engine/SlotMachineController.h"
#include "tests/machines/JackpotPickTestSupport.h"
#include "tests/slots/scene/TipsFixture.h"

namespace {

// Builds the part under `parent` (its machine, or a plain object); `machine` is the machine above, if any.
using Build = std::function<engine::Component*(engine::GameObject* parent, SlotMachineController* machine)>;

template <class Part>
Build Plain() {
    return [](engine::GameObject* parent, SlotMachineController*) -> engine::Component* {
        auto* object = engine::GameObject::Create("Part", parent);
        object->AddComponent<engine::RectTransform>();
        return object->AddComponent<Part>();
    };
}

struct Case {
    const char* Name;
    Build Make;
    // The rows the part takes into its machine's seat, in order.
    std::vector<std::string> Events;
};

const Case kCases[] = {
    {"ridur88", Plain<TipFreeSpinStartStart_ridur88>(), {"Ridur88Feature", "Ridur88DiceMiniGame"}},
    {"Zoredi", Plain<TipFreeSpinStartStart_Zoredi>(), {"ZorediMiniGameResult"}},
    {"RivaveRize", Plain<TipFreeSpinStartStart_RivaveRize>(), {"RivaveRizeFeature"}},
    {"DidaverUridaStart", Plain<TipFreeSpinStartStart_DidaverUrida>(), {"DidaverUridaFeature"}},
    {"DidaverUridaJackpot", Plain<TipChooseJackpot_DidaverUrida>(), {"DidaverUridaJackpotSelect"}},
    {"VozirudoveWheel", Plain<TipFreeSpinStartStart_Vozirudove>(), {"VozirudoveFeature"}},
    {"VozirudovePick", Plain<TipPickStart_Vozirudove>(), {"VozirudovePick"}},
    {"Virada", Plain<TipFreeSpinStartStart_Virada>(), {"ViradaFeatureConfig", "ViradaFeature"}},
    {"Ridazizu", Plain<TipFreeSpinStartStart_Ridazizu>(), {"RidazizuFeature"}},
    {"Dozoduza", Plain<TipFreeSpinStartMid_Dozoduza>(), {"DozoduzaMiniGame"}},
    {"ReSpinAddCount66", Plain<TipReSpinAddCound_66>(), {"ReziVizuraRespinAddCount"}},
    {"DavevuPick", Plain<FreeSpinLayer_Select_Davevu>(), {"DavevuFeature"}},
    {"GoldPaysBar", Plain<L88zuzevaduGoldPaysBar>(), {"Bet"}},
    {"TypeChoice",
     [](engine::GameObject* parent, SlotMachineController* machine) -> engine::Component* {
         auto* choice = static_cast<FreeSpinTypeChoice*>(Plain<FreeSpinTypeChoice>()(parent, machine));
         FreeSpinTypeChoice::Setup setup;
         setup.Machine = "Test";
         setup.AnswerEvent = "TestFeature";
         setup.Types = 2;
         choice->Configure(setup);
         return choice;
     },
     {"TestFeature", "LoadingLoginLost"}},
    {"JackpotPick",
     [](engine::GameObject* parent, SlotMachineController* machine) -> engine::Component* {
         auto* popup = picktest::MakePickPopup(parent);
         popup->PickRules.ReplyEvent = "TestJackpotSelect";
         if (machine != nullptr) popup->Bind(*machine);
         return popup;
     },
     {"TestJackpotSelect"}},
};

class DialogSeatRowsTest : public tipstest::TipsFixture, public ::testing::WithParamInterface<Case> {
protected:
    void ExpectRegistered(bool registered) const {
        for (const auto& event : GetParam().Events)
            EXPECT_EQ(Dispatcher::IsEventRegistered(event), registered) << event;
    }
};

TEST_P(DialogSeatRowsTest, ThePartsRowsAreInItsMachinesSeatUntilItGoes) {
    const Case& c = GetParam();
    // A bare machine, held from starting: nothing but the part takes a row.
    auto* machine = engine::GameObject::Create("Machine")->AddComponent<SlotMachineController>();
    machine->SetEnabled(false);
    engine::Component* part = c.Make(machine->gameObject(), machine);
    Frames(1);
    EXPECT_EQ(machine->Session().HandlerCount(), c.Events.size());
    ExpectRegistered(true);

    engine::Object::Destroy(part->gameObject());
    Frames(1);
    EXPECT_EQ(machine->Session().HandlerCount(), 0u) << "a part that goes first takes its rows with it";
    ExpectRegistered(false);
    for (const auto& event : c.Events) Dispatcher::Dispatch(event);
    Frames(1);
}

TEST_P(DialogSeatRowsTest, APartUnderNoMachineTakesNothing) {
    GetParam().Make(engine::GameObject::Create("Screen"), nullptr);
    Frames(1);
    ExpectRegistered(false);
}

TEST_P(DialogSeatRowsTest, APartOutlivedByNoMachineLeavesNothingBehind) {
    auto* machine = engine::GameObject::Create("Machine")->AddComponent<SlotMachineController>();
    machine->SetEnabled(false);
    auto* screen = engine::GameObject::Create("Screen");
    engine::Component* part = GetParam().Make(machine->gameObject(), machine);
    Frames(1);
    // The part moves out from under the machine (a dialog put in front) and the machine goes first.
    part->transform()->SetParent(screen->transform(), false);
    engine::Object::Destroy(machine->gameObject());
    Frames(1);
    ExpectRegistered(false);
    engine::Object::Destroy(part->gameObject());
    Frames(1);
}

INSTANTIATE_TEST_SUITE_P(Parts, DialogSeatRowsTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.Name); });

}  // namespace
