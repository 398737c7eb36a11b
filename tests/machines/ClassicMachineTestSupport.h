#pragma once
// A classic machine built from its own definition (assets/SlotMachines/SlotMachine_<code>_SlotData.xml) in the
// presentation fixture, the scripted replies answering its spins.

#include <string>
#include <vector>

#include "app/payloads/BottomOpEventData.h"
#include "app/replies/Svr_ChipsUpdateEventData.h"
#include "app/replies/Svr_SpinEventData.h"
#include "net/ClientBase.h"
#include "platform/engine/resources/Resources.h"
#include "tests/slots/PresentationTestSupport.h"

namespace classictest {

// A stored spin reply whose coin update has the balance `finalChips` (a reply stored before a later award).
inline std::shared_ptr<Svr_ChipsUpdateEventData> StoredSpinCoins(std::int64_t finalChips) {
    auto& stored = ClientBase::Svr_SpinEventData_N;
    if (!stored) stored = std::make_shared<Svr_SpinEventData>();
    auto coins = std::make_shared<Svr_ChipsUpdateEventData>();
    coins->UpdateChipsResp_N = std::make_shared<ProtoMessage::UpdateChipsResp>();
    coins->UpdateChipsResp_N->finalChips = finalChips;
    stored->Svr_ChipsUpdateEventData_N = coins;
    return coins;
}

class ClassicMachineTest : public slottest::PresentationTest {
protected:
    // Builds machine `code` with controller class Machine on its definition (edited by the caller first when
    // `edit` is given), listening from the start (a resumed series spins during the build), and bets 25 on 25
    // lines: a bet multiplier of 1. With `stickyLayer` the machine object has the sticky layer and its container
    // template (slottest::StickyMachineObject).
    template <class Machine>
    Machine* BuildClassic(int code, const std::function<void(std::string&)>& edit = {}, bool stickyLayer = false) {
        const auto text = engine::Resources::LoadText("SlotMachines/SlotMachine_" + std::to_string(code) + "_SlotData");
        EXPECT_TRUE(text.has_value());
        bundle.text = text.value_or("");
        if (edit) edit(bundle.text);
        // The room's first bet step is 25, a bet multiplier of 1; the bar answers the machine's "BetSet" (a
        // resumed series) with that bet, as the bottom bar does.
        room->bet_config->bet_option.clear();
        for (int step : {25, 50, 100}) {
            auto option = std::make_shared<ProtoMessage::BetOption>();
            option->bet = step;
            room->bet_config->bet_option.push_back(option);
        }
        Dispatcher::Register("BetSet",
                             Dispatcher::DispatchEventHandler(this, "bar:BetSet", [this](std::shared_ptr<IEventData>) {
                                 Dispatcher::Dispatch("Bet", Bet25());
                                 return nullptr;
                             }));
        Listen({"SpinStart", "SpinEnd", "SpinFreeStart", "SpinFreeStartStartTip", "SpinFreeAddEffect",
                "SpinFreeEndStartTip", "SpinFreeEndBackToGame", "Svr_ChipsUpdate", "BigWinEffect",
                "LineEffectSymbolBig"});
        Machine* built = nullptr;
        if (stickyLayer) {
            built = slottest::StickyMachineObject()->AddComponent<Machine>();
            machine = built;
            slottest::MachineFixture::Frames(8);
        } else {
            built = Build<Machine>();
        }
        Dispatcher::Dispatch("Bet", Bet25());
        Step();
        return built;
    }

    // The "BottomOpEnable" switches dispatched so far, in order (the test listens to the event).
    std::vector<bool> BottomBar() const {
        std::vector<bool> values;
        for (std::size_t i = 0; i < events.size(); ++i) {
            if (events[i] != "BottomOpEnable") continue;
            const auto data = std::dynamic_pointer_cast<BottomOpEventData>(payloads[i]);
            values.push_back(data && data->IsEnable);
        }
        return values;
    }

    std::shared_ptr<BetEventData> Bet25() {
        if (!bet) {
            bet = std::make_shared<BetEventData>();
            bet->BetIndex = 0;
            bet->Bet = 25;
            bet->Line = 25;
        }
        return bet;
    }
};

}  // namespace classictest
