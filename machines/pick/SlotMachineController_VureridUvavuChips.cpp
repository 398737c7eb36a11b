// VureridUvavu's chips on its cells: their widgets, the board restored at the build and the trigger's values
// flying into the choice pop-up.

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "app/log/Debugger.h"
#include "app/player/SlotMachineData.h"
#include "app/text/Extension.h"
#include "app/text/NumberFormatter.h"
#include "machines/kit/registry/ChildParts.h"
#include "machines/kit/replay/ReplayPicture.h"
#include "machines/pick/SlotMachineController_VureridUvavu.h"
#include "machines/pick/TipFreeSpinStartStart_VureridUvavu.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/objects/Transform.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "protocol/ProtoMessages.h"
#include "app/services/ServiceSlot.h"
#include "slots/engine/symbols/ABSlotEffectPrefab.h"
#include "slots/engine/bundle/ISlotMachineBundle.h"
#include "slots/engine/data/SlotData.h"
#include "ui/audio/AudioManager.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/data/SymbolsData.h"

namespace {

using Shared = slotdef::Rules_VureridUvavu;

// Gives a cell's place for report text, counted from one. The row comes straight from the index,
// so cell 0 reads row 1 and cell Shared::Reels reads row 2; grid lookups go through Shared::RowOf
// instead.
std::string Where(std::int32_t cell) {
    return "reel " + std::to_string(Shared::ReelOf(cell) + 1) + " row " + std::to_string(cell / Shared::Reels + 1);
}

}  // namespace

// Looks the clip up in the machine's bundle on each call; a name without a clip plays nothing.
void SlotMachineController_VureridUvavu::PlayBundleSound(const std::string& name) {
    if (const auto clip = ServiceSlot<ISlotMachineBundle>::Get().Sound(name)) AudioManager::PlayOnShoot(clip);
}

// Builds the effect's name from kind and stage. This code plays stage 1 when a chip lands and
// stage 2 when it glows or collects. Kinds outside PlainKind to BigCollectorKind are dropped, so a
// caller can pass a chip's Type unchecked.
void SlotMachineController_VureridUvavu::ChipEffect(SymbolController* cell, std::int32_t kind, std::int32_t stage,
                                                    float seconds) {
    if (cell == nullptr || kind < Shared::PlainKind || kind > Shared::BigCollectorKind) return;
    ChipEffect(cell, "EffectChip_" + std::to_string(kind) + "_" + std::to_string(stage), seconds);
}

// Plays a bundle effect by its full name. A null cell is accepted because callers hand over the
// result of StickyAt or ShownCell directly; an effect the bundle lacks is only logged, so the
// sequence around it goes on.
void SlotMachineController_VureridUvavu::ChipEffect(SymbolController* cell, const std::string& name, float seconds) {
    if (cell == nullptr) return;
    const engine::GameObject* effect =
        Session().Effects() != nullptr ? Session().Effects()->GetSymbolEffect(name) : nullptr;
    if (effect == nullptr) {
        AppUtilities::Debugger::Warn("VureridUvavu: the bundle has no effect {0}", name);
        return;
    }
    cell->EffectOnce(effect, "", -1, seconds, 2, 0.0f, 0.0f, -1.0f, true, true, nullptr, 0);
}

// Finds the templates among this object's children by name. It has to run before chips are dressed
// or flights start. A template left unset is tolerated: DressChip, ChipFlight and MarkerProcess
// then create a bare object in its place.
void SlotMachineController_VureridUvavu::WidgetTemplatesInit() {
    NumSpriteAdaptive_N_G = ChildParts::Part<IconNumberAuto>(transform(), GreenWidgetName);
    NumSpriteAdaptive_N_R = ChildParts::Part<IconNumberAuto>(transform(), RedWidgetName);
    if (engine::Transform* found = transform()->Find(ChipEffectName)) chipEffectShape_ = found->gameObject();
    if (engine::Transform* found = transform()->Find(MarkerEffectName)) markerShape_ = found->gameObject();
}

// Searches only the direct children of the cell's icon, which is where DressChip puts the widget,
// and returns the first match. The result is null for a cell that was never dressed, so callers
// check it.
IconNumberAuto* SlotMachineController_VureridUvavu::WidgetOf(SymbolController& cell) {
    if (!cell.SymbolIcon) return nullptr;
    engine::Transform* icon = cell.SymbolIcon->transform();
    for (std::int32_t i = 0; i < icon->childCount(); ++i) {
        if (auto* widget = icon->GetChild(i)->gameObject()->GetComponent<IconNumberAuto>()) return widget;
    }
    return nullptr;
}

