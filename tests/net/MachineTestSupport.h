#pragma once
// A logged-in client test whose machine records and machine hooks start and end empty.

#include "NetTestSupport.h"
#include "net/IMachineScreen.h"
#include "net/ITopBarJackpot.h"
#include "net/MachineReplyState.h"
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

// The machine screen as a test scripts it: each call runs its callback when the test has set one (a tip that is
// not showing has none).
class ScriptedMachineScreen : public IMachineScreen {
public:
    void Zidorizovirizavi_OnSvrPick() override {
        if (zidorizoviriazaviPick) zidorizoviriazaviPick();
    }
    void Dedivev5_OnSvrPick() override {
        if (dedivev5Pick) dedivev5Pick();
    }
    void Vozirudove_EvilPick_Set(const std::shared_ptr<ProtoMessage::EvilPickResp>& evilPickResp) override {
        if (evilPickSet) evilPickSet(evilPickResp);
    }

    std::function<void()> zidorizoviriazaviPick;
    std::function<void()> dedivev5Pick;
    std::function<void(const std::shared_ptr<ProtoMessage::EvilPickResp>&)> evilPickSet;
};

class MachineTest : public NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        MachineServices::ResetAll();
        MachineReplyState::ResetAll();
        ServiceSlot<IMachineScreen>::Install(&machineScreen);
        ServiceSlot<ITopBarJackpot>::Install(&topBar);
    }
    void TearDown() override {
        MachineServices::ResetAll();
        MachineReplyState::ResetAll();
        ServiceSlot<ITopBarJackpot>::Uninstall(&topBar);
        NetTest::TearDown();
    }

    ScriptedMachineScreen machineScreen;
    ScriptedTopBarJackpot topBar;
};

}  // namespace nettest
