#pragma once
// A logged-in client test whose machine records and machine hooks start and end empty.

#include "NetTestSupport.h"
#include "net/IMachineScreen.h"
#include "net/MachineReplyState.h"
#include "net/MachineServices.h"

namespace nettest {

// The machine screen as a test scripts it: each call runs its callback when the test has set one (a tip that is
// not showing has none); the top bar's record is none without one.
class ScriptedMachineScreen : public IMachineScreen {
public:
    std::shared_ptr<JackpotInfoEventData> TopBarJackpotInfo() const override {
        return topBarJackpotInfo ? topBarJackpotInfo() : nullptr;
    }
    void Zidorizovirizavi_OnSvrPick() override {
        if (zidorizoviriazaviPick) zidorizoviriazaviPick();
    }
    void Dedivev5_OnSvrPick() override {
        if (dedivev5Pick) dedivev5Pick();
    }
    void Vozirudove_EvilPick_Set(const std::shared_ptr<ProtoMessage::EvilPickResp>& evilPickResp) override {
        if (evilPickSet) evilPickSet(evilPickResp);
    }

    std::function<std::shared_ptr<JackpotInfoEventData>()> topBarJackpotInfo;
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
    }
    void TearDown() override {
        MachineServices::ResetAll();
        MachineReplyState::ResetAll();
        NetTest::TearDown();
    }

    ScriptedMachineScreen machineScreen;
};

}  // namespace nettest
