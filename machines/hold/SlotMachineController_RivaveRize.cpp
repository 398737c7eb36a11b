/*
 * Runs a five-reel machine whose free spins either turn reels as twins or hold reels wild, and
 * whose base game can end in a bought game that turns collector wilds into chips and pays the
 * chips. Cells entering a reel are dressed with drawn chips and wilds on their way in, and
 * labelled from the chip table at the current bet. A spin reply, or the room at entry, starts the
 * collection, a coroutine that waits for the spin's display, asks the server for one chip per wild
 * and then adds up the chips. The reply handlers and that coroutine meet in shared fields, and the
 * collection flags hold back spins, result effects and the way to the lobby until EndCollection
 * clears them.
 */
#include "machines/hold/SlotMachineController_RivaveRize.h"

#include <algorithm>
#include <string>
#include <utility>

#include "app/bus/CommonEventData.h"
#include "app/bus/Dispatcher.h"
#include "app/log/Debugger.h"
#include "app/payloads/BetEventData.h"
#include "app/payloads/BottomOpEventData.h"
#include "app/payloads/SpinEventData.h"
#include "app/player/SlotMachineData.h"
#include "app/replies/Svr_ChipsUpdateEventData.h"
#include "app/replies/Svr_RivaveRizeBoughtGameBonusEventData.h"
#include "app/replies/Svr_RivaveRizeBoughtGameEventData.h"
#include "app/replies/Svr_SpinEventData.h"
#include "app/services/ServiceSlot.h"
#include "app/text/NumberFormatter.h"
#include "machines/hold/SlotChipController_63.h"
#include "machines/hold/TipFreeSpinStartStart_RivaveRize.h"
#include "machines/kit/registry/ChildParts.h"
#include "machines/kit/hold/HoldAndSpinMachine.h"
#include "machines/kit/jackpot/JackpotPickScene.h"
#include "machines/kit/reels/LinkedReels.h"
#include "machines/kit/reels/OwnReelRecords.h"
#include "machines/kit/replay/ReplayChips.h"
#include "machines/kit/registry/StartPopupChoice.h"
#include "machines/kit/registry/SymbolWords.h"
#include "net/ClientBase.h"
#include "net/ClientGameSlot.h"
#include "net/MachineFeatureReplies.h"
#include "net/NetEvents.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/templates/TemplateFields.h"
#include "platform/engine/time/Time.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "protocol/ProtoMessages.h"
#include "slotdef/ChipTable.h"
#include "slotdef/hold/Rules_RivaveRize.h"
#include "slots/engine/symbols/ABSlotEffectPrefab.h"
#include "slots/engine/bundle/ISlotMachineBundle.h"
#include "slots/engine/ISlotMachineStage.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/SlotEvents.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/data/SymbolsData.h"
#include "slots/scene/BottomBar.h"
#include "ui/UiEvents.h"
#include "ui/effects/numbers/IconNumberAuto.h"

namespace {

using Self = SlotMachineController_RivaveRize;
using Shared = slotdef::Rules_RivaveRize;
using Handler = SlotMachineController::EventResult (Self::*)(SlotMachineController::EventArg);

// Event names paired with member handlers; SlotMachineIntial hands the table to TakeEvents after
// the base build.
constexpr std::pair<const char*, Handler> kOwnHandlers[] = {
    {Self::BoughtGameEvent, &Self::OnRivaveRizeBoughtGame},
    {Self::BoughtGameBonusEvent, &Self::OnRivaveRizeBoughtGameBonus},
};

void Report(const std::string& text) { engine::ScreenListener::Get().Shown(Self::ShownCollection, text); }

engine::RectTransform* SceneRect(const char* name, engine::GameObject* parent) {
    return engine::GameObject::Create(name, parent)->AddComponent<engine::RectTransform>();
}

void PlaySound(const char* name) {
    if (const auto clip = ServiceSlot<ISlotMachineBundle>::Get().Sound(name))
        ServiceSlot<ISlotMachineStage>::Get().PlayOnShoot(clip, 1.0f);
}

// Rows are stored from the bottom up but named from the top down, so the stored row Rows - 1 reads
// "row 1" and the stored row 0 reads as the last one.
std::string CellName(int reel, int row) {
    return "reel " + std::to_string(reel + 1) + " row " + std::to_string(Shared::Rows - row);
}

// The chips from 14 to `last`, those from 23 on jackpot chips.
HoldChipTable::Layout ChipLayout(std::int32_t last) {
    HoldChipTable::Layout layout;
    layout.FirstChip = Shared::FirstChip;
    layout.LastChip = last;
    // A `last` below the first jackpot chip leaves the jackpot list empty, so the same function
    // serves a table without jackpot chips.
    for (std::int32_t id = Shared::FirstJackpotChip; id <= last; ++id) layout.JackpotChips.push_back(id);
    return layout;
}

void ReportReels(const std::string& text) { engine::ScreenListener::Get().Shown(Self::ShownReels, text); }

}  // namespace

// Two chip tables are kept. Chips runs to the last chip and gives labels and values; FeedChips
// ends at the last drawn chip and supplies the random chips shown on turning reels. A chip to be
// paid must therefore be looked up in Chips.
SlotMachineController_RivaveRize::SlotMachineController_RivaveRize()
    : LinkedReelMachine(Shared::TwinReels(), std::make_unique<OwnGrid>(*this)),
      Chips(ChipLayout(Shared::LastChip)),
      FeedChips(ChipLayout(Shared::LastDrawnChip)) {
    // The condition is asked with the spin's data, so the reels link and unlink with the free-spin
    // type and no separate flag has to be kept in step.
    LinkedWhile = [](const SpinEventData& spin) { return spin.InFreeSpinType == Shared::TwinReelsType; };
    Pools.Ask = [this] {
        if (ClientGameSlot* server = Session().Server()) server->AskPools(slotdef::Rules_RivaveRize::JackpotPools);
    };
    Pools.Show = [this](std::size_t tier, double value) {
        // The order of the texts is the tier order, mini to grand, and must match the order of the
        // MultipleFloors set in SlotMachineIntial. A tier beyond the four, or a text the scene
        // lacks, is passed over.
        engine::Text* texts[] = {JackPotMiniValue.get(), JackPotMinorValue.get(), JackPotMajorValue.get(),
                                 JackPotGrandValue.get()};
        if (tier < std::size(texts) && texts[tier] != nullptr) texts[tier]->text = TierPoolTicker::Text(value);
    };
    Pools.SinglePrecisionPools = true;
    // Returns false when there is no server client, which CollectProcess takes as the end of the
    // collection without pay. Being a replaceable function, it lets the request be answered by
    // something other than the live connection.
    AskBoughtChip = [this] {
        ClientGameSlot* server = Session().Server();
        if (server == nullptr) return false;
        server->SendFeature(slotdef::Rules_RivaveRize::StarBoughtGame);
        return true;
    };
    // One condition holds spins, free spins, auto spins and the level-up. It reads the flag when
    // asked, so the four are held from StartCollection and released together in EndCollection.
    const auto due = [this] { return IsChipCollectData; };
    SpinHolds.Add("ChipCollect", due);
    FreeSpinHolds.Add("ChipCollect", due);
    AutoSpinHolds.Add("ChipCollect", due);
    LevelUpHolds.Add("ChipCollect", due);
}

