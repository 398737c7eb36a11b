/*
 * Plays a pick-jackpot slot on which value chips land and lead, through the start pop-up, to free
 * spins or to re-spins that keep the chips on the board. SpinStartIntial trims the state of the
 * previous spin, DecodeSpinReply then turns the reply into LastRisingChips (the whole board) and
 * DeltaRisingChips (what a re-spin added), and LastReelStopped starts the collectors and the final
 * collection from them. While collectionDue_ or landingHeld_ is set the spin's end is held, and
 * the coroutine that clears the flag sends the end itself. Each change of the board is followed by
 * WriteChipTexts, which keeps the stored record in step.
 */
#include "machines/pick/SlotMachineController_VureridUvavu.h"

#include <algorithm>
#include <string>
#include <utility>

#include "app/bus/CommonEventData.h"
#include "app/bus/Dispatcher.h"
#include "app/log/Debugger.h"
#include "app/payloads/BetEventData.h"
#include "app/player/SlotMachineData.h"
#include "app/replies/Svr_SpinEventData.h"
#include "app/services/ServiceSlot.h"
#include "app/text/NumberFormatter.h"
#include "machines/kit/registry/ChildParts.h"
#include "machines/kit/jackpot/JackpotPickScene.h"
#include "machines/kit/registry/StartPopupChoice.h"
#include "machines/kit/reels/StickyWilds.h"
#include "machines/kit/reels/WinGroup.h"
#include "machines/pick/TipFreeSpinStartStart_VureridUvavu.h"
#include "net/ClientBase.h"
#include "net/ClientGameSlot.h"
#include "net/MachineFeatureReplies.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/objects/Transform.h"
#include "protocol/ProtoMessages.h"
#include "slotdef/pick/Rules_VureridUvavu.h"
#include "slots/engine/ISlotMachineStage.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/SlotEvents.h"
#include "slots/engine/SlotReelsController.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/data/SymbolsData.h"
#include "slots/scene/BottomBar.h"

namespace {

using Shared = slotdef::Rules_VureridUvavu;

// "reel 2 row 1" of a cell, rows counted from the top as the window reads.
std::string Where(std::int32_t cell) {
    // The division takes the cells as numbered row by row: the first Shared::Reels cells are row
    // 1, the next ones row 2.
    return "reel " + std::to_string(Shared::ReelOf(cell) + 1) + " row " + std::to_string(cell / Shared::Reels + 1);
}

// The braces fill the fields by position, so the order type, value, index must stay that of
// RisingChip; the markers made in DecodeSpinReply rely on it too.
Shared::RisingChip ChipOf(const ProtoMessage::RisingChip& listed) { return {listed.type, listed.value, listed.index}; }

}  // namespace

SlotMachineController_VureridUvavu::SlotMachineController_VureridUvavu()
    : JackpotPickMachine(
          [] {
              // This runs before the base class is constructed, so it can use only constants and
              // static functions, and no member of the machine.
              auto setup = SetupOf<SlotMachineController_VureridUvavu>(
                  "VureridUvavu", slotdef::Rules_VureridUvavu::JackpotPools, slotdef::Rules_VureridUvavu::JackpotSelect);
              // The pick comes first; resumed free spins and re-spins wait for it.
              setup.WaitForResumedFreeSpins = false;
              // Face-down items idle again every IdleFromSeconds to IdleToSeconds and are left so at the end.
              setup.ItemLook = JackpotPickItem::Look{.ResetToRestPose = true,
                                                     .IdleLoops = false,
                                                     .AtEnd = JackpotPickItem::FaceDownEnd::Untouched,
                                                     .IdleReplayFrom = IdleFromSeconds,
                                                     .IdleReplayTo = IdleToSeconds};
              setup.SelectCompleteSound = "TypeSelectCompleteAu";
              setup.PickSource = JackpotPickFlow::PickSource::JackpotSelect;
              return setup;
          }(),
          std::make_unique<OwnGrid>(*this)) {
    // A chip on the last reel holds a spin's end, and its coins with it.
    Recorded.HeldEndHoldsCoins = true;
    // Re-spins left resume through the feature's pop-up, as free spins do.
    ResumeTable = [](const ProtoMessage::JoinRoomResp& room) {
        // Free spins win when the room reports both: 2 free spins and 3 re-spins left resume as
        // free spins alone. With neither left the plan stays at its defaults.
        ResumePlan plan;
        plan.FreeSpins = room.left_free_spin_number > 0;
        plan.ReSpins = !plan.FreeSpins && room.respin_left_count > 0;
        if (plan.FreeSpins || plan.ReSpins) plan.Continue = SlotEvents::SpinFreeStartStartTip;
        return plan;
    };
    // The re-spins, the free spins and the auto spins wait for the final collection.
    const auto collecting = [this] { return IsResultSticky_Collect && !IsResultSticky_CollectComplete; };
    ReSpinHolds.Add("ChipCollection", collecting);
    FreeSpinHolds.Add("ChipCollection", collecting);
    AutoSpinHolds.Add("ChipCollection", collecting);
    BigWinHolds.Add("ChipCollection", collecting);
    // And for the chips' own effects (turning big, collecting, markers).
    const auto effects = [this] { return chipEffects_ > 0; };
    ReSpinHolds.Add("ChipEffects", effects);
    FreeSpinHolds.Add("ChipEffects", effects);
    AutoSpinHolds.Add("ChipEffects", effects);
    BigWinHolds.Add("ChipEffects", effects);
}

