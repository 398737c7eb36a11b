/*
 * Runs a pick machine whose free spins gain rows as feathers are collected. The feather count
 * gives the number of rows, and the rows in turn choose the strip set, the reel records, the bars,
 * the bowl's height and the anticipation frame. The feather count and the row count each have a
 * _Pre twin for what the screen has shown so far, and the difference decides what animates. A spin
 * reply sets the new count, landed feathers fly to the meter, and the next free spin applies the
 * rows. OwnGrid overrides the reel steps and calls back into the machine for these choices.
 */
#include "machines/pick/SlotMachineController_VozudIzArivi.h"

#include <algorithm>
#include <string>
#include <utility>

#include "app/bus/Dispatcher.h"
#include "app/log/Debugger.h"
#include "machines/kit/replay/ReplayPicture.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/ui/Image.h"
#include "platform/tween/TweenManager.h"
#include "slots/engine/bundle/ISlotMachineBundle.h"
#include "slots/engine/symbols/ISymbolSprites.h"
#include "slots/engine/WinTipText.h"
#include "slots/scene/Bezier.h"
#include "app/payloads/SpinEventData.h"
#include "app/services/ServiceSlot.h"
#include "machines/kit/registry/ChildParts.h"
#include "machines/kit/jackpot/JackpotPickScene.h"
#include "machines/kit/reels/OwnReelRecords.h"
#include "net/ClientBase.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/ui/Image.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "protocol/ProtoMessages.h"
#include "slotdef/pick/Rules_VozudIzArivi.h"
#include "slots/engine/symbols/ABSlotEffectPrefab.h"
#include "slots/engine/bundle/ISlotMachineBundle.h"
#include "slots/engine/ISlotMachineStage.h"
#include "slots/engine/symbols/ISymbolSprites.h"
#include "slots/engine/data/ReelsData.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/SlotEvents.h"
#include "slots/engine/SlotReelsController.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/data/SymbolsData.h"
#include "slots/engine/WinTipText.h"
#include "slots/scene/Bezier.h"