// Builds the machine in a fixed order: dialog and chip tables, the base build, strips and
// handlers, result cells, the last window, the jackpot displays, and last the resumed collection,
// which uses nearly all of the earlier ones.
void SlotMachineController_RivaveRize::SlotMachineIntial() {
    // The big win plays before the re-spin goes out (the re-spin waits for it), so it does not wait for the re-spin.
    BigWinHolds.Remove("ReSpinTrigger");
    ChildParts::AdoptStartDialog<TipFreeSpinStartStart_RivaveRize>(*this);
    if (auto* start = FreeSpinStartStartTip ? FreeSpinStartStartTip->GetComponent<TipFreeSpinStartStart_RivaveRize>() : nullptr)
        start->LinkMachine(*this);
    // The tables come before the base build because SymbolAdd, which can run as part of that
    // build, draws chips from them and labels cells with them.
    if (Grid().CurSlotData) {
        Chips.Build(*Grid().CurSlotData);
        FeedChips.Build(*Grid().CurSlotData);
    }
    SlotMachineController::SlotMachineIntial();
    if (!Grid().CurSlotData) return;
    thirdStrips_ = OwnReelRecords::ThirdStrips(Grid(), "RivaveRize");
    TakeEvents(this, kOwnHandlers);
    // Until the first spin a reel's result cells are its first cells, which show the last result played here.
    for (std::int32_t r = 0; r < Grid().CurReelDataCount; ++r) {
        const auto rows = static_cast<std::size_t>(std::max(0, Grid().RowCount(r)));
        const CellList& cells = Grid().CurReelSymbolListDic[r];
        CellList& result = Grid().CurReelSymbolResultListDic[r];
        // A result list that is already filled is kept. The count is cut to the cells present, so
        // a reel with fewer cells than rows does not read past its end.
        if (result.empty())
            result.assign(cells.begin(), cells.begin() + static_cast<std::ptrdiff_t>(std::min(rows, cells.size())));
    }
    // This has to follow the loop above, because ShowWindow writes into the result cells and finds
    // none while the lists are empty. The window is the one OnSvr_SpinResult stored.
    if (const auto& record = Session().Record(); record && record->LastResult_ServerData)
        ShowWindow(*record->LastResult_ServerData);
    const engine::Transform* root = transform();
    JackPotMiniValue = ChildParts::Part<engine::Text>(root, "JackPotMiniValue");
    JackPotMinorValue = ChildParts::Part<engine::Text>(root, "JackPotMinorValue");
    JackPotMajorValue = ChildParts::Part<engine::Text>(root, "JackPotMajorValue");
    JackPotGrandValue = ChildParts::Part<engine::Text>(root, "JackPotGrandValue");
    Pools.JackpotInfo = TierPoolTicker::FirstOptionMultiples(Session().Room().get(), "RivaveRize");
    Pools.MultipleFloors = {JackPotBetMultiple_MiniMinBet, JackPotBetMultiple_MinorMinBet,
                            JackPotBetMultiple_MajorMinBet, JackPotBetMultiple_GrandMinBet};
    // The pool answer is the ticker's.
    TakeEvents(Pools.Handlers(PoolEvent, "RivaveRize"));
    // Runs after the handlers are taken and the window cells exist: the collection reads those
    // cells and waits for events those handlers receive.
    ResumeCollection();
}

// Takes up a bought game the room still holds. The room's id list serves as the window to show,
// and a list without a chip or collector wild means there is nothing to collect. Returns whether a
// collection was started.
bool SlotMachineController_RivaveRize::ResumeCollection() {
    const auto& room = Session().Room();
    if (!room || !SpinEventDataN) return false;
    const auto& ids = room->chip_mutiplier;
    if (std::none_of(ids.begin(), ids.end(),
                     [](std::int32_t id) { return Shared::IsChip(id) || Shared::IsCollectorWild(id); }))
        return false;
    SpinEventData& spin = *SpinEventDataN;
    // The game's chips are worth its bet, the room's bet step (the last spin's); a resumed series has set it.
    if (!spin.IsFreeSpinContinue && !spin.IsReSpinContinue) {
        const std::size_t steps = room->bet_config ? room->bet_config->bet_option.size() : 0;
        // The index is checked on both sides and the entry for null before use. With four steps,
        // indexes 0 to 3 pass, and -1 or 4 leads to the warning and leaves the bet as it is.
        const bool listed = room->bet_index >= 0 && static_cast<std::size_t>(room->bet_index) < steps &&
                            room->bet_config->bet_option[static_cast<std::size_t>(room->bet_index)];
        if (listed) {
            spin.BetIndex = room->bet_index;
            spin.Bet = room->bet_config->bet_option[static_cast<std::size_t>(room->bet_index)]->bet;
            auto bet = std::make_shared<BetEventData>();
            bet->BetIndex = room->bet_index;
            bet->Line = room->line;
            // The bet is also sent out as an event, so that listeners to the bet setting follow
            // the change made here directly in the spin data.
            Dispatcher::Dispatch(SlotEvents::BetSet, bet);
        } else {
            AppUtilities::Debugger::Warn("RivaveRize: the room's bet step {0} is not in its bet list; the unpaid game "
                                         "shows at the current bet",
                                         room->bet_index);
        }
        // CollectProcess waits until the spin is marked ended and not spinning. No spin runs at
        // entry, so without these two marks it would wait until a later spin set them, and that
        // spin is held by the collection.
        spin.IsSpinning = false;
        spin.IsSpinningEnd = true;
    }
    ShowWindow(ids);
    Report("a bought game left unpaid is collected");
    // -1 means the server's count of wilds is not known yet. OnRivaveRizeBoughtGame takes the
    // index of the first answer as the start: if that is 2, the next answers must carry 3, 4 and
    // so on.
    firstIndex_ = -1;
    return StartCollection();
}

// The spin's own bet goes first, since the chips on the reels belong to that spin; the machine's
// bet stands in while there is no spin data or its bet is zero.
std::int64_t SlotMachineController_RivaveRize::CurrentBet() const {
    return SpinEventDataN && SpinEventDataN->Bet > 0 ? SpinEventDataN->Bet : Bet;
}

void SlotMachineController_RivaveRize::Label(SymbolController& cell) const {
    Chips.LabelCell(cell, CurrentBet(), Shared::ChipFace, LabelName);
}

// Puts a window of ids on the result cells. The ids run line by line from the top, while a reel's
// cells run from the bottom: with five reels, index 7 is reel index 2 on the second line from the
// top, which is row Rows - 2. Ids beyond the window are ignored, and a short list fills just the
// first lines.
void SlotMachineController_RivaveRize::ShowWindow(const std::vector<std::int32_t>& ids) {
    if (!Grid().CurSlotData) return;
    const std::size_t cells = std::min<std::size_t>(ids.size(), Shared::Reels * Shared::Rows);
    for (std::size_t i = 0; i < cells; ++i) {
        // An id of 0 names no symbol and leaves the cell showing what it had.
        if (ids[i] == 0) continue;
        const int reel = static_cast<int>(i) % Shared::Reels;
        const int row = Shared::Rows - 1 - static_cast<int>(i) / Shared::Reels;
        const auto at = Grid().CurReelSymbolResultListDic.find(reel);
        SymbolController* cell =
            at != Grid().CurReelSymbolResultListDic.end() && row < static_cast<int>(at->second.size())
                ? at->second[static_cast<std::size_t>(row)].get()
                : nullptr;
        const auto symbol = Grid().CurSlotData->SymbolDataGet_Id(ids[i]);
        // One unknown symbol or absent cell is logged and skipped, so the rest of the window still
        // appears.
        if (cell == nullptr || !symbol) {
            AppUtilities::Debugger::Warn("RivaveRize: the symbol {0} for reel {1}, row {2} is not shown", ids[i], reel,
                                         row);
            continue;
        }
        cell->SymbolSpriteNameSet.clear();
        cell->Intial(symbol, symbol, SpinEventDataN, false, reel, false, nullptr, -1);
        cell->SetSymbolIconAlpha(1.0f);
        Label(*cell);
    }
}

// The jackpot displays advance with the fixed step, after the base machine's own step.
void SlotMachineController_RivaveRize::FixedUpdate() {
    SlotMachineController::FixedUpdate();
    Pools.FixedStep(engine::Time::fixedDeltaTime());
}

void SlotMachineController_RivaveRize::BgEffectIntial() {
    SlotMachineController::BgEffectIntial();
    JackpotBgListTransforms = JackpotPickScene::Children(transform(), "JackpotBgList");
    JackpotPickScene::LiftForTallScreen(JackpotBgListTransforms);
}

