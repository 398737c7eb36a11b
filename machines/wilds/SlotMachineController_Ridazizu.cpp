/*
 * Plays a slot machine whose wilds raise a shared multiplier, Collector_Wild_Multiplier. As a reel
 * stops, the grid queues its new wilds in the gift table; after the last reel, a chain of
 * coroutines walks that table and flies copies to the collector, each arrival adding one. A base
 * spin starts the multiplier over and drops the held wilds, while free spins keep both, with held
 * wilds shown as copies on the sticky layer. Free spins open through a ladder tip, whose result
 * either starts them or cancels them back to the base game. The per-spin order matters: the table
 * is emptied at spin start, filled at reel stop and read by the collection.
 */
#include "machines/wilds/SlotMachineController_Ridazizu.h"

#include <algorithm>
#include <string>
#include <utility>

#include "app/bus/Dispatcher.h"
#include "app/log/Debugger.h"
#include "app/payloads/SpinEventData.h"
#include "app/player/SlotMachineData.h"
#include "app/replies/Svr_SpinEventData.h"
#include "app/services/ServiceSlot.h"
#include "machines/kit/reels/MiddleScale.h"
#include "machines/kit/reels/StickyWilds.h"
#include "machines/kit/registry/WinText.h"
#include "machines/wilds/TipFreeSpinStartStart_Ridazizu.h"
#include "net/NetEvents.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/ui/Button.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "protocol/ProtoMessages.h"
#include "slots/engine/symbols/ABSlotEffectPrefab.h"
#include "slots/engine/data/LineRewardData.h"
#include "slotdef/wilds/Rules_Ridazizu.h"
#include "slots/engine/bundle/ISlotMachineBundle.h"
#include "slots/engine/ISlotMachineStage.h"
#include "slots/engine/symbols/ISymbolSprites.h"
#include "slots/engine/data/ScatersData.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/SlotEvents.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/data/SymbolsData.h"

namespace {

using Machine = SlotMachineController_Ridazizu;
using Rules = slotdef::Rules_Ridazizu;

// Gives -1 for a null cell or one with no symbol bound, so callers may ask before they test the
// cell for null.
std::int32_t IdOf(const SymbolController* cell) {
    return cell != nullptr && cell->CurSymbolData ? cell->CurSymbolData->Id : -1;
}

// Turns zero-based indices into one-based text: reel 0, row 2 reads "reel 1, row 3 from the
// bottom".
std::string CellName(std::int32_t reel, std::int32_t row) {
    return "reel " + std::to_string(reel + 1) + ", row " + std::to_string(row + 1) + " from the bottom";
}

// The flight offsets of a wild's copies, in launch order: base game and free spins.
std::vector<engine::Vector2> FlightOffsets(std::int32_t id, bool free) {
    // The number of offsets is also what the wild is worth: one flight goes out per entry and each
    // adds one to the multiplier. Every case must therefore return as many entries as the wild's
    // value, the amount FreeSpin_Sticky adds directly.
    switch (Rules::WildValue(id)) {
        case 1:
            return {{0.0f, 0.0f}};
        case 2:
            return free ? std::vector<engine::Vector2>{{-20.0f, 0.0f}, {20.0f, 0.0f}}
                        : std::vector<engine::Vector2>{{-40.0f, 0.0f}, {40.0f, 0.0f}};
        case 3:
            return free ? std::vector<engine::Vector2>{{-20.0f, 0.0f}, {0.0f, 0.0f}, {20.0f, 0.0f}}
                        : std::vector<engine::Vector2>{{-50.0f, -15.0f}, {0.0f, 0.0f}, {50.0f, -15.0f}};
        // An id with no listed value launches nothing and leaves the multiplier as it is.
        default:
            return {};
    }
}

}  // namespace

SlotMachineController_Ridazizu::SlotMachineController_Ridazizu()
    : SlotMachineController(std::make_unique<OwnGrid>(*this)),
      Collector_Effect_Blue_IdleName("wild_lanse_shouji_daiji"),
      Collector_Effect_Blue_RespName("wild_lanse_shouji_fankui"),
      Collector_Effect_Yellow_IdleName("wild_huangse_shouji_daiji"),
      Collector_Effect_Yellow_RespName("wild_huangse_shouji_fankui"),
      FreeSpinCount_Set(Rules::LadderCounts.begin(), Rules::LadderCounts.end()) {
    // These two steps of the base controller are not run on this machine.
    RemoveGameSteps({"BgEffect", "ReSpin"});
    // The ladder stays open while it is in play: the free spins are the server's, not yet the record's.
    HeldTipHolds.Add("Ladder", [this] {
        // Looked up at each call rather than captured, because the ladder is only linked later, in
        // LinkParts.
        const auto* ladder = Ladder();
        return ladder != nullptr && ladder->InPlay();
    });
    // Free spins left resume, and so do collected ones (feature mode -1, the continue panel alone).
    ResumeTable = [](const ProtoMessage::JoinRoomResp& room) {
        ResumePlan plan;
        // Either condition is enough: with feature mode -1 the resume goes ahead even when the
        // count of free spins left is zero.
        if (room.left_free_spin_number > 0 || room.feature_mode == -1) {
            plan.FreeSpins = true;
            plan.Continue = SlotEvents::SpinFreeStartStartTip;
        }
        return plan;
    };
}

// Null when the tip object was not found or lacks the component; callers test for it, and
// ShowFreeSpinStart has a path without a ladder.
TipFreeSpinStartStart_Ridazizu* SlotMachineController_Ridazizu::Ladder() const {
    return LadderTip ? LadderTip->GetComponent<TipFreeSpinStartStart_Ridazizu>() : nullptr;
}

// Needs both flags, so free spins that are awarded but not yet running do not count.
bool SlotMachineController_Ridazizu::FreeSpinsRunning() const {
    return SpinEventDataN && SpinEventDataN->IsFreeSpin && SpinEventDataN->IsFreeSpinning;
}