bool SlotMachineController_VureridUvavu::FillsBowl(const SymbolData& cell) const { return cell.Id == Shared::Wild; }

// Builds the scene in a fixed order: the start dialog, the room's bet data and the pools come
// before the base's own start, and the strips, the bowl, the pick and the sticky layer after it,
// since they need the slot data the base start leaves. Without that data the method stops early,
// with no board restored and no events taken.
void SlotMachineController_VureridUvavu::SlotMachineIntial() {
    ChildParts::AdoptStartDialog<TipFreeSpinStartStart_VureridUvavu>(*this);
    if (auto* start = FreeSpinStartStartTip ? FreeSpinStartStartTip->GetComponent<TipFreeSpinStartStart_VureridUvavu>() : nullptr)
        start->LinkMachine(*this);
    const auto* room = Session().Room().get();
    BetStep.RoomInit(*this, JackpotPools);
    PoolsSceneInit();
    GoldPaysBar_N = GoldPaysBar::TakeOrMake<VureridUvavuGoldPaysBar>(transform(), GoldPaysName, gameObject());
    BetStep.SceneInit(transform(), GoldPaysBar_N.get());
    JackpotPickMachine::SlotMachineIntial();
    if (!Grid().CurSlotData) return;
    BetStep.StripsInit(*this, true);
    if (room) RandIds = room->rand_element;
    DrawOnTop();
    Bowl.StageFrom = BowlStages;
    PickInit();
    WidgetTemplatesInit();
    // The sticky board of the re-spins and the chip cells of each result, whatever the definition says.
    // Without the bundle's layer a plain one is made above the reels.
    if (!Grid().CurSlotStickyReels) {
        engine::Transform* layer = transform()->Find("ReelsSticky");
        if (layer == nullptr) {
            engine::GameObject* made = engine::GameObject::Create("ReelsSticky", gameObject());
            made->AddComponent<engine::RectTransform>();
            made->AddComponent<SlotReelsController>();
            layer = made->transform();
        }
        Grid().CurSlotStickyReels = layer->gameObject()->GetComponent<SlotReelsController>();
    }
    // The template is made inactive, so that it is not shown itself. It and the sticky layer have
    // to exist before PrepareTables runs.
    if (transform()->Find(StickyWilds::ContainerTemplateName) == nullptr) {
        engine::GameObject* shape = engine::GameObject::Create(StickyWilds::ContainerTemplateName, gameObject());
        shape->AddComponent<engine::RectTransform>();
        shape->SetActive(false);
    }
    StickyWilds::PrepareTables(*this);
    // The board is read from the room before it is shown, as ShowBoard would otherwise find
    // LastRisingChips empty.
    RestoreBoard();
    ShowBoard();
    using Handler = EventResult (SlotMachineController_VureridUvavu::*)(EventArg);
    const std::pair<const char*, Handler> handlers[] = {
        {TurnBigEvent, &SlotMachineController_VureridUvavu::OnVureridUvavuTurnBig}};
    TakeEvents(this, handlers);
    if (FreeSpinStartStartTip) {
        if (auto* start = FreeSpinStartStartTip->GetComponent<TipFreeSpinStartStart_VureridUvavu>()) {
            // The pop-up learns through this flag that the server has answered.
            // OnVureridUvavuTurnBig sets it even for an answer without chips, so that the pop-up
            // is not left waiting for one.
            start->AnswerIn = [this] { return IsTurnBigChipData; };
            start->ValuesFlyIn = [this, start] { StartCoroutine(ChipsIntoPopup(start)); };
        }
    }
    // A visit that resumes a pick, a choice, free spins or re-spins shows no gold-pays guide.
    if (PickFlow.IsPending() || (room && (room->left_free_spin_number > 0 || room->respin_left_count > 0))) {
        GoldPaysBar_N->IsShowEver = true;
        GoldPaysBar_N->IsNotShowGuide = true;
    }
    // Resumed re-spins come back through the choice's pop-up, which plays them by themselves.
    if (room && SpinEventDataN && room->left_free_spin_number <= 0 && room->respin_left_count > 0) {
        // The free-spin flag is set although re-spins are resumed, because the same start pop-up
        // serves both; ResumeTable picks that pop-up's event for them as well. The feature mode
        // tells which of the two it is.
        SpinEventDataN->IsFreeSpinContinue = true;
        SpinEventDataN->FreeSpinType = room->feature_mode;
    }
}