// Takes the coins from GetChip and the templates from this machine. Only Type and Value of the
// chip are read, so a chip that stands on no board cell can be passed with Index -1.
IconNumberAuto* SlotMachineController_VureridUvavu::DressChip(SymbolController& cell, const Shared::RisingChip& chip,
                                                              const std::string& name) {
    return DressChip(cell, chip, name, GetChip(chip.Value), NumSpriteAdaptive_N_G.get(), NumSpriteAdaptive_N_R.get());
}

// Turns a cell into a chip: old children out, art by kind, then a number widget on the icon.
// PlainKind uses the green template and the prefix "g", other kinds the red template and "r". The
// returned widget is never null, so callers may change its number or prefix at once.
IconNumberAuto* SlotMachineController_VureridUvavu::DressChip(SymbolController& cell, const Shared::RisingChip& chip,
                                                              const std::string& name, std::int64_t coins,
                                                              const IconNumberAuto* green, const IconNumberAuto* red) {
    // Cells are dressed repeatedly, at the spin, at the stop and when a chip turns. Without
    // clearing first, the old widget would stay beside the new one and WidgetOf could find the
    // wrong one.
    cell.SymbolIcon_ClearChildren();
    // A chip wild keeps its own art.
    if (!cell.CurSymbolData || cell.CurSymbolData->Id != Shared::ChipWild) {
        cell.SymbolSpriteNameSet = std::to_string(Shared::ArtOf(chip.Type));
        cell.SetSymbolIcon(cell.SymbolSpriteNameSet, false);
    }
    const bool isGreen = chip.Type == Shared::PlainKind;
    const IconNumberAuto* shape = isGreen ? green : red;
    // With no template the widget starts from an empty object, and the component is added just
    // below.
    engine::GameObject* made = shape != nullptr ? engine::GameObject::Instantiate(shape->gameObject())
                                                : engine::GameObject::Create(name);
    made->SetName(name);
    made->SetActive(true);
    auto* widget = made->GetComponent<IconNumberAuto>();
    if (widget == nullptr) widget = made->AddComponent<IconNumberAuto>();
    cell.SymbolIcon_AddChildren(made);
    widget->SetPrefix(isGreen ? "g" : "r");
    // The number and its text are set separately, so both calls belong together wherever an amount
    // changes.
    widget->SetEx_Long(coins);
    widget->StringSet(Extension::ToString_3(coins, std::string("0.##")), 1.0f);
    return widget;
}

// Rewrites the amounts on chips already shown, from the record's chip texts and the current
// GetChip result. Art and prefix stay as they are. Nothing happens during a spin, without a record
// or without chip texts; cells without a widget, with unreadable text or with a marker are passed
// over.
void SlotMachineController_VureridUvavu::ChipWidgetsAtBet() {
    const auto& record = Session().Record();
    if (!record || !record->Chips || (SpinEventDataN && SpinEventDataN->IsSpinning)) return;
    const auto& texts = *record->Chips;
    // Texts are indexed by cell, and a list shorter than the board just ends the loop early.
    for (std::int32_t k = 0; k < Shared::Cells && static_cast<std::size_t>(k) < texts.size(); ++k) {
        const auto chip = Shared::ParseChipText(texts[static_cast<std::size_t>(k)]);
        SymbolController* cell = Grid().ShownCell(Shared::ReelOf(k), Shared::RowOf(k));
        IconNumberAuto* widget = cell != nullptr ? WidgetOf(*cell) : nullptr;
        if (!chip || widget == nullptr || chip->Type == Shared::MarkerKind) continue;
        const std::int64_t coins = GetChip(chip->Value);
        widget->SetEx_Long(coins);
        widget->StringSet(Extension::ToString_3(coins, std::string("0.##")), 1.0f);
    }
}

// The upper bound of Range is exclusive, hence the + 1: ids run from 1 up to and including
// Shared::Wild.
std::int32_t SlotMachineController_VureridUvavu::OrdinaryId() { return engine::Random::Range(1, Shared::Wild + 1); }