// Null before the slot data is loaded, so callers that can run early must test the result.
std::shared_ptr<SymbolData> SlotMachineController_Ridazizu::SymbolOf(std::int32_t id) const {
    return Grid().CurSlotData ? Grid().CurSlotData->SymbolDataGet_Id(id) : nullptr;
}

// Draws anew at each call, so two cells that need a filler may show different symbols.
std::shared_ptr<SymbolData> SlotMachineController_Ridazizu::Filler() const {
    return SymbolOf(engine::Random::Range(1, Rules::LastFiller + 1));
}

// The held copy over a result cell, or null when no wild is held there. It decides whether a
// landed wild is new and which cell an effect plays on.
SymbolController* SlotMachineController_Ridazizu::StickyAt(std::int32_t reelIndex, std::int32_t row) const {
    return StickyWilds::CopyAt(*this, reelIndex, row);
}

// Reads the gift table, which holds the reel cells of wilds still to be collected or made sticky.
// SpinStop and LastResultRestore fill it, and SpinStartIntial empties it.
SymbolController* SlotMachineController_Ridazizu::WaitingAt(std::int32_t reelIndex, std::int32_t row) const {
    return StickyWilds::SlotAt(Grid().CurReelSymbolResultGiftSymbolListDic, reelIndex, row);
}

void SlotMachineController_Ridazizu::BindCell(SymbolController& cell, std::int32_t reelIndex,
                                              const std::shared_ptr<SymbolData>& symbol) {
    // The sprite name override is dropped before Intial, so the cell shows the symbol's own
    // picture; MakeSticky sets one at the same point for its copies.
    cell.SymbolSpriteNameSet.clear();
    cell.Intial(symbol, nullptr, SpinEventDataN, false, reelIndex, false, nullptr, -1);
    // Undoes the zero alpha that collecting a wild in free spins leaves on the reel cell. A caller
    // that wants another alpha must set it after this call.
    cell.SetSymbolIconAlpha(1.0f);
}

// ---------------------------------------------------------------------------------------------------------------
// Build

void SlotMachineController_Ridazizu::LinkParts() {
    // Fills only the references that are still empty, so links already set are kept and calling it
    // again changes nothing. A path absent from the scene leaves its reference null, which is why
    // the users of these parts test them.
    engine::Transform* root = transform();
    const auto rect = [root](const char* path) -> engine::RectTransform* {
        engine::Transform* t = root->Find(path);
        return t != nullptr ? t->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
    };
    const auto object = [root](const char* path) -> engine::GameObject* {
        engine::Transform* t = root->Find(path);
        return t != nullptr ? t->gameObject() : nullptr;
    };
    if (!Collector_Rect) Collector_Rect = rect("Collector");
    if (!Collector_Effect_Container) Collector_Effect_Container = rect("Collector/Effect");
    if (!Collector_Effect_Blue_Container) Collector_Effect_Blue_Container = object("Collector/Effect/Blue");
    if (!Collector_Effect_Yellow_Container) Collector_Effect_Yellow_Container = object("Collector/Effect/Yellow");
    if (!Collector_Wild_Rect) Collector_Wild_Rect = rect("Collector/Multiplier");
    if (!Collector_Wild_NumSprite) {
        if (engine::Transform* t = root->Find("Collector/Multiplier/Number"))
            Collector_Wild_NumSprite = t->gameObject()->GetComponent<engine::Text>();
    }
    // First pass links the blue base-game look, second pass the yellow free-spin look.
    for (const bool free : {false, true}) {
        auto& look = free ? Collector_Effect_Yellow : Collector_Effect_Blue;
        auto& fireworks = free ? Collector_Effect_Yellow_Fireworks : Collector_Effect_Blue_Fireworks;
        const std::string path = free ? "Collector/Effect/Yellow" : "Collector/Effect/Blue";
        engine::Transform* at = root->Find(path);
        // Skipping a look that is already linked also keeps a repeated call from adding a second
        // completion listener.
        if (look || at == nullptr) continue;
        look = at->gameObject()->GetComponent<skeleton::SkeletonGraphic>();
        if (engine::Transform* lights = root->Find(path + "/Fireworks")) {
            // The argument true includes inactive objects, which matters because the fireworks are
            // switched off between arrivals.
            for (auto* firework : lights->gameObject()->GetComponentsInChildren<particles::ParticleSystem>(true))
                fireworks.emplace_back(firework);
        }
        if (!look) continue;
        // The listener tests this reference before use, as the animation state may call it when
        // the machine is gone.
        const engine::Ref<SlotMachineController_Ridazizu> self = this;
        look->state().AddCompleteListener([self, free](const skeleton::TrackEntry& entry) {
            if (self) self->CollectorAnimationComplete(free, entry);
        });
    }
    if (!Collector_Fly_Blue) Collector_Fly_Blue = object("Collector/FlyBlue");
    if (!Collector_Fly_Yellow) Collector_Fly_Yellow = object("Collector/FlyYellow");
    if (!LadderTip) {
        // Searches inactive children too, since the ladder is kept hidden until free spins are
        // won.
        if (auto* ladder = gameObject()->GetComponentInChildren<TipFreeSpinStartStart_Ridazizu>(true))
            LadderTip = ladder->gameObject();
    }
    if (!Collector_Fly_Clip) Collector_Fly_Clip = ServiceSlot<ISlotMachineBundle>::Get().Sound("Collector_Fly_Clip");
}

// Switches the collector between the blue look (base game) and the yellow one (free spins).
void SlotMachineController_Ridazizu::CollectorLook(bool free) {
    freeLook_ = free;
    if (Collector_Effect_Blue_Container) Collector_Effect_Blue_Container->SetActive(!free);
    if (Collector_Effect_Yellow_Container) Collector_Effect_Yellow_Container->SetActive(free);
    // The two flight objects are templates and stay hidden; each flight activates its own copy.
    if (Collector_Fly_Blue) Collector_Fly_Blue->SetActive(false);
    if (Collector_Fly_Yellow) Collector_Fly_Yellow->SetActive(false);
}