// Fills the board from the chips the room still lists, for a player who comes back. If the room
// lists none, or the feature running is the chosen free spins, the board stays empty and the
// stored texts are left as they are.
void SlotMachineController_VureridUvavu::RestoreBoard() {
    LastRisingChips.clear();
    DeltaRisingChips.clear();
    const auto& room = Session().Room();
    if (!room || room->rising_chips.empty() || room->feature_mode == Shared::ChooseFreeSpins) return;
    for (const auto& chip : room->rising_chips) {
        if (chip) LastRisingChips.push_back(ChipOf(*chip));
    }
    Shared::SortByIndex(LastRisingChips);
    WriteChipTexts();
}

// Writes one text per cell, with "0" for a cell without a chip, so the position in the list is the
// cell itself: a chip at index 7 goes to the eighth entry. Chips outside the window are passed
// over, and without a stored record nothing is written.
void SlotMachineController_VureridUvavu::WriteChipTexts() {
    if (!Session().Record()) return;
    std::vector<std::string> texts(static_cast<std::size_t>(Shared::Cells), "0");
    for (const auto& chip : LastRisingChips) {
        if (chip.Index >= 0 && chip.Index < Shared::Cells) texts[static_cast<std::size_t>(chip.Index)] = Shared::ChipText(chip);
    }
    Session().Keep(&SlotMachineData::Chips, std::move(texts));
}

// Returns a pointer into LastRisingChips, or null for a cell without a chip. It is valid only
// until that list is next changed, sorted or cleared. Markers are found as well, so a caller that
// wants values must look at the type.
const Shared::RisingChip* SlotMachineController_VureridUvavu::ChipAt(std::int32_t cell) const {
    for (const auto& chip : LastRisingChips) {
        if (chip.Index == cell) return &chip;
    }
    return nullptr;
}

SlotMachineController::EventResult SlotMachineController_VureridUvavu::OnBet(EventArg data) {
    JackpotPickMachine::OnBet(data);
    BetStep.OnBet(*this, JackpotPools, data);
    ChipWidgetsAtBet();
    return nullptr;
}

SlotMachineController::EventResult SlotMachineController_VureridUvavu::OnSpin(EventArg data) {
    const auto result = JackpotPickMachine::OnSpin(data);
    BetStep.OnSpin(*this);
    return result;
}

void SlotMachineController_VureridUvavu::SpinStartIntial() {
    const bool reSpin = SpinEventDataN && SpinEventDataN->IsReSpin;
    // The flag is copied for the whole spin. LastReelStopped and ApplySpinFeatures then go by how
    // the spin began, even if IsReSpin changes before they run.
    playedAsReSpin_ = reSpin;
    Recorded.PlayedAsReSpin = reSpin;
    JackpotPickMachine::SpinStartIntial();
    // Markers never count as chips of the previous result.
    if (reSpin) {
        // DecodeSpinReply uses the length of this list to tell old chips from new ones, and the
        // server does not list the markers the client drew. One left in would hide a new chip:
        // with 6 chips and a marker, the count would start at 7 instead of 6.
        std::erase_if(LastRisingChips, [](const auto& chip) { return chip.Type == Shared::MarkerKind; });
        Shared::SortByKind(LastRisingChips);
    } else {
        LastRisingChips.clear();
        DeltaRisingChips.clear();
        StickyClear();
    }
    markers_.clear();
    const auto& stored = Session().StoredSpin();
    // The themes of the mystery symbol come from the stored reply. An empty list keeps the earlier
    // ones, at first those of the room.
    if (stored && stored->SpinResp_N && !stored->SpinResp_N->rand_element.empty()) RandIds = stored->SpinResp_N->rand_element;
    collectionDue_ = false;
    landingHeld_ = false;
    IsResultSticky_Collect = IsResultSticky_CollectComplete = false;
}