// Redraws the whole board without a spin. LastRisingChips takes precedence as the source of
// symbols; otherwise the record's last result is used, if it has exactly one id per cell. With
// neither, the cells stay untouched. The amounts on the chips come from the record's texts in both
// cases.
void SlotMachineController_VureridUvavu::ShowBoard() {
    const auto& record = Session().Record();
    std::vector<std::int32_t> ids;
    std::vector<std::string> texts;
    if (!LastRisingChips.empty()) {
        // The room's chips stand on ordinary symbols drawn at random.
        ids.resize(static_cast<std::size_t>(Shared::Cells));
        for (auto& id : ids) id = OrdinaryId();
        // The index is used without a check, so each chip in LastRisingChips must lie in 0 to
        // Shared::Cells - 1.
        for (const auto& chip : LastRisingChips) ids[static_cast<std::size_t>(chip.Index)] = Shared::Chip;
    } else if (record && record->LastResult_ServerData &&
               record->LastResult_ServerData->size() == static_cast<std::size_t>(Shared::Cells)) {
        ids = *record->LastResult_ServerData;
    } else {
        return;
    }
    if (record && record->Chips) texts = *record->Chips;
    std::string line;
    std::int32_t chips = 0;
    for (std::int32_t k = 0; k < Shared::Cells; ++k) {
        const std::int32_t reel = Shared::ReelOf(k);
        const std::int32_t row = Shared::RowOf(k);
        auto& result = Grid().CurReelSymbolResultListDic[reel];
        const auto& cells = Grid().CurReelSymbolListDic[reel];
        // Until the first spin a reel's result cells are its first cells.
        if (result.size() < static_cast<std::size_t>(Shared::Rows) && cells.size() >= static_cast<std::size_t>(Shared::Rows))
            result.assign(cells.begin(), cells.begin() + Shared::Rows);
        // A reel whose list is still too short, or has an empty slot here, loses only these cells;
        // the rest of the board is drawn.
        if (static_cast<std::size_t>(row) >= result.size() || !result[static_cast<std::size_t>(row)]) continue;
        SymbolController& cell = *result[static_cast<std::size_t>(row)];
        const auto symbol = Grid().CurSlotData->SymbolDataGet_Id(ids[static_cast<std::size_t>(k)]);
        if (!symbol) {
            AppUtilities::Debugger::Warn("VureridUvavu: the last board's symbol {0} at cell {1} is not shown",
                                         static_cast<std::int64_t>(ids[static_cast<std::size_t>(k)]),
                                         static_cast<std::int64_t>(k));
            continue;
        }
        // Widgets and replaced art of the former symbol go before the cell is set up again, or an
        // ordinary symbol would still carry a chip's number.
        cell.SymbolIcon_ClearChildren();
        cell.SymbolSpriteNameSet.clear();
        cell.Intial(symbol, symbol, SpinEventDataN, false, reel, false, nullptr, -1);
        cell.SetSymbolIconAlpha(1.0f);
        if (symbol->Id != Shared::Chip) continue;
        const auto chip = static_cast<std::size_t>(k) < texts.size()
                              ? Shared::ParseChipText(texts[static_cast<std::size_t>(k)])
                              : std::optional<Shared::RisingChip>{};
        // A chip symbol without readable text keeps its plain symbol look, and is neither dressed
        // nor counted in the report.
        if (!chip) continue;
        DressChip(cell, {chip->Type, chip->Value, k}, "Chip_" + std::to_string(reel) + "_" + std::to_string(row));
        ++chips;
        if (!line.empty()) line += ", ";
        line += Where(k) + " " + NumberFormatter::Format(GetChip(chip->Value), "N0");
    }
    if (chips > 0)
        engine::ScreenListener::Get().Shown(ShownBoard, std::to_string(chips) + " chips back on the board: " + line);
}

// Sends the chips' amounts into the pop-up one after another, and shows its buttons only when the
// last one has been added. All chips glow first, then each payout takes IntoPopupAdd plus
// IntoPopupNext seconds.
engine::Routine SlotMachineController_VureridUvavu::ChipsIntoPopup(TipFreeSpinStartStart_VureridUvavu* start) {
    // The pop-up can be destroyed during a wait. The Ref lets the routine notice that, which is
    // why it is compared with null again after waiting and before each use.
    const engine::Ref<TipFreeSpinStartStart_VureridUvavu> popup(start);
    for (const auto& chip : LastRisingChips)
        ChipEffect(Grid().ShownCell(Shared::ReelOf(chip.Index), Shared::RowOf(chip.Index)), chip.Type, 2, GlowSeconds);
    co_await engine::WaitForSecondsRealtime(IntoPopupLead);
    auto& screen = engine::ScreenListener::Get();
    // Reel by reel from the left, each from the top row down.
    for (std::int32_t reel = 0; reel < Shared::Reels; ++reel) {
        for (std::int32_t row = Shared::Rows - 1; row >= 0; --row) {
            const std::int32_t k = Shared::CellOf(reel, row);
            const auto* chip = ChipAt(k);
            if (popup == nullptr) co_return;
            // Markers and chips worth nothing are skipped before any wait, so they leave no gap in
            // the rhythm.
            if (chip == nullptr || chip->Type == Shared::MarkerKind || GetChip(chip->Value) <= 0) continue;
            // The coins are copied before the waits, so the chip pointer need not be read after
            // them, when the chip list may have changed.
            const std::int64_t coins = GetChip(chip->Value);
            SymbolController* cell = Grid().ShownCell(reel, row);
            IconNumberAuto* widget = cell != nullptr ? WidgetOf(*cell) : nullptr;
            // The widget matters only for the picture: without one there is no flight, but the
            // amount is still added.
            if (widget != nullptr) {
                widget->CopyMove(IntoPopupFlight, popup->AmountPosition(),
                                 engine::Vector3(IntoPopupScale, IntoPopupScale, IntoPopupScale), true,
                                 popup->transform(), nullptr);
            }
            PlayBundleSound(ChipFlySound);
            // The amount is added IntoPopupAdd seconds after the flight starts, by its own timer
            // and not by a callback from the flight; changing IntoPopupFlight alone shifts the
            // picture against the number.
            co_await engine::WaitForSecondsRealtime(IntoPopupAdd);
            if (popup == nullptr) co_return;
            popup->AddAmount(coins, true);
            screen.Shown(ShownChipIntoPopup, Where(k) + " " + NumberFormatter::Format(coins, "N0") + ", " +
                                                 NumberFormatter::Format(popup->Amount, "N0") + " in all");
            co_await engine::WaitForSecondsRealtime(IntoPopupNext);
        }
    }
    co_await engine::WaitForSecondsRealtime(IntoPopupButtons);
    if (popup != nullptr) popup->ShowButtons();
}