// Plays the response animation once, without looping. Its completion reaches
// CollectorAnimationComplete, which returns the look to idle and turns the fireworks off.
void SlotMachineController_Ridazizu::CollectorArrival(bool free) {
    const auto& look = free ? Collector_Effect_Yellow : Collector_Effect_Blue;
    if (look) {
        look->freeze = false;
        look->state().SetAnimation(0, free ? Collector_Effect_Yellow_RespName : Collector_Effect_Blue_RespName, false);
    }
    for (const auto& firework : free ? Collector_Effect_Yellow_Fireworks : Collector_Effect_Blue_Fireworks) {
        if (!firework) continue;
        firework->gameObject()->SetActive(true);
        firework->Play();
    }
}

void SlotMachineController_Ridazizu::CollectorAnimationComplete(bool free, const skeleton::TrackEntry& trackEntry) {
    const std::string& arrival = free ? Collector_Effect_Yellow_RespName : Collector_Effect_Blue_RespName;
    // The idle animation loops and completes again and again; without this test each loop would
    // restart it and cut the fireworks short.
    if (trackEntry.animationName() != arrival) return;
    const auto& look = free ? Collector_Effect_Yellow : Collector_Effect_Blue;
    if (look) {
        // Clears the finished response before the looping idle takes track 0.
        look->state().ClearTracks();
        look->state().SetAnimation(0, free ? Collector_Effect_Yellow_IdleName : Collector_Effect_Blue_IdleName, true);
    }
    for (const auto& firework : free ? Collector_Effect_Yellow_Fireworks : Collector_Effect_Blue_Fireworks) {
        if (firework) firework->gameObject()->SetActive(false);
    }
}

void SlotMachineController_Ridazizu::SlotMachineIntial() {
    // The parts are linked and the ladder hidden before the base setup runs; the collector's state
    // and the result tables follow it, because they need the slot data.
    MiddleScale::Fit(*this, MiddleScaleCap, false);
    LinkParts();
    if (LadderTip) {
        LadderTip->SetActive(false);
        if (auto* ladder = Ladder()) ladder->SlotMachineController_Ridazizu_N = this;
    }
    SlotMachineController::SlotMachineIntial();
    // Without slot data there are no reels to fill, so the remaining setup is skipped.
    if (!Grid().CurSlotData) return;
    if (Collector_Effect_Container) Collector_Effect_Container->gameObject()->SetActive(true);
    CollectorLook(false);
    DisplayHide();
    // One is the neutral value: nothing has been collected, and wins carry no factor.
    Collector_Wild_Multiplier = 1;
    StickyWilds::PrepareTables(*this);
    FreeSpinCount_Index = 0;
    // A player returning to free spins gets the ladder level kept in the spin record instead of
    // zero.
    if (SpinEventDataN && SpinEventDataN->IsFreeSpinContinue) FreeSpinCount_Index = SpinEventDataN->FreeSpinType;
    // The result cells exist before the first spin.
    for (std::int32_t r = 0; r < Grid().CurReelDataCount; ++r) {
        // Takes the lowest visible rows of each reel as its result cells. The clamp covers a
        // negative row count and a reel with fewer cells than rows: with 3 rows and 5 cells the
        // first 3 are used, with 2 cells only those 2.
        const CellList& cells = Grid().CurReelSymbolListDic[r];
        const auto rows = std::min(static_cast<std::size_t>(std::max(0, Grid().RowCount(r))), cells.size());
        Grid().CurReelSymbolResultListDic[r].assign(cells.begin(), cells.begin() + static_cast<std::ptrdiff_t>(rows));
    }
    // Must come last, since it binds symbols onto the result cells assigned just above and fills
    // the prepared gift table.
    LastResultRestore();
}