// In the held-wild free spins this decides, from the window of the spin before, which reels turn
// wild now. It runs before the base start and before the new result replaces that window.
void SlotMachineController_RivaveRize::SpinStartIntial() {
    if (Mode() == Shared::WildReelsType) {
        // A reel that landed full of wilds turns wild from this spin on.
        bool* flags[] = {&WildChangeFlag_2, &WildChangeFlag_3};
        for (int reel = Shared::FirstHeldWildReel; reel <= Shared::LastHeldWildReel; ++reel) {
            bool& flag = *flags[reel - Shared::FirstHeldWildReel];
            const auto at = Grid().CurReelSymbolResultListDic.find(reel);
            // A flag once set is not examined again and lasts until the free spins start or end. A
            // reel whose result does not have exactly Rows cells cannot set it, which also keeps
            // an empty list from passing the all_of test below.
            if (flag || at == Grid().CurReelSymbolResultListDic.end() || at->second.size() != Shared::Rows) continue;
            flag = std::all_of(at->second.begin(), at->second.end(), [](const auto& cell) {
                return cell != nullptr && cell->CurSymbolData && Shared::IsCollectorWild(cell->CurSymbolData->Id);
            });
            if (flag) ReportReels("reel " + std::to_string(reel + 1) + " stays wild");
        }
        // This follows the loop because ChangeAbove skips a reel that WildWhileTurning does not
        // report as wild, so a flag set just now takes effect at once.
        ChangeAbove({2, 3, Shared::WildReel}, WildAboveRows, Shared::CollectorWild);
    }
    SlotMachineController::SpinStartIntial();
}

// The free-spin type as the rules number it, 0 without spin data. Dress uses the result as an
// index into SecondWildChance, so a new mode also needs an entry there.
int SlotMachineController_RivaveRize::Mode() const {
    return SpinEventDataN ? Shared::ModeOf(SpinEventDataN->IsFreeSpin, SpinEventDataN->InFreeSpinType) : 0;
}

// Tells whether the cells fed to a reel turn into wilds. WildReel does so throughout the mode, the
// two held reels once their flags are set.
bool SlotMachineController_RivaveRize::WildWhileTurning(int reel) const {
    if (Mode() != Shared::WildReelsType) return false;
    return reel == Shared::WildReel || (reel == 2 && WildChangeFlag_2) || (reel == 3 && WildChangeFlag_3);
}

// Replaces the symbol of a cell and drops the sprite names set for the old one first. It writes no
// label, so callers follow it with Label. An id the machine does not know leaves the cell
// unchanged.
void SlotMachineController_RivaveRize::Show(SymbolController& cell, int reel, std::int32_t id, float intialAlpha) {
    const auto symbol = Grid().CurSlotData ? Grid().CurSlotData->SymbolDataGet_Id(id) : nullptr;
    if (!symbol) return;
    cell.SymbolSpriteNameSet.clear();
    cell.Intial(symbol, nullptr, SpinEventDataN, false, reel, false, nullptr, -1);
    cell.SetSymbolIconAlpha(intialAlpha);
}

// Chooses what a newly fed cell shows, in three steps whose order matters: a reel turning wild
// overrides the fed symbol, a collector wild may then become the second one, and a remaining chip
// face becomes a drawn chip. A chip face fed to a wild reel thus ends as a wild and draws no chip.
void SlotMachineController_RivaveRize::Dress(SymbolController& cell, int reel, float intialAlpha) {
    if (!cell.CurSymbolData) return;
    const std::int32_t fed = cell.CurSymbolData->Id;
    std::int32_t id = WildWhileTurning(reel) ? Shared::CollectorWild : fed;
    // The random number is drawn for a collector wild alone, whether the strip fed it or the wild
    // reel made it, because the id is tested first.
    if (id == Shared::CollectorWild &&
        engine::Random::Value() < Shared::SecondWildChance[static_cast<std::size_t>(Mode())])
        id = Shared::SecondCollectorWild;
    if (id == Shared::ChipFace) {
        if (const auto chip = FeedChips.ChipSymbolData_Random()) id = chip->Id;
    }
    // The symbol is set again just when it changed, but the label is written either way, since a
    // chip that came straight from the strip needs one too.
    if (id != fed) Show(cell, reel, id, intialAlpha);
    Label(cell);
}

// Lets the base add the cells and then dresses those that are new. New cells are told by the list
// sizes noted beforehand: with 5 cells before and 6 after, index 5 alone is dressed, so cells
// already in view do not change their face.
void SlotMachineController_RivaveRize::OwnGrid::SymbolAdd(std::int32_t reelIndex, bool force, float intialAlpha,
                                                          bool isSlotMachineIntial) {
    if (!IsReel(reelIndex)) return;
    std::vector<int> reels{reelIndex};
    // During the machine's build the followers are left out of the list.
    if (Machine().ReelsLinked() && !isSlotMachineIntial) {
        for (const int follower : Machine().Linked.FollowersOf(reelIndex)) {
            if (IsReel(follower)) reels.push_back(follower);
        }
    }
    std::vector<std::size_t> before;
    for (const int reel : reels) before.push_back(CurReelSymbolListDic[reel].size());
    LinkedReelMachine::OwnGrid::SymbolAdd(reelIndex, force, intialAlpha, isSlotMachineIntial);
    // The lead is dressed before the followers are copied, because its random chip or wild has to
    // be settled for the twins to repeat it.
    const CellList& lead = CurReelSymbolListDic[reelIndex];
    for (std::size_t i = before[0]; i < lead.size(); ++i) {
        if (lead[i] != nullptr) Machine().Dress(*lead[i], reelIndex, intialAlpha);
    }
    // A twin shows its lead's cell at the same index, chip and label alike.
    for (std::size_t k = 1; k < reels.size(); ++k) {
        const CellList& cells = CurReelSymbolListDic[reels[k]];
        for (std::size_t i = before[k]; i < cells.size() && i < lead.size(); ++i) {
            if (cells[i] == nullptr || lead[i] == nullptr || !lead[i]->CurSymbolData) continue;
            if (!cells[i]->CurSymbolData || cells[i]->CurSymbolData->Id != lead[i]->CurSymbolData->Id)
                Machine().Show(*cells[i], reels[k], lead[i]->CurSymbolData->Id, intialAlpha);
            Machine().Label(*cells[i]);
        }
    }
}

// Mirrors SymbolAdd on the pool of free cells: sizes are noted, the base removes, and the cells
// past the noted size are the ones that just left the reel. This relies on removed cells being
// appended at the end of the pool.
void SlotMachineController_RivaveRize::OwnGrid::SymbolRemove(std::int32_t reelIndex) {
    if (!IsReel(reelIndex)) return;
    std::vector<int> reels{reelIndex};
    if (Machine().ReelsLinked()) {
        for (const int follower : Machine().Linked.FollowersOf(reelIndex)) {
            if (IsReel(follower)) reels.push_back(follower);
        }
    }
    std::vector<std::size_t> before;
    for (const int reel : reels) before.push_back(CurReelSymbolListDic_Free[reel].size());
    LinkedReelMachine::OwnGrid::SymbolRemove(reelIndex);
    // The cells that left for the pool lose their chip look.
    for (std::size_t k = 0; k < reels.size(); ++k) {
        const CellList& pool = CurReelSymbolListDic_Free[reels[k]];
        for (std::size_t i = before[k]; i < pool.size(); ++i) {
            if (pool[i] == nullptr) continue;
            // Pooled cells are used again, so the sprite names and the icon's children are cleared
            // here; otherwise a chip's look could stay on a cell that next shows an ordinary
            // symbol.
            pool[i]->SymbolSpriteNameSet.clear();
            pool[i]->SymbolIcon_ClearChildren();
        }
    }
}

// In the held-wild mode a reel turns on its third strip, but just when the number of third strips
// equals the number of reels. An incomplete set is not mixed with the normal strips; the base
// choice then applies to the whole window.
const SlotMachineController::SymbolList* SlotMachineController_RivaveRize::OwnGrid::StripInUse(
    std::int32_t reelIndex) const {
    if (Machine().Mode() == Shared::WildReelsType &&
        static_cast<std::int32_t>(Machine().thirdStrips_.size()) == CurReelDataCount) {
        const auto at = Machine().thirdStrips_.find(reelIndex);
        if (at != Machine().thirdStrips_.end()) return &at->second;
    }
    return LinkedReelMachine::OwnGrid::StripInUse(reelIndex);
}

