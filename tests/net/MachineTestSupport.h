#pragma once
// A logged-in client test whose machine records and machine hooks start and end empty.

#include <functional>
#include <map>
#include <string>

#include "NetTestSupport.h"
#include "machines/groups/MachineGroups.h"
#include "machines/classic/TipFreeSpinStartStart_5Dedivev.h"
#include "machines/classic/TipFreeSpinStartStart_Zidorizovirizavi.h"
#include "machines/hold/SlotMachineController_Duzezare.h"
#include "machines/intrusion/TipFreeSpinStartStart_Virada.h"
#include "machines/pick/SlotMachineController_Vozirudove.h"
#include "machines/pick/TipFreeSpinStartStart_Vozirudove.h"
#include "machines/progressive/SlotMachineController_RevaviveDer.h"
#include "machines/progressive/SlotMachineController_Rurozeror.h"
#include "machines/upcoming/UpcomingMachines.h"
#include "net/IMachineScreen.h"
#include "net/ITopBarJackpot.h"
#include "net/MachineServices.h"

namespace nettest {

// The machine screen's top bar as a test scripts it: its record is none without a callback.
class ScriptedTopBarJackpot : public ITopBarJackpot {
public:
    std::shared_ptr<JackpotInfoEventData> TopBarJackpotInfo() const override {
        return topBarJackpotInfo ? topBarJackpotInfo() : nullptr;
    }
    std::function<std::shared_ptr<JackpotInfoEventData>()> topBarJackpotInfo;
};

// The machine screen as a test scripts it: a feature answer runs the callback the test set for its command (a tip
// that is not showing has none).
class ScriptedMachineScreen : public IMachineScreen {
public:
    void OnFeatureAnswer(const std::string& command) override {
        const auto found = answered.find(command);
        if (found != answered.end() && found->second) found->second();
    }

    std::map<std::string, std::function<void()>> answered;
};

// The machines' kept answers emptied (tests, between cases).
inline void ResetMachineAnswers() {
    TipFreeSpinStartStart_Zidorizovirizavi::CardResp_N.reset();
    TipFreeSpinStartStart_5Dedivev::DragonRandomFeatureResp_N.reset();
    TipFreeSpinStartStart_Virada::Svr_ViradaFeatureEventData_N.reset();
    SlotMachineController_RevaviveDer::RevaviveDerChipsUpdate.reset();
    SlotMachineController_Duzezare::DuzezareFeature.reset();
    SlotMachineController_Rurozeror::RurozErorChipsUpdate.reset();
    SlotMachineController_Vozirudove::EvilPickResp_N.reset();
    TipFreeSpinStartStart_Vozirudove::Svr_FeatureResult_N.reset();
    UpcomingMachines::ResetAll();
}

class MachineTest : public NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        MachineServices::ResetAll();
        ResetMachineAnswers();
        // The machines add their feature answers at start, as the program does.
        MachineGroups::Declare();
        UpcomingMachines::Declare();
        ServiceSlot<IMachineScreen>::Install(&machineScreen);
        ServiceSlot<ITopBarJackpot>::Install(&topBar);
    }
    void TearDown() override {
        MachineServices::ResetAll();
        ResetMachineAnswers();
        ServiceSlot<ITopBarJackpot>::Uninstall(&topBar);
        NetTest::TearDown();
    }

    ScriptedMachineScreen machineScreen;
    ScriptedTopBarJackpot topBar;
};

}  // namespace nettest
