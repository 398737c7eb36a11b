/*
 * Turns a spin reply into trigger symbols and win groups, presents both on the reels, and leads
 * the machine into and out of its free spins. The nested grid does the decoding and the group
 * presentation, and calls back into the controller to light cells. Group wins and the scatter
 * trigger light cells through the same helper, whose mark on a cell keeps it from being lit twice
 * in a row of presentations. The trigger ends in a dispatched free-spin start; its handler opens
 * the pop-up after a delay, the pop-up's close switches on the machine's own free-spin mode, and a
 * later spin start switches it off.
 */
#include "machines/freespin/SlotMachineController_Zoveziz.h"

#include <algorithm>
#include <map>
#include <string>

#include "app/bus/Dispatcher.h"
#include "app/payloads/SpinEventData.h"
#include "app/services/ServiceSlot.h"
#include "machines/kit/reels/WinGroup.h"
#include "machines/kit/registry/WinText.h"
#include "platform/engine/objects/ScreenListener.h"
#include "protocol/ProtoMessages.h"
#include "slots/engine/ISlotMachineStage.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/SlotEvents.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/data/SymbolsData.h"

namespace {

using Rules = slotdef::Rules_Zoveziz;

// Scatters and wilds count toward the trigger; a wild-scatter (type 12) does not.
bool CountsToTrigger(const SymbolData* symbol) {
    // A null cell counts as nothing, so result cells can be passed without a check of their own.
    return symbol != nullptr && (symbol->Type == SymbolData::kTypeScatter || symbol->Type == SymbolData::kTypeWild);
}

// Joins the multipliers in the order given: 3 and 5 make "x3 and x5", a single 3 makes "x3", and
// an empty list makes an empty text.
std::string Times(const std::vector<std::int32_t>& multipliers) {
    std::string text;
    for (const auto m : multipliers) text += (text.empty() ? "x" : " and x") + std::to_string(m);
    return text;
}

}  // namespace

// The grid receives a reference to a controller still under construction. Its constructor only
// stores that reference and must go on doing so, because the controller's own members do not exist
// yet at that point.
SlotMachineController_Zoveziz::SlotMachineController_Zoveziz()
    : SlotMachineController(std::make_unique<OwnGrid>(*this)) {
    // No background effects and no re-spins.
    RemoveGameSteps({"BgEffect", "ReSpin"});
    // Free spins resume; re-spins never do.
    ResumeTable = FreeSpinsResumePlan;
}

void SlotMachineController_Zoveziz::Awake() {
    SlotMachineController::Awake();
    BigWinHolds.Remove("ReSpinTrigger");
}

void SlotMachineController_Zoveziz::SlotMachineIntial() {
    SlotMachineController::SlotMachineIntial();
    // The wild is also the wild-scatter: the reel stop counts and lights it with the scatters.
    if (Grid().CurSlotData) Grid().WildScaterSymbolData = Grid().CurSlotData->SymbolDataGet_Type(SymbolData::kTypeWild);
}

// Ignores the type it is asked for and only hides: whichever of the two backgrounds is active gets
// switched off, so no call brings one up.
void SlotMachineController_Zoveziz::BgEffectSet(std::int32_t) {
    if (!BgEffectContainer) return;
    for (engine::GameObject* effect : {NormalBgEffect.get(), FreeSpinBgEffect.get()}) {
        if (effect && effect->activeSelf()) effect->SetActive(false);
    }
}