// Gives new faces to the cells waiting above the window. A given id is put on them all, while an
// id of 0 refills them from the strip in use. With the collector wild, reels not turning wild are
// skipped, so callers may pass the held reels without testing their flags.
void SlotMachineController_RivaveRize::ChangeAbove(std::initializer_list<int> reels, float aboveRows,
                                                   std::int32_t id) {
    for (const int reel : reels) {
        if (!Grid().IsReel(reel) || (id == Shared::CollectorWild && !WildWhileTurning(reel))) continue;
        const SymbolList* strip = id == 0 ? Grid().StripInUse(reel) : nullptr;
        if (id == 0 && (strip == nullptr || strip->empty())) continue;
        const auto length = strip != nullptr ? static_cast<std::int32_t>(strip->size()) : 0;
        // The strip is read from a random place and wraps round: on a strip of 30 that starts at
        // 29, the next cell takes position 0. Consecutive cells therefore show neighbours of the
        // strip.
        std::int32_t position = length > 0 ? engine::Random::Range(0, length) : 0;
        for (SymbolController* cell : LinkedReelSteps::CellsAbove(*this, reel, aboveRows)) {
            std::int32_t shown = id;
            if (strip != nullptr) {
                const auto& symbol = (*strip)[static_cast<std::size_t>(position)];
                shown = symbol ? symbol->Id : 0;
                position = position + 1 >= length ? 0 : position + 1;
            }
            if (shown == Shared::ChipFace) {
                if (const auto chip = FeedChips.ChipSymbolData_Random()) shown = chip->Id;
            }
            // An empty strip entry, like a symbol id of 0, leaves that cell as it was.
            if (shown == 0) continue;
            Show(*cell, reel, shown, 1.0f);
            Label(*cell);
        }
    }
}

// The line display's delay and the spin's data decide together how long the hand-over to the free
// spins waits.
float SlotMachineController_RivaveRize::FreeSpinHandOverDelay() const {
    return FreeSpins.HandOverDelay(LineEffectDelaySet, SpinEventDataN.get());
}

// The wait runs on real time, so a changed game speed does not alter when the end pop-up appears.
engine::Routine SlotMachineController_RivaveRize::OnFreeSpinEndStartTipProcess() {
    co_await engine::WaitForSecondsRealtime(FreeSpins.EndDelay(SpinEventDataN.get()));
    ShowFreeSpinEnd();
}

// Sets the reels up for the free spins that now begin. The base handler runs first and the mode is
// read after it, so the set-up follows the state that handler leaves.
SlotMachineController::EventResult SlotMachineController_RivaveRize::OnFreeSpinStartEndTip(EventArg data) {
    SlotMachineController::OnFreeSpinStartEndTip(std::move(data));
    const int mode = Mode();
    // The link table describes a fixed number of reels; with a different number on the grid the
    // twins are not aligned or copied.
    if (mode == Shared::TwinReelsType && Grid().CurReelDataCount == Linked.Reels()) {
        LinkedReelSteps::Align(*this, Linked, TwinAboveRows);
        // The cells above the window show their chips, each twin its lead's.
        for (std::int32_t reel = 0; reel < Grid().CurReelDataCount; ++reel) {
            // Reels are taken in rising order and each lead comes before its twin (index 0 before
            // 1, 3 before 4). By the time a twin copies, the lead's chip faces have become drawn
            // chips, and both show the same one.
            const int lead = Linked.LeadOf(reel);
            const CellList& leads = Grid().CurReelSymbolListDic[lead];
            const auto above = LinkedReelSteps::CellsAbove(*this, reel, static_cast<float>(Shared::Rows) - 0.5f);
            for (SymbolController* cell : above) {
                const CellList& own = Grid().CurReelSymbolListDic[reel];
                // CellsAbove gives cells without their place, so the place is searched in the
                // reel's own list; the twin then takes the lead's cell at that same index.
                const auto at = std::find_if(own.begin(), own.end(), [cell](const auto& c) { return c.get() == cell; });
                const auto index = static_cast<std::size_t>(at - own.begin());
                if (lead != reel && index < leads.size() && leads[index] != nullptr && leads[index]->CurSymbolData) {
                    // A twin whose lead has no such cell falls to the branch below and is treated
                    // like a reel on its own.
                    Show(*cell, reel, leads[index]->CurSymbolData->Id, 1.0f);
                } else if (cell->CurSymbolData && cell->CurSymbolData->Id == Shared::ChipFace) {
                    if (const auto chip = FeedChips.ChipSymbolData_Random()) Show(*cell, reel, chip->Id, 1.0f);
                }
                Label(*cell);
            }
        }
        ReportReels("reel 2 runs as a twin of reel 1 and reel 5 of reel 4");
    } else if (mode == Shared::WildReelsType) {
        // The flags may still stand from earlier free spins. Cleared here, they make WildReel the
        // sole wild reel at the first spin.
        WildChangeFlag_2 = WildChangeFlag_3 = false;
        ChangeAbove({Shared::WildReel}, WildAboveRows, Shared::CollectorWild);
        ReportReels("reel 5 is wild; reels 3 and 4 stay wild once they land full of wilds");
    }
    return nullptr;
}

// The mode is read before the base handler, because Mode() depends on the free-spin state and that
// handler may change it; the clean-up still has to know which mode is ending.
SlotMachineController::EventResult SlotMachineController_RivaveRize::OnFreeSpinEndEndTip(EventArg data) {
    const int mode = Mode();
    SlotMachineController::OnFreeSpinEndEndTip(std::move(data));
    // The reels above the window go back to the normal strips, which scroll in on the next spin.
    if (mode == Shared::TwinReelsType) ChangeAbove({0, 1, 2, 3, 4}, TwinAboveRows, 0);
    if (mode == Shared::WildReelsType) ChangeAbove({2, 3, Shared::WildReel}, WildAboveRows, 0);
    WildChangeFlag_2 = WildChangeFlag_3 = false;
    if (mode != 0) ReportReels("the five reels run alone");
    return nullptr;
}

// The base handler goes first so that the pools receive the step together with the bet already set
// for it.
SlotMachineController::EventResult SlotMachineController_RivaveRize::OnBet(EventArg data) {
    SlotMachineController::OnBet(data);
    if (BetEventDataN) Pools.OnBetStep(BetEventDataN->BetIndex, Bet);
    return nullptr;
}

// Leaving is refused while a collection is due or running, as the coroutine still works on this
// machine's cells and waits for replies.
SlotMachineController::EventResult SlotMachineController_RivaveRize::OnBackToHome(EventArg data) {
    if (IsChipCollectData) {
        AppUtilities::Debugger::Warn("RivaveRize: the lobby waits until the bought game is collected");
        return nullptr;
    }
    return SlotMachineController::OnBackToHome(std::move(data));
}

// Stores the new window for the next entry and starts the collection when the reply announces a
// bought game. The reels still turn at this point: StartCollection sets its flag now, which holds
// the next spin, while CollectProcess itself waits for this spin to end.
SlotMachineController::EventResult SlotMachineController_RivaveRize::OnSvr_SpinResult(EventArg data) {
    SlotMachineController::OnSvr_SpinResult(data);
    const auto& stored = SpinReplyOf(data);
    if (!stored || !stored->SpinResp_N) return nullptr;
    // The next build opens on this window.
    if (Session().Record()) Session().Keep(&SlotMachineData::LastResult_ServerData, stored->SpinResp_N->element);
    if (stored->SpinResp_N->bought_game) StartCollection();
    return nullptr;
}

// The break found by SpecialGet is valid for one spin; left standing, it would keep the next
// spin's chips and wilds unlit from the first reel on.
void SlotMachineController_RivaveRize::SpinStopIntial() {
    LinkedReelMachine::SpinStopIntial();
    IsChipWildBreak = false;
}