// Lets the base class add the symbols, then dresses the chip symbols among the new cells with
// made-up values for the spinning strip. SpinStop clears these from the result cells and puts the
// real values on.
void SlotMachineController_VureridUvavu::OwnGrid::SymbolAdd(std::int32_t reelIndex, bool force, float intialAlpha,
                                                            bool isSlotMachineIntial) {
    // The size before the base call marks where the new cells begin. This relies on new cells
    // being appended at the end; cells already on the reel keep their look.
    const std::size_t before = IsReel(reelIndex) ? CurReelSymbolListDic[reelIndex].size() : 0;
    JackpotPickMachine::OwnGrid::SymbolAdd(reelIndex, force, intialAlpha, isSlotMachineIntial);
    if (!IsReel(reelIndex) || !CurSlotData) return;
    const auto& cells = CurReelSymbolListDic[reelIndex];
    const bool free = SpinEventDataN && SpinEventDataN->IsFreeSpin;
    // The chips on spinning reels show a value drawn from the level's bet items at the multiplier.
    std::vector<std::int32_t> items;
    if (CurSlotData->BetData && CurSlotData->BetData->BetItem) items = *CurSlotData->BetData->BetItem;
    // The highest item that may be drawn, limited by both the bet level and the list's length. A
    // clamped level of 2 with five items gives 2; a level of 4 with three items also gives 2. An
    // empty list gives -1, which becomes the value 0 below.
    const std::int32_t top = std::min<std::int32_t>(std::clamp(Machine().BetStep.BetIndex, 0, Shared::BetLevels - 1),
                                                    static_cast<std::int32_t>(items.size()) - 1);
    for (std::size_t i = before; i < cells.size(); ++i) {
        SymbolController* cell = cells[i].get();
        if (cell == nullptr || !cell->CurSymbolData) continue;
        const std::int32_t id = cell->CurSymbolData->Id;
        if (id != Shared::Chip && id != Shared::CollectorArt && id != Shared::BigCollectorArt) continue;
        // The big collector's art decides first. After that, a free spin turns an ordinary chip
        // into a collector, so the plain kind appears only on Shared::Chip outside free spins.
        const std::int32_t kind = id == Shared::BigCollectorArt ? Shared::BigCollectorKind
                                  : id == Shared::CollectorArt || free ? Shared::CollectorKind
                                                                       : Shared::PlainKind;
        // Range excludes its upper bound, so top + 1 lets items[top] be drawn as well.
        const std::int32_t value = top >= 0 ? items[static_cast<std::size_t>(engine::Random::Range(0, top + 1))] : 0;
        Machine().DressChip(*cell, {kind, value, -1}, "IconNumberAuto");
    }
}

// Finds the removed cells by comparing the reel's list before and after the base call, and resets
// only those.
void SlotMachineController_VureridUvavu::OwnGrid::SymbolRemove(std::int32_t reelIndex) {
    if (!IsReel(reelIndex)) return;
    // This must be a copy: the base call changes the list itself, and a reference would show no
    // difference afterwards.
    const CellList before = CurReelSymbolListDic[reelIndex];
    JackpotPickMachine::OwnGrid::SymbolRemove(reelIndex);
    const auto& after = CurReelSymbolListDic[reelIndex];
    // The cells that went back to the pool lose their chip look.
    for (const auto& cell : before) {
        if (!cell || std::find(after.begin(), after.end(), cell) != after.end()) continue;
        // A pooled cell is used again for other symbols, so neither the number widget nor the
        // replaced art's name may stay on it.
        cell->SymbolIcon_ClearChildren();
        cell->SymbolSpriteNameSet.clear();
    }
}

