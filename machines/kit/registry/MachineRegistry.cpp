/*
 * Keeps the machine entries in one table, unique by code and in ascending code order, and passes
 * their reply and coin-cause handlers on to MachineFeatureReplies. Record is the one writer, and
 * Find relies on the order it keeps. Find points into the table's own storage, so its result must
 * not be held across a later Record. The driver player and the jackpot sums do not use the table.
 */
#include "machines/kit/registry/MachineRegistry.h"

#include <algorithm>

#include "app/payloads/SpinEventData.h"
#include "app/replies/Svr_SpinEventData.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "protocol/ProtoMessages.h"
#include "slots/engine/data/SaturatingSum.h"
#include "slots/engine/SlotMachineController.h"

std::vector<MachineRegistry::Entry>& MachineRegistry::Table() {
    static std::vector<Entry> table;
    return table;
}

void MachineRegistry::Record(int code, const std::string& className, Parts parts, bool ownClass) {
    auto& table = Table();
    table.erase(std::remove_if(table.begin(), table.end(),
                               [&](const Entry& e) { return e.Code == code; }),
                table.end());
    // The values go by position in Entry: the two empty lists are FeatureCommands and CoinCauses,
    // which the loops below fill. A field added to Entry needs its value at the same place here.
    Entry entry{code,
                className,
                ownClass,
                {},
                {},
                std::move(parts.Capture),
                std::move(parts.Transcript),
                std::move(parts.Tap),
                std::move(parts.Replay),
                std::move(parts.Name)};
    for (auto& reply : parts.Replies) {
        // Copied before the next line moves the command away; the other order would record a
        // moved-from string.
        entry.FeatureCommands.push_back(reply.Command);
        MachineFeatureReplies::Add(std::move(reply.Command), std::move(reply.Handler));
    }
    for (auto& cause : parts.CoinCauses) {
        entry.CoinCauses.push_back(cause.Cause);
        MachineFeatureReplies::AddCoinCause(std::move(cause.Cause), std::move(cause.Handler));
    }
    // Inserting before the first larger code keeps the order: 30 goes between 20 and 40.
    const auto at = std::find_if(table.begin(), table.end(), [&](const Entry& e) { return e.Code > code; });
    table.insert(at, std::move(entry));
}

bool MachineRegistry::Player::Usable(const engine::Button* button) {
    return button != nullptr && button->IsInteractable() && button->gameObject()->activeInHierarchy();
}

MachineRegistry::Player& MachineRegistry::Driver() {
    class FirstChoice final : public Player {
    public:
        // Index 0 is valid because Choose is called with at least one choice.
        std::size_t Choose(std::size_t) override { return 0; }
        bool Looked() override { return true; }
        void Wait() override {}
        void Say(const std::string&) override {}
        bool TakesPrizes() const override { return true; }
        void Answered() override {}
    };
    static FirstChoice driver;
    return driver;
}

const MachineRegistry::Entry* MachineRegistry::Find(int code) {
    // Record keeps the table in code order.
    const auto& table = Table();
    const auto at = std::lower_bound(table.begin(), table.end(), code,
                                     [](const Entry& entry, int wanted) { return entry.Code < wanted; });
    // The search stops at the first code not below the wanted one, so looking for 30 among 20 and
    // 40 lands on 40; the equality check turns that into null.
    return at != table.end() && at->Code == code ? &*at : nullptr;
}

std::optional<std::string> MachineRegistry::ClassOf(int code) {
    const auto* entry = Find(code);
    if (entry == nullptr || !entry->OwnClass) return std::nullopt;
    return entry->ClassName;
}

const std::vector<MachineRegistry::Entry>& MachineRegistry::All() { return Table(); }

namespace {

std::int64_t CoinsOf(const std::vector<std::shared_ptr<ProtoMessage::JackpotResult>>& jackpots) {
    std::int64_t coins = 0;
    // Null results are skipped. Values go through SaturatingSum, as a plain signed addition would
    // be undefined on overflow.
    for (const auto& won : jackpots)
        if (won) coins = SaturatingSum::Add(coins, won->value, "a spin's jackpot coins");
    return coins;
}

}  // namespace

std::int64_t MachineRegistry::RoundCheckCapture::JackpotCoins(const std::shared_ptr<SpinEventData>& spin) {
    return spin && spin->JackpotResultList ? CoinsOf(*spin->JackpotResultList) : 0;
}

std::int64_t MachineRegistry::RoundCheckCapture::ReplyJackpotCoins(const SlotMachineController& machine) {
    const auto& stored = machine.Session().StoredSpin();
    return stored && stored->SpinResp_N ? CoinsOf(stored->SpinResp_N->jackpot_result) : 0;
}