// Lights the chips, collector wilds and scatters of a reel that has just landed. It waits one
// frame and checks the grid and spin data after that.
engine::Routine SlotMachineController_RivaveRize::OwnGrid::SpecialGet(std::int32_t reelIndex) {
    co_await engine::NextFrame{};
    if (!IsReel(reelIndex) || !CurSlotData || !SpinEventDataN) co_return;
    const std::int32_t last = CurReelDataCount - 1;
    const auto scatterType = [](const SymbolData* s) {
        return s != nullptr && (s->Type == SymbolData::kTypeScatter || s->Type == SymbolData::kTypeWildScatter);
    };
    std::int32_t scatters = 0;
    // Counts the scatters on the reels up to and including this one; later reels are treated as
    // still open even though their result data may be present.
    for (std::int32_t r = 0; r <= reelIndex; ++r) {
        for (const auto& symbol : CurReelSymbolResultDataListDic[r]) scatters += scatterType(symbol.get()) ? 1 : 0;
    }
    const auto& data = CurReelSymbolResultDataListDic[reelIndex];
    const bool holdsGift = std::any_of(data.begin(), data.end(), [](const auto& symbol) {
        return symbol && (Shared::IsChip(symbol->Id) || Shared::IsCollectorWild(symbol->Id));
    });
    // Chips and collector wilds light up in an unbroken run from the left. The first reel without
    // either sets the flag, which all later reels of the spin share, so a chip on reel 4 stays
    // dark when reel 2 held none.
    if (!holdsGift && !Machine().IsChipWildBreak) {
        Machine().IsChipWildBreak = true;
        engine::ScreenListener::Get().Shown(ShownLanding, "reel " + std::to_string(reelIndex + 1) +
                                                              " holds no chip or collector wild: nothing more lights up");
    }
    // Reels 4 and 5 of type-1 free spins turn as twins and land unlit, as the last reel always does.
    const bool unlit = reelIndex >= last || (Machine().Mode() == Shared::TwinReelsType && reelIndex >= 3);
    const std::int32_t minCount = CurSlotData->ScatersData ? CurSlotData->ScatersData->MinCount : 0;
    const ABSlotEffectPrefab* effects = Session().Effects();
    const auto playOnce = [](SymbolController& cell, const engine::GameObject* effect, const char* animation) {
        cell.transform()->SetAsLastSibling();
        if (effect != nullptr)
            cell.EffectOnce(effect, animation, 0, LandingEffectSeconds, 2, 0.0f, 0.0f, -1.0f, true, true, nullptr, 0);
    };
    bool scatterFailed = false, scatterSound = false, chipSound = false;
    std::string lit;
    CellList& result = CurReelSymbolResultListDic[reelIndex];
    for (std::size_t row = 0; row < result.size(); ++row) {
        SymbolController* cell = result[row].get();
        if (cell == nullptr || !cell->CurSymbolData) continue;
        const SymbolData& symbol = *cell->CurSymbolData;
        const std::int32_t id = symbol.Id;
        const bool chip = Shared::IsChip(id), wild = Shared::IsCollectorWild(id);
        // The gift cell is recorded before the unlit test, so chips on reels that land unlit are
        // in the list as well.
        if ((chip || wild) && CurReelSymbolResultGiftSymbolListDic) {
            CellList& gifts = (*CurReelSymbolResultGiftSymbolListDic)[reelIndex];
            if (row < gifts.size()) gifts[row] = cell;
        }
        if (unlit) continue;
        const std::string where = "row " + std::to_string(Shared::Rows - static_cast<int>(row));
        if (wild) {
            if (Machine().IsChipWildBreak) continue;
            const char* name = id == Shared::SecondCollectorWild ? SecondWildLandEffect : WildLandEffect;
            playOnce(*cell, effects != nullptr ? effects->GetWildEffect(name) : nullptr, WildLandAnimation);
            lit += (lit.empty() ? "" : ", ") + std::string("collector wild ") + std::to_string(id) + " on " + where;
        } else if (symbol.Type == SymbolData::kTypeScatter) {
            if (IsScaterBreak && reelIndex >= ScaterBreakReelIndex) continue;
            // A scatter lights up while the minimum can still be reached with one more per open
            // reel. With a minimum of 3 and one scatter so far, reel index 2 of 4 gives 1 + 2 = 3
            // and lights, while reel index 3 gives 1 + 1 = 2 and does not.
            if (scatterFailed || scatters + (last - reelIndex) < minCount) {
                scatterFailed = true;
                continue;
            }
            cell->transform()->SetAsLastSibling();
            cell->SpecialGetEffectStart(symbol.EffectGetKeep, true, 0.0f, "111", -1);
            scatterSound = true;
        } else if (chip && !Machine().IsChipWildBreak) {
            playOnce(*cell, effects != nullptr ? effects->GetSymbolEffect(ChipLandEffect) : nullptr, ChipLandAnimation);
            chipSound = true;
            lit += (lit.empty() ? "" : ", ") + std::string("chip on ") + where;
        }
    }
    // The sounds are played after the rows, so a reel with three chips plays the chip sound once.
    if (scatterSound) PlayScatterLandingSound();
    if (chipSound) PlaySound(ChipGetAu);
    if (!lit.empty())
        engine::ScreenListener::Get().Shown(ShownLanding, "reel " + std::to_string(reelIndex + 1) + ": " + lit + " lit");
}

// Once the base has stopped the reel, puts labels on what landed and settles the cell just above
// it, for the reel and the twins that stop with it.
void SlotMachineController_RivaveRize::OwnGrid::SpinStop(std::int32_t reelIndex, bool IsToDone, float intialAlpha) {
    LinkedReelMachine::OwnGrid::SpinStop(reelIndex, IsToDone, intialAlpha);
    if (!IsReel(reelIndex)) return;
    std::vector<int> reels{reelIndex};
    if (Machine().ReelsLinked()) {
        for (const int follower : Machine().Linked.FollowersOf(reelIndex)) {
            if (IsReel(follower)) reels.push_back(follower);
        }
    }
    // The landed cells and the one above the window show their chips' labels; a chip face above the window shows
    // a drawn chip (a twin its lead's).
    std::int32_t leadAbove = 0;
    for (const int reel : reels) {
        const CellList& cells = CurReelSymbolListDic[reel];
        const CellList& result = CurReelSymbolResultListDic[reel];
        for (const auto& cell : result) {
            if (cell != nullptr) Machine().Label(*cell);
        }
        if (result.empty() || result.back() == nullptr) continue;
        // The cell above the window is the list entry after the last result cell, as lists run
        // from the bottom up. Without such an entry the reel is passed over.
        const auto top = std::find(cells.begin(), cells.end(), result.back());
        if (top == cells.end() || top + 1 == cells.end() || *(top + 1) == nullptr) continue;
        SymbolController& above = **(top + 1);
        if (reel != reelIndex && leadAbove != 0) {
            Machine().Show(above, reel, leadAbove, intialAlpha);
        } else if (above.CurSymbolData && above.CurSymbolData->Id == Shared::ChipFace) {
            if (const auto chip = Machine().FeedChips.ChipSymbolData_Random())
                Machine().Show(above, reel, chip->Id, intialAlpha);
        }
        // The lead stands first in the list, so its face above the window, drawn chip included, is
        // known before the twins are reached.
        if (reel == reelIndex && above.CurSymbolData) leadAbove = above.CurSymbolData->Id;
        Machine().Label(above);
    }
}

// While the collection shows its effects, the updates that cycle the win lines stop, so the two
// displays do not run over the same cells.
void SlotMachineController_RivaveRize::ResultEffectUpdate() {
    if (IsChipCollectEffect) return;
    SlotMachineController::ResultEffectUpdate();
}

void SlotMachineController_RivaveRize::ResultLineReSpinEffect() {
    StartCoroutine(ReSpinAfterDisplay());
    Grid().LineEffectDelay = 0.0f;
}

// Sends the re-spin once the displays before it are over: a fixed first wait, the line display if
// the spin won at least 1, the win counter of the bar, then the big win. The conditions are asked
// again at each poll, so missing spin data or a missing bar ends its wait instead of blocking it.
engine::Routine SlotMachineController_RivaveRize::ReSpinAfterDisplay() {
    co_await engine::WaitForSecondsRealtime(ReSpinFirstSeconds);
    if (SpinEventDataN && SpinEventDataN->SpinResultWin >= 1) co_await engine::WaitForSecondsRealtime(LineEffectDelaySet);
    while (Session().Bar() != nullptr && !Session().Bar()->IsWinEffectComplete())
        co_await engine::WaitForSecondsRealtime(PollSeconds);
    while (SpinEventDataN && SpinEventDataN->IsBigWinData && !SpinEventDataN->IsBigWinEffectComplete)
        co_await engine::WaitForSecondsRealtime(PollSeconds);
    Dispatcher::Dispatch("SpinReStart", SpinEventDataN);
}

// The way into a collection for both the spin reply and the resumed room. The flag is set before
// the coroutine starts, so the holds apply even while the coroutine still waits. A second call
// during a collection returns false and changes nothing.
bool SlotMachineController_RivaveRize::StartCollection() {
    if (IsChipCollectData || IsChipCollectEffect) {
        AppUtilities::Debugger::Warn("RivaveRize: a collection is already due; a second one is refused");
        return false;
    }
    IsChipCollectData = true;
    StartCoroutine(CollectProcess());
    return true;
}