// The shared decode fills the board and the win records; the scatter set, the trigger flag and the
// groups are then replaced with this machine's own. All three replacements read the decoded board
// or records, so the shared decode has to come first.
void SlotMachineController_Zoveziz::OwnGrid::DecodeSpinReply(const ProtoMessage::SpinResp& reply,
                                                             SpinResultDecoding::Decoded& decoded) {
    SpinResultDecoding::Decode(*CurSlotData, reply, RowCounts(), StripsInUse(), decoded,
                               SpinResultDecoding::MatchesPaidSymbol, SpinResultDecoding::Deal::ToRoom);
    // The trigger: scatters and wilds reel by reel from the first reel, whatever the definition's direction.
    std::vector<int> perReel;
    for (const auto& reel : decoded.Result) {
        perReel.push_back(static_cast<int>(std::count_if(reel.begin(), reel.end(), [](const auto& symbol) {
            return CountsToTrigger(symbol.get());
        })));
    }
    // Drops the symbols along with the count, because the loop below appends to the list.
    decoded.Scatters = {};
    decoded.Scatters.Count = Rules::TriggerCount(perReel);
    // Stops at the first reel without a trigger symbol. With 1, 1, 0 and 1 of them per reel, only
    // the symbols of the first two reels are collected.
    for (std::size_t r = 0; r < decoded.Result.size() && perReel[r] > 0; ++r) {
        for (const auto& symbol : decoded.Result[r])
            if (CountsToTrigger(symbol.get())) decoded.Scatters.Symbols.push_back(symbol);
    }
    // A count triggers when the scatter's reward table has an entry for it; a grid without a
    // scatter symbol cannot trigger.
    decoded.IsScatterTrigger =
        ScaterSymbolData && SlotData::SymbolRewardDataGet_Count(ScaterSymbolData, decoded.Scatters.Count) != nullptr;
    // The groups: one per symbol; in free spins one per symbol and number of wilds on the way.
    const bool free = SpinEventDataN && SpinEventDataN->IsFreeSpin;
    SpinResultDecoding::GroupKeyDic groups;
    for (const auto& [index, win] : decoded.Records) {
        if (!win) continue;
        // In free spins a win of symbol 7 through two wilds gets the key "7__wild_wild" and one
        // without wilds "7_"; outside free spins both get "7_" and share a group.
        std::string key = std::to_string(win->RewardSymbolId) + "_";
        if (free && win->IndexList) {
            const auto& rows = *win->IndexList;
            for (std::size_t r = 0; r < rows.size() && r < decoded.Result.size(); ++r) {
                const auto& reel = decoded.Result[r];
                const auto row = rows[r];
                // A negative row, or one past the end of the reel, adds nothing to the key.
                if (row >= 0 && static_cast<std::size_t>(row) < reel.size() && WinGroup::IsWild(reel[static_cast<std::size_t>(row)].get()))
                    key += "_wild";
            }
        }
        groups[key].push_back(index);
    }
    decoded.Groups = std::move(groups);
}

void SlotMachineController_Zoveziz::ApplySpinFeatures(const ProtoMessage::SpinResp& reply) {
    // No gift bonus and no re-spins are read.
    ProtoMessage::SpinResp counted = reply;
    // The reply is const, so the two fields are cleared on a copy and the base class handles it as
    // a reply that grants neither.
    counted.bonus = 0;
    counted.re_spin_num = 0;
    SlotMachineController::ApplySpinFeatures(counted);
}