void SlotMachineController_Ridazizu::LastResultRestore() {
    // Element i of a reply is reel i mod 5 at row 2 - i div 5 (row 0 the bottom).
    const auto cellOf = [this](std::size_t i) -> SymbolController* {
        // For example, element 7 is reel 7 mod 5 = 2 and row 2 - 7 div 5 = 1, the middle row.
        const auto reel = static_cast<std::int32_t>(i % Rules::Reels);
        const auto row = static_cast<std::int32_t>(Rules::Rows - 1 - static_cast<int>(i / Rules::Reels));
        // Answers null for a reel or row this grid does not have, so a longer or differently
        // shaped list is skipped cell by cell.
        if (!Grid().IsReel(reel)) return nullptr;
        const CellList& result = Grid().CurReelSymbolResultListDic[reel];
        return row >= 0 && static_cast<std::size_t>(row) < result.size() ? result[static_cast<std::size_t>(row)].get()
                                                                        : nullptr;
    };
    const auto& record = Session().Record();
    if (record && record->LastResult_ServerData) {
        const auto& ids = *record->LastResult_ServerData;
        for (std::size_t i = 0; i < ids.size() && i < static_cast<std::size_t>(Rules::Cells); ++i) {
            SymbolController* cell = cellOf(i);
            const auto symbol = SymbolOf(ids[i]);
            // An id the slot data does not know leaves the cell with the symbol it already shows.
            if (cell == nullptr || !symbol) continue;
            BindCell(*cell, static_cast<std::int32_t>(i % Rules::Reels), symbol);
        }
    }
    const auto& room = Session().Room();
    // Laid over the last result, so it must run second. With an empty list this pass is skipped
    // and the last result's wilds stay as they landed.
    if (room && !room->sticky_list.empty()) {
        for (std::size_t i = 0; i < room->sticky_list.size() && i < static_cast<std::size_t>(Rules::Cells); ++i) {
            SymbolController* cell = cellOf(i);
            if (cell == nullptr) continue;
            const auto reel = static_cast<std::int32_t>(i % Rules::Reels);
            const std::int32_t id = room->sticky_list[i];
            // Only wilds are taken from the list; another value at a position means that nothing
            // is held there.
            if (Rules::IsCollectorWild(id)) {
                BindCell(*cell, reel, SymbolOf(id));
            } else if (Rules::IsCollectorWild(IdOf(cell))) {
                // The last result's wild is not held: a filler shows in its place.
                BindCell(*cell, reel, Filler());
            }
        }
    }
    // The wilds shown wait to become sticky when resumed free spins start.
    for (std::int32_t r = 0; r < Grid().CurReelDataCount; ++r) {
        CellList& result = Grid().CurReelSymbolResultListDic[r];
        auto& waiting = (*Grid().CurReelSymbolResultGiftSymbolListDic)[r];
        // Writes null for the other cells as well, so no stale entry survives. FreeSpin_Sticky
        // later reads these slots through WaitingAt.
        for (std::size_t row = 0; row < result.size() && row < waiting.size(); ++row)
            waiting[row] = Rules::IsCollectorWild(IdOf(result[row].get())) ? result[row] : nullptr;
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Spin

void SlotMachineController_Ridazizu::RemoveSticky() {
    // The table does not exist until StickyWilds::PrepareTables has run, and then there is nothing
    // to remove.
    if (!Grid().CurReelSymbolResultStickyListDic) return;
    for (auto& [reel, slots] : *Grid().CurReelSymbolResultStickyListDic) {
        for (std::size_t row = 0; row < slots.size(); ++row) {
            if (slots[row]) engine::Object::Destroy(slots[row]->gameObject());
            // The slot is emptied along with the object, so StickyAt no longer reports a wild held
            // there.
            slots[row] = nullptr;
        }
    }
    for (auto& [reel, cells] : Grid().CurReelSymbolResultListDic) {
        // The reel cells beneath also carry sticky state, which has to go with the copies.
        for (auto& cell : cells)
            if (cell) cell->StickyReset();
    }
    if (Grid().CurSlotStickyReelsContainer) {
        Grid().CurSlotStickyReelsContainer->gameObject()->SetActive(false);
        engine::Object::Destroy(Grid().CurSlotStickyReelsContainer->gameObject());
    }
    // The layer itself goes too, and its reference is cleared so that nothing reaches the
    // destroyed object.
    Grid().CurSlotStickyReelsContainer = nullptr;
}

void SlotMachineController_Ridazizu::SpinStartIntial() {
    const bool free = SpinEventDataN && SpinEventDataN->IsFreeSpin;
    // Free spins carry the held copies from spin to spin. The first spin that is not free removes
    // them, so the last free spin's wilds stay on screen until then.
    if (!free) RemoveSticky();
    SlotMachineController::SpinStartIntial();
    // SpinStop only adds entries and never clears old ones, so wilds left here from the last spin
    // would be collected a second time.
    if (Grid().CurReelSymbolResultGiftSymbolListDic) {
        for (auto& [reel, slots] : *Grid().CurReelSymbolResultGiftSymbolListDic)
            std::fill(slots.begin(), slots.end(), nullptr);
    }
}

void SlotMachineController_Ridazizu::SpinStopIntial() {
    SlotMachineController::SpinStopIntial();
    // Lets SpinStopEnd run once more, for the spin that is now stopping.
    IsSpinStopEnd_PreProcess = false;
    // In free spins the multiplier and its display carry over, so the total keeps growing across
    // the series.
    if (SpinEventDataN && SpinEventDataN->IsFreeSpin) return;
    Collector_Wild_Multiplier = 1;
    if (Collector_Wild_Rect && Collector_Wild_Rect->gameObject()->activeSelf()) {
        engine::Transform* t = Collector_Wild_Rect->transform();
        // Ends a pop or arrival tween still running on the same transform, so that two tweens do
        // not fight over its scale.
        tween::TweenManager::Kill(t);
        // Shrinks the display first and deactivates it only when the tween completes. The next
        // collection finds it inactive and pops it up again.
        tween::ScaleTo(t, 0.0f, DisplayPopSeconds)
            ->SetEase(tween::Ease::InBack)
            .SetUpdate(true)
            .OnComplete([this] { DisplayHide(); });
    }
}

SlotMachineController::EventResult SlotMachineController_Ridazizu::OnSvr_SpinResult(EventArg data) {
    const auto& stored = SpinReplyOf(data);
    // Kept in the record so that LastResultRestore can show these symbols when the machine is next
    // set up. An empty result does not replace the one already kept.
    if (stored && stored->SpinResp_N && !stored->SpinResp_N->element.empty() && Session().Record())
        Session().Keep(&SlotMachineData::LastResult_ServerData, stored->SpinResp_N->element);
    // The base handles the reply first; the count below reads the result symbols and the free-spin
    // flag afterwards.
    auto answer = SlotMachineController::OnSvr_SpinResult(std::move(data));
    if (!SpinEventDataN || !stored || !stored->SpinResp_N) return answer;
    // Scatters count on every reel.
    int scatters = 0;
    for (std::int32_t r = 0; r < Grid().CurReelDataCount; ++r) {
        // Adds one for each scatter or wild-scatter and zero for a null entry or another symbol.
        for (const auto& s : Grid().CurReelSymbolResultDataListDic[r])
            scatters += s && (s->Type == SymbolData::kTypeScatter || s->Type == SymbolData::kTypeWildScatter);
    }
    // The ladder level follows base-game results only; replies during free spins leave it
    // unchanged.
    if (!SpinEventDataN->IsFreeSpin) FreeSpinCount_Index = Rules::LevelForScatters(scatters, FreeSpinCount_Index);
    return answer;
}

void SlotMachineController_Ridazizu::OwnGrid::SpinStop(std::int32_t reelIndex, bool IsToDone, float intialAlpha) {
    // The base stop runs first; the loop below then rebinds the result cells it leaves with this
    // machine's rules.
    ReelGrid::SpinStop(reelIndex, IsToDone, intialAlpha);
    if (!IsReel(reelIndex) || !SpinEventDataN) return;
    const SymbolList& symbols = CurReelSymbolResultDataListDic[reelIndex];
    CellList& cells = CurReelSymbolResultListDic[reelIndex];
    const bool free = SpinEventDataN->IsFreeSpin;
    for (std::size_t row = 0; row < cells.size() && row < symbols.size(); ++row) {
        SymbolController* cell = cells[row].get();
        if (cell == nullptr || !symbols[row]) continue;
        const auto r = static_cast<std::int32_t>(row);
        const bool wild = Rules::IsCollectorWild(symbols[row]->Id);
        // A held copy already lies over this position, so the wild landing here is not a new one.
        const bool covered = free && Machine().StickyAt(reelIndex, r) != nullptr;
        // The covered cell shows a filler, so no second wild appears beneath the copy.
        Machine().BindCell(*cell, reelIndex, wild && covered ? Machine().Filler() : symbols[row]);
        // Has to follow BindCell, which sets the alpha to 1.
        cell->SetSymbolIconAlpha(intialAlpha);
        // Only new wilds go further. Counting a covered one would collect the same held wild again
        // on later spins.
        if (!wild || covered) continue;
        // SpinStopEndProcess starts the collection only when this count is at least one.
        ++WildCount;
        // Queues the reel cell for SpinStopEnd_WildGet_Process, at the slot matching its reel and
        // row.
        if (CurReelSymbolResultGiftSymbolListDic) (*CurReelSymbolResultGiftSymbolListDic)[reelIndex][row] = cell;
    }
}

engine::Routine SlotMachineController_Ridazizu::OwnGrid::SpecialGet(std::int32_t reelIndex) {
    // The last reel plays no landing effects here.
    if (!IsReel(reelIndex) || reelIndex >= CurReelDataCount - 1) co_return;
    bool scatter = false;
    for (auto& cell : CurReelSymbolResultListDic[reelIndex]) {
        if (!cell || !cell->CurSymbolData) continue;
        const SymbolData& symbol = *cell->CurSymbolData;
        // Wilds and wild-scatters play their landing whether or not the scatter run is broken, but
        // they do not call for the scatter sound.
        if (symbol.Type == SymbolData::kTypeWild || symbol.Type == SymbolData::kTypeWildScatter) {
            CellLandingEffectStart(*cell, symbol);
        } else if (symbol.Type == SymbolData::kTypeScatter && (!IsScaterBreak || reelIndex < ScaterBreakReelIndex)) {
            CellLandingEffectStart(*cell, symbol);
            scatter = true;
        }
    }
    // One sound per reel, however many scatters landed on it.
    if (scatter) PlayScatterLandingSound();
}

void SlotMachineController_Ridazizu::SpinStopUpdate() {
    // Once the last reel has landed the spin ends through the collection.
    if (SpinEventDataN && SpinEventDataN->IsSpinning &&
        Grid().CurReelStopEffectCompleteIndex >= Grid().CurReelDataCount - 1) {
        // Reached on each update after the last reel has landed; SpinStopEnd itself lets only the
        // first call through.
        SpinStopEnd();
        // While the collection runs the base update is held back, so the spin does not move on to
        // its results before the flag clears.
        if (Collector_Wild_Effect_Start) return;
    }
    SlotMachineController::SpinStopUpdate();
}

void SlotMachineController_Ridazizu::SpinStopEnd() {
    // One pass per spin, re-armed by SpinStopIntial. Without this guard the collection would start
    // again once its flag cleared.
    if (IsSpinStopEnd_PreProcess) return;
    IsSpinStopEnd_PreProcess = true;
    StartCoroutine(SpinStopEndProcess());
}

engine::Routine SlotMachineController_Ridazizu::SpinStopEndProcess() {
    const SpinEventData* spin = SpinEventDataN.get();
    // In the base game the multiplier lasts one spin, so wilds are collected only when that spin
    // has a win. In free spins they are collected even without one, as the total carries on to
    // later spins.
    if (spin != nullptr && !Collector_Wild_Effect_Start && Grid().WildCount >= 1 &&
        (spin->IsFreeSpin || spin->SpinResultWin >= 1)) {
        Collector_Wild_Effect_Start = true;
        StartCoroutine(SpinStopEnd_WildGet_Process());
    }
    co_return;
}

// The number is always refreshed. With pop the display also opens from scale zero; without it the
// scale is left alone, for callers that animate it themselves.
void SlotMachineController_Ridazizu::DisplaySet(bool pop) {
    if (Collector_Wild_NumSprite) Collector_Wild_NumSprite->text = MultiplierText(Collector_Wild_Multiplier);
    if (!Collector_Wild_Rect) return;
    engine::Transform* t = Collector_Wild_Rect->transform();
    if (!pop) return;
    tween::TweenManager::Kill(t);
    Collector_Wild_Rect->gameObject()->SetActive(true);
    t->SetLocalScale(engine::Vector3::zero());
    tween::ScaleTo(t, 1.0f, DisplayPopSeconds)->SetEase(tween::Ease::OutBack).SetUpdate(true);
}

void SlotMachineController_Ridazizu::DisplayHide() {
    if (Collector_Wild_Rect) Collector_Wild_Rect->gameObject()->SetActive(false);
}

engine::Routine SlotMachineController_Ridazizu::SpinStopEnd_WildGet_Process() {
    // The display opens, and the wait applies, only when it is hidden. In free spins it is
    // normally still up, and the collection starts at once.
    if (!Collector_Wild_Rect || !Collector_Wild_Rect->gameObject()->activeSelf()) {
        DisplaySet(true);
        co_await engine::WaitForSecondsRealtime(DisplayPopSeconds);
    }
    for (std::int32_t reel = 0; reel < Grid().CurReelDataCount; ++reel) {
        // Goes reel by reel from the left and, within a reel, from the top row down, row 0 being
        // the bottom.
        for (std::int32_t row = Grid().RowCount(reel) - 1; row >= 0; --row) {
            SymbolController* cell = WaitingAt(reel, row);
            if (cell == nullptr) continue;
            // Each wild runs in its own coroutine, so its flights may overlap those of the next
            // wild, which starts one gap later.
            StartCoroutine(SpinStopEnd_WildGet_OneProcess(cell, reel, row));
            co_await engine::WaitForSecondsRealtime(WildGapSeconds);
        }
    }
    // Cleared one gap after the last wild was started, which lets SpinStopUpdate go on to the
    // base; the flights run on by themselves.
    Collector_Wild_Effect_Start = false;
}

SymbolController* SlotMachineController_Ridazizu::MakeSticky(SymbolController& cell, std::int32_t reelIndex,
                                                             std::int32_t row, std::int32_t id) {
    // The copy is placed exactly over the reel cell. When none can be made the result is null, and
    // both callers then leave the reel cell visible.
    SymbolController* copy = Grid().StickyCopyAt(reelIndex, row, cell.transform()->position());
    if (copy == nullptr) return nullptr;
    // Picks the held variant of the picture by name, so id 12 would give "12_1". It has to be set
    // before Intial, as BindCell clears it at the same point.
    copy->SymbolSpriteNameSet = std::to_string(id) + "_1";
    copy->Intial(SymbolOf(id), nullptr, SpinEventDataN, false, reelIndex, false, nullptr, -1);
    copy->SetSymbolIconAlpha(1.0f);
    copy->IsSticky = true;
    return copy;
}

engine::Routine SlotMachineController_Ridazizu::SpinStopEnd_WildGet_OneProcess(SymbolController* symbolController,
                                                                                std::int32_t x, std::int32_t y) {
    // Guards against a cell that is already gone when the coroutine begins.
    engine::Ref<SymbolController> cell(symbolController);
    if (!cell) co_return;
    // Draws the wild over its neighbours on the same layer.
    cell->transform()->SetAsLastSibling();
    const std::int32_t id = IdOf(cell.get());
    const bool free = SpinEventDataN && SpinEventDataN->IsFreeSpin;
    engine::Vector3 from = cell->transform()->position();
    if (free) {
        // In free spins the wild moves to the sticky layer and its reel cell turns invisible, so
        // it is not drawn twice. If no copy could be made, the reel cell stays visible and the
        // flight starts from it.
        if (SymbolController* copy = MakeSticky(*cell, x, y, id)) {
            from = copy->transform()->position();
            cell->SetSymbolIconAlpha(0.0f);
        }
    }
    const std::string wild = "the wild x" + std::to_string(Rules::WildValue(id)) + " on " + CellName(x, y);
    // Only the base game flashes the wild at this point, and the listener is told only if an
    // effect really played.
    if (!free && PlayWildEffect(*cell, id, "")) engine::ScreenListener::Get().Shown(ShownCollector, wild + " flashes");
    const auto offsets = FlightOffsets(id, free);
    const std::string collected = wild + (free ? " stays and is collected" : " is collected");
    for (std::size_t k = 0; k < offsets.size(); ++k) {
        const bool last = k + 1 == offsets.size();
        // An x3 wild launches three flights: the first opens the arrival, the last closes it and
        // carries the report, and together they take a multiplier of 1 to 4. An x1 wild sends one
        // flight that is both first and last.
        StartCoroutine(SpinStopEnd_WildGet_FlyProcess(from, offsets[k], k == 0, last, last ? collected : std::string()));
        if (!last) co_await engine::WaitForSecondsRealtime(FlightGapSeconds);
    }
    // One sound for each wild, played once its last copy has been launched.
    if (Collector_Fly_Clip) ServiceSlot<ISlotMachineStage>::Get().PlayOnShoot(Collector_Fly_Clip, 1.0f);
}

engine::Routine SlotMachineController_Ridazizu::SpinStopEnd_WildGet_FlyProcess(engine::Vector3 from,
                                                                               engine::Vector2 shiftFlyPos,
                                                                               bool isFirst, bool isEnd,
                                                                               std::string collected) {
    const bool free = SpinEventDataN && SpinEventDataN->IsFreeSpin;
    engine::GameObject* look = free ? Collector_Fly_Yellow.get() : Collector_Fly_Blue.get();
    engine::Ref<engine::GameObject> copy;
    if (look != nullptr && Collector_Rect) {
        copy = engine::GameObject::Instantiate(look, Collector_Rect->transform());
        if (copy) {
            copy->SetActive(true);
            engine::Transform* t = copy->transform();
            t->SetPosition(from);
            // The start is set in world space, then the offset is added in the collector's local
            // units, so the spread follows the collector's scale.
            t->SetLocalPosition(t->localPosition() + engine::Vector3(shiftFlyPos.x, shiftFlyPos.y, 0.0f));
            if (Collector_Effect_Container)
                tween::MoveTo(t, Collector_Effect_Container->transform()->position(), FlightSeconds)
                    ->SetEase(tween::Ease::InQuad)
                    .SetUpdate(true);
        }
    }
    // Waits the full flight time even when there was no template to copy, so a missing picture
    // does not change the count.
    co_await engine::WaitForSecondsRealtime(FlightSeconds);
    // The first arrival enlarges the display and starts the collector's response; the last one
    // brings it back to normal size.
    if (isFirst) {
        if (Collector_Wild_Rect) {
            engine::Transform* t = Collector_Wild_Rect->transform();
            tween::TweenManager::Kill(t);
            tween::ScaleTo(t, 1.3f, ArrivalSeconds)->SetEase(tween::Ease::InBack).SetUpdate(true);
        }
        CollectorLook(free);
        CollectorArrival(free);
        co_await engine::WaitForSecondsRealtime(ArrivalSeconds);
    }
    // Each flight counts for exactly one, so a wild's value is the number of its flights.
    ++Collector_Wild_Multiplier;
    // No pop here, since it would restart the scale from zero in the middle of the arrival.
    DisplaySet(false);
    if (!collected.empty())
        engine::ScreenListener::Get().Shown(ShownCollector, collected + ": " + MultiplierText(Collector_Wild_Multiplier));
    if (isEnd) {
        if (Collector_Wild_Rect) {
            engine::Transform* t = Collector_Wild_Rect->transform();
            tween::TweenManager::Kill(t);
            tween::ScaleTo(t, 1.0f, ArrivalSeconds)->SetEase(tween::Ease::OutBack).SetUpdate(true);
        }
        co_await engine::WaitForSecondsRealtime(ArrivalSeconds);
    }
    // The copy rests at the collector for a moment before it is destroyed.
    co_await engine::WaitForSecondsRealtime(FlyLingerSeconds);
    if (copy) engine::Object::Destroy(copy.get());
}

// Plays the effect named by the wild's value and a suffix: an x2 wild with "_1" asks for
// "EffectWild2_1". False means nothing was played, so callers do not report a flash.
bool SlotMachineController_Ridazizu::PlayWildEffect(SymbolController& cell, std::int32_t id, const std::string& suffix) {
    const ABSlotEffectPrefab* effects = Session().Effects();
    if (effects == nullptr || !Rules::IsCollectorWild(id)) return false;
    const engine::GameObject* effect =
        effects->GetWildEffect("EffectWild" + std::to_string(Rules::WildValue(id)) + suffix);
    if (effect == nullptr) return false;
    cell.EffectOnce(effect, "", 0, WildEffectSeconds, 2, 0.0f, 0.0f, -1.0f, false, false, nullptr, 0);
    return true;
}

std::int32_t SlotMachineController_Ridazizu::OwnGrid::GroupCellEffect(const SymbolData& cell,
                                                                      const LineRewardData& line,
                                                                      std::int32_t groupSymbolId) const {
    // Collector wilds get 0 here because ResultLineGroupEffectStart plays their effect itself;
    // other symbols keep the base's choice.
    return Rules::IsCollectorWild(cell.Id) ? 0 : ReelGrid::GroupCellEffect(cell, line, groupSymbolId);
}

void SlotMachineController_Ridazizu::OwnGrid::ResultLineGroupEffectStart() {
    const auto index = static_cast<std::size_t>(LineEffectIndex);
    // Null when the index lies past the list, for example after ShowFreeSpinStart has emptied it;
    // the base then handles the step alone.
    const auto* lines = index < CurLineGroupKeyList.size() ? CurLineRewardGroupKeyListDic.Find(CurLineGroupKeyList[index])
                                                           : nullptr;
    // A wild shared by several lines of the group is played only once.
    std::vector<SymbolController*> played;
    if (lines == nullptr) {
        ReelGrid::ResultLineGroupEffectStart();
        return;
    }
    for (const auto at : *lines) {
        const auto* found = CurLineRewardDataDic.Find(at);
        if (found == nullptr || !*found || !(*found)->IndexList) continue;
        const auto& rows = *(*found)->IndexList;
        const std::int32_t symbolId = (*found)->RewardSymbolId;
        for (std::int32_t reel = 0; reel < CurReelDataCount && static_cast<std::size_t>(reel) < rows.size(); ++reel) {
            const std::int32_t row = rows[static_cast<std::size_t>(reel)];
            const SymbolData* symbol = ResultSymbol(reel, row);
            // The winning run is read from the left and ends at the first cell that does not
            // count, so wilds beyond it are not lit.
            if (!GroupCellCounts(symbol, symbolId)) break;
            // A held copy covers the reel cell, which is invisible or shows a filler, so the
            // effect must play on the copy.
            SymbolController* sticky = Machine().StickyAt(reel, row);
            SymbolController* cell = sticky != nullptr ? sticky : ShownCell(reel, row);
            if (cell == nullptr || !Rules::IsCollectorWild(symbol->Id) ||
                std::find(played.begin(), played.end(), cell) != played.end())
                continue;
            played.push_back(cell);
            // Reported during the first round of the win groups only; later rounds repeat the
            // effect silently.
            if (Machine().PlayWildEffect(*cell, symbol->Id, sticky != nullptr ? "_1" : "") && !LineEffectCircled)
                engine::ScreenListener::Get().Shown(ShownCollector, "the wild x" + std::to_string(Rules::WildValue(symbol->Id)) +
                                                                        " on " + CellName(reel, row) + " flashes");
        }
    }
    ReelGrid::ResultLineGroupEffectStart();
}

void SlotMachineController_Ridazizu::OwnGrid::ResultEffectClear(bool IsStickyIgnore) {
    ReelGrid::ResultEffectClear(IsStickyIgnore);
    // The held copies lie outside the result cells and need clearing as well, under the same
    // sticky flag.
    StickyWilds::ClearCopyEffects(Machine(), IsStickyIgnore);
}

// ---------------------------------------------------------------------------------------------------------------
// Free spins

void SlotMachineController_Ridazizu::ResultLineFreeSpinEffect() {
    if (!SpinEventDataN) return;
    Grid().ResultLineScaterHighlight();
    if (Grid().ScaterSymbolData) {
        // Null when this number of scatters pays nothing; the tip is then skipped, but the trigger
        // below still runs.
        if (const auto pay =
                SlotData::SymbolRewardDataGet_Count(Grid().ScaterSymbolData, Grid().RewardScaterDataCount)) {
            // The scatter pay takes the collected multiplier as the lines do.
            std::vector<std::int64_t> factors;
            // A multiplier of 1 adds no factor. With a bonus amount of 5, a bet of 100 and a
            // multiplier of 4, the tip is composed from 500 and the single factor 4.
            if (Collector_Wild_Multiplier > 1) factors.push_back(Collector_Wild_Multiplier);
            ServiceSlot<ISlotMachineStage>::Get().LineTipGroupLine(
                Grid().LineRewardTip_N.get(), std::to_string(pay->Count),
                ServiceSlot<ISymbolSprites>::Get().GetSymbolSprite(std::to_string(Grid().ScaterSymbolData->Id)),
                WinText::Compose(static_cast<std::int64_t>(pay->BonusAmount) * Bet, factors, std::nullopt),
                ReelGrid::SymbolIconScaleSet);
        }
    }
    ResultLineFreeSpinTrigger();
}

bool SlotMachineController_Ridazizu::ShowFreeSpinStart() {
    auto* ladder = Ladder();
    if (ladder == nullptr) {
        AppUtilities::Debugger::Warn("Ridazizu: the machine has no free-spin ladder; its free spins start as won");
        // OnFreeSpinStartEndTip takes any type but -1 as lost free spins, so without a ladder the
        // type is set here to let them start.
        if (SpinEventDataN && SpinEventDataN->InFreeSpinType >= 0) SpinEventDataN->FreeSpinType = -1;
        return SlotMachineController::ShowFreeSpinStart();
    }
    engine::Transform* t = ladder->transform();
    // Keeps the world position while changing parent, hence the explicit reset of scale and
    // position that follows.
    if (FrontContainer) t->SetParent(FrontContainer->transform(), true);
    t->SetLocalScale(engine::Vector3::one());
    t->SetLocalPosition(engine::Vector3(0.0f, 0.0f, 0.0f));
    ladder->gameObject()->SetActive(true);
    ladder->SlotMachineController_Ridazizu_N = this;
    ladder->Show(SpinEventDataN);
    if (FreeSpinStartStartClip) ServiceSlot<ISlotMachineStage>::Get().PlayOnShoot(FreeSpinStartStartClip, 1.0f);
    // No further win groups show behind the ladder.
    Grid().CurLineGroupKeyList.clear();
    return true;
}

// Turns the wilds restored from a room reply into held copies in one step, without flights. The
// caller must have set the multiplier to 1 beforehand.
void SlotMachineController_Ridazizu::FreeSpin_Sticky() {
    for (std::int32_t reel = 0; reel < Grid().CurReelDataCount; ++reel) {
        for (std::int32_t row = Grid().RowCount(reel) - 1; row >= 0; --row) {
            SymbolController* cell = WaitingAt(reel, row);
            const std::int32_t id = IdOf(cell);
            // A position that already has a copy is skipped, so running this twice neither stacks
            // copies nor adds their value again.
            if (cell == nullptr || !Rules::IsCollectorWild(id) || StickyAt(reel, row) != nullptr) continue;
            if (MakeSticky(*cell, reel, row, id) == nullptr) continue;
            BindCell(*cell, reel, Filler());
            // Adds the whole value at once: an x2 and an x3 wild raise the starting 1 to 6, the
            // same total their flights would give.
            Collector_Wild_Multiplier += Rules::WildValue(id);
        }
    }
}

SlotMachineController::EventResult SlotMachineController_Ridazizu::OnFreeSpinStartEndTip(EventArg data) {
    if (LadderTip && LadderTip->activeSelf()) {
        // Returns the ladder from the front container, where ShowFreeSpinStart put it, to the tip
        // container.
        LadderTip->transform()->SetParent(TipContainer ? TipContainer->transform() : nullptr, true);
        LadderTip->SetActive(false);
    }
    FreeSpinCount_Index = 0;
    SlotMachineController::OnFreeSpinStartEndTip(std::move(data));
    if (!SpinEventDataN) return nullptr;
    SpinEventData& spin = *SpinEventDataN;
    // Type -1 with at least one spin is the only outcome that starts free spins; anything else
    // takes the cancel path.
    if (spin.FreeSpinType != -1 || spin.FreeSpinCount < 1) {
        StartCoroutine(CancelFreeSpins());
        return nullptr;
    }
    // Reset before FreeSpin_Sticky, which adds the held wilds' values on top.
    Collector_Wild_Multiplier = 1;
    const auto& room = Session().Room();
    // Only a resumed series has wilds to take over; a newly won one starts with none held and a
    // multiplier of 1.
    if (room && !room->sticky_list.empty() && spin.IsFreeSpinContinue) FreeSpin_Sticky();
    // Pops the display up if it was hidden, otherwise just updates its number.
    DisplaySet(!Collector_Wild_Rect || !Collector_Wild_Rect->gameObject()->activeSelf());
    if (Collector_Wild_Rect) Collector_Wild_Rect->gameObject()->SetActive(true);
    CollectorLook(true);
    engine::ScreenListener::Get().Shown(ShownCollector, std::to_string(spin.FreeSpinCount) +
                                                            " free spins start at " +
                                                            MultiplierText(Collector_Wild_Multiplier));
    return nullptr;
}

engine::Routine SlotMachineController_Ridazizu::CancelFreeSpins() {
    if (!SpinEventDataN) co_return;
    SpinEventData& spin = *SpinEventDataN;
    // The gamble was lost: back to the base game as it was before the trigger.
    spin.IsFreeSpinData = spin.IsFreeSpinNew = spin.IsFreeSpin = spin.IsFreeSpinning = false;
    spin.IsFreeSpinContinue = false;
    spin.FreeSpinCount = spin.FreeSpinCountSum = 0;
    spin.FreeSpinAmountSum = 0;
    spin.InFreeSpinType = spin.FreeSpinType = 0;
    spin.IsBigWinData = false;
    IsFreeSpinEndStartTip = false;
    IsLineEffectFreeSpinNeed = IsLineEffectFreeSpin = false;
    FreeSpinCount_Index = 0;
    // Puts the machine back in its base-game look, now that the free-spin fields are cleared.
    SwitchLook(false);
    engine::ScreenListener::Get().Shown(ShownCollector, "the free spins are lost");
    // The trigger's own win reaches the coins, which no free-spin end will bring now.
    const auto& stored = Session().StoredSpin();
    if (stored) Session().ShowCoins(stored->Svr_ChipsUpdateEventData_N);
    // The event goes out a few frames later, when the fields above are already reset, so its
    // listeners find the base-game state.
    for (int frame = 0; frame < CancelFrames; ++frame) co_await engine::NextFrame();
    Dispatcher::Dispatch(SlotEvents::SpinFreeEndBackToGame, SpinEventDataN);
}

SlotMachineController::EventResult SlotMachineController_Ridazizu::OnFreeSpinEndEndTip(EventArg data) {
    // The free-spin fields are cleared and the blue look restored before the base ends the series.
    // The multiplier and the held wilds are left alone here; the next base spin resets them.
    FreeSpinCount_Index = 0;
    if (SpinEventDataN) SpinEventDataN->InFreeSpinType = SpinEventDataN->FreeSpinType = 0;
    CollectorLook(false);
    return SlotMachineController::OnFreeSpinEndEndTip(std::move(data));
}