// Lists the chips and collector wilds reel by reel from the left, and from the top down within a
// reel. The order carries meaning: the bought chips are matched to the wilds in it, and the
// jackpot amounts are handed out in it. The entries point at the machine's cells and own nothing.
std::vector<SlotMachineController_RivaveRize::GiftCell> SlotMachineController_RivaveRize::GiftCells() const {
    std::vector<GiftCell> cells;
    for (int reel = 0; reel < Shared::Reels; ++reel) {
        const auto at = Grid().CurReelSymbolResultListDic.find(reel);
        if (at == Grid().CurReelSymbolResultListDic.end()) continue;
        const auto& column = at->second;
        for (int row = static_cast<int>(column.size()) - 1; row >= 0; --row) {
            SymbolController* cell = column[static_cast<std::size_t>(row)];
            if (cell == nullptr || !cell->CurSymbolData) continue;
            const std::int32_t id = cell->CurSymbolData->Id;
            if (Shared::IsChip(id) || Shared::IsCollectorWild(id)) cells.push_back({reel, row, cell});
        }
    }
    return cells;
}

// Returns what one chip adds to the total and, for a jackpot chip, takes the first amount off the
// list. With amounts 500 and 2000, the first jackpot chip adds 500, the second 2000 and a third 0.
// Other chips are worth their table value at the bet, and a collector wild left over is worth 0.
std::int64_t SlotMachineController_RivaveRize::ChipCoins(std::int32_t id, std::int64_t bet,
                                                         std::vector<std::int64_t>& jackpots) const {
    if (Shared::IsJackpotChip(id)) {
        if (jackpots.empty()) return 0;
        const std::int64_t coins = jackpots.front();
        jackpots.erase(jackpots.begin());
        return coins;
    }
    const auto chip = Shared::IsChip(id) ? Chips.ChipSymbolData_Id(id) : nullptr;
    return chip ? Chips.Value(*chip, bet) : 0;
}

// Changes the wild into the chip the server named, so the later collecting pass reads it from the
// cell like a chip that landed there. An unknown chip is logged and the wild stays, which then
// adds nothing.
void SlotMachineController_RivaveRize::WildToChip(SymbolController& cell, int reel, std::int32_t chipId) {
    const auto chip = Grid().CurSlotData ? Grid().CurSlotData->SymbolDataGet_Id(chipId) : nullptr;
    if (!chip) {
        AppUtilities::Debugger::Error("RivaveRize: the bought chip " + std::to_string(chipId) + " is not a symbol of the machine");
        return;
    }
    cell.Intial(chip, nullptr, SpinEventDataN, false, reel, false, nullptr, 0);
    Label(cell);
    cell.transform()->SetAsLastSibling();
}

// Links the banner and its parts at each collection and makes them at the first one if the scene
// has none. It ends with everything hidden, so CollectProcess starts from the same state each
// time.
void SlotMachineController_RivaveRize::MakeCollectionViews() {
    engine::Transform* root = transform();
    if (!BoughtGameTipRect) {
        if (engine::Transform* found = root->Find(TipName)) {
            BoughtGameTipRect = found->gameObject()->GetComponent<engine::RectTransform>();
        } else {
            // The scene has none: the banner, its total and its effects are made here.
            BoughtGameTipRect = SceneRect(TipName, gameObject());
            SceneRect("BigEffect", BoughtGameTipRect->gameObject());
            auto* amount = SceneRect("Amount", BoughtGameTipRect->gameObject());
            SceneRect("Text", amount->gameObject())->gameObject()->AddComponent<engine::Text>();
            SceneRect("Carrier", BoughtGameTipRect->gameObject());
            SceneRect("Effect", BoughtGameTipRect->transform()->Find("Carrier")->gameObject());
        }
    }
    const engine::Transform* tip = BoughtGameTipRect->transform();
    const auto skeletonAt = [&](const char* path, const std::string& animations) -> skeleton::SkeletonGraphic* {
        engine::Transform* found = tip->Find(path);
        if (found == nullptr) return nullptr;
        auto* skeleton = found->gameObject()->GetComponent<skeleton::SkeletonGraphic>();
        // A skeleton already in the scene keeps its own set-up; one added here receives a list of
        // animation names with their seconds and runs on unscaled time, in step with the real-time
        // waits of the collection.
        if (skeleton == nullptr) {
            skeleton = found->gameObject()->AddComponent<skeleton::SkeletonGraphic>();
            skeleton->animations = animations;
            skeleton->unscaledTime = true;
        }
        return skeleton;
    };
    // One carrier animation per cell of the window is listed, each as long as CarrySeconds, so
    // Carry finds a name for whichever cell it is given.
    std::string carried;
    for (int row = Shared::Rows - 1; row >= 0; --row) {
        for (int reel = 0; reel < Shared::Reels; ++reel)
            carried += (carried.empty() ? "" : ", ") + CarrierAnimation(reel, row) + ":" + std::to_string(CarrySeconds);
    }
    BoughtGameBigEffect = skeletonAt("BigEffect", std::string("animation:") + std::to_string(BannerSeconds));
    BoughtGameRewardAmountTipRect = ChildParts::Part<engine::RectTransform>(tip, "Amount");
    RespinRewardAmountTex = ChildParts::Part<engine::Text>(tip, "Amount/Text");
    BoughtGameRespinRewardAmountAnimatorRect = ChildParts::Part<engine::RectTransform>(tip, "Carrier");
    BoughtGameRewardAmountEffect = skeletonAt("Carrier/Effect", carried);
    BoughtGameTipRect->gameObject()->SetActive(false);
    if (BoughtGameBigEffect) BoughtGameBigEffect->gameObject()->SetActive(false);
    CarrierOff();
}

// Names count from 1, rows from the top: the top cell of the third reel is "animation1_3". Carry
// plays the same names that MakeCollectionViews lists.
std::string SlotMachineController_RivaveRize::CarrierAnimation(int reel, int row) {
    return "animation" + std::to_string(Shared::Rows - row) + "_" + std::to_string(reel + 1);
}

void SlotMachineController_RivaveRize::ShowTotal(std::int64_t total) {
    if (RespinRewardAmountTex) RespinRewardAmountTex->text = NumberFormatter::Format(total, "N0");
}

// Lights one cell at the start of the collection. A collector wild plays its own effect and
// returns early, having no label to move; a chip plays the chip effect and its label swells.
void SlotMachineController_RivaveRize::Highlight(const GiftCell& gift) {
    SymbolController& cell = *gift.Cell;
    const std::int32_t id = cell.CurSymbolData ? cell.CurSymbolData->Id : 0;
    const ABSlotEffectPrefab* effects = Session().Effects();
    if (Shared::IsCollectorWild(id)) {
        cell.transform()->SetAsLastSibling();
        const char* name = id == Shared::SecondCollectorWild ? "EffectWild2" : "EffectWild";
        if (const auto* effect = effects ? effects->GetWildEffect(name) : nullptr)
            cell.EffectOnce(effect, "animation2", -1, EffectSeconds, 2, 0.0f, 0.0f, -1.0f, true, true, nullptr, 0);
        return;
    }
    if (const auto* effect = effects ? effects->GetSymbolEffect("Effect10") : nullptr)
        cell.EffectOnce(effect, "animation", -1, EffectSeconds, 2, 0.0f, 0.0f, -1.0f, true, true, nullptr, 0);
    if (IconNumberAuto* label = HoldAndSpinMachine::LabelOf(cell)) {
        engine::Transform* t = label->transform();
        // Earlier tweens on the label are ended first, as two of them would both write its scale.
        // The second tween is delayed by the length of the first, so the label grows to 1.14 and
        // then settles at 1.
        tween::TweenManager::Kill(t);
        tween::ScaleTo(t, 1.14f, LabelGrowSeconds)->SetUpdate(true);
        tween::ScaleTo(t, 1.0f, LabelSettleSeconds)->SetDelay(LabelGrowSeconds).SetUpdate(true);
    }
}

