#pragma once
// What the tests of line machines whose win lines carry pool jackpots share: a reply's line win and jackpot, and
// a fixture that builds such a machine on its own definition and hears the bottom bar and the jackpot pop-up.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "machines/kit/jackpot/JackpotWonPopup.h"
#include "protocol/ProtoMessages.h"
#include "tests/machines/ClassicMachineTestSupport.h"

namespace linejackpottest {

inline std::shared_ptr<ProtoMessage::LinePay> Pay(std::int32_t symbol, std::int64_t value, std::int32_t index) {
    auto pay = std::make_shared<ProtoMessage::LinePay>();
    pay->type = symbol;
    pay->value = value;
    pay->index = index;
    return pay;
}

inline std::shared_ptr<ProtoMessage::JackpotResult> Jackpot(std::int32_t type, std::int64_t value, std::int32_t index) {
    auto won = std::make_shared<ProtoMessage::JackpotResult>();
    won->type = type;
    won->value = value;
    won->index = index;
    return won;
}

// The machine `Machine` of definition `Code` (edited by `edit` when given), built with the bottom bar's switches and
// the jackpot pop-up's closing heard.
template <class Machine, int Code>
class LineJackpotMachineTest : public classictest::ClassicMachineTest {
protected:
    Machine* Built(const std::function<void(std::string&)>& edit = {}) {
        auto* built = BuildClassic<Machine>(Code, edit);
        Listen({"BottomOpEnable", JackpotWonPopup::ClosedEvent});
        return built;
    }
};

}  // namespace linejackpottest