std::shared_ptr<SymbolData> SlotMachineController_VureridUvavu::OwnGrid::DrawnSymbol(
    const std::shared_ptr<SymbolData>& symbol) const {
    if (!symbol || symbol->Id != Shared::Mystery || !CurSlotData)
        return JackpotPickMachine::OwnGrid::DrawnSymbol(symbol);
    // The mystery symbol shows a theme of its own for each bet level: with RandIds {4, 7}, level 1
    // shows symbol 7. If the list is too short for the level, symbol 1 stands in, and if the
    // definition does not know the id, the mystery symbol stays.
    const auto level = static_cast<std::size_t>(std::clamp(Machine().BetStep.BetIndex, 0, Shared::BetLevels - 1));
    const std::int32_t id = level < Machine().RandIds.size() ? Machine().RandIds[level] : 1;
    auto shown = CurSlotData->SymbolDataGet_Id(id);
    return shown ? shown : symbol;
}

const SlotMachineController::SymbolList* SlotMachineController_VureridUvavu::OwnGrid::StripInUse(
    std::int32_t reelIndex) const {
    // Re-spins outside free spins draw on their own strips. A reel for which the bet level has
    // none, or an empty one, falls back to the base's choice. The pointer leads into the level's
    // table, so it holds only while that table is unchanged.
    if (SpinEventDataN && SpinEventDataN->IsReSpin && !SpinEventDataN->IsFreeSpin) {
        const auto found = Machine().BetStep.LevelStrips.ReSpinSymbolData.find(reelIndex);
        if (found != Machine().BetStep.LevelStrips.ReSpinSymbolData.end() && !found->second.empty())
            return &found->second;
    }
    return JackpotPickMachine::OwnGrid::StripInUse(reelIndex);
}

// Turns the reply's chips into the board and, for a re-spin, into the new chips, the markers and
// the decision whether this was the last one. It needs LastRisingChips as SpinStartIntial left it,
// because it compares against that list before replacing it.
void SlotMachineController_VureridUvavu::OwnGrid::DecodeSpinReply(const ProtoMessage::SpinResp& reply,
                                                                  SpinResultDecoding::Decoded& decoded) {
    JackpotPickMachine::OwnGrid::DecodeSpinReply(reply, decoded);
    const bool reSpin = SpinEventDataN && SpinEventDataN->IsReSpin;
    Shared::ChipList chips;
    for (const auto& listed : reply.rising_chips) {
        if (!listed) continue;
        if (listed->index < 0 || listed->index >= Shared::Cells) {
            AppUtilities::Debugger::Warn("VureridUvavu: a chip names cell {0}, outside the window; it is left out",
                                         static_cast<std::int64_t>(listed->index));
            continue;
        }
        chips.push_back(ChipOf(*listed));
    }
    if (reSpin) {
        // The reply lists the chips of the earlier re-spins first: the ones after them are new.
        Machine().DeltaRisingChips.assign(
            chips.begin() + static_cast<std::ptrdiff_t>(std::min(Machine().LastRisingChips.size(), chips.size())),
            chips.end());
        // Each re-spin added shows a marker on a free cell, drawn by the client.
        std::vector<std::int32_t> free;
        for (std::int32_t cell = 0; cell < Shared::Cells; ++cell) {
            if (std::none_of(chips.begin(), chips.end(), [cell](const auto& c) { return c.Index == cell; })) free.push_back(cell);
        }
        // Each marker takes its cell off the free list, so no two share one, and a full board gets
        // no more. They are added after the new chips have been cut out, since they would
        // otherwise shift that count.
        for (std::int32_t added = 0; added < reply.re_spin_num && !free.empty(); ++added) {
            const auto at = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(free.size())));
            const Shared::RisingChip marker{Shared::MarkerKind, 0, free[at]};
            chips.push_back(marker);
            Machine().DeltaRisingChips.push_back(marker);
            Machine().markers_.push_back(free[at]);
            free.erase(free.begin() + static_cast<std::ptrdiff_t>(at));
        }
    }
    // The board is replaced and sorted before the texts are written and shown, so both follow the
    // order of the cells. WriteChipTexts and the totals below read this list, not the local one.
    Machine().LastRisingChips = chips;
    Shared::SortByIndex(Machine().LastRisingChips);
    Machine().WriteChipTexts();
    Machine().serverWin_ = reply.win_sum;
    auto& screen = engine::ScreenListener::Get();
    if (!Machine().LastRisingChips.empty()) {
        std::string line;
        for (const auto& chip : Machine().LastRisingChips) {
            if (chip.Type == Shared::MarkerKind) continue;
            if (!line.empty()) line += ", ";
            line += Where(chip.Index) + " " +
                    (chip.Type == Shared::PlainKind       ? ""
                     : chip.Type == Shared::CollectorKind ? "collector "
                                                          : "big ") +
                    NumberFormatter::Format(Machine().GetChip(chip.Value), "N0");
        }
        screen.Shown(ShownChips, line);
    }
    if (!reSpin) return;
    Shared::SortByKind(Machine().DeltaRisingChips);
    for (const auto& chip : Machine().DeltaRisingChips) {
        if (chip.Type == Shared::MarkerKind) {
            screen.Shown(ShownCollector, "a re-spin added, marker at " + Where(chip.Index));
            continue;
        }
        if (chip.Type == Shared::PlainKind) continue;
        // The collector's sum is worked out again from the board. A difference from the server's
        // figure is only logged; the text shown uses the sum from here, while the chip keeps the
        // server's value.
        const auto gathered = Shared::Gathered(Machine().LastRisingChips, chip);
        if (gathered != chip.Value)
            AppUtilities::Debugger::Warn("VureridUvavu: the collector at cell {0} gathers {1}, the server lists {2}",
                                         static_cast<std::int64_t>(chip.Index), gathered,
                                         static_cast<std::int64_t>(chip.Value));
        screen.Shown(ShownCollector,
                     std::string(chip.Type == Shared::BigCollectorKind ? "big collector" : "collector") + " at " +
                         Where(chip.Index) + " collects " + NumberFormatter::Format(Machine().GetChip(gathered), "N0"));
    }
    // The last re-spin: no re-spin left nor added, or every cell holds a value chip.
    std::int32_t valueChips = 0;
    // Markers hold no value and so do not fill the board.
    for (const auto& chip : Machine().LastRisingChips) valueChips += chip.Type != Shared::MarkerKind ? 1 : 0;
    const bool full = valueChips >= Shared::Cells;
    // Re-spins still left are dropped on a full board. ApplySpinFeatures adds none back, as it
    // does nothing once collectionDue_ is set.
    if (full && SpinEventDataN) {
        SpinEventDataN->ReSpinCount = 0;
        SpinEventDataN->ReSpinCountAdd = 0;
    }
    // With no re-spin left and one added by this reply, the feature goes on; with none left and
    // none added, the collection is due. A full board ends it whatever the counts say.
    Machine().collectionDue_ = full || (SpinEventDataN && SpinEventDataN->ReSpinCount <= 0 && reply.re_spin_num <= 0);
}