namespace {

// One bar for each row above three, so a MaxRows of 8 gives five bars.
constexpr std::size_t kBars = SlotMachineController_VozudIzArivi::Rules::MaxRows - 3;
constexpr std::size_t kSlots = SlotMachineController_VozudIzArivi::Rules::MeterSlots;

// Scene objects are found by path and may be absent, so a null reference is passed over here and
// callers need no test of their own.
void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

// OwnGrid receives the machine while it is still being constructed, so its constructor may keep
// the reference but must not use members of this class.
SlotMachineController_VozudIzArivi::SlotMachineController_VozudIzArivi()
    : JackpotPickMachine(
          [] {
              // The setup is changed inside a lambda called on the spot, because the base
              // constructor needs the finished value before this body runs.
              auto setup = SetupOf<SlotMachineController_VozudIzArivi>(
                  "VozudIzArivi", slotdef::Rules_VozudIzArivi::JackpotPools, slotdef::Rules_VozudIzArivi::JackpotSelect);
              // Its wilds fly into the bowl on their own curve.
              setup.BurstsAtCells = false;
              return setup;
          }(),
          std::make_unique<OwnGrid>(*this)) {
    // The bowl takes stages from 20, 40 and 60 wilds; it opens LeadSeconds after the pick is announced, sounds
    // OpenSeconds later, and the pop-up follows a frame after.
    Bowl.StageFrom = {20, 40, 60};
    Bowl.BowlOpening = {.CloseSeconds = 0.0f, .WaitSeconds = 0.0f, .LeadSeconds = 0.1f, .OpenSeconds = 1.2f,
                        .OpenSoundSeconds = 0.0f};
    // No re-spins and no background effects of its own.
    RemoveGameSteps({"BgEffect", "ReSpin"});
    ResumeTable = FreeSpinsResumePlan;
    // No free spin starts while the rows-added tip shows.
    FreeSpinHolds.Add("RowsAddedTip", [this] { return SpinFreeAddEffect_Rect && SpinFreeAddEffect_Rect->activeSelf(); });
}

// Goes by the type and not the id, so a wild scatter fills the bowl just as a plain wild does.
// SpecialGet asks this for the landed cells.
bool SlotMachineController_VozudIzArivi::FillsBowl(const SymbolData& cell) const {
    return cell.Type == SymbolData::kTypeWild || cell.Type == SymbolData::kTypeWildScatter;
}

// ---------------------------------------------------------------------------------------------------------------
// Build

void SlotMachineController_VozudIzArivi::LinkScene() {
    // Must run before the base build and the first FeatureUI_Refresh, which use the frames and
    // objects linked here.
    const engine::Transform* root = transform();
    const auto object = [root](const std::string& path) -> engine::GameObject* {
        const engine::Transform* found = root->Find(path);
        return found != nullptr ? found->gameObject() : nullptr;
    };
    Feature_Container = object("Feature_Container");
    SpinFreeAddEffect_Rect = object("SpinFreeAddEffect_Rect");
    // The lists keep their full length even where a path finds nothing, so index i stays Bar i and
    // the gaps are null. Assigning also drops the links of an earlier build.
    Feature_Bars.assign(kBars, {});
    Feature_BarEffects.assign(kBars, {});
    for (std::size_t i = 0; i < kBars; ++i) {
        const std::string bar = "Feature_Container/Bars/Bar" + std::to_string(i);
        Feature_Bars[i] = object(bar);
        Feature_BarEffects[i] = ChildParts::Part<skeleton::SkeletonGraphic>(root, bar + "/EffectHolder/Effect");
    }
    Feature_Rects.assign(kSlots, {});
    for (std::size_t i = 0; i < kSlots; ++i) Feature_Rects[i] = object("Feature_Container/Rects/Rect" + std::to_string(i));
    // The frame and its background, when the scene carries them.
    if (!BgFrame) BgFrame = ChildParts::Part<engine::Image>(root, "BgFrame");
    if (!Frame) Frame = ChildParts::Part<engine::Image>(root, "Frame");
    // The anticipation frames and the places over the reels they show at.
    if (!Grid().ScaterReelEffect) Grid().ScaterReelEffect = object("ScaterReelEffect");
    ScaterReelEffect_Normal = Grid().ScaterReelEffect;
    // Filled only when empty, and it stops at the first place not found. The index therefore
    // always equals the reel, and the list may be shorter than the number of reels; SpinFastEffect
    // checks its size.
    if (Grid().ScaterReelEffectPlaceHolder.empty()) {
        for (std::int32_t r = 0; r < Rules::Reels; ++r) {
            engine::GameObject* place = object("ScaterReelEffectPlaceHolders/PlaceHolder" + std::to_string(r));
            if (place == nullptr) break;
            Grid().ScaterReelEffectPlaceHolder.emplace_back(place);
        }
    }
    // One frame per row count, both ends included, at index rows minus MinRows. A range of 3 to 8
    // would give six frames, with Rows3 at index 0.
    ScaterReelEffect_Freespin.assign(static_cast<std::size_t>(Rules::MaxRows - Rules::MinRows + 1), {});
    for (std::size_t i = 0; i < ScaterReelEffect_Freespin.size(); ++i) {
        ScaterReelEffect_Freespin[i] =
            object("ScaterReelEffect_Freespin/Rows" + std::to_string(static_cast<std::int32_t>(i) + Rules::MinRows));
        Show(ScaterReelEffect_Freespin[i], false);
    }
    flyEffectGo = object("flyEffectGo");
    Effect15_Fly = object("Effect15_Fly");
    // These two are patterns for CurveFlight, which copies them and switches on the copy, so the
    // patterns themselves stay hidden.
    Show(flyEffectGo, false);
    Show(Effect15_Fly, false);
}

void SlotMachineController_VozudIzArivi::SlotMachineIntial() {
    FirstOptionPoolsInit();
    LinkScene();
    OwnReelRecords::Geometry geometry;
    // RowsApply writes through the pointers to the reel records, so during the build it is called
    // only when Take reports success.
    const bool own = OwnReelRecords::Take(Grid(), geometry);
    const auto& room = Session().Room();
    IntusionResultRespCurrent.reset();
    // The room's theme goes into the next record, not the current one, and the first
    // SpinStartIntial takes it over. Until then ThemeId falls back on it, so the reels can already
    // show it.
    IntusionResultRespNext = room ? room->rudev_intrusion_result : nullptr;
    // Count and _Pre start equal, so feathers collected earlier are not taken for new ones. No
    // room or a negative count gives 0.
    Symbol_15_Count = Symbol_15_Count_Pre = room ? std::max(0, room->pepper_count) : 0;
    ReelSymbolCount_Y = ReelSymbolCount_Y_Pre = ReelSymbolCount_Y_Get(Symbol_15_Count);
    // The strips of 5 to 7 and of 8 rows come with the room reply (entries 2 and 3), before the base build fills
    // the reels from the set the rows choose.
    const auto roomSet = [&](std::size_t entry) -> const std::vector<std::string>* {
        // A list that is too short and an empty entry both count as no set.
        if (!room || room->strip_info.size() <= entry || !room->strip_info[entry]) return nullptr;
        return &room->strip_info[entry]->strip;
    };
    // Emptied first, so a room reply without these sets cannot leave the strips of an earlier
    // build in use.
    CurReelSymbolDataListDic_FreeSpin_567.clear();
    CurReelSymbolDataListDic_FreeSpin_8.clear();
    if (const auto* set = roomSet(2))
        CurReelSymbolDataListDic_FreeSpin_567 = OwnReelRecords::Strips(Grid(), *set, "VozudIzArivi");
    if (const auto* set = roomSet(3)) {
        CurReelSymbolDataListDic_FreeSpin_8 = OwnReelRecords::Strips(Grid(), *set, "VozudIzArivi");
    } else {
        AppUtilities::Debugger::Warn("VozudIzArivi: the room reply lacks the eight-row strip set; eight rows draw on "
                                     "the free-spin strips");
    }
    // The rows are the reels' records before the base build fills the reels.
    if (own) RowsApply(ReelSymbolCount_Y);
    JackpotPickMachine::SlotMachineIntial();
    // Applied a second time so that the row counts and the result lists hold whatever the base
    // build did to them.
    if (own) RowsApply(ReelSymbolCount_Y);
    DrawOnTop();
    PickInit();
    // The build ends in the normal look, with the free-spin container hidden.
    // OnFreeSpinStartEndTip brings the free-spin look when a series starts.
    FeatureUI_Refresh(false, true);
}

void SlotMachineController_VozudIzArivi::RowsApply(std::int32_t rows) {
    // Writes the rows into the reel records and replaces each reel's list of result cells with a
    // fresh one. It moves no cell, and whatever the old lists held is gone, so effects on those
    // cells must be ended beforehand.
    for (std::int32_t r = 0; r < Grid().CurReelDataCount && static_cast<std::size_t>(r) < Grid().CurReelDataList.size();
         ++r) {
        if (Grid().CurReelDataList[static_cast<std::size_t>(r)])
            Grid().CurReelDataList[static_cast<std::size_t>(r)]->Count = rows;
        // Room for the tallest rows.
        Grid().CurReelSymbolResultScaterListDic[r] = CellList(static_cast<std::size_t>(Rules::MaxRows));
    }
}

// Leaves ReelSymbolCount_Y_Pre alone on purpose: FeatureUI_FeatherBarRefresh_Process compares the
// two to see that rows were added, and only then brings them level.
void SlotMachineController_VozudIzArivi::ReelSymbolCount_Y_Refresh() {
    ReelSymbolCount_Y = ReelSymbolCount_Y_Get(Symbol_15_Count);
    RowsApply(ReelSymbolCount_Y);
}

// ---------------------------------------------------------------------------------------------------------------
// Reels

const SlotMachineController::SymbolDic& SlotMachineController_VozudIzArivi::CurReelSymbolDataListDic_Select() const {
    // Chooses the strips by free spin and rows. The sets for more rows may be empty when the room
    // sent none, and then the ordinary free-spin strips stand in, so the reels still have
    // something to draw.
    const bool free = SpinEventDataN && SpinEventDataN->IsFreeSpin;
    switch (Rules::StripSetFor(free, ReelSymbolCount_Y)) {
    case 1: return Grid().CurReelSymbolDataListDic_FreeSpin;
    case 2:
        if (!CurReelSymbolDataListDic_FreeSpin_567.empty()) return CurReelSymbolDataListDic_FreeSpin_567;
        return Grid().CurReelSymbolDataListDic_FreeSpin;
    case 3:
        if (!CurReelSymbolDataListDic_FreeSpin_8.empty()) return CurReelSymbolDataListDic_FreeSpin_8;
        return Grid().CurReelSymbolDataListDic_FreeSpin;
    default: return Grid().CurReelSymbolDataListDic;
    }
}

const SlotMachineController::SymbolList* SlotMachineController_VozudIzArivi::OwnGrid::StripInUse(
    std::int32_t reelIndex) const {
    // A reel with no strip in the chosen set uses the base's strip. The pointer returned here
    // leads into the machine's own table and is good only until the strips are built again.
    const SymbolDic& strips = Machine().CurReelSymbolDataListDic_Select();
    const auto at = strips.find(reelIndex);
    if (at == strips.end() || at->second.empty()) return ReelGrid::StripInUse(reelIndex);
    return &at->second;
}

std::int32_t SlotMachineController_VozudIzArivi::ThemeId() const {
    // The current record belongs to the spin under way and comes first; the next one counts only
    // before any spin has taken a record over. 0 means no theme.
    const auto& record = IntusionResultRespCurrent ? IntusionResultRespCurrent : IntusionResultRespNext;
    return record ? record->first_theme : 0;
}

std::shared_ptr<SymbolData> SlotMachineController_VozudIzArivi::OwnGrid::DrawnSymbol(
    const std::shared_ptr<SymbolData>& symbol) const {
    // Only the mystery symbol is exchanged. Without slot data, without a theme or with a theme id
    // the slot data does not know, the symbol comes back unchanged, so a caller gets null only for
    // null.
    if (!symbol || symbol->Id != Rules::MysterySymbol || !CurSlotData) return symbol;
    const std::int32_t theme = Machine().ThemeId();
    if (theme <= 0) return symbol;
    auto themed = CurSlotData->SymbolDataGet_Id(theme);
    return themed ? themed : symbol;
}

// Brings the icons of one reel in line with the present mode. It can be called at any time, as
// cells already showing the right look are skipped.
void SlotMachineController_VozudIzArivi::LooksApply(std::int32_t reelIndex) {
    if (!Grid().IsReel(reelIndex)) return;
    const bool free = SpinEventDataN && SpinEventDataN->IsFreeSpin;
    for (const auto& cell : Grid().CurReelSymbolListDic[reelIndex]) {
        if (cell == nullptr || !cell->CurSymbolData) continue;
        const std::int32_t id = cell->CurSymbolData->Id;
        // Only ids from FirstPlain to LastFreeLook have a second look. If 5 lies in that range,
        // its cell shows "5" in the base game and "5-2" in free spins, while an id outside it
        // keeps its plain name in both.
        const bool freeLook = free && id >= Rules::FirstPlain && id <= Rules::LastFreeLook;
        const std::string look = std::to_string(id) + (freeLook ? "-2" : "");
        if (cell->SymbolSpriteName == look) continue;
        // A name set on the cell beforehand is cleared before the new look is given.
        cell->SymbolSpriteNameSet.clear();
        cell->SetSymbolIcon(look, freeLook);
    }
}

void SlotMachineController_VozudIzArivi::OwnGrid::SymbolAdd(std::int32_t reelIndex, bool force, float intialAlpha,
                                                            bool isSlotMachineIntial) {
    // The base goes first because it adds the symbol whose look is then corrected.
    ReelGrid::SymbolAdd(reelIndex, force, intialAlpha, isSlotMachineIntial);
    Machine().LooksApply(reelIndex);
}

void SlotMachineController_VozudIzArivi::OwnGrid::SpinStop(std::int32_t reelIndex, bool IsToDone, float intialAlpha) {
    // The look is applied after the base has stopped the reel, so it falls on the cells that stop
    // leaves there.
    ReelGrid::SpinStop(reelIndex, IsToDone, intialAlpha);
    Machine().LooksApply(reelIndex);
}

void SlotMachineController_VozudIzArivi::SpinStopIntial() {
    JackpotPickMachine::SpinStopIntial();
    // Hides the frames of all row counts, not just the last one used, and then undoes the exchange
    // SpinFastEffect made, so the next spin starts from the normal frame.
    for (const auto& frame : ScaterReelEffect_Freespin) Show(frame, false);
    Grid().ScaterReelEffect = ScaterReelEffect_Normal;
    ScaterReelEffect_N.reset();
}

engine::Routine SlotMachineController_VozudIzArivi::OwnGrid::SpinFastEffect(std::int32_t reelIndex) {
    // In free spins the frame over the next reel is the one of the rows shown.
    const bool free = SpinEventDataN && SpinEventDataN->IsFreeSpin;
    // The index into the free-spin frames is rows minus MinRows, held inside the list's range: 5
    // rows with a minimum of 3 give index 2.
    const auto stage = static_cast<std::size_t>(
        std::clamp(Machine().ReelSymbolCount_Y - Rules::MinRows, 0, Rules::MaxRows - Rules::MinRows));
    engine::GameObject* frame = Machine().ScaterReelEffect_Normal.get();
    if (free && stage < Machine().ScaterReelEffect_Freespin.size() && Machine().ScaterReelEffect_Freespin[stage])
        frame = Machine().ScaterReelEffect_Freespin[stage].get();
    // The machine and the grid both point to the chosen frame before the base routine is awaited,
    // since that routine belongs to the grid and works with the grid's frame.
    Machine().ScaterReelEffect_N = frame;
    ScaterReelEffect = frame;
    // The frame belongs to the reel after the one given. For reelIndex 2 the place is at index 3
    // and the report says reel 4; after the last reel there is no place and nothing is reported.
    const auto next = static_cast<std::size_t>(reelIndex) + 1;
    if (frame != nullptr && reelIndex >= 0 && next < ScaterReelEffectPlaceHolder.size() && ScaterReelEffectPlaceHolder[next]) {
        engine::ScreenListener::Get().Shown(
            ShownAnticipation, "reel " + std::to_string(next + 1) + ", the frame of " +
                                   std::to_string(free ? Machine().ReelSymbolCount_Y : Rules::MinRows) + " rows");
    }
    co_await ReelGrid::SpinFastEffect(reelIndex);
}

SlotMachineController::EventResult SlotMachineController_VozudIzArivi::OnSpin(EventArg data) {
    // No spin starts while a pick is pending or the reels already turn. The test comes before the
    // refresh, so a refused call leaves the rows as they are.
    if (PickFlow.IsPending() || !SpinEventDataN || SpinEventDataN->IsSpinning) return nullptr;
    if (SpinEventDataN->IsFreeSpin) {
        // Every free spin shows the rows the feathers collected so far give.
        ReelSymbolCount_Y_Refresh();
        // The rows are already new when the base starts the spin, whereas this process waits a
        // frame before it touches the bars and the stop delay.
        StartCoroutine(FeatureUI_FeatherBarRefresh_Process(true));
    }
    return JackpotPickMachine::OnSpin(std::move(data));
}

void SlotMachineController_VozudIzArivi::SpinStartIntial() {
    if (IntusionResultRespNext) {
        // The theme that came with the last reply: the cells above the window show it while the reels spin.
        IntusionResultRespCurrent = std::move(IntusionResultRespNext);
        IntusionResultRespNext.reset();
        for (std::int32_t r = 0; r < Grid().CurReelDataCount; ++r) {
            const SymbolList* strip = Grid().StripInUse(r);
            if (strip == nullptr || strip->empty()) continue;
            // The lower edge of the first cell above the window. With the base at 0, a symbol
            // height of 100 and 4 rows it is 400, and cells below that keep their symbols because
            // the player still sees them.
            const float top =
                Grid().CurSlotReelPosList[r].y + Grid().SymbolHeight() * static_cast<float>(Grid().RowCount(r));
            // Starts at a random place on the strip and then walks on in strip order, back to 0
            // after the last entry, so the hidden cells look like a true piece of the strip.
            auto at = static_cast<std::size_t>(engine::Random::Range(0, static_cast<std::int32_t>(strip->size())));
            for (const auto& cell : Grid().CurReelSymbolListDic[r]) {
                if (cell == nullptr || Grid().CellY(cell.get()) < top) continue;
                cell->SymbolSpriteNameSet.clear();
                cell->Intial(Grid().DrawnSymbol((*strip)[at]), nullptr, SpinEventDataN, false, r, false, nullptr, -1);
                at = at + 1 == strip->size() ? 0 : at + 1;
            }
            // Intial gives the cells new symbols, so the free-spin looks have to be applied again.
            LooksApply(r);
        }
    }
    SlotMachineController::SpinStartIntial();
}

void SlotMachineController_VozudIzArivi::OwnGrid::DecodeSpinReply(const ProtoMessage::SpinResp& reply,
                                                                  SpinResultDecoding::Decoded& decoded) {
    // The base fills the windows in Extra, so it must run before the symbols are exchanged.
    // DrawnSymbol prefers the current record, which gives the theme of the spin being shown and
    // not the one meant for the next.
    JackpotPickMachine::OwnGrid::DecodeSpinReply(reply, decoded);
    // The strip window shows the mystery symbols as the spin's theme.
    for (auto& window : decoded.Extra) {
        for (auto& symbol : window) symbol = DrawnSymbol(symbol);
    }
}

void SlotMachineController_VozudIzArivi::ApplySpinFeatures(const ProtoMessage::SpinResp& reply) {
    JackpotPickMachine::ApplySpinFeatures(reply);
    // Compared with the count last shown on the meter: the reply carries a running total, not the
    // number of feathers in this spin.
    const bool featherCame = reply.bonus != Symbol_15_Count_Pre;
    // The upper limit is applied in 64 bits before the value is narrowed. A bonus of 5000000000
    // becomes 1048576, and -1 becomes 0.
    Symbol_15_Count = std::max(0, static_cast<std::int32_t>(std::min<std::int64_t>(reply.bonus, 1 << 20)));
    // A spin that brought feathers is no lost spin.
    if (featherCame && Grid().IsLineGameOverEffect && SpinEventDataN && SpinEventDataN->SpinResultWin < 1) {
        Grid().IsLineGameOverEffect = false;
    }
    // Kept for the next spin and replaced even by null; SpinStartIntial then leaves the current
    // theme in place.
    IntusionResultRespNext = reply.rudev_intrusion_result;
}

engine::Routine SlotMachineController_VozudIzArivi::OwnGrid::SpecialGet(std::int32_t reelIndex) {
    if (IsReel(reelIndex)) {
        const auto& cells = CurReelSymbolResultDataListDic[reelIndex];
        // Wilds on the last reel do not fly: with five reels, only those on indexes 0 to 3 do.
        // Feathers fly from any reel.
        const bool fliesToBowl = reelIndex < CurReelDataCount - 1;
        for (std::size_t row = 0; row < cells.size(); ++row) {
            if (!cells[row]) continue;
            // The flights are started and not awaited, so several can be in the air together while
            // the base's own step goes on.
            if (cells[row]->Id == Rules::FeatherSymbol)
                StartCoroutine(Machine().FeatherGetEffect(reelIndex, static_cast<std::int32_t>(row)));
            else if (fliesToBowl && Machine().FillsBowl(*cells[row]))
                StartCoroutine(Machine().WildGetEffect(reelIndex, static_cast<std::int32_t>(row)));
        }
    }
    co_await JackpotPickMachine::OwnGrid::SpecialGet(reelIndex);
}

// ---------------------------------------------------------------------------------------------------------------
// The meter, the bars and the bowl

void SlotMachineController_VozudIzArivi::FeatureUI_Refresh(bool isFreeSpin, bool initial) {
    // The frame's pictures at their own size, the reel area on the frame's background, the front frame's height.
    const ISlotMachineBundle& bundle = ServiceSlot<ISlotMachineBundle>::Get();
    const auto rectOf = [](const engine::Ref<engine::Image>& image) -> engine::RectTransform* {
        return image ? image->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
    };
    if (BgFrame) {
        // When the bundle has no such picture, the present sprite and size stay.
        if (const auto sprite = bundle.Picture(isFreeSpin ? "FrameFreeBgSprite" : "FrameBgSprite")) {
            BgFrame->sprite = sprite;
            BgFrame->SetNativeSize();
        }
        engine::RectTransform* frameBg = rectOf(BgFrame);
        engine::RectTransform* reels =
            Grid().CurSlotReels ? Grid().CurSlotReels->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
        // The reel area copies the background's size, so the background must have taken its native
        // size before this point.
        if (frameBg != nullptr && reels != nullptr) {
            reels->anchoredPosition = frameBg->anchoredPosition;
            reels->sizeDelta = frameBg->sizeDelta;
        }
    }
    if (Frame) {
        if (const auto sprite = bundle.Picture(isFreeSpin ? "FrameFreeSprite" : "FrameSprite")) {
            Frame->sprite = sprite;
            Frame->SetNativeSize();
        }
        if (engine::RectTransform* frame = rectOf(Frame))
            frame->anchoredPosition.y = isFreeSpin ? Frame_Y_Freespin : Frame_Y_Normal;
    }
    // The reels' base.
    const float base = isFreeSpin ? Symbol_Y_Freespin : Symbol_Y_Normal;
    for (auto& [reel, position] : Grid().CurSlotReelPosList) position.y = base;
    // A new base height does not move the cells already standing, so they are stacked again. The
    // first call, made during the build, leaves them where they are.
    if (!initial) Restack();
    Show(Feature_Container, isFreeSpin);
    // The normal look has a single bowl height. In free spins the height depends on the rows,
    // which BowlPlace works out below.
    if (!isFreeSpin) {
        if (Bowl.BowlEffect) {
            engine::Transform* bowl = Bowl.BowlEffect->transform();
            bowl->SetLocalPosition(engine::Vector3(0.0f, Bow_Y_Normal, 0.0f));
        }
        return;
    }
    BowlPlace(false);
}

void SlotMachineController_VozudIzArivi::Restack() {
    for (std::int32_t r = 0; r < Grid().CurReelDataCount; ++r) {
        const auto at = Grid().CurSlotReelPosList.find(r);
        if (at == Grid().CurSlotReelPosList.end()) continue;
        const float base = at->second.y;
        const SymbolController* previous = nullptr;
        for (const auto& cell : Grid().CurReelSymbolListDic[r]) {
            // Cells further below the base than the margin are left alone. The first cell that
            // passes is set on the base and each later one a symbol height above the one before:
            // 0, 100, 200 for a height of 100. This relies on the list running from bottom to top.
            if (cell == nullptr || Grid().CellY(cell.get()) < base - RestackMargin) continue;
            engine::Transform* moved = cell->transform();
            const engine::Vector3 was = moved->localPosition();
            const float y =
                previous == nullptr ? base : previous->transform()->localPosition().y + Grid().SymbolHeight();
            moved->SetLocalPosition(engine::Vector3(was.x, y, was.z));
            previous = cell.get();
        }
        // The mode may have changed along with the base height, so the icons are brought up to
        // date too.
        LooksApply(r);
    }
}

void SlotMachineController_VozudIzArivi::BowlPlace(bool moving) {
    if (!Bowl.BowlEffect) return;
    // Index into the free-spin heights, one per row count from MinRows up, held to 0 to 5.
    const auto stage = static_cast<std::size_t>(std::clamp(ReelSymbolCount_Y - Rules::MinRows, 0, 5));
    engine::Transform* bowl = Bowl.BowlEffect->transform();
    if (moving) {
        // Runs on unscaled time, so a changed game speed does not alter the bowl's move.
        tween::LocalMoveYTo(bowl, Bow_Y_Freespin[stage], BowlMoveSeconds)->SetUpdate(true);
    } else {
        bowl->SetLocalPosition(engine::Vector3(0.0f, Bow_Y_Freespin[stage], 0.0f));
    }
}

// Sets the meter at once, with no flights: a count of 4 lights slots 0 to 3, and a count above the
// number of slots lights them all. Afterwards _Pre agrees with the screen, so the next feather
// flies to the right slot.
void SlotMachineController_VozudIzArivi::FeatureUI_FeatherRefresh() {
    for (std::size_t i = 0; i < Feature_Rects.size(); ++i)
        Show(Feature_Rects[i], static_cast<std::int32_t>(i) < Symbol_15_Count);
    Symbol_15_Count_Pre = Symbol_15_Count;
}

std::string SlotMachineController_VozudIzArivi::RowsText() const {
    // The count is capped at the meter's size, because Symbol_15_Count itself may run past it.
    return std::to_string(ReelSymbolCount_Y) + " rows, " + std::to_string(std::min(Symbol_15_Count, Rules::MeterSlots)) +
           " of " + std::to_string(Rules::MeterSlots) + " feathers";
}

void SlotMachineController_VozudIzArivi::Report() const { engine::ScreenListener::Get().Shown(ShownRows, RowsText()); }

engine::Routine SlotMachineController_VozudIzArivi::FeatureUI_FeatherBarRefresh_Process(bool effect) {
    co_await engine::NextFrame();
    // Rows count as grown only when the caller wants the effect. With false, the bars and the bowl
    // are simply set to the present state.
    const bool grew = effect && ReelSymbolCount_Y != ReelSymbolCount_Y_Pre;
    if (grew) {
        // The lowest bar still shown goes with its animation, and the reels wait for it.
        for (std::size_t i = 0; i < Feature_Bars.size(); ++i) {
            if (!Feature_Bars[i] || !Feature_Bars[i]->activeSelf()) continue;
            // Added only when a bar is found, and only once, since the loop ends at the first one;
            // several rows gained together still cost a single delay.
            Grid().ReelStopStartDelay += BarRemoveDelay;
            if (const auto& effectOf = Feature_BarEffects[i]) {
                engine::GameObject* holder = effectOf->transform()->parent() != nullptr
                                                 ? effectOf->transform()->parent()->gameObject()
                                                 : effectOf->gameObject();
                holder->SetActive(true);
                // Pose and tracks are reset first, so the animation plays from its start even if
                // it has run before.
                effectOf->SetToSetupPose();
                effectOf->state().ClearTracks();
                effectOf->state().SetAnimation(0, "animation", false);
            }
            break;
        }
    }
    // Bar i stays while i is at least the number of rows added: two added rows hide bars 0 and 1.
    // The search for the lowest bar has to come before this loop, which hides it.
    for (std::size_t i = 0; i < Feature_Bars.size(); ++i)
        Show(Feature_Bars[i], static_cast<std::int32_t>(i) >= ReelSymbolCount_Y - Rules::MinRows);
    BowlPlace(grew);
    // Brought level only after the comparison and the bowl's move. From here on the same rows no
    // longer count as growth.
    ReelSymbolCount_Y_Pre = ReelSymbolCount_Y;
    if (grew) Report();
}

// Name and points are taken by value because the coroutine needs its own copies across the waits.
// Without a pattern an empty object makes the flight, so the caller waits just as long.
engine::Routine SlotMachineController_VozudIzArivi::CurveFlight(const engine::GameObject* flight, std::string name,
                                                                engine::Vector3 from, engine::Vector3 to, float speed,
                                                                bool shrinks) {
    engine::GameObject* layer = TipContainer ? TipContainer.get() : gameObject();
    engine::GameObject* copy = flight != nullptr ? engine::GameObject::Instantiate(flight, layer->transform())
                                                 : engine::GameObject::Create(name, layer);
    copy->SetName(name);
    engine::Transform* fly = copy->transform();
    fly->SetPosition(from);
    fly->SetAsFirstSibling();
    copy->SetActive(true);
    if (shrinks)
        tween::ScaleTo(fly, WildShrinkScale, WildShrinkSeconds)->SetDelay(WildShrinkDelay).SetUpdate(true);
    // A quadratic curve bowed outwards from the start: its control point twice the start's x, halfway up.
    const float seconds = std::clamp((to.y - from.y) / speed, FlightMinSeconds, FlightMaxSeconds);
    // From (-2, 0) to (0, 4) the control point is (-4, 2). A start at x 0 has its control point at
    // x 0 as well.
    const engine::Vector2 p0(from.x, from.y), p1(2.0f * from.x, (from.y + to.y) / 2.0f), p2(to.x, to.y);
    for (float t = 0.0f; t < seconds; t += engine::Time::unscaledDeltaTime()) {
        const engine::Vector2 at = Bezier::PointOnTriangleBezier(p0, p1, p2, t / seconds);
        fly->SetPosition(engine::Vector3(at.x, at.y, from.z));
        co_await engine::NextFrame();
    }
    // The loop ends without drawing the end of the curve, so the copy is set exactly on its target
    // here.
    fly->SetPosition(to);
    co_await engine::WaitForSecondsRealtime(FlightEndWait);
    // A shrink may still be running on this transform, so its tweens are ended before the object
    // goes.
    tween::TweenManager::Kill(fly);
    engine::Object::Destroy(copy);
}

engine::Routine SlotMachineController_VozudIzArivi::WildGetEffect(std::int32_t reelIndex, std::int32_t row) {
    SymbolController* cell = Grid().ShownCell(reelIndex, row);
    engine::Transform* bowl = Bowl.BowlEffect ? Bowl.BowlEffect->transform() : nullptr;
    // The sound comes before the test, so it is heard even when there is no cell or bowl to fly
    // between.
    ServiceSlot<ISlotMachineStage>::Get().PlayOnShoot(Bowl.BowlGetAu, 1.0f);
    if (cell == nullptr || bowl == nullptr) co_return;
    // Rows count from the bottom inside a reel; the line names them from the top, as the window reads.
    engine::ScreenListener::Get().Shown(ShownWildFlight, "reel " + std::to_string(reelIndex + 1) + " row " +
                                                             std::to_string(Grid().RowCount(reelIndex) - row));
    if (flyEffectGo) flyEffectGo->transform()->SetPosition(bowl->position());
    co_await CurveFlight(flyEffectGo.get(), "flyEffect", cell->transform()->position(), bowl->position(),
                         WildFlightSpeed, true);
}

engine::Routine SlotMachineController_VozudIzArivi::FeatherGetEffect(std::int32_t reelIndex, std::int32_t row) {
    // The slot is claimed before the first wait, so feathers landing together take different ones.
    // With _Pre at 3 the feather goes to index 3, reported as slot 4, and the next one finds 4.
    // Once the meter is full, further feathers go to the last slot.
    const std::int32_t slot = std::min(Symbol_15_Count_Pre, Rules::MeterSlots - 1);
    Symbol_15_Count_Pre = std::min(Symbol_15_Count_Pre + 1, Rules::MeterSlots - 1);
    engine::Transform* target = static_cast<std::size_t>(slot) < Feature_Rects.size() && Feature_Rects[slot]
                                    ? Feature_Rects[slot]->transform()
                                    : nullptr;
    engine::ScreenListener::Get().Shown(ShownFeather, "reel " + std::to_string(reelIndex + 1) + " row " +
                                                          std::to_string(Grid().RowCount(reelIndex) - row) +
                                                          " flies to slot " + std::to_string(slot + 1));
    SymbolController* cell = Grid().ShownCell(reelIndex, row);
    // The feather lights up where it landed ("Effect15" of the bundle's symbol effects).
    const engine::GameObject* landing =
        Session().Effects() != nullptr ? Session().Effects()->GetSymbolEffect(LandingEffect) : nullptr;
    if (cell != nullptr && landing != nullptr)
        cell->EffectOnceContinue(landing, "animation", 0, LandingSeconds, 2, 0.0f, 0.0f, -1.0f, nullptr);
    if (cell != nullptr && target != nullptr) {
        // A copy of the feather flies on a curve to its slot, in real time.
        if (Effect15_Fly) Effect15_Fly->transform()->SetPosition(target->position());
        co_await CurveFlight(Effect15_Fly.get(), "featherFlyEffect", cell->transform()->position(), target->position(),
                             FeatherFlightSpeed, false);
    }
    // The slot lights up only after the flight. It also lights when there was no cell to fly from,
    // so the meter does not fall behind.
    if (target != nullptr) target->gameObject()->SetActive(true);
}

// ---------------------------------------------------------------------------------------------------------------
// Wins

void SlotMachineController_VozudIzArivi::OwnGrid::ResultLineEffectIntial() {
    // As the base's, but a feather keeps its landing effect while the wins cycle.
    for (std::int32_t r = 0; r < CurReelDataCount; ++r) {
        auto& cells = CurReelSymbolResultListDic[r];
        const auto& shown = CurReelSymbolResultDataListDic[r];
        // The list of result cells has room for the tallest rows and may be longer than the list
        // of symbols, hence the size test before a symbol is read.
        for (auto row = static_cast<std::int32_t>(cells.size()) - 1; row >= 0; --row) {
            const auto at = static_cast<std::size_t>(row);
            if (at < shown.size() && shown[at] && shown[at]->Id == Rules::FeatherSymbol) continue;
            if (cells[at]) cells[at]->SpecialGetEffectReset();
            if (SymbolController* cell = ShownCell(r, row)) {
                cell->IsLineRewardEffect = false;
                cell->RewardLineEffectRefresh(1, false, false, nullptr, false, 0, 0);
            }
        }
    }
}

// Counts ways from the first reel on and stops at the first reel without the symbol or a wild.
// Matches of 2, 1, 3 and 0 give 6 ways on 3 reels. With no match on the first reel the result is 1
// way and 0 reels.
std::int64_t SlotMachineController_VozudIzArivi::WaysShown(std::int32_t symbolId, std::int32_t* reels) const {
    std::int64_t ways = 1;
    std::int32_t run = 0;
    for (std::int32_t r = 0; r < Grid().CurReelDataCount; ++r) {
        const auto found = Grid().CurReelSymbolResultDataListDic.find(r);
        if (found == Grid().CurReelSymbolResultDataListDic.end()) break;
        std::int64_t onReel = 0;
        // Only rows inside the window count, even if the result holds more symbols than the reel
        // shows.
        const auto rows = std::min<std::size_t>(found->second.size(), static_cast<std::size_t>(Grid().RowCount(r)));
        for (std::size_t row = 0; row < rows; ++row) {
            const auto& cell = found->second[row];
            if (cell && (cell->Id == symbolId || cell->Type == SymbolData::kTypeWild ||
                         cell->Type == SymbolData::kTypeWildScatter))
                ++onReel;
        }
        if (onReel == 0) break;
        ways *= onReel;
        ++run;
    }
    if (reels != nullptr) *reels = run;
    return run == 0 ? 1 : ways;
}

void SlotMachineController_VozudIzArivi::OwnGrid::ShowGroupLine(
    const std::vector<std::shared_ptr<LineRewardData>>& lines, const std::vector<std::int32_t>& indexes,
    std::int32_t symbolId, std::int64_t product) {
    if (lines.empty() || !lines.front()) return;
    // The server may list fewer ways than the window pays; the text counts them on the cells.
    std::int32_t reels = 0;
    // The reel count filled in here becomes the number shown on the tip, so text and number come
    // from the same cells.
    const std::int64_t ways = Machine().WaysShown(symbolId, &reels);
    const std::int64_t multiplier = SpinEventDataN ? SpinEventDataN->BetMultiplier : 1;
    // The amount is widened to 64 bits before it is multiplied, so a large bet does not overflow a
    // narrower type.
    const std::string text = WinTipText::Group(static_cast<std::int64_t>(lines.front()->RewardBonusAmount) * multiplier,
                                               product, ways, true, true, indexes, GroupTextFactor());
    ServiceSlot<ISlotMachineStage>::Get().LineTipGroupLine(
        LineRewardTip_N.get(), std::to_string(reels),
        ServiceSlot<ISymbolSprites>::Get().GetSymbolSprite(std::to_string(symbolId)), text, SymbolIconScaleSet);
}

// ---------------------------------------------------------------------------------------------------------------
// Free spins

SlotMachineController::EventResult SlotMachineController_VozudIzArivi::OnFreeSpinStart(EventArg data) {
    // During a series this event means added spins: they are booked at once and the tip follows,
    // without the base's opening. Outside a series the base handles the start.
    if (!SpinEventDataN || !SpinEventDataN->IsFreeSpin) return JackpotPickMachine::OnFreeSpinStart(std::move(data));
    FreeSpinsAdd();
    StartCoroutine(SpinFreeAddEffect_PreProcess());
    return nullptr;
}

engine::Routine SlotMachineController_VozudIzArivi::SpinFreeAddEffect_PreProcess() {
    // Worked out from the new feather count, because ReelSymbolCount_Y itself is refreshed only at
    // the next spin.
    const bool moreRows = ReelSymbolCount_Y_Get(Symbol_15_Count) != ReelSymbolCount_Y_Pre;
    engine::Transform* tip = nullptr;
    if (moreRows && SpinFreeAddEffect_Rect) {
        // While this object is active, the RowsAddedTip hold set in the constructor keeps the next
        // free spin back.
        SpinFreeAddEffect_Rect->SetActive(true);
        tip = SpinFreeAddEffect_Rect->transform();
        tip->SetLocalScale(engine::Vector3(0.00001f, 0.00001f, 0.00001f));
        tween::ScaleTo(tip, 1.0f, AddTipGrowSeconds)->SetEase(tween::Ease::OutBack).SetUpdate(true);
        engine::ScreenListener::Get().Shown(ShownRows, "more rows with the free spins added");
    }
    Dispatcher::Dispatch(SlotEvents::SpinFreeAddEffect, SpinEventDataN);
    // With no bottom bar to play the effect, its end is announced right away.
    if (!ServiceSlot<ISlotMachineStage>::Get().HasBottomBar()) Dispatcher::Dispatch(SlotEvents::SpinFreeAddEffectEnd);
    // No tip was opened, so there is nothing to wait for or to hide.
    if (tip == nullptr) co_return;
    co_await engine::WaitForSecondsRealtime(AddTipStaySeconds);
    tween::ScaleTo(tip, 0.0f, AddTipGrowSeconds)->SetEase(tween::Ease::InBack).SetUpdate(true);
    // Waits exactly as long as the shrink takes; hiding the tip afterwards also lifts the hold on
    // the next free spin.
    co_await engine::WaitForSecondsRealtime(AddTipGrowSeconds);
    Show(SpinFreeAddEffect_Rect, false);
}

SlotMachineController::EventResult SlotMachineController_VozudIzArivi::OnFreeSpinStartEndTip(EventArg data) {
    JackpotPickMachine::OnFreeSpinStartEndTip(std::move(data));
    // The series is under way: a pick kept for the player's return opens now, whichever pop-up started it.
    if (SpinEventDataN) SpinEventDataN->IsFreeSpinContinue = false;
    // The look comes first, since it shows the container holding the meter and the bars; those are
    // then filled without any animation or delay.
    FeatureUI_Refresh(true, false);
    FeatureUI_FeatherRefresh();
    StartCoroutine(FeatureUI_FeatherBarRefresh_Process(false));
    Report();
    return nullptr;
}

SlotMachineController::EventResult SlotMachineController_VozudIzArivi::OnFreeSpinEndEndTip(EventArg data) {
    JackpotPickMachine::OnFreeSpinEndEndTip(std::move(data));
    // The win effects are reset while the result lists still hold their cells, because RowsApply
    // below replaces those lists.
    Grid().ResultLineEffectIntial();
    Symbol_15_Count = Symbol_15_Count_Pre = 0;
    // Rows and _Pre go back together, so the next series does not open with a growth effect left
    // over from this one.
    ReelSymbolCount_Y = ReelSymbolCount_Y_Pre = Rules::MinRows;
    RowsApply(ReelSymbolCount_Y);
    // The meter's slots are not cleared here: the container is hidden, and the next series sets
    // them in FeatureUI_FeatherRefresh.
    FeatureUI_Refresh(false, false);
    return nullptr;
}
