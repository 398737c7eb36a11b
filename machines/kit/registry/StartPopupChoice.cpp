/*
 * Works one step per call: wait while picking is off, then look, choose, announce and press one
 * button.
 */
#include "machines/kit/registry/StartPopupChoice.h"

#include "platform/engine/ui/Button.h"
#include "slots/scene/tips/TipFreeSpinStartStart.h"

std::vector<std::size_t> StartPopupChoice::Offered(const TipFreeSpinStartStart& start) {
    return MachineRegistry::Player::UsableOf(start.TypeSelectBtns);
}

bool StartPopupChoice::Pick(TipFreeSpinStartStart& start, MachineRegistry::Player& player,
                            const std::function<std::string(std::size_t)>& line) {
    if (!start.IsEnableSelect) {
        player.Wait();
        return true;
    }
    const std::vector<std::size_t> offered = Offered(start);
    if (offered.empty() || !player.Looked()) return true;
    // Choose counts within the offered list, so its result is mapped back to a button index: with
    // {0, 2} offered, 1 means button 2.
    const std::size_t type = offered[player.Choose(offered.size())];
    player.Say(line(type));
    start.TypeSelectBtns[type]->Press();
    player.Answered();
    return true;
}