// The two flags do not overlap: collectionDue_ is set only for re-spins and landingHeld_ only
// outside them. Whoever clears one must also send the held end, as LastReelChipHold and
// FinalCollection do, or the spin would stay open.
bool SlotMachineController_VureridUvavu::HoldsSpinEnd() const { return collectionDue_ || landingHeld_; }

engine::Routine SlotMachineController_VureridUvavu::LastReelChipHold() {
    // From the end of the reels' landing.
    while (!SpinEndHeld() && SpinEventDataN && SpinEventDataN->IsSpinning) co_await engine::NextFrame();
    if (SpinEndHeld()) co_await engine::WaitForSecondsRealtime(LastReelChipSeconds);
    // The flag goes down before the end is sent, because HoldsSpinEnd would otherwise hold that
    // end again. SpinEndHeld is asked once more, since the wait leaves time for the state to
    // change.
    landingHeld_ = false;
    if (SpinEndHeld()) SpinEndDispatch();
}

void SlotMachineController_VureridUvavu::OwnGrid::AfterReelStop(std::int32_t reelIndex, bool holdsScatter) {
    // Chips take the scatters' place in the next reel's timing.
    if (SpinEventDataN && CurSlotData && CurSlotData->ScatersData) {
        const SpinEventData& spin = *SpinEventDataN;
        const float shortHold = ReelStopFastDelaySet * 0.001f;
        std::int32_t chips = 0;
        // Counts afresh from the first reel to the one that just stopped, so nothing carries over
        // between calls and the reels still turning do not give away their result.
        for (std::int32_t reel = 0; reel <= reelIndex; ++reel) {
            for (const auto& cell : CurReelSymbolResultDataListDic[reel])
                chips += cell && (cell->Id == Shared::Chip || cell->Id == Shared::ChipWild) ? 1 : 0;
        }
        const std::int32_t left = CurReelDataCount - 1 - reelIndex;
        const bool free = spin.IsFreeSpinning;
        const auto& scatters = *CurSlotData->ScatersData;
        // Asks whether the trigger can still be reached. In free spins a reel left counts for one
        // chip, otherwise for a full column of Shared::Rows. If free spins needed 3 chips, 1 chip
        // with 1 reel left would make 2 at best, so the anticipation is off for this spin.
        if (!spin.IsReSpin && (free ? left + chips : Shared::Rows * left + chips) <
                                  (free ? scatters.FreeSpinMinCount : scatters.MinCount))
            IsScaterNotEnough = true;
        if (spin.IsReSpin || IsScaterNotEnough) {
            // Re-spins and hopeless spins wait a thousandth of the usual time, so the next reel
            // follows almost at once.
            ReelStopDelay = shortHold;
        } else if (left > 0 && (free ? left >= 2 && chips >= 2 : chips >= AnticipationChips)) {
            // In free spins this asks for two chips and at least two reels left; elsewhere
            // AnticipationChips are enough with one reel left. When neither branch applies,
            // ReelStopDelay keeps its value.
            IsScaterReelEffectEver = true;
            ReelStopDelay = ReelStopFastDelaySet;
            StartCoroutine(SpinFastEffect(reelIndex));
        }
    }
    (void)holdsScatter;
}

