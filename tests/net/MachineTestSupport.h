#pragma once
// A logged-in client test whose machine records and machine hooks start and end empty.

#include "NetTestSupport.h"
#include "net/MachineReplyState.h"
#include "net/MachineServices.h"

namespace nettest {

class MachineTest : public NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        MachineServices::ResetAll();
        MachineReplyState::ResetAll();
    }
    void TearDown() override {
        MachineServices::ResetAll();
        MachineReplyState::ResetAll();
        NetTest::TearDown();
    }
};

}  // namespace nettest