// Replaces the strip's made-up chips with those of the result once the base class has stopped the
// reel. In an ordinary or free spin the chip is dressed on the result cell itself; in a re-spin
// each new chip gets a sticky copy instead. The machine's chip lists must already hold this result
// when a reel stops.
void SlotMachineController_VureridUvavu::OwnGrid::SpinStop(std::int32_t reelIndex, bool IsToDone, float intialAlpha) {
    JackpotPickMachine::OwnGrid::SpinStop(reelIndex, IsToDone, intialAlpha);
    if (!IsReel(reelIndex) || !SpinEventDataN) return;
    const auto& record = Session().Record();
    const auto& result = CurReelSymbolResultListDic[reelIndex];
    // A re-spin inside a free spin counts as a free spin here, so its chips are dressed on their
    // cells and not made sticky.
    const bool reSpin = SpinEventDataN->IsReSpin && !SpinEventDataN->IsFreeSpin;
    for (std::int32_t row = 0; row < Shared::Rows && static_cast<std::size_t>(row) < result.size(); ++row) {
        SymbolController* cell = result[static_cast<std::size_t>(row)].get();
        if (cell == nullptr || !cell->CurSymbolData) continue;
        const std::int32_t k = Shared::CellOf(reelIndex, row);
        // Done for every result cell, chip or not, because SymbolAdd may have dressed it with a
        // random value while the reel was spinning.
        cell->SymbolIcon_ClearChildren();
        cell->SymbolSpriteNameSet.clear();
        const std::int32_t id = cell->CurSymbolData->Id;
        if (id != Shared::Chip && id != Shared::ChipWild) continue;
        // DeltaRisingChips tells the chips new in this result from those already held on the
        // board.
        const bool landed = std::any_of(Machine().DeltaRisingChips.begin(), Machine().DeltaRisingChips.end(),
                                        [k](const auto& c) { return c.Index == k; });
        // In a re-spin the cell under an earlier chip's sticky copy shows an ordinary symbol, seen once the copies
        // go; it is no chip cell of this result.
        if (reSpin && !landed && Machine().StickyAt(k) != nullptr) {
            if (const auto shown = CurSlotData->SymbolDataGet_Id(OrdinaryId()))
                cell->Intial(shown, shown, SpinEventDataN, false, reelIndex, false, nullptr, -1);
            continue;
        }
        // Chip cells are also entered in the grid's gift list, in the same row slot. The step
        // comes after the re-spin check above, so cells under an earlier sticky chip stay out of
        // it.
        if (CurReelSymbolResultGiftSymbolListDic) {
            auto& gifts = (*CurReelSymbolResultGiftSymbolListDic)[reelIndex];
            if (static_cast<std::size_t>(row) < gifts.size()) gifts[static_cast<std::size_t>(row)] = result[static_cast<std::size_t>(row)];
        }
        const auto* chip = Machine().ChipAt(k);
        if (chip == nullptr) continue;
        if (reSpin) {
            // A chip new in this re-spin joins the sticky board (a collector's value grows as it collects).
            if (!landed) continue;
            // A plain chip shows its coins at once. A collector starts at 0, since Collect counts
            // its number up later.
            SymbolController* copy =
                Machine().StickyChip(*chip, chip->Type == Shared::PlainKind ? Machine().GetChip(chip->Value) : 0);
            // A marker has its own animation and removes itself from the board, so it gets no
            // landing effect.
            if (chip->Type == Shared::MarkerKind) {
                StartCoroutine(Machine().MarkerProcess(k));
            } else {
                Machine().ChipEffect(copy, chip->Type, 1, LandSeconds);
            }
            continue;
        }
        if (record && chip->Type != Shared::MarkerKind) {
            Machine().DressChip(*cell, *chip, "Chip_" + std::to_string(reelIndex) + "_" + std::to_string(row));
            Machine().ChipEffect(cell, chip->Type, 1, LandSeconds);
        }
    }
    // The highest reel index stands for the end of the whole spin, so the follow-up starts once,
    // after that reel's own cells are done.
    if (reelIndex == CurReelDataCount - 1) Machine().LastReelStopped();
}

// Returns null for an index off the board, a missing sticky list or an empty slot. Routines call
// it again after a wait instead of keeping the old pointer, because StickyClear or MarkerProcess
// may have emptied the slot meanwhile.
SymbolController* SlotMachineController_VureridUvavu::StickyAt(std::int32_t cell) const {
    if (!Grid().CurReelSymbolResultStickyListDic || cell < 0 || cell >= Shared::Cells) return nullptr;
    const auto found = Grid().CurReelSymbolResultStickyListDic->find(Shared::ReelOf(cell));
    if (found == Grid().CurReelSymbolResultStickyListDic->end()) return nullptr;
    const auto row = static_cast<std::size_t>(Shared::RowOf(cell));
    return row < found->second.size() ? found->second[row].get() : nullptr;
}