// Decides what the spin still has to play once its last reel stands: the collectors of a re-spin,
// the landing of a chip on the last reel, or the final collection. The collectors start before the
// collection, which waits for them.
void SlotMachineController_VureridUvavu::LastReelStopped() {
    const std::int32_t last = Grid().CurReelDataCount - 1;
    if (playedAsReSpin_ && std::any_of(DeltaRisingChips.begin(), DeltaRisingChips.end(), [](const auto& chip) {
            return chip.Type == Shared::CollectorKind || chip.Type == Shared::BigCollectorKind;
        }))
        StartCoroutine(CollectorsProcess(DeltaRisingChips, LastRisingChips));
    // A chip landing on the last reel of a paid or free spin holds the spin's end while its landing plays, and the
    // first win presentation waits a whole step after it.
    if (!playedAsReSpin_) {
        bool chip = false;
        // Outside re-spins the board holds only what this spin brought, so a chip found in the
        // last column has just landed.
        for (std::int32_t row = 0; row < Shared::Rows; ++row) chip = chip || ChipAt(Shared::CellOf(last, row)) != nullptr;
        if (chip) Grid().LineEffectDelay = LineEffectDelaySet;
        if (chip && !collectionDue_ && !landingHeld_) {
            landingHeld_ = true;
            StartCoroutine(LastReelChipHold());
        }
    }
    // The second flag lets the collection start once per spin, even if this step is reached again.
    if (!collectionDue_ || IsResultSticky_Collect) return;
    IsResultSticky_Collect = true;
    StartCoroutine(FinalCollection());
}

// Glows every value chip, flies the values to the win one after another, waits for an open jackpot
// and then lets the spin end. The re-spins, free spins, auto spins and big win stay held until the
// complete flag is set near the end.
engine::Routine SlotMachineController_VureridUvavu::FinalCollection() {
    CollectedCoins = 0;
    auto& screen = engine::ScreenListener::Get();
    // The last re-spin's collectors finish first (bounded).
    float held = 0.0f;
    // The wait comes before the first check, which gives the collectors started in the same step
    // time to count themselves in chipEffects_. The limit keeps a stuck effect from stopping the
    // game.
    do {
        co_await engine::WaitForSecondsRealtime(CollectionStepSeconds);
        held += CollectionStepSeconds;
    } while (chipEffects_ > 0 && held < CollectionWaitSeconds);
    // Works on its own sorted copy, so the order stays fixed across the waits and LastRisingChips
    // keeps its order by cell.
    auto chips = LastRisingChips;
    Shared::SortByKind(chips);
    for (const auto& chip : chips) {
        if (chip.Type == Shared::MarkerKind) continue;
        ChipEffect(StickyAt(chip.Index), chip.Type, 2, GlowSeconds);
    }
    PlayBundleSound(ChipFlySound);
    co_await engine::WaitForSecondsRealtime(FinalGlow);
    // Each chip's value flies to the win field.
    const auto* bar = Session().Bar();
    for (const auto& chip : chips) {
        if (chip.Type == Shared::MarkerKind || chip.Value <= 0) continue;
        // A chip without a sticky copy has no flight but still adds its coins and takes its time,
        // as the fixed waits below pace the loop and not the flight. Without a bottom bar the chip
        // flies 400 units down from its cell.
        if (SymbolController* copy = StickyAt(chip.Index)) {
            const engine::Vector3 from = copy->transform()->position();
            ChipFlight(from, bar != nullptr ? bar->WinPosition() : from + engine::Vector3(0.0f, -400.0f, 0.0f),
                       FinalFlightDelay, FinalFlight, FinalArrive + FinalRest);
        }
        co_await engine::WaitForSecondsRealtime(FinalArrive);
        CollectedCoins += GetChip(chip.Value);
        screen.Shown(ShownChipFlight, Where(chip.Index) + " flies to the win, " + NumberFormatter::Format(CollectedCoins, "N0"));
        co_await engine::WaitForSecondsRealtime(FinalRest);
    }
    // The sum shown comes from the chips alone. A difference from the reply's total is logged and
    // nothing is corrected.
    if (CollectedCoins != serverWin_)
        AppUtilities::Debugger::Warn("VureridUvavu: the chips count {0}, the server pays {1}", CollectedCoins, serverWin_);
    screen.Shown(ShownCollection, NumberFormatter::Format(CollectedCoins, "N0") + " from " +
                                      std::to_string(std::count_if(chips.begin(), chips.end(), [](const auto& c) {
                                          return c.Type != Shared::MarkerKind && c.Value > 0;
                                      })) +
                                      " chips");
    // A jackpot the last re-spin won shows first; its wait is bounded.
    float waited = 0.0f;
    while (PickFlow.IsPending() && waited < CollectionWaitSeconds) {
        co_await engine::WaitForSecondsRealtime(JackpotPickFlow::ResumeCheckEvery);
        waited += JackpotPickFlow::ResumeCheckEvery;
    }
    if (PickFlow.IsPending()) AppUtilities::Debugger::Warn("VureridUvavu: the collection ends with a jackpot still open");
    // The spin ends once, after its reels have landed and the base holds its end for the collection.
    while (!SpinEndHeld() && SpinEventDataN && SpinEventDataN->IsSpinning) co_await engine::NextFrame();
    // Both flags change before the end is sent: the first opens the four holds, the second stops
    // HoldsSpinEnd from holding the end again. If the spin has ended in the meantime, no second
    // end is sent.
    IsResultSticky_CollectComplete = true;
    collectionDue_ = false;
    if (SpinEndHeld()) SpinEndDispatch();
}