// One walk over the group's cells lights them and gathers the wilds' multipliers; the sound, the
// tip and the step to the next group follow from what it found. Two kinds of product are kept: one
// for the whole group and one for each win.
void SlotMachineController_Zoveziz::OwnGrid::ResultLineGroupEffectStart() {
    auto group = WinGroup::Current(*this);
    if (!group) return;
    std::int64_t product = 1;
    std::vector<std::int32_t> multipliedReels, shownMultipliers;
    bool wildSeen = false;
    // Per win: its multipliers as shown, the next one its wilds take and the product of those taken.
    struct Entries {
        std::vector<std::int32_t> Shown;
        std::size_t Next = 0;
        std::int64_t Product = 1;
    };
    std::map<const LineRewardData*, Entries> entries;
    for (const auto& line : group->Lines) {
        // Entries are made before the walk, so a win that meets no wild still has a product of 1
        // and takes part in the comparison further down.
        entries[line.get()].Shown = Rules::ShownMultipliers(line->WildMultipliers.value_or(std::vector<std::int32_t>{}));
    }
    group->Walk(*this, [&](const WinGroup::Cell& c) {
        wildSeen = wildSeen || c.Wild;
        if (c.Result == nullptr) return;
        auto& own = entries[&c.Line];
        std::int32_t effect = 1;
        // Wilds take their win's multipliers in the order the walk meets them. Once the list is
        // used up, further wilds play group 1.
        if (c.Wild && own.Next < own.Shown.size()) {
            const std::int32_t multiplier = own.Shown[own.Next++];
            own.Product *= multiplier;
            // Wins of a group can share a wild. Each multiplies its own product, but the group's
            // product takes a reel once: two wins through the same x3 wild give 3, not 9.
            if (std::find(multipliedReels.begin(), multipliedReels.end(), c.Reel) == multipliedReels.end()) {
                multipliedReels.push_back(c.Reel);
                product *= multiplier;
                shownMultipliers.push_back(multiplier);
            }
            effect = Rules::AnimationGroup(multiplier);
        }
        // A cell shared by several wins keeps the effect of the first win that reaches it.
        if (!c.Result->IsLineRewardEffect) Machine().PlayWinEffect(*c.Result, c.Reel, c.Row, effect);
    });
    WinGroup::PlaySound(*this, group->SymbolId, wildSeen, WinGroup::SoundRule::WildWhenPresent);
    if (!group->Lines.empty()) {
        // The group's multiplier is taken once per reel, which is the multiplier of each of its wins while they
        // all carry the same one. Wins through wilds on different reels (one on the second, one on the fourth)
        // would show more than they pay: their tip shows the pay times the sum of the wins' own multipliers.
        std::int64_t sum = 0;
        bool same = true;
        for (const auto& [line, own] : entries) {
            // Two wins at x3 and x5 differ, so the tip uses their sum, 8, where the group's
            // product would be 15.
            sum += own.Product;
            same = same && own.Product == entries.begin()->second.Product;
        }
        if (same) {
            ShowGroupLine(group->Lines, group->Indexes, group->SymbolId, product);
        } else {
            const std::int64_t unit = static_cast<std::int64_t>(group->Lines.front()->RewardBonusAmount) *
                                      (SpinEventDataN ? SpinEventDataN->BetMultiplier : 1);
            group->ShowTip(*this, WinText::Compose(unit, {sum}, std::nullopt));
            // From here the product is the factor the tip shows, so the report below names the
            // same number.
            product = sum;
        }
        if (product > 1 && !LineEffectCircled)
            engine::ScreenListener::Get().Shown(ShownMultiplied, Times(shownMultipliers) + " on wilds: " +
                                                                     std::to_string(group->SymbolId) + " x" +
                                                                     std::to_string(product));
    }
    WinGroup::Advance(Machine());
}