// Puts a copy of the chip over its cell so that it stays while the reels spin again. The amount
// shown is passed apart from chip.Value, which lets a collector start at 0. Returns null, with
// nothing changed, if the cell or the chip symbol cannot be found.
SymbolController* SlotMachineController_VureridUvavu::StickyChip(const Shared::RisingChip& chip, std::int64_t shown) {
    const std::int32_t reel = Shared::ReelOf(chip.Index);
    const std::int32_t row = Shared::RowOf(chip.Index);
    SymbolController* covered = Grid().ShownCell(reel, row);
    const auto symbol = Grid().CurSlotData ? Grid().CurSlotData->SymbolDataGet_Id(Shared::Chip) : nullptr;
    if (covered == nullptr || !symbol) return nullptr;
    SymbolController* copy = Grid().StickyCopyAt(reel, row, covered->transform()->position());
    if (copy == nullptr) return nullptr;
    copy->Intial(symbol, symbol, SpinEventDataN, false, reel, false, nullptr, -1);
    copy->IsSticky = true;
    copy->SetSymbolIconAlpha(1.0f);
    copy->gameObject()->SetName("Symbol_" + std::to_string(reel) + "_" + std::to_string(row));
    if (chip.Type == Shared::MarkerKind) {
        copy->SymbolIcon_ClearChildren();
        copy->SymbolSpriteNameSet = std::to_string(Shared::MarkerArt);
        copy->SetSymbolIcon(copy->SymbolSpriteNameSet, false);
    } else {
        IconNumberAuto* widget =
            DressChip(*copy, chip, "Chip_" + std::to_string(reel) + "_" + std::to_string(row));
        // DressChip has just written the chip's full coins, so the requested amount has to be set
        // after it.
        widget->SetEx_Long(shown);
        widget->StringSet(Extension::ToString_3(shown, std::string("0.##")), 1.0f);
    }
    // Changes the cell below for as long as the copy covers it; StickyClear puts it back through
    // CellStickyReset.
    covered->StickySet(0.0f);
    // Lower rows draw over higher ones.
    for (std::int32_t r = Shared::Rows - 1; r >= 0; --r) {
        for (std::int32_t c = 0; c < Shared::Reels; ++c) {
            if (SymbolController* other = StickyAt(Shared::CellOf(c, r))) other->transform()->SetAsLastSibling();
        }
    }
    return copy;
}

// Ends the sticky board: slots are emptied, covered cells restored and the container destroyed.
// Slots are set to null first, so StickyAt already finds nothing when a routine still running asks
// for a chip.
void SlotMachineController_VureridUvavu::StickyClear() {
    if (!Grid().CurReelSymbolResultStickyListDic) return;
    for (auto& [reel, slots] : *Grid().CurReelSymbolResultStickyListDic) {
        for (std::size_t row = 0; row < slots.size(); ++row) {
            slots[row] = nullptr;
            if (SymbolController* covered = Grid().ShownCell(reel, static_cast<std::int32_t>(row)))
                Grid().CellStickyReset(*covered);
        }
    }
    if (Grid().CurSlotStickyReelsContainer) {
        // Hiding the container takes it off the screen at once, without depending on when the
        // destruction happens.
        Grid().CurSlotStickyReelsContainer->gameObject()->SetActive(false);
        engine::Object::Destroy(Grid().CurSlotStickyReelsContainer->gameObject());
    }
    // The cleared reference keeps later code from using the destroyed container.
    Grid().CurSlotStickyReelsContainer = nullptr;
}

// Shows one flying effect and removes it by timer. The life is counted from this call, not from
// the end of the delay, so it must be at least delay plus seconds or the flight is cut short.
void SlotMachineController_VureridUvavu::ChipFlight(const engine::Vector3& from, const engine::Vector3& to, float delay,
                                                    float seconds, float life) {
    engine::GameObject* layer = FrontEffectContainer != nullptr ? FrontEffectContainer.get() : gameObject();
    engine::GameObject* shape = chipEffectShape_.get();
    engine::GameObject* flight = shape != nullptr ? engine::GameObject::Instantiate(shape, layer->transform())
                                                  : engine::GameObject::Create(ChipEffectName, layer);
    flight->SetActive(true);
    flight->transform()->SetPosition(from);
    flight->transform()->SetAsLastSibling();
    if (auto* skeleton = flight->GetComponent<skeleton::SkeletonGraphic>()) skeleton->state().SetAnimation(0, "quan", false);
    // SetUpdate(true) runs the tween on unscaled time, in step with the real-time waits that
    // remove it and drive the collecting.
    tween::MoveTo(flight->transform(), to, seconds)->SetEase(tween::Ease::OutQuad).SetDelay(delay).SetUpdate(true);
    PlayBundleSound(ChipFlySound);
    const engine::Ref<engine::GameObject> made(flight);
    // The object and the time are parameters and not captures: a coroutine copies its parameters
    // into its frame, while captures would be gone with the temporary lambda at the first wait.
    StartCoroutine([](engine::Ref<engine::GameObject> gone, float after) -> engine::Routine {
        co_await engine::WaitForSecondsRealtime(after);
        if (gone != nullptr) {
            // The tween is stopped before the object goes, so it cannot move a destroyed
            // transform.
            tween::TweenManager::Kill(gone->transform());
            engine::Object::Destroy(gone.get());
        }
    }(made, life));
}