void SlotMachineController_VureridUvavu::OwnGrid::ResultLineGroupEffectStart() {
    // The chip wilds of the group's wins flash as wilds, each cell once.
    if (const auto group = WinGroup::Current(*this)) {
        // Several wins of one group can pass through the same cell, so the cells already flashed
        // are remembered and each effect is started once. The text is reported only until the wins
        // have been shown one full round.
        std::vector<SymbolController*> flashed;
        group->Walk(*this, [&](const WinGroup::Cell& at) {
            if (at.Symbol.Id != Shared::ChipWild) return;
            SymbolController* cell = ShownCell(at.Reel, at.Row);
            if (cell == nullptr || std::find(flashed.begin(), flashed.end(), cell) != flashed.end()) return;
            flashed.push_back(cell);
            Machine().ChipEffect(cell, ChipWildEffect, ChipWildSeconds);
            if (!LineEffectCircled)
                engine::ScreenListener::Get().Shown(ShownChipWild,
                                                    Where(Shared::CellOf(at.Reel, at.Row)) + " flashes as a wild");
        });
    }
    JackpotPickMachine::OwnGrid::ResultLineGroupEffectStart();
}

std::int32_t SlotMachineController_VureridUvavu::OwnGrid::GroupCellEffect(const SymbolData& cell,
                                                                          const LineRewardData& line,
                                                                          std::int32_t groupSymbolId) const {
    // Chip wilds get 0 in place of the base's effect, because ResultLineGroupEffectStart already
    // plays ChipWildEffect on them.
    return cell.Id == Shared::ChipWild ? 0 : JackpotPickMachine::OwnGrid::GroupCellEffect(cell, line, groupSymbolId);
}

SlotMachineController::EventResult SlotMachineController_VureridUvavu::OnVureridUvavuTurnBig(EventArg data) {
    const auto answer = std::dynamic_pointer_cast<CommonEventData>(data);
    if (!answer) return nullptr;
    // An answer that names no chip changes nothing; one that does is taken at the re-spins' start.
    IsTurnBigChipData = true;
    if (answer->Args_Int && !answer->Args_Int->empty()) TurnBigChipIndexs = *answer->Args_Int;
    return nullptr;
}

SlotMachineController::EventResult SlotMachineController_VureridUvavu::OnFreeSpinStartStartTip(EventArg data) {
    // A resumed feature's value chips add up in the pop-up as it opens; a new trigger's fly in once it is open.
    const bool resumed = SpinEventDataN && SpinEventDataN->IsFreeSpinContinue;
    if (FreeSpinStartStartTip) {
        if (auto* start = FreeSpinStartStartTip->GetComponent<TipFreeSpinStartStart_VureridUvavu>()) {
            // The amount starts at 0 on each opening, since the pop-up is used again and would
            // otherwise add to the sum of the feature before.
            start->Amount = 0;
            for (const auto& chip : LastRisingChips) {
                if (resumed && chip.Type == Shared::PlainKind) start->AddAmount(GetChip(chip.Value));
            }
        }
    }
    // A new trigger keeps the feature its reply names (the free spins the server fixed) for the pop-up.
    const auto& stored = Session().StoredSpin();
    if (!resumed && SpinEventDataN && stored && stored->SpinResp_N && stored->SpinResp_N->feature_mode > 0)
        SpinEventDataN->FreeSpinType = stored->SpinResp_N->feature_mode;
    // The last answer is forgotten before the base opens the pop-up. An old flag would let the
    // pop-up go on at once and turn the wrong chips big.
    IsTurnBigChipData = false;
    TurnBigChipIndexs.clear();
    return JackpotPickMachine::OnFreeSpinStartStartTip(data);
}