void SlotMachineController_Zoveziz::ResultLineFreeSpinEffect() {
    if (!SpinEventDataN) return;
    // One animation group for the whole presentation: a multiplying wild sets it for itself and every cell after.
    std::int32_t group = 1;
    std::int64_t multiple = 1;
    std::vector<std::int32_t> multipliers;
    for (std::int32_t r = 0; r < Grid().CurReelDataCount; ++r) {
        auto& scatters = Grid().CurReelSymbolResultScaterListDic[r];
        // The animation group carries over from cell to cell, so this order, reels upward and rows
        // from the last index down, decides which cells play it. With wilds of x3 on the second
        // reel and x5 on the fourth, cells before the first wild play group 1, those from it on
        // group 2, those from the second wild on group 3, and the multiple ends at 15.
        for (auto row = static_cast<std::int32_t>(scatters.size()) - 1; row >= 0; --row) {
            SymbolController* cell = scatters[static_cast<std::size_t>(row)].get();
            if (cell == nullptr || cell->IsLineRewardEffect) continue;
            const std::int32_t multiplier = Rules::WildMultiplier(r);
            if (IsFreeSpining && multiplier > 1 && cell->SymbolSpriteName == MultiplyingWildSprite) {
                group = Rules::AnimationGroup(multiplier);
                multiple *= multiplier;
                multipliers.push_back(multiplier);
            }
            PlayWinEffect(*cell, r, row, group);
        }
    }
    if (Grid().ScaterSymbolData) {
        if (const auto pay =
                SlotData::SymbolRewardDataGet_Count(Grid().ScaterSymbolData, Grid().RewardScaterDataCount)) {
            // Widened before the multiplication, so the product is formed in 64 bits.
            const std::int64_t unit = static_cast<std::int64_t>(pay->BonusAmount) * Bet;
            const std::string text = multiple > 1 ? WinText::Compose(unit, {multiple}, std::nullopt) : std::to_string(unit);
            ServiceSlot<ISlotMachineStage>::Get().LineTipGroupLine(
                Grid().LineRewardTip_N.get(), std::to_string(pay->Count), WinGroup::Sprite(Grid().ScaterSymbolData->Id),
                text, ReelGrid::SymbolIconScaleSet);
            if (multiple > 1)
                engine::ScreenListener::Get().Shown(ShownMultiplied,
                                                    Times(multipliers) + " on wilds: scatter win x" + std::to_string(multiple));
        }
    }
    ResultLineFreeSpinTrigger();
}

engine::Routine SlotMachineController_Zoveziz::ResultLineFreeSpin() {
    // After the fixed delay the loop polls for as long as the jackpot flag stays set, so the start
    // is dispatched only once that flag is clear.
    co_await engine::WaitForSecondsRealtime(FreeSpinStartDelay);
    while (SpinEventDataN && SpinEventDataN->IsGotJackpotResult) co_await engine::WaitForSecondsRealtime(JackpotWait);
    Dispatcher::Dispatch(SlotEvents::SpinFreeStart, SpinEventDataN);
}

SlotMachineController::EventResult SlotMachineController_Zoveziz::OnFreeSpinStart(EventArg data) {
    if (!SpinEventDataN) return nullptr;
    // Free spins already running mean a trigger within them, which the base class handles without
    // the delayed pop-up. Only a first start goes on below.
    if (SpinEventDataN->IsFreeSpin) return SlotMachineController::OnFreeSpinStart(std::move(data));
    FreeSpinsBegin();
    StartCoroutine(DelayShowTips());
    return nullptr;
}

void SlotMachineController_Zoveziz::PlayWinEffect(SymbolController& cell, std::int32_t reel, std::int32_t row,
                                                  std::int32_t group) {
    // Both presentations test this mark before they call here, and nothing in this method tests
    // it, so a new caller has to check it too or the effect starts over.
    cell.IsLineRewardEffect = true;
    cell.RewardLineEffectRefresh(group, false, false, nullptr, false, 0, 0);
    PlayedEffectGroups[{reel, row}] = group;
}

engine::Routine SlotMachineController_Zoveziz::DelayShowTips() {
    co_await engine::WaitForSecondsRealtime(TipDelay);
    Dispatcher::Dispatch(SlotEvents::SpinFreeStartStartTip, SpinEventDataN);
}

SlotMachineController::EventResult SlotMachineController_Zoveziz::OnFreeSpinStartEndTip(EventArg data) {
    // Set before the base handler runs, so whatever that handler starts already finds the mode on.
    IsFreeSpining = true;
    return SlotMachineController::OnFreeSpinStartEndTip(std::move(data));
}

void SlotMachineController_Zoveziz::SpinStartIntial() {
    SlotMachineController::SpinStartIntial();
    PlayedEffectGroups.clear();
    // The mode ends at a spin start and not with the last free spin itself, so that spin's trigger
    // presentation can still multiply.
    if (IsFreeSpining && SpinEventDataN && !SpinEventDataN->IsFreeSpinning) IsFreeSpining = false;
}