// Plays the journey of one chip's value into the banner's total; the caller adds the coins after
// CarrySeconds and then calls CarrierOff.
void SlotMachineController_RivaveRize::Carry(const GiftCell& gift) {
    SymbolController& cell = *gift.Cell;
    cell.transform()->SetAsLastSibling();
    const ABSlotEffectPrefab* effects = Session().Effects();
    if (const auto* effect = effects ? effects->GetSymbolEffect("Effect10") : nullptr)
        cell.EffectOnce(effect, "animation4", -1, EffectSeconds, 2, 0.0f, 0.0f, -1.0f, true, true, nullptr, 0);
    if (IconNumberAuto* label = HoldAndSpinMachine::LabelOf(cell)) {
        // A beat: down, up, down and back to its size.
        engine::Transform* t = label->transform();
        tween::TweenManager::Kill(t);
        tween::ScaleTo(t, 0.9f, BeatDownSeconds)->SetUpdate(true);
        tween::ScaleTo(t, 1.1f, BeatUpSeconds)->SetDelay(BeatUpAtSeconds).SetUpdate(true);
        tween::ScaleTo(t, 0.9f, BeatDipSeconds)->SetDelay(BeatDipAtSeconds).SetUpdate(true);
        tween::ScaleTo(t, 1.0f, BeatBackSeconds)->SetDelay(BeatBackAtSeconds).SetUpdate(true);
    }
    if (BoughtGameRespinRewardAmountAnimatorRect) BoughtGameRespinRewardAmountAnimatorRect->gameObject()->SetActive(true);
    if (BoughtGameRewardAmountEffect) {
        BoughtGameRewardAmountEffect->gameObject()->SetActive(true);
        // The one carrier serves the chips in turn. Its pose and tracks are reset before the next
        // animation, so nothing of the previous cell's path remains.
        BoughtGameRewardAmountEffect->SetToSetupPose();
        BoughtGameRewardAmountEffect->state().ClearTracks();
        BoughtGameRewardAmountEffect->state().SetAnimation(0, CarrierAnimation(gift.Reel, gift.Row), false);
    }
    PlaySound("ChipCollectAu");
}

void SlotMachineController_RivaveRize::CarrierOff() {
    if (BoughtGameRewardAmountEffect) {
        BoughtGameRewardAmountEffect->state().ClearTracks();
        BoughtGameRewardAmountEffect->gameObject()->SetActive(false);
    }
    if (BoughtGameRespinRewardAmountAnimatorRect)
        BoughtGameRespinRewardAmountAnimatorRect->gameObject()->SetActive(false);
}

void SlotMachineController_RivaveRize::BannerShown(bool shown) {
    if (BoughtGameTipRect) BoughtGameTipRect->gameObject()->SetActive(shown);
}

// The whole collection as one coroutine: wait for the spin, light the cells, play the banner, buy
// a chip for each collector wild, then count the chips. It leaves either through
// EndCollection(true) after the count, or through EndCollection(false) when a chip cannot be
// bought, so the holds are released on both ways out.
engine::Routine SlotMachineController_RivaveRize::CollectProcess() {
    // The spin's own display first.
    while (!SpinEventDataN || !SpinEventDataN->IsSpinningEnd || SpinEventDataN->IsSpinning)
        co_await engine::WaitForSecondsRealtime(PollSeconds);
    if (SpinEventDataN->SpinResultWin > 0) co_await engine::WaitForSecondsRealtime(LineEffectDelaySet);
    while (SpinEventDataN->IsBigWinData && !SpinEventDataN->IsBigWinEffectComplete)
        co_await engine::WaitForSecondsRealtime(PollSeconds);
    co_await engine::WaitForSecondsRealtime(PollSeconds);

    // From here result effects stop and the bottom bar is locked; during the waits above the
    // spin's own win display was still allowed to run.
    IsChipCollectEffect = true;
    auto lock = std::make_shared<BottomOpEventData>();
    lock->IsEnable = false;
    Dispatcher::Dispatch(UiEvents::BottomOpEnable, lock);
    Grid().CurLineGroupKeyList.clear();
    Grid().ResultEffectClear(false);
    MakeCollectionViews();
    BannerShown(false);
    if (BoughtGameRewardAmountTipRect) BoughtGameRewardAmountTipRect->gameObject()->SetActive(false);
    BoughtGameRewardAmount = 0;
    ShowTotal(0);
    // The list is taken once and used by all three passes. A wild that is bought stays in it and
    // is met again as a chip in the counting pass.
    const std::vector<GiftCell> cells = GiftCells();
    Report("bought game: " + std::to_string(cells.size()) + " cells to collect");
    co_await engine::NextFrame();

    // The chips and wilds light up.
    for (const GiftCell& gift : cells) Highlight(gift);
    PlaySound("BoughtGameSmallEffectAu");
    co_await engine::WaitForSecondsRealtime(HighlightSeconds);
    co_await engine::NextFrame();

    // The banner, and its big effect over the reels.
    Grid().CurLineGroupKeyList.clear();
    Grid().ResultEffectClear(false);
    BannerShown(true);
    if (BoughtGameBigEffect) {
        engine::Transform* big = BoughtGameBigEffect->transform();
        // The big effect moves to the front container to lie over the reels, and its scale and
        // position are set afresh there. After the banner it goes back under the tip, where the
        // next collection finds it by its path.
        if (FrontContainer) big->SetParent(FrontContainer->transform(), true);
        big->SetLocalScale(engine::Vector3::one());
        big->SetLocalPosition(engine::Vector3(0.0f, 0.0f, 0.0f));
        BoughtGameBigEffect->gameObject()->SetActive(true);
        BoughtGameBigEffect->SetToSetupPose();
        BoughtGameBigEffect->state().ClearTracks();
        BoughtGameBigEffect->state().SetAnimation(0, "animation", false);
    }
    PlaySound("BoughtGameBigEffectAu");
    Report("bought game: the banner plays");
    co_await engine::WaitForSecondsRealtime(BannerSeconds);
    if (BoughtGameBigEffect) {
        if (BoughtGameTipRect) BoughtGameBigEffect->transform()->SetParent(BoughtGameTipRect->transform(), true);
        BoughtGameBigEffect->state().ClearTracks();
        BoughtGameBigEffect->gameObject()->SetActive(false);
    }
    co_await engine::NextFrame();
    ShowTotal(0);
    co_await engine::NextFrame();

    // Buying, one collector wild at a time.
    std::int32_t index = 0;
    for (const GiftCell& gift : cells) {
        // Chips that landed on their own need no purchase. The index counts wilds alone, so chips
        // in between leave no gap: wilds at places 1 and 4 of the list are asked for as 0 and 1.
        if (!Shared::IsCollectorWild(gift.Cell->CurSymbolData->Id)) continue;
        // The old answer is dropped and the awaited index set before the request goes out. The
        // handler refuses an answer that is not awaited, so asking first could lose a quick one,
        // and a kept answer would be taken for the new one.
        svr_RivaveRizeBoughtGameEventData.reset();
        awaitedIndex_ = index;
        if (!AskBoughtChip || !AskBoughtChip()) {
            AppUtilities::Debugger::Error("RivaveRize: no game-server client to buy a chip from; the collection ends unpaid");
            EndCollection(false);
            co_return;
        }
        float waited = 0.0f;
        // The time is counted in polls and not measured, so the true wait can be somewhat longer
        // than ReplyWaitSeconds.
        while (!svr_RivaveRizeBoughtGameEventData && waited < ReplyWaitSeconds) {
            co_await engine::WaitForSecondsRealtime(PollSeconds);
            waited += PollSeconds;
        }
        if (!svr_RivaveRizeBoughtGameEventData) {
            AppUtilities::Debugger::Error("RivaveRize: no bought chip came within " + std::to_string(ReplyWaitSeconds) +
                            " s; the collection ends unpaid");
            EndCollection(false);
            co_return;
        }
        const auto& reply = *svr_RivaveRizeBoughtGameEventData->Svr_StarBoughtGameResp_N;
        // The kind of wild must be read before WildToChip, which replaces the cell's symbol.
        const int type = gift.Cell->CurSymbolData->Id == Shared::SecondCollectorWild ? 2 : 1;
        WildToChip(*gift.Cell, gift.Reel, reply.chip);
        // The chip wheel turns on the cell and stops on the chip bought.
        SymbolController& cell = *gift.Cell;
        engine::GameObject* holder = cell.Container ? cell.Container.get() : cell.gameObject();
        auto* wheel = SlotChipController_63::Create(
            holder, "SlotChip_" + std::to_string(gift.Reel) + "_" + std::to_string(gift.Row), Chips, CurrentBet());
        wheel->Play = [](const char* sound) { PlaySound(sound); };
        wheel->Initialize(type, reply.chip, reply.index);
        wheel->SpinEffect();
        // The bought chip is already on the cell, so its icon is hidden while the wheel turns and
        // does not give the result away. It returns two frames before the wheel is removed, which
        // leaves no empty moment between them.
        if (cell.SymbolIcon) cell.SymbolIcon->gameObject()->SetActive(false);
        const auto bought = Grid().CurSlotData ? Grid().CurSlotData->SymbolDataGet_Id(reply.chip) : nullptr;
        Report(CellName(gift.Reel, gift.Row) + " buys " +
               (bought ? SymbolWords::Of(bought->Name) : "chip " + std::to_string(reply.chip)));
        co_await engine::WaitForSecondsRealtime(SlotChipController_63::SpinSeconds);
        if (cell.SymbolIcon) cell.SymbolIcon->gameObject()->SetActive(true);
        co_await engine::NextFrame();
        co_await engine::NextFrame();
        wheel->gameObject()->SetActive(false);
        engine::Object::Destroy(wheel->gameObject());
        ++index;
    }
    // With no index awaited, an answer that arrives late is dropped by the handler and cannot
    // replace the one whose jackpot amounts are read below.
    awaitedIndex_ = -1;
    co_await engine::WaitForSecondsRealtime(PollSeconds);

    // Collecting: each chip is carried into the banner's total.
    BannerShown(true);
    if (BoughtGameRewardAmountTipRect) BoughtGameRewardAmountTipRect->gameObject()->SetActive(true);
    ShowTotal(0);
    CarrierOff();
    co_await engine::WaitForSecondsRealtime(CollectStartSeconds);
    // The jackpot amounts come from the last answer received. The list is a copy, as ChipCoins
    // takes entries off it.
    std::vector<std::int64_t> jackpots;
    if (svr_RivaveRizeBoughtGameEventData && svr_RivaveRizeBoughtGameEventData->Svr_StarBoughtGameResp_N)
        jackpots = svr_RivaveRizeBoughtGameEventData->Svr_StarBoughtGameResp_N->jackpot_value;
    const std::int64_t bet = SpinEventDataN->Bet;
    for (const GiftCell& gift : cells) {
        if (!gift.Cell->CurSymbolData) continue;
        Carry(gift);
        co_await engine::WaitForSecondsRealtime(CarrySeconds);
        // The total changes after the carrier's flight, so the number rises when the value arrives
        // at the banner.
        const std::int64_t coins = ChipCoins(gift.Cell->CurSymbolData->Id, bet, jackpots);
        BoughtGameRewardAmount += coins;
        ShowTotal(BoughtGameRewardAmount);
        Report(CellName(gift.Reel, gift.Row) + " adds " + NumberFormatter::Format(coins, "N0") + ", " +
               NumberFormatter::Format(BoughtGameRewardAmount, "N0") + " so far");
        co_await engine::WaitForSecondsRealtime(AddSeconds);
        CarrierOff();
        co_await engine::WaitForSecondsRealtime(CarrierOffSeconds);
    }
    SpinEventDataN->IsGotJackpotResult = false;
    co_await engine::WaitForSecondsRealtime(EndSeconds);
    EndCollection(true);
}