void SlotMachineController_VureridUvavu::ApplySpinFeatures(const ProtoMessage::SpinResp& reply) {
    JackpotPickMachine::ApplySpinFeatures(reply);
    // Relies on DecodeSpinReply having set collectionDue_ for this same reply. With 0 re-spins
    // left and 2 added, the count goes to 2 here and the total grows by 2.
    if (!playedAsReSpin_ || !SpinEventDataN || reply.re_spin_num <= 0 || collectionDue_) return;
    // The re-spins a re-spin adds count from its result on; "SpinReStart" then only shows them.
    SpinEventData& spin = *SpinEventDataN;
    spin.ReSpinCount += reply.re_spin_num;
    spin.ReSpinCountSum += reply.re_spin_num;
}

SlotMachineController::EventResult SlotMachineController_VureridUvavu::OnReSpinStart(EventArg) {
    // Re-spins never start from a result here: a result only adds to the running ones, counted at its decoding.
    if (!SpinEventDataN || !SpinEventDataN->IsReSpinStart) return nullptr;
    Dispatcher::Dispatch(SlotEvents::SpinReAddEffect, SpinEventDataN);
    // With no bottom bar to play the added re-spins, the end event is sent straight away, so that
    // what waits for it can go on.
    if (!ServiceSlot<ISlotMachineStage>::Get().HasBottomBar()) Dispatcher::Dispatch(SlotEvents::SpinReAddEffectEnd);
    return nullptr;
}

SlotMachineController::EventResult SlotMachineController_VureridUvavu::OnReSpinStartEndTip(EventArg data) {
    if (!SpinEventDataN) return nullptr;
    SpinEventData& spin = *SpinEventDataN;
    // The feature's pop-up closes as a free-spin start does (the game clock runs again, the pop-up is parked and the
    // feature's look shows), then the free spins the trigger set give way to the re-spins.
    spin.IsReSpinContinue = false;
    JackpotPickMachine::OnFreeSpinStartEndTip(data);
    JackpotPickMachine::OnReSpinStartEndTip(data);
    // These values are written after both base steps, so they overrule what a free-spin start and
    // a re-spin start leave behind. Any free-spin flag left on would make StripInUse pass over the
    // re-spin strips.
    spin.IsFreeSpinNew = spin.IsFreeSpin = spin.IsFreeSpinData = spin.IsFreeSpinning = false;
    spin.FreeSpinCount = spin.FreeSpinCountSum = 0;
    spin.FreeSpinAmountSum = 0;
    spin.IsFreeSpinEffectComplete = true;
    spin.IsFreeSpinContinue = false;
    spin.FreeSpinType = 0;
    IsFreeSpinEndStartTip = false;
    spin.IsReSpin = spin.IsReSpinStart = true;
    spin.ReSpinCountAdd = 0;
    // The re-spins' total starts from the win of the spin before them, so that win is kept in the
    // sum.
    spin.ReSpinAmountSum = spin.SpinResultWin;
    // The board's chips stay on their cells as sticky copies through the re-spins.
    StickyClear();
    // The old copies are cleared first, so no cell carries two. The chips go up with the values
    // they had before turning big, and TurnBigProcess then plays the change.
    for (const auto& chip : LastRisingChips) StickyChip(chip, chip.Type == Shared::MarkerKind ? 0 : GetChip(chip.Value));
    if (IsTurnBigChipData && !TurnBigChipIndexs.empty()) {
        Shared::SortByIndex(LastRisingChips);
        // The board takes its new values at once and they are stored before the animation ends;
        // the old list is kept because the animation needs both states.
        const auto before = LastRisingChips;
        LastRisingChips = Shared::TurnBig(LastRisingChips, TurnBigChipIndexs);
        WriteChipTexts();
        StartCoroutine(TurnBigProcess(before, TurnBigChipIndexs));
    }
    IsTurnBigChipData = false;
    TurnBigChipIndexs.clear();
    return nullptr;
}

SlotMachineController::EventResult SlotMachineController_VureridUvavu::OnReSpinEndEndTip(EventArg data) {
    JackpotPickMachine::OnReSpinEndEndTip(data);
    SwitchLook(false);
    // The lists are emptied before the texts are written, so the record stores "0" for every cell
    // and the finished feature's chips do not stay in it.
    LastRisingChips.clear();
    DeltaRisingChips.clear();
    WriteChipTexts();
    return nullptr;
}