// Flies the collected chips to the collector one by one and raises its number with each arrival.
// Chips of 100 and 250 coins make it read 100, then 350, and at the end the given total. Lists
// come by value because the routine outlives the caller's statement.
engine::Routine SlotMachineController_VureridUvavu::Collect(Shared::RisingChip collector, Shared::ChipList collected,
                                                           std::int64_t total) {
    // The counter is above zero while a chip sequence runs. Routines that await this one hold
    // their own count too, so it does not drop to zero between two collectors. Each routine must
    // give back its count at its end.
    ++chipEffects_;
    auto& screen = engine::ScreenListener::Get();
    std::int64_t shown = 0;
    std::int32_t lastKind = -1;
    for (const auto& chip : collected) {
        SymbolController* to = StickyAt(collector.Index);
        SymbolController* from = StickyAt(chip.Index);
        // If either copy is missing, the chip is left out of the running sum as well; the total
        // set after the loop still gives the right final number.
        if (to == nullptr || from == nullptr) continue;
        // The pause falls only where the kind changes, which needs a list sorted by kind. Three
        // chips of kinds A, A, B give one pause, before the third.
        if (lastKind >= 0 && chip.Type != lastKind) co_await engine::WaitForSecondsRealtime(CollectKindPause);
        lastKind = chip.Type;
        ChipFlight(from->transform()->position(), to->transform()->position(), 0.0f, CollectFlight,
                   CollectArrive + CollectRest);
        co_await engine::WaitForSecondsRealtime(CollectArrive);
        shown += GetChip(chip.Value);
        if (SymbolController* cell = StickyAt(collector.Index)) {
            if (IconNumberAuto* widget = WidgetOf(*cell)) {
                widget->SetEx_Long(shown);
                widget->StringSet(Extension::ToString_3(shown, std::string("0.##")), 1.0f);
            }
        }
        PlayBundleSound(ChipHitSound);
        ChipEffect(StickyAt(collector.Index), collector.Type, 2, LandSeconds);
        screen.Shown(ShownChipFlight, Where(chip.Index) + " flies to " + Where(collector.Index) + ", " +
                                          NumberFormatter::Format(shown, "N0"));
        co_await engine::WaitForSecondsRealtime(CollectRest);
    }
    // The collector ends on the value the server gave it.
    if (SymbolController* cell = StickyAt(collector.Index)) {
        if (IconNumberAuto* widget = WidgetOf(*cell)) {
            widget->SetEx_Long(total);
            widget->StringSet(Extension::ToString_3(total, std::string("0.##")), 1.0f);
        }
    }
    --chipEffects_;
}

// Works in two passes: first all named chips turn into big collectors showing 0, then each in turn
// gathers the others. The passes are separate so that every turned chip is seen at 0 before the
// first one starts to fill.
engine::Routine SlotMachineController_VureridUvavu::TurnBigProcess(Shared::ChipList before, std::vector<std::int32_t> cells) {
    ++chipEffects_;
    auto& screen = engine::ScreenListener::Get();
    for (const auto cell : cells) {
        SymbolController* copy = StickyAt(cell);
        if (copy == nullptr) continue;
        copy->transform()->SetAsLastSibling();
        // Dressing it as a plain chip of value 0 gives it the plain art to turn from; the prefix
        // is then set to "r" to match the collector art that follows.
        if (IconNumberAuto* widget = DressChip(*copy, {Shared::PlainKind, 0, cell}, "Chip_" + std::to_string(Shared::ReelOf(cell)) + "_" + std::to_string(Shared::RowOf(cell)))) {
            widget->SetPrefix("r");
            widget->SetEx_Long(0);
            widget->StringSet("0", 1.0f);
        }
        PlayBundleSound(ChipTurnSound);
        ChipEffect(copy, "EffectChip_Turn", LandSeconds);
        co_await engine::WaitForSecondsRealtime(TurnArtAfter);
        if ((copy = StickyAt(cell)) != nullptr) {
            // Only the art is swapped and DressChip is not called again, so the number widget is
            // not rebuilt.
            copy->SymbolSpriteNameSet = std::to_string(Shared::BigCollectorArt);
            copy->SetSymbolIcon(copy->SymbolSpriteNameSet, false);
        }
        co_await engine::WaitForSecondsRealtime(TurnNext);
    }
    co_await engine::WaitForSecondsRealtime(TurnRest);
    // Each turned chip gathers the others in the board's order (a finished one is gathered by the next).
    Shared::ChipList board = before;
    std::vector<std::int32_t> finished;
    for (const auto cell : cells) {
        Shared::ChipList collected;
        // Sorted anew each round, because a finished chip has changed its kind, and Collect
        // expects equal kinds side by side.
        Shared::SortByKind(board);
        for (const auto& chip : board) {
            // A turned chip not yet done holds no value to gather.
            const bool pending = std::find(cells.begin(), cells.end(), chip.Index) != cells.end() &&
                                 std::find(finished.begin(), finished.end(), chip.Index) == finished.end();
            if (chip.Index == cell || chip.Type == Shared::MarkerKind || chip.Value <= 0 || pending) continue;
            collected.push_back(chip);
        }
        const auto* done = ChipAt(cell);
        // The final number comes from the machine's current chip, not from adding up the flights;
        // a chip that is not found gives 0.
        const std::int64_t total = done != nullptr ? GetChip(done->Value) : 0;
        co_await Collect({Shared::BigCollectorKind, 0, cell}, collected, total);
        for (auto& chip : board) {
            if (chip.Index == cell && done != nullptr) chip = *done;
        }
        finished.push_back(cell);
        screen.Shown(ShownTurnBig, Where(cell) + " turns big: " + NumberFormatter::Format(total, "N0"));
        co_await engine::WaitForSecondsRealtime(TurnRest);
    }
    --chipEffects_;
}