// Closes a collection, paid or not. The views and flags are reset first in both cases, so a failed
// purchase does not leave the machine held; the payment part follows only for a paid one with spin
// data.
void SlotMachineController_RivaveRize::EndCollection(bool paid) {
    BannerShown(false);
    CarrierOff();
    awaitedIndex_ = -1;
    // A new spin's wilds are counted from 0; just a resumed collection sets this to -1 beforehand.
    firstIndex_ = 0;
    svr_RivaveRizeBoughtGameEventData.reset();
    IsChipCollectData = false;
    IsChipCollectEffect = false;
    SpinEventData* spin = SpinEventDataN.get();
    const bool inFree = spin != nullptr && spin->IsFreeSpin;
    // During free spins the bottom bar stays locked, since the series plays on by itself.
    if (!inFree) {
        auto unlock = std::make_shared<BottomOpEventData>();
        unlock->IsEnable = true;
        Dispatcher::Dispatch(UiEvents::BottomOpEnable, unlock);
    }
    if (!paid || spin == nullptr) {
        BoughtGameRewardAmount = 0;
        return;
    }
    const std::int64_t total = BoughtGameRewardAmount;
    Report("bought game pays " + NumberFormatter::Format(total, "N0"));
    // The server credits the game by its own coin update, in free spins too: the balance takes it once, now.
    const auto bonus = std::move(svr_RivaveRizeBoughtGameBonusEventData);
    svr_RivaveRizeBoughtGameBonusEventData.reset();
    const auto* update = bonus && bonus->Svr_ChipsUpdateEventData_N
                             ? bonus->Svr_ChipsUpdateEventData_N->UpdateChipsResp_N.get()
                             : nullptr;
    // Without the server's update neither the balance nor the win display changes; the counted
    // total alone does not move coins.
    if (update == nullptr) {
        AppUtilities::Debugger::Error("RivaveRize: the bought game's coin update has not come; its {0} coins are not "
                                      "shown as won",
                                      total);
        return;
    }
    // A difference is logged and the display goes on: the balance follows the server's update,
    // while the win shown below uses the counted total.
    if (update->changeChips != total)
        AppUtilities::Debugger::Error("RivaveRize: the bought game counted {0} coins and the server paid {1}", total,
                                      update->changeChips);
    Session().ShowCoins(bonus->Svr_ChipsUpdateEventData_N, {.AtBalance = true});
    // The free spins' end shows the balance of the spin's own update later: it holds the credit too.
    if (inFree) MachineFeatureReplies::CarryToStoredSpin(Session().StoredSpin().get(), *update);
    // The win shown grows by the game: the series' total in free spins (the server's holds it too), else the spin's.
    Recorded.CreditedAfterSpin += total;
    // In free spins the game joins the series: a sum of 500 and a game of 200 show 700. In the
    // base game the bar receives the game's total by itself.
    if (inFree) {
        spin->FreeSpinAmountSum += total;
        if (BottomBar* bar = Session().Bar()) bar->WinSetByValue(spin->FreeSpinAmountSum, false, true);
    } else if (BottomBar* bar = Session().Bar()) {
        bar->WinSetByValue(total, true, true);
    }
}

// Accepts a bought chip when it is the one CollectProcess waits for, and stores it where that
// coroutine polls. With a start of 2 and the second wild awaited (index 1), the answer 3 is taken,
// and a repeated 2 or an early 4 is dropped with a warning.
SlotMachineController::EventResult SlotMachineController_RivaveRize::OnRivaveRizeBoughtGame(EventArg data) {
    auto reply = std::dynamic_pointer_cast<Svr_RivaveRizeBoughtGameEventData>(data);
    if (!reply || !reply->Svr_StarBoughtGameResp_N) {
        AppUtilities::Debugger::Error("RivaveRize: a bought-game answer without its chip is dropped");
        return nullptr;
    }
    const std::int32_t index = reply->Svr_StarBoughtGameResp_N->index;
    // A resumed collection learns from its first answer where the server's count of wilds stands.
    if (awaitedIndex_ == 0 && firstIndex_ < 0 && index >= 0) firstIndex_ = index;
    if (awaitedIndex_ < 0 || firstIndex_ < 0 || index != firstIndex_ + awaitedIndex_) {
        AppUtilities::Debugger::Warn("RivaveRize: the bought chip {0} was not awaited (awaiting {1}); it is dropped",
                                     index, awaitedIndex_ < 0 ? -1 : std::max(0, firstIndex_) + awaitedIndex_);
        return nullptr;
    }
    // Storing the answer is what ends the coroutine's wait, so this happens after the checks.
    svr_RivaveRizeBoughtGameEventData = std::move(reply);
    return nullptr;
}

// Keeps the coin update until EndCollection uses it, so the balance does not rise before the chips
// are counted. An event of another kind leaves the field null, which EndCollection reports as an
// update that has not come.
SlotMachineController::EventResult SlotMachineController_RivaveRize::OnRivaveRizeBoughtGameBonus(EventArg data) {
    svr_RivaveRizeBoughtGameBonusEventData = std::dynamic_pointer_cast<Svr_RivaveRizeBoughtGameBonusEventData>(data);
    return nullptr;
}