// Lets each collector among the new chips gather from the board, one after another in kind order.
// Shared::Collects decides which kinds a collector takes; the collector itself, markers and chips
// without value are left out.
engine::Routine SlotMachineController_VureridUvavu::CollectorsProcess(Shared::ChipList delta, Shared::ChipList board) {
    ++chipEffects_;
    co_await engine::WaitForSecondsRealtime(CollectLead);
    Shared::SortByKind(delta);
    Shared::SortByKind(board);
    for (const auto& collector : delta) {
        if (collector.Type != Shared::CollectorKind && collector.Type != Shared::BigCollectorKind) continue;
        Shared::ChipList collected;
        for (const auto& chip : board) {
            if (chip.Index != collector.Index && chip.Type != Shared::MarkerKind && chip.Value > 0 &&
                Shared::Collects(collector.Type, chip.Type))
                collected.push_back(chip);
        }
        // Awaited, so the next collector starts only when this one shows its total. The board list
        // is not updated in between: later collectors gather from the values passed in.
        co_await Collect(collector, collected, GetChip(collector.Value));
    }
    --chipEffects_;
}

// Plays the marker's animation on its sticky copy, shows the copy again for a moment and then
// takes it off the board. Started by SpinStop right after StickyChip has made the copy.
engine::Routine SlotMachineController_VureridUvavu::MarkerProcess(std::int32_t cell) {
    ++chipEffects_;
    SymbolController* copy = StickyAt(cell);
    engine::GameObject* mark = nullptr;
    if (copy != nullptr) {
        engine::GameObject* shape = markerShape_.get();
        mark = shape != nullptr ? engine::GameObject::Instantiate(shape, copy->transform())
                                : engine::GameObject::Create(MarkerEffectName, copy->gameObject());
        mark->SetActive(true);
        if (auto* skeleton = mark->GetComponent<skeleton::SkeletonGraphic>()) skeleton->state().SetAnimation(0, "animation", false);
        // The copy's own icon is hidden while the animation plays in its place, and returns once
        // MarkerSeconds are over.
        copy->SetSymbolIconAlpha(0.0f);
    }
    const engine::Ref<engine::GameObject> made(mark);
    co_await engine::WaitForSecondsRealtime(MarkerSeconds);
    if (made != nullptr) engine::Object::Destroy(made.get());
    if ((copy = StickyAt(cell)) != nullptr) copy->SetSymbolIconAlpha(1.0f);
    // MarkerGone is counted from the start of the routine, so only the remainder is waited here;
    // it must not be smaller than MarkerSeconds.
    co_await engine::WaitForSecondsRealtime(MarkerGone - MarkerSeconds);
    // The marker leaves the board.
    if (Grid().CurReelSymbolResultStickyListDic) {
        auto& slots = (*Grid().CurReelSymbolResultStickyListDic)[Shared::ReelOf(cell)];
        const auto row = static_cast<std::size_t>(Shared::RowOf(cell));
        // The slot may have been emptied during the waits, so it is checked again before anything
        // is destroyed.
        if (row < slots.size() && slots[row]) {
            engine::Object::Destroy(slots[row]->gameObject());
            // With the slot set to null, StickyAt reports the cell as free instead of returning
            // the destroyed copy.
            slots[row] = nullptr;
        }
    }
    --chipEffects_;
}
