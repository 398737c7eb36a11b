/*
 * Plays a hold-and-spin machine whose re-spin series are either plain or charged, the charged ones
 * adding extra multipliers to held chips. A reply enters through ApplySpinFeatures, which records
 * the series' kind, a due count pick, the charged looks and the extras; the landing, label and
 * collection steps then read that state. Control returns from the base through Steps and events,
 * while flags raised before a coroutine starts and cleared at its end make the base loops wait.
 * SlotMachineIntial has to run first, because it sizes the per-cell tables that later code indexes
 * directly. Those tables count rows from the bottom, the server's cells from the top.
 */
#include "machines/hold/SlotMachineController_ReziVizura.h"

#include <array>

#include "machines/kit/replay/ReplayChips.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <utility>
#include <vector>

#include "app/bus/CommonEventData.h"
#include "app/bus/Dispatcher.h"
#include "app/log/Debugger.h"
#include "app/payloads/SpinEventData.h"
#include "app/player/SlotMachineData.h"
#include "app/replies/Svr_SpinEventData.h"
#include "app/services/ServiceSlot.h"
#include "app/text/NumberFormatter.h"
#include "app/text/UIExtension.h"
#include "machines/hold/TipReSpinAddCound_66.h"
#include "machines/kit/registry/ChildParts.h"
#include "machines/kit/registry/MachineRegistry.h"
#include "net/ClientBase.h"
#include "net/ClientGameSlot.h"
#include "net/MachineFeatureReplies.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/templates/TemplateFields.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/ui/Text.h"
#include "platform/tween/GraphicTweens.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "protocol/ProtoMessages.h"
#include "slotdef/hold/Rules_ReziVizura.h"
#include "slots/engine/ISlotMachineStage.h"
#include "slots/engine/SlotEvents.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/data/SymbolsData.h"
#include "ui/effects/numbers/IconNumberAuto.h"

namespace {

using Cell = HoldCollection::Cell;
constexpr std::int32_t kReels = HoldAndSpinMachine::Reels;
constexpr std::int32_t kRows = HoldAndSpinMachine::Rows;
// The size of a full grid. It also bounds the server's cell numbers, which run from 0 to kCells -
// 1.
constexpr std::int32_t kCells = kReels * kRows;

}  // namespace

// Ids 15 to 30 are chips and the last four of them are jackpots. The order of JackpotChips
// matters: JackpotVisitShown names a tier by its position here, so 27 is reported as mini and 30
// as grand.
HoldChipTable::Layout SlotMachineController_ReziVizura::ChipBand() {
    HoldChipTable::Layout layout;
    layout.FirstChip = 15;
    layout.LastChip = 30;
    layout.JackpotChips = {27, 28, 29, 30};
    return layout;
}

// Hands the base its settings and its grid, then hooks this machine's behaviour into the base's
// steps. Most hooks capture this, so they are valid only while the machine lives; the jackpot hook
// needs no machine, as JackpotVisitShown works from the visit alone.
SlotMachineController_ReziVizura::SlotMachineController_ReziVizura()
    : HoldAndSpinMachine(
          {.Machine = "ReziVizura",
           .Chips = ChipBand(),
           .GiftChip = ChipId,
           .PoolsEvent = slotdef::Rules_ReziVizura::JackpotPools.Event,
           .AskPools =
               [this] {
                   // Without a server in the session the pools are simply not asked for.
                   if (ClientGameSlot* server = Session().Server())
                       server->AskPools(slotdef::Rules_ReziVizura::JackpotPools);
               },
           .CollectsFullGridAtOnce = true,
           // Free spins won on their own start a full line delay after the spin, inside free spins
           // too (free spins won with re-spins start once they are over, as on every hold machine).
           .FreeSpins = {.HandOver = 1.0f, .HandOverInFreeSpins = 1.0f, .StartTotal = FreeSpinPacing::Total::Zero}},
          std::make_unique<OwnGrid>(*this)) {
    Steps.ChipFace = [this](const SymbolController& cell) { return std::to_string(FaceOf(cell)); };
    Steps.ChipLanded = [this](SymbolController& cell, std::int32_t reelIndex) { ChipLandedShow(cell, reelIndex); };
    Steps.CollectionPlan = [this](const std::vector<Cell>& cells, std::int64_t bet, HoldCollection::Results& results) {
        return FullGridPlan(cells, bet, results);
    };
    Steps.CollectionStarting = [this](const std::vector<Cell>& cells) { DoubleTipStart(cells); };
    Steps.CollectionVisited = [](const HoldCollection::Visit& visit) { JackpotVisitShown(visit); };
    // This is more than a question: the first call after a reply also reports the landings and
    // starts the extra-value show, as AddValueWaits explains.
    Steps.SettleWaits = [this] { return AddValueWaits(); };
    Steps.CopyShown = [this](SymbolController& copy, bool landed) { KindCopyShown(copy, landed); };
    // The series' end waits for a due count pick; a full grid's collection waits for its "2x" banner.
    SeriesEndHolds.Add("CountPick", [this] { return RespinCount_IsNeedAdd; });
    CollectionHolds.Add("DoubleTip", [this] { return DoubleTip_IsProcess; });
    ReSpinLoop = HoldReSpinLoop({.ReSpins = 3, .Reels = kReels, .Rows = kRows, .LandResets = false});
    // Free spins already played rule out this plan and leave the choice to BaseResumePlan.
    // Otherwise one condition is enough: with respin_left_count 0 and pepper_count 1 the series
    // still resumes, so that its pick can be made.
    ResumeTable = [](const ProtoMessage::JoinRoomResp& room) {
        // A series waiting for its count pick resumes with no re-spin left.
        if (room.already_free_spin_number < 1 && (room.respin_left_count > 0 || room.pepper_count >= 1))
            return ResumePlan{.ReSpins = true, .Continue = SlotEvents::SpinReStartStartTip};
        return BaseResumePlan(room);
    };
    const auto at = std::find_if(GameProcessSteps.begin(), GameProcessSteps.end(),
                                 [](const GameStep& step) { return step.Name == "ReSpin"; });
    // Inserting before the step named "ReSpin" puts the count pick ahead of it in each round of
    // steps. If no step has that name, the search gives the end of the list and the pick is
    // appended there.
    GameProcessSteps.insert(at, {"CountPick", [this] { CountPickStep(); }});
}

// Adds the two holds that keep the base's re-spin loop still while the kind's opening show runs or
// a count pick has to be settled.
void SlotMachineController_ReziVizura::Awake() {
    HoldAndSpinMachine::Awake();
    // The base loop neither spins nor ends the series while a pick is due with no re-spin left, or open.
    ReSpinHolds.Add("KindBanner", [this] { return ReSpinEffectStart_IsProcess; });
    ReSpinHolds.Add("CountPick", [this] {
        // A due pick does not stop the series early. With 2 re-spins left the loop plays on, and
        // at 0 it holds until OnReSpinAddPopEnd clears both flags.
        return RespinCount_IsPop || (RespinCount_IsNeedAdd && SpinEventDataN && SpinEventDataN->ReSpinCount < 1);
    });
}

// Subscribes the two ends of the count pick: the event CountPickStep sends to open it, and the one
// that tells it has closed.
void SlotMachineController_ReziVizura::Intial() {
    HoldAndSpinMachine::Intial();
    using Self = SlotMachineController_ReziVizura;
    const std::pair<const char*, EventResult (Self::*)(EventArg)> handlers[] = {
        {AddPopEvent, &Self::OnReSpinAddPop},
        {TipReSpinAddCound_66::EndEvent, &Self::OnReSpinAddPopEnd},
    };
    TakeEvents(this, handlers);
}

// Brings the machine to a known state for a visit: pop-up, tables, flags and banners first, then
// the base's set-up, and last the kind of a series that is being resumed. It can run again on the
// same machine, so found parts are kept while state is rebuilt.
void SlotMachineController_ReziVizura::SlotMachineIntial() {
    if (!TipReSpinAddCound_66_N) {
        auto* tip = gameObject()->GetComponentInChildren<TipReSpinAddCound_66>(true);
        if (tip == nullptr) {
            // The series cannot go on without the player's pick: a scene that lacks it gets one of plain parts.
            AppUtilities::Debugger::Warn("ReziVizura: the scene has no count pick; one of plain parts stands in");
            tip = TipReSpinAddCound_66::Build(transform());
        }
        TipReSpinAddCound_66_N = tip;
        tip->gameObject()->SetActive(false);
    }
    TipReSpinAddCound_66_N->LinkMachine(*this);
    // The tables are emptied and given exactly kRows entries for each reel. AddValueProcess and
    // ExMultipliersTake index them without a bounds check and depend on this size.
    SpinStop_ChipId_14_Flags.clear();
    SpinStop_ChipId_14_ExMultipliers.clear();
    SpinStop_ChipId_14_ExMultiplierAdds.clear();
    SpinStop_ChipId_14_ExMultiplierFlags.clear();
    for (std::int32_t reel = 0; reel < kReels; ++reel) {
        SpinStop_ChipId_14_Flags[reel].assign(kRows, false);
        SpinStop_ChipId_14_ExMultipliers[reel].assign(kRows, 0);
        SpinStop_ChipId_14_ExMultiplierAdds[reel].assign(kRows, 0);
        SpinStop_ChipId_14_ExMultiplierFlags[reel].assign(kRows, false);
    }
    SpinStop_ChipId_14_IsExMultiplierFlag = false;
    // A flag left true by a show that was cut short would hold the base's loops with no coroutine
    // left to clear it, so the waiting flags all start false.
    RespinCount_IsNeedAdd = RespinCount_IsPop = false;
    ReSpinEffectStart_IsProcess = AddValue_IsProcess = DoubleTip_IsProcess = addValueDue_ = false;
    landings_.clear();
    // The window opens on the last result with its charged looks.
    SpinStop_ChipId_14_Flags_Refresh();
    LinkBanners();
    HoldAndSpinMachine::SlotMachineIntial();
    const auto& room = Session().Room();
    // The room knows the kind of the running series as feature_mode. It is stored as ReSpinType,
    // from which OnReSpinStartStartTip takes the kind in play.
    if (SpinEventDataN && room && SpinEventDataN->IsReSpin) {
        // A resumed series plays on in its kind.
        SpinEventDataN->ReSpinType = room->feature_mode;
        SpinEventDataN->FreeSpinType = 0;
    }
}

// Finds the banners and effect templates by name under the machine and hides them. A reference
// already set is kept, because TipShown moves banners to other layers and their first path may no
// longer lead to them.
void SlotMachineController_ReziVizura::LinkBanners() {
    engine::Transform* root = transform();
    const auto banner = [&](std::string_view name, engine::Ref<engine::RectTransform>& tip,
                            engine::Ref<engine::RectTransform>* bg) {
        if (!tip) tip = ChildParts::Part<engine::RectTransform>(root, std::string(name));
        if (bg != nullptr && !*bg) *bg = ChildParts::Part<engine::RectTransform>(root, std::string(name) + "/Bg");
        if (tip) tip->gameObject()->SetActive(false);
    };
    banner("TipReSpin_1_Start", TipReSpin_1_Start_Rect, &TipReSpin_1_Start_BgRect);
    banner("TipReSpin_2_Start", TipReSpin_2_Start_Rect, &TipReSpin_2_Start_BgRect);
    banner("TipReSpin_2_2x", TipReSpin_2_2x_Rect, &TipReSpin_2_2x_BgRect);
    banner("TipReSpin_2_AddValue", TipReSpin_2_AddValue_Rect, nullptr);
    // The two effects are templates: they stay hidden here, and the chips are handed them to play
    // from. A missing one leaves its reference empty, and the users test for that.
    for (auto [name, effect] : {std::pair{"Effect_13", &Effect_13}, std::pair{"Effect_14", &Effect_14}}) {
        if (*effect) continue;
        if (engine::Transform* found = root->Find(name)) {
            *effect = found->gameObject();
            found->gameObject()->SetActive(false);
        }
    }
    if (!TipReSpin_2_AddValueEffect)
        TipReSpin_2_AddValueEffect = ChildParts::Part<skeleton::SkeletonGraphic>(root, "TipReSpin_2_AddValue/Effect");
}

// Shows a tip in the front layer, or hides it in the tip layer. The parent is changed before scale
// and position are reset, so the tip ends at the centre of its new layer at full size; without
// that layer it is reset under its present parent.
void SlotMachineController_ReziVizura::TipShown(engine::Component& tip, bool shown) {
    engine::Transform* t = tip.transform();
    const engine::Ref<engine::GameObject>& layer = shown ? FrontContainer : TipContainer;
    if (layer) t->SetParent(layer->transform(), true);
    t->SetLocalScale(engine::Vector3::one());
    t->SetLocalPosition(engine::Vector3(0.0f, 0.0f, 0.0f));
    tip.gameObject()->SetActive(shown);
}

// Pops a banner open, lets it stay, shrinks it and hides it again. Despite its name, done is a
// running flag: the caller sets it to true and this routine sets it to false as its last act. It
// is written long after the call, so it must point to something that outlives the routine, such as
// a member. Null parts skip the drawing but not the waits, so the flag is still cleared.
engine::Routine SlotMachineController_ReziVizura::BannerProcess(engine::RectTransform* tip, engine::RectTransform* bg,
                                                                bool* done) {
    if (tip != nullptr) {
        TipShown(*tip, true);
    }
    if (bg != nullptr) {
        bg->gameObject()->SetActive(true);
        // A scale tween left from an earlier showing would fight the new one, so it is ended
        // before the scale goes to zero.
        tween::TweenManager::Kill(bg->transform());
        bg->transform()->SetLocalScale(engine::Vector3::zero());
        tween::ScaleTo(bg->transform(), 1.0f, BannerOpenSeconds)->SetEase(tween::Ease::OutBack).SetUpdate(true);
    }
    // The waits use real time and the tweens run with SetUpdate(true), so a stopped time scale
    // does not leave the banner hanging.
    co_await engine::WaitForSecondsRealtime(BannerOpenSeconds + BannerStaySeconds);
    if (bg != nullptr) tween::ScaleTo(bg->transform(), 0.0f, BannerCloseSeconds)->SetUpdate(true);
    co_await engine::WaitForSecondsRealtime(BannerCloseSeconds);
    if (tip != nullptr) {
        TipShown(*tip, false);
    }
    co_await engine::NextFrame();
    *done = false;
}

// Gives a held copy the effect of the running kind: Effect_14 with the "chip2" animations when
// charged, Effect_13 with "chip1" otherwise. A copy that has just landed plays its landing once
// and is then carried on by SpecialGet_ContinueProcess; one already held goes straight to the
// loop.
void SlotMachineController_ReziVizura::KindCopyShown(SymbolController& copy, bool landed) {
    const bool charged = Charged();
    const engine::GameObject* effect = (charged ? Effect_14 : Effect_13).get();
    if (effect == nullptr) return;
    const char* look = charged ? "chip2" : "chip1";
    if (!landed) {
        // Held as the series opens: the kind's held effect, looping.
        copy.EffectLoop(effect, std::string(look) + "-2", -1, 2, 0.0f, 0.0f, -1.0f, nullptr, false);
        return;
    }
    copy.EffectOnce(effect, std::string(look) + "-1", -1, ChipEffectSeconds, 2, 0.0f, 0.0f, 1.0f, true, true, nullptr,
                    0);
    // A landing also shortens the grid's line delay to a share of its usual length.
    Grid().LineEffectDelay = LineEffectDelaySet * LandedLineDelayShare;
    // The copy is passed as a Ref because it can be destroyed during the wait, which a plain
    // reference would not reveal.
    StartCoroutine(SpecialGet_ContinueProcess(engine::Ref<SymbolController>(&copy)));
}

// Follows a landing with the kind's held effect. The kind is read after the wait, not before, so
// if the series has ended meanwhile and InReSpinType is 0 again, nothing more is played.
engine::Routine SlotMachineController_ReziVizura::SpecialGet_ContinueProcess(engine::Ref<SymbolController> copy) {
    co_await engine::WaitForSecondsRealtime(ChipContinueAfterSeconds);
    if (!copy || !SpinEventDataN) co_return;
    const std::int32_t kind = SpinEventDataN->InReSpinType;
    if (kind == ChargedKind && Effect_14) {
        copy->EffectOnceContinue(Effect_14.get(), "chip2-2", -1, ChipEffectSeconds, 2, 0.0f, ChipContinueDelaySeconds,
                                 -1.0f, nullptr);
    } else if (kind == PlainKind && Effect_13) {
        copy->EffectOnceContinue(Effect_13.get(), "chip1-2", -1, ChipEffectSeconds, 2, 0.0f, ChipContinueDelaySeconds,
                                 -1.0f, nullptr);
    }
}

// Gives every chip on the reels the wanted face and returns how many changed inside the window.
// Chips that already show it are passed over, so a second call with the same face returns 0 and
// plays nothing.
std::int32_t SlotMachineController_ReziVizura::TurnLooks(std::int32_t face) {
    const std::string to = std::to_string(face);
    const bool charged = face == ChargedLook;
    // A chip turning from the other look plays that look's turn.
    const engine::GameObject* turn = (charged ? Effect_13 : Effect_14).get();
    const char* turnName = charged ? "chip1-3" : "chip2-3";
    const auto isChip = [this](const SymbolController* cell) {
        return cell != nullptr && cell->CurSymbolData &&
               RedidiChipSymbolStatistics_N.ChipSymbolData_Id(cell->CurSymbolData->Id) != nullptr;
    };
    std::int32_t turned = 0;
    for (std::int32_t reel = 0; reel < Grid().CurReelDataCount; ++reel) {
        const CellList& result = Grid().CurReelSymbolResultListDic[reel];
        // The cells off the window (the one above it) turn unseen.
        for (const auto& cell : Grid().CurReelSymbolListDic[reel]) {
            // Window cells are left for the next loop. Were they turned here, that loop would find
            // them done, and they would get neither the effect nor a place in the count.
            if (!isChip(cell.get()) || cell->SymbolSpriteNameSet == to ||
                std::find(result.begin(), result.end(), cell) != result.end())
                continue;
            cell->SymbolSpriteNameSet = to;
            cell->SetSymbolIcon(to, false);
        }
        for (auto row = static_cast<std::int32_t>(result.size()) - 1; row >= 0; --row) {
            SymbolController* cell = result[static_cast<std::size_t>(row)].get();
            if (!isChip(cell) || cell->SymbolSpriteNameSet == to) continue;
            cell->SymbolSpriteNameSet = to;
            cell->SetSymbolIcon(to, false);
            if (turn != nullptr)
                cell->EffectOnce(turn, turnName, -1, ChipTurnSeconds, 2, 0.0f, 0.0f, ChipTurnSpeed, true, true, nullptr,
                                 0);
            ++turned;
        }
    }
    return turned;
}

// Chooses a chip's face in order of authority. During a series its kind decides for all chips;
// outside one, a result cell follows the charged flags of its place; a cell outside the result has
// no flag and draws its look at random.
std::int32_t SlotMachineController_ReziVizura::FaceOf(const SymbolController& cell) const {
    const std::int32_t kind = SpinEventDataN ? SpinEventDataN->InReSpinType : 0;
    if (kind == ChargedKind) return ChargedLook;
    if (kind == PlainKind) return ChipId;
    for (const auto& [reel, result] : Grid().CurReelSymbolResultListDic) {
        for (std::size_t row = 0; row < result.size(); ++row) {
            // The cell is found by identity, since it does not itself say where in the result it
            // stands.
            if (result[row].get() != &cell) continue;
            const auto flags = SpinStop_ChipId_14_Flags.find(reel);
            const bool charged =
                flags != SpinStop_ChipId_14_Flags.end() && row < flags->second.size() && flags->second[row];
            return charged ? ChargedLook : ChipId;
        }
    }
    // ChipId_14_Probability is the share of charged looks among these cells: at 0.25, about one in
    // four.
    return engine::Random::Value() <= ChipId_14_Probability ? ChargedLook : ChipId;
}

// Restores the charged looks kept in the player's record. With no record an empty list is taken,
// which clears the flags.
void SlotMachineController_ReziVizura::SpinStop_ChipId_14_Flags_Refresh() {
    const auto& record = Session().Record();
    FlagsTake(record && record->GameDatas ? *record->GameDatas : std::vector<std::string>{});
}

// Replaces the flags with the listed cells; cells not listed become uncharged. Each text has to be
// a whole number inside the grid, so "7x", "-1" and an empty text are each logged and skipped
// without spoiling the others.
void SlotMachineController_ReziVizura::FlagsTake(const std::vector<std::string>& cells) {
    for (auto& [reel, rows] : SpinStop_ChipId_14_Flags) std::fill(rows.begin(), rows.end(), false);
    for (const std::string& text : cells) {
        std::int32_t cell = -1;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), cell);
        if (error != std::errc() || end != text.data() + text.size() || cell < 0 || cell >= kCells) {
            AppUtilities::Debugger::Warn("ReziVizura: the kept charged look \"{0}\" names no cell; it is skipped",
                                         text);
            continue;
        }
        auto& rows = SpinStop_ChipId_14_Flags[cell % kReels];
        rows.resize(kRows, false);
        // Turns a cell counted from the top into a row counted from the bottom. On 5 reels and 3
        // rows, cell 11 is reel 1 and 11 / 5 = 2 rows down, so it sets row 3 - 1 - 2 = 0.
        rows[static_cast<std::size_t>(kRows - 1 - cell / kReels)] = true;
    }
}

// Plays the landing effect of the face the chip already shows, so effect and picture agree even
// where the face was drawn at random. The landing is also noted in landings_, which AddValueWaits
// reports as one line and empties.
void SlotMachineController_ReziVizura::ChipLandedShow(SymbolController& cell, std::int32_t reelIndex) {
    const bool charged = cell.SymbolSpriteNameSet == std::to_string(ChargedLook);
    const engine::GameObject* effect = (charged ? Effect_14 : Effect_13).get();
    if (effect != nullptr)
        cell.EffectOnce(effect, charged ? "chip2-1" : "chip1-1", -1, ChipEffectSeconds, 2, 0.0f, 0.0f, 1.0f, true, true,
                        nullptr, 0);
    const auto& result = Grid().CurReelSymbolResultListDic[reelIndex];
    const auto at = std::find_if(result.begin(), result.end(), [&](const auto& c) { return c.get() == &cell; });
    const auto row = static_cast<std::int32_t>(at - result.begin());
    // Reports count from 1 and from the top: on 3 rows, row 0 of the result is called row 3.
    landings_.push_back("reel " + std::to_string(reelIndex + 1) + " row " + std::to_string(kRows - row) +
                        (charged ? " charged" : " plain"));
}

void SlotMachineController_ReziVizura::OwnGrid::SpinStop(std::int32_t reelIndex, bool IsToDone, float intialAlpha) {
    // A series' reels stop one after the other at the fast delay: its scatters anticipate nothing.
    if (SpinEventDataN && SpinEventDataN->IsReSpinStart) IsScaterBreak = true;
    HoldAndSpinMachine::OwnGrid::SpinStop(reelIndex, IsToDone, intialAlpha);
}

// Opens a series with this machine's own show. The base's version is kept for replies inside a
// running series, where the opening show would otherwise be played again.
void SlotMachineController_ReziVizura::ResultLineReSpinEffect() {
    // A re-spin's reply counts the re-spins left: the series runs already.
    if (SpinEventDataN && SpinEventDataN->IsReSpinStart) {
        HoldAndSpinMachine::ResultLineReSpinEffect();
        return;
    }
    StartCoroutine(ResultLineReSpinProcess());
    Grid().LineEffectDelay = 0.0f;
}

// Waits out what the triggering spin still shows, plays the kind's opening and only then sends
// "SpinReStart". The order keeps the turning chips and the banner from covering the win lines or a
// big win.
engine::Routine SlotMachineController_ReziVizura::ResultLineReSpinProcess() {
    co_await engine::WaitForSecondsRealtime(TriggerLeadSeconds);
    // Only a spin that won something has lines to show, so one without a win skips this delay.
    if (SpinEventDataN && SpinEventDataN->SpinResultWin >= 1)
        co_await engine::WaitForSecondsRealtime(LineEffectDelaySet);
    while (!ServiceSlot<ISlotMachineStage>::Get().IsWinEffectComplete())
        co_await engine::WaitForSecondsRealtime(PollSeconds);
    // A big win already showing is waited for; one still due waits for the series' trigger itself.
    while (SpinEventDataN && SpinEventDataN->IsBigWinEffect && !SpinEventDataN->IsBigWinEffectComplete)
        co_await engine::WaitForSecondsRealtime(PollSeconds);
    // Raised before the coroutine starts, so that the wait below cannot pass before the show has
    // begun and the re-spin loop is already held.
    ReSpinEffectStart_IsProcess = true;
    StartCoroutine(ReSpinEffectStart_Process());
    while (ReSpinEffectStart_IsProcess) co_await engine::NextFrame();
    Dispatcher::Dispatch("SpinReStart", SpinEventDataN);
}

// Plays the opening of a series: the lines are cleared, chips of the other look turn, every chip
// in the window plays the start effect, and the banner follows. ReSpinType is read here because
// InReSpinType is not set until the series starts.
engine::Routine SlotMachineController_ReziVizura::ReSpinEffectStart_Process() {
    ReSpinEffectStart_IsProcess = true;
    Grid().ResultEffectClear(false);
    Grid().CurLineGroupKeyList.clear();
    const std::int32_t kind = SpinEventDataN ? SpinEventDataN->ReSpinType : 0;
    if (kind != PlainKind && kind != ChargedKind) {
        // A kind that is neither plain nor charged has no show, but the flag must still fall, or
        // ResultLineReSpinProcess would wait for ever.
        ReSpinEffectStart_IsProcess = false;
        co_return;
    }
    const bool charged = kind == ChargedKind;
    const std::int32_t face = charged ? ChargedLook : ChipId;
    const std::int32_t turned = TurnLooks(face);
    engine::ScreenListener::Get().Shown(
        ShownChange, turned > 0 ? std::to_string(turned) + (turned == 1 ? " chip turns" : " chips turn") + " to the " +
                                      (charged ? "charged" : "plain") + " look"
                                : std::string("every chip shows the ") + (charged ? "charged" : "plain") + " look");
    // With nothing to turn, the sound and its wait are left out and the start effect comes at
    // once.
    if (turned > 0) {
        Play(ChipChangeAu);
        co_await engine::WaitForSecondsRealtime(ChipTurnWaitSeconds);
    }
    // Every chip of the window plays the kind's start.
    const engine::GameObject* effect = (charged ? Effect_14 : Effect_13).get();
    for (std::int32_t reel = 0; reel < Grid().CurReelDataCount && effect != nullptr; ++reel) {
        const CellList& result = Grid().CurReelSymbolResultListDic[reel];
        for (auto row = static_cast<std::int32_t>(result.size()) - 1; row >= 0; --row) {
            SymbolController* cell = result[static_cast<std::size_t>(row)].get();
            if (cell == nullptr || (cell->SymbolSpriteNameSet != "13" && cell->SymbolSpriteNameSet != "14")) continue;
            cell->EffectOnce(effect, charged ? "chip2-4" : "chip1-4", -1, ChipTurnSeconds, 2, 0.0f, 0.0f, ChipTurnSpeed,
                             true, true, nullptr, 0);
        }
    }
    co_await engine::WaitForSecondsRealtime(ChipTurnWaitSeconds);
    // The kind's banner, whose end clears the flag.
    co_await StartCoroutine(BannerProcess(charged ? TipReSpin_2_Start_Rect.get() : TipReSpin_1_Start_Rect.get(),
                                          charged ? TipReSpin_2_Start_BgRect.get() : TipReSpin_1_Start_BgRect.get(),
                                          &ReSpinEffectStart_IsProcess));
    ReSpinEffectStart_IsProcess = false;
}

// Shows the "2x" banner when the collection covers the whole grid; one chip short and the
// collection starts without it. The flag is raised before the routine starts, so the collection's
// hold already sees it.
void SlotMachineController_ReziVizura::DoubleTipStart(const std::vector<HoldCollection::Cell>& cells) {
    if (static_cast<std::int32_t>(cells.size()) < kCells) return;
    DoubleTip_IsProcess = true;
    StartCoroutine(BannerProcess(TipReSpin_2_2x_Rect.get(), TipReSpin_2_2x_BgRect.get(), &DoubleTip_IsProcess));
}

// Forgets the extras gathered so far but keeps the size of the rows. ExMultipliersTake measures
// rises against these values, so after this each positive entry of the next list counts as a rise
// from zero.
void SlotMachineController_ReziVizura::SpinStop_ChipId_14_ExMultipliers_Intial() {
    for (auto& [reel, rows] : SpinStop_ChipId_14_ExMultipliers) std::fill(rows.begin(), rows.end(), 0);
}

// Forgets only the rises of the last reply. The totals in SpinStop_ChipId_14_ExMultipliers stay,
// as the next reply is compared with them.
void SlotMachineController_ReziVizura::SpinStop_ChipId_14_ExMultiplierAdds_Intial() {
    for (auto& [reel, rows] : SpinStop_ChipId_14_ExMultiplierAdds) std::fill(rows.begin(), rows.end(), 0);
    for (auto& [reel, rows] : SpinStop_ChipId_14_ExMultiplierFlags) std::fill(rows.begin(), rows.end(), false);
}

// Reloads the extras from the room on joining, or else from the stored spin. When the chosen
// source is absent, the tables are left as they were.
void SlotMachineController_ReziVizura::SpinStop_ChipId_14_ExMultipliers_Refresh(bool isJoinRoom) {
    const std::vector<std::int32_t>* source = nullptr;
    if (isJoinRoom) {
        if (const auto& room = Session().Room()) source = &room->chip_mutiplier;
    } else if (const auto& stored = Session().StoredSpin(); stored && stored->SpinResp_N) {
        source = &stored->SpinResp_N->chip_mutiplier;
    }
    if (source != nullptr) ExMultipliersTake(*source);
}

// Takes the server's list of total extras and works out what rose. A cell at 2 that is now listed
// with 5 gets the flag and an add of 3, and holds 5 from then on; the same list again gives no
// rise.
void SlotMachineController_ReziVizura::ExMultipliersTake(const std::vector<std::int32_t>& list) {
    const std::vector<std::int32_t>* source = &list;
    // Cells run row by row from the top; entries past the grid are not read.
    for (std::int32_t c = 0; c < kCells && c < static_cast<std::int32_t>(source->size()); ++c) {
        const std::int32_t reel = c % kReels;
        const auto row = static_cast<std::size_t>(kRows - 1 - c / kReels);
        const std::int32_t value = (*source)[static_cast<std::size_t>(c)];
        std::int32_t& current = SpinStop_ChipId_14_ExMultipliers[reel][row];
        if (value > 0 && value > current) {
            SpinStop_ChipId_14_ExMultiplierFlags[reel][row] = true;
            SpinStop_ChipId_14_ExMultiplierAdds[reel][row] = value - current;
            SpinStop_ChipId_14_IsExMultiplierFlag = true;
        }
        // Stored even without a rise, so a lower or zero entry replaces the old total silently.
        // Cells beyond a short list keep what they had.
        current = value;
    }
}

// The extra multiplier of a cell, as the labels and the collection both use it. Places outside the
// tables and negative entries give 0, so callers can add the result without a test.
std::int32_t SlotMachineController_ReziVizura::ExtraAt(std::int32_t reel, std::int32_t row) const {
    const auto found = SpinStop_ChipId_14_ExMultipliers.find(reel);
    if (found == SpinStop_ChipId_14_ExMultipliers.end() || row < 0 ||
        static_cast<std::size_t>(row) >= found->second.size())
        return 0;
    return std::max(0, found->second[static_cast<std::size_t>(row)]);
}

// Asks for the kind in play, not the one announced. While the trigger's own result is still
// showing, ReSpinType may already be charged but this stays false until OnReSpinStartStartTip
// copies it over.
bool SlotMachineController_ReziVizura::Charged() const {
    return SpinEventDataN && SpinEventDataN->InReSpinType == ChargedKind;
}

// Takes from a reply what this machine adds to the base. An ordinary spin renews the charged
// looks, a trigger names the kind of its series, and a charged re-spin brings new extras; a count
// pick can come with any of them.
void SlotMachineController_ReziVizura::ApplySpinFeatures(const ProtoMessage::SpinResp& reply) {
    // Whether the reply is of a re-spin, as the spin was played (the base marks a trigger's award).
    const bool ordinary = SpinEventDataN && !SpinEventDataN->IsReSpinStart && !SpinEventDataN->IsReSpin;
    HoldAndSpinMachine::ApplySpinFeatures(reply);
    SpinEventData& spin = *SpinEventDataN;
    // Free spins are of one type; the reply's mode names the re-spins' kind.
    spin.FreeSpinType = 0;
    // Read only outside a running series, so a re-spin's reply cannot change the kind halfway. A
    // mode of 0 leaves the earlier value in place.
    if (reply.re_spin_num > 0 && !spin.IsReSpinStart && reply.feature_mode > 0) spin.ReSpinType = reply.feature_mode;
    // Only ever raised here. A later reply without a bonus does not cancel a pick already won; it
    // falls when the pick closes or the series ends.
    if (reply.bonus >= 1) RespinCount_IsNeedAdd = true;
    if (ordinary) {
        // The charged looks of an ordinary result, kept for the next visit; a re-spin keeps those of its trigger.
        std::vector<std::string> kept;
        for (const std::int32_t cell : reply.extra_row) kept.push_back(std::to_string(cell));
        // Keeping the looks needs a player record, but FlagsTake runs either way, so the present
        // result shows them without one.
        if (Session().Record()) Session().Keep(&SlotMachineData::GameDatas, kept);
        FlagsTake(kept);
        std::string looks;
        for (const std::int32_t cell : reply.extra_row) {
            if (cell < 0 || cell >= kCells) continue;
            looks += (looks.empty() ? "" : ", ") + std::string("reel ") + std::to_string(cell % kReels + 1) + " row " +
                     std::to_string(cell / kReels + 1);
        }
        if (!looks.empty()) engine::ScreenListener::Get().Shown(ShownLooks, looks);
    }
    if (!spin.IsReSpinStart || !Charged()) return;
    SpinStop_ChipId_14_IsExMultiplierFlag = false;
    // The last reply's rises go first; otherwise AddValueProcess would show them a second time
    // along with the new ones.
    SpinStop_ChipId_14_ExMultiplierAdds_Intial();
    ExMultipliersTake(reply.chip_mutiplier);
    // Leaves the show to AddValueWaits, which starts it once the base asks whether the spin may
    // settle.
    addValueDue_ = SpinStop_ChipId_14_IsExMultiplierFlag;
}

// Asked repeatedly while a spin settles, it does its work on the first call and afterwards only
// answers whether the extra-value show still runs.
bool SlotMachineController_ReziVizura::AddValueWaits() {
    if (!landings_.empty()) {
        std::string landed;
        for (const auto& landing : landings_) landed += (landed.empty() ? "" : ", ") + landing;
        engine::ScreenListener::Get().Shown(ShownLanding, landed);
        landings_.clear();
    }
    if (addValueDue_) {
        // The due mark falls and the running flag rises before the start, so repeated calls start
        // one show and this very call already answers true.
        addValueDue_ = false;
        AddValue_IsProcess = true;
        StartCoroutine(AddValueProcess());
    }
    return AddValue_IsProcess;
}

// Shows the extras a reply has added: the banner first, then one cell after another, each with a
// burst, its new label and the rise floating up. Every way out clears AddValue_IsProcess, for
// which the settling spin is waiting.
engine::Routine SlotMachineController_ReziVizura::AddValueProcess() {
    if (!SpinEventDataN) {
        AddValue_IsProcess = false;
        co_return;
    }
    const SpinEventData& spin = *SpinEventDataN;
    std::string rises;
    for (std::int32_t reel = 0; reel < kReels; ++reel) {
        for (std::int32_t row = kRows - 1; row >= 0; --row) {
            if (!SpinStop_ChipId_14_ExMultiplierFlags[reel][static_cast<std::size_t>(row)]) continue;
            const std::int64_t add = SpinStop_ChipId_14_ExMultiplierAdds[reel][static_cast<std::size_t>(row)];
            // The report gives the rise in coins: an add of 3 at a bet of 100 reads "+300".
            rises += (rises.empty() ? "" : ", ") + std::string("reel ") + std::to_string(reel + 1) + " row " +
                     std::to_string(kRows - row) + " +" + std::to_string(add * spin.Bet);
        }
    }
    engine::ScreenListener::Get().Shown(ShownExtra, rises);
    co_await engine::WaitForSecondsRealtime(AddValueLeadSeconds);
    if (TipReSpin_2_AddValue_Rect) {
        engine::Transform* t = TipReSpin_2_AddValue_Rect->transform();
        if (FrontContainer) t->SetParent(FrontContainer->transform(), true);
        TipReSpin_2_AddValue_Rect->gameObject()->SetActive(true);
        if (TipReSpin_2_AddValueEffect) TipReSpin_2_AddValueEffect->state().SetAnimation(0, "long", false);
    }
    co_await engine::WaitForSecondsRealtime(AddValueBannerSeconds);
    if (TipReSpin_2_AddValue_Rect) {
        engine::Transform* t = TipReSpin_2_AddValue_Rect->transform();
        if (TipContainer) t->SetParent(TipContainer->transform(), true);
        TipReSpin_2_AddValue_Rect->gameObject()->SetActive(false);
    }
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    const std::int64_t bet = CollectionBet(spin);
    for (std::int32_t reel = 0; reel < kReels; ++reel) {
        // Within a reel the cells are shown from the top row down, since the highest index is the
        // top row.
        for (std::int32_t row = kRows - 1; row >= 0; --row) {
            const auto at = static_cast<std::size_t>(row);
            if (!SpinStop_ChipId_14_ExMultiplierFlags[reel][at]) continue;
            // The held copy is preferred, because in a series it is what stands for the chip; the
            // result cell serves where no copy exists.
            SymbolController* cell = Grid().HeldCopy(reel, row);
            if (cell == nullptr) cell = Grid().ResultCell(reel, row);
            if (cell == nullptr) continue;
            cell->transform()->SetAsLastSibling();
            co_await engine::WaitForSecondsRealtime(AddValueCellLeadSeconds);
            IconNumberAuto* label = LabelOf(*cell);
            const auto chip =
                cell->CurSymbolData ? RedidiChipSymbolStatistics_N.ChipSymbolData_Id(cell->CurSymbolData->Id) : nullptr;
            // A cell without a label, or one that holds no chip, is passed over, and the show goes
            // on with the next.
            if (label == nullptr || !chip) continue;
            // The burst, then the label's new value with its rise floating up from it.
            auto* effect = engine::GameObject::Create("Effect_AddValue");
            effect->transform()->SetParent(cell->Container ? cell->Container->transform() : cell->transform(), false);
            auto* rise = engine::GameObject::Create("Rise", effect);
            auto* riseRect = rise->AddComponent<engine::RectTransform>();
            auto* riseText = rise->AddComponent<engine::Text>();
            co_await engine::WaitForSecondsRealtime(AddValueBurstSeconds);
            // A jackpot chip keeps its label, as its prize comes from a jackpot result and not
            // from a multiplier.
            if (!RedidiChipSymbolStatistics_N.IsJackpotChip(chip->Id) && ExtraAt(reel, row) > 0) {
                HoldChipTable::ChipLabel shown;
                // The label takes the full extra while the floating text shows only the latest
                // rise. With a chip worth 200, a bet of 100 and an extra that went from 2 to 5,
                // the label reads 700 and the text "+300".
                shown.Value = RedidiChipSymbolStatistics_N.Value(*chip, bet) +
                              static_cast<std::int64_t>(ExtraAt(reel, row)) * bet;
                shown.ApplyTo(*label, 0.0f);
            }
            engine::Transform* r = riseRect->transform();
            r->SetLocalScale(engine::Vector3::zero());
            r->SetLocalPosition(engine::Vector3(0.0f, RiseFrom, 0.0f));
            riseText->color.a = 0.0f;
            riseText->text = "+" + UIExtension::NormalNumberString(
                                       static_cast<std::int64_t>(SpinStop_ChipId_14_ExMultiplierAdds[reel][at]) * bet,
                                       std::string("0.######"));
            tween::ScaleTo(r, 1.0f, RiseGrowSeconds)->SetUpdate(true);
            tween::FadeTo(riseText, 1.0f, RiseGrowSeconds)->SetUpdate(true);
            tween::LocalMoveYTo(r, RiseTo, RiseMoveSeconds)->SetUpdate(true);
            co_await engine::WaitForSecondsRealtime(AddValueRiseSeconds);
            co_await engine::NextFrame();
            // The move tween works on this transform, so it is ended before the object that owns
            // it is destroyed.
            tween::TweenManager::Kill(r);
            engine::Object::Destroy(effect);
        }
    }
    // Writes the held labels once more from the tables, so cells that were passed over above also
    // end with their right value.
    LabelHeld();
    AddValue_IsProcess = false;
}

// Recomputes the value on each held chip from the chip table, the collection's bet and its extra.
// It starts from the table and not from the text shown, so calling it again does not add the extra
// twice. Jackpot chips are left alone.
void SlotMachineController_ReziVizura::LabelHeld() {
    if (!Grid().CurReelSymbolResultStickyListDic || !SpinEventDataN) return;
    const std::int64_t bet = CollectionBet(*SpinEventDataN);
    for (auto& [reel, cells] : *Grid().CurReelSymbolResultStickyListDic) {
        for (std::size_t row = 0; row < cells.size(); ++row) {
            SymbolController* copy = cells[row].get();
            IconNumberAuto* label = copy != nullptr ? LabelOf(*copy) : nullptr;
            const auto chip = copy != nullptr && copy->CurSymbolData
                                  ? RedidiChipSymbolStatistics_N.ChipSymbolData_Id(copy->CurSymbolData->Id)
                                  : nullptr;
            if (label == nullptr || !chip || RedidiChipSymbolStatistics_N.IsJackpotChip(chip->Id)) continue;
            HoldChipTable::ChipLabel shown;
            shown.Value = RedidiChipSymbolStatistics_N.Value(*chip, bet) +
                          static_cast<std::int64_t>(ExtraAt(reel, static_cast<std::int32_t>(row))) * bet;
            shown.ApplyTo(*label, 0.0f);
        }
    }
}

// Starts the series proper: the announced kind becomes the kind in play, extras start from zero or
// from the room, and the base handler then opens the re-spins.
SlotMachineController::EventResult SlotMachineController_ReziVizura::OnReSpinStartStartTip(EventArg data) {
    if (!SpinEventDataN) return nullptr;
    SpinEventData& spin = *SpinEventDataN;
    const bool resumed = spin.IsReSpinContinue;
    // Set ahead of the base handler, so that whatever runs inside it already gets the right answer
    // from Charged.
    spin.InReSpinType = spin.ReSpinType;
    SpinStop_ChipId_14_IsExMultiplierFlag = false;
    SpinStop_ChipId_14_ExMultiplierAdds_Intial();
    SpinStop_ChipId_14_ExMultipliers_Intial();
    const auto& room = Session().Room();
    if (resumed && room) {
        // Counted from zero, the room's extras all look like rises here, yet addValueDue_ is not
        // set, so no show follows. LabelHeld below simply writes them on the held chips.
        SpinStop_ChipId_14_ExMultipliers_Refresh(true);
        // The room's pick is taken once a visit.
        if (room->pepper_count > 0) RespinCount_IsNeedAdd = true;
        // Cleared in the room's own data, so a second resume from the same data does not raise the
        // pick again.
        room->pepper_count = 0;
    }
    HoldAndSpinMachine::OnReSpinStartStartTip(data);
    // Follows the base handler, so the extras are written last on the held copies.
    if (Charged()) LabelHeld();
    // The chips on the reels show the kind's look (the trigger turned them already; a resumed series turns them
    // here).
    if (resumed) TurnLooks(KindFace());
    engine::ScreenListener::Get().Shown(
        ShownKind, std::string(Charged() ? "charged: held chips gain extra multipliers" : "plain") +
                       (RespinCount_IsNeedAdd ? ", a count pick waits for the last re-spin" : ""));
    return nullptr;
}

// Opens the count pick once the series has used up its re-spins. It runs with each round of steps,
// so it returns quietly while a spin turns, a collection runs, a jackpot result is pending or a
// re-spin is left.
void SlotMachineController_ReziVizura::CountPickStep() {
    if (!SpinEventDataN || RespinCount_IsPop || !RespinCount_IsNeedAdd || IsCollecting()) return;
    const SpinEventData& spin = *SpinEventDataN;
    if (spin.IsSpinning || !spin.IsReSpinning || !spin.IsReSpin || spin.IsGotJackpotResult || spin.ReSpinCount >= 1)
        return;
    // Raised before the event goes out: the next round finds the pick open and does not open it
    // twice, and the re-spin loop is held by the same flag.
    RespinCount_IsPop = true;
    Dispatcher::Dispatch(AddPopEvent, SpinEventDataN);
}

// Opens the pop-up for the player's pick and gives it the spin's data.
SlotMachineController::EventResult SlotMachineController_ReziVizura::OnReSpinAddPop(EventArg) {
    // Scaled time stands still while the player chooses; OnReSpinAddPopEnd sets it running again.
    engine::Time::SetTimeScale(0.0f);
    if (SpinEventDataN) SpinEventDataN->IsReSpinData = true;
    IsLineEffectFreeSpinNeed = false;
    if (!TipReSpinAddCound_66_N) return nullptr;  // the machine was not set up
    TipReSpinAddCound_66& tip = *TipReSpinAddCound_66_N;
    TipShown(tip, true);
    tip.Show(SpinEventDataN);
    return nullptr;
}

// Closes the pick and lets the series go on with the count now in the spin data. Clearing the two
// flags releases both the re-spin loop and the series' end, so which of them follows depends on
// the re-spins left.
SlotMachineController::EventResult SlotMachineController_ReziVizura::OnReSpinAddPopEnd(EventArg) {
    engine::Time::SetTimeScale(1.0f);
    if (TipReSpinAddCound_66_N) TipShown(*TipReSpinAddCound_66_N, false);
    RespinCount_IsNeedAdd = RespinCount_IsPop = false;
    if (!SpinEventDataN) return nullptr;
    SpinEventData& spin = *SpinEventDataN;
    const std::int32_t added = spin.ReSpinCountAdd;
    spin.ReSpinCountAdd = 0;
    spin.IsReSpinEffectComplete = true;
    // The loop is given ReSpinCount as it stands. ReSpinCountAdd is not added to it here; it is
    // read before being cleared only to tell how many came in.
    ReSpinLoop.Reply(spin.ReSpinCount);
    if (RespinCountTex) RespinCountTex->text = std::to_string(spin.ReSpinCount);
    engine::ScreenListener::Get().Shown(
        TipReSpinAddCound_66::ShownAt,
        "it adds " + std::to_string(added) + " re-spins, " + std::to_string(spin.ReSpinCount) + " left");
    // With none added the series ends as it would have.
    return nullptr;
}

// The base closes the series while kind and extras are still in place; they are cleared only
// afterwards. From then on FaceOf goes back to the charged flags, which still hold the looks of
// the triggering result.
SlotMachineController::EventResult SlotMachineController_ReziVizura::OnReSpinEndEndTip(EventArg data) {
    const auto result = HoldAndSpinMachine::OnReSpinEndEndTip(data);
    SpinStop_ChipId_14_IsExMultiplierFlag = false;
    SpinStop_ChipId_14_ExMultiplierAdds_Intial();
    SpinStop_ChipId_14_ExMultipliers_Intial();
    RespinCount_IsNeedAdd = RespinCount_IsPop = false;
    if (SpinEventDataN) SpinEventDataN->InReSpinType = SpinEventDataN->ReSpinType = 0;
    return result;
}

SlotMachineController::EventResult SlotMachineController_ReziVizura::OnFreeSpinStart(EventArg data) {
    if (SpinEventDataN) SpinEventDataN->FreeSpinType = 0;
    return HoldAndSpinMachine::OnFreeSpinStart(data);
}

// Reports what a visited jackpot chip paid, and ignores other chips. It is told per visit, so a
// grid collected twice reports its jackpot chips twice.
void SlotMachineController_ReziVizura::JackpotVisitShown(const HoldCollection::Visit& visit) {
    const auto id = visit.At.SymbolId;
    // Binding to a member of the returned temporary keeps that layout alive until the end of the
    // function, so the iterators below remain valid.
    const auto& jackpots = ChipBand().JackpotChips;
    const auto tier = std::find(jackpots.begin(), jackpots.end(), id);
    if (tier == jackpots.end()) return;
    // These names stand in the order of JackpotChips and must be as many, because the position
    // found there is the index here.
    static constexpr const char* names[] = {"mini", "minor", "major", "grand"};
    const auto at = static_cast<std::size_t>(tier - jackpots.begin());
    engine::ScreenListener::Get().Shown(
        ShownJackpot, std::string(names[at]) + " on reel " + std::to_string(visit.At.Reel + 1) + " row " +
                          std::to_string(kRows - visit.At.Row) + ": " +
                          (visit.Added > 0 ? "its cell's result, " + NumberFormatter::Format(visit.Added, "N0")
                                           : std::string("no result of its cell")));
}

// Plans the order and the amounts of a collection. The base plan supplies the visits with the
// chips' own values and the jackpots' results; the extras are laid on top, so totals have to be
// counted anew.
HoldCollection::Tally SlotMachineController_ReziVizura::FullGridPlan(const std::vector<Cell>& cells, std::int64_t bet,
                                                                     HoldCollection::Results& results) const {
    // A full grid: every chip is visited again after the last.
    const std::vector<Cell> ordered = HoldCollection::Order(cells);
    std::vector<Cell> visits = ordered;
    if (static_cast<std::int32_t>(ordered.size()) >= kCells) {
        // Whole passes are appended instead of doubling amounts, so each chip is seen collected
        // again. Fifteen cells in two passes give 30 visits, and the second pass begins only after
        // the last chip of the first.
        for (int pass = 1; pass < FullGridPasses; ++pass) visits.insert(visits.end(), ordered.begin(), ordered.end());
        engine::ScreenListener::Get().Shown(ShownCollection, "full grid: every chip collected twice");
    }
    // Each jackpot chip takes the result its own cell is named with.
    HoldCollection::Tally tally = HoldCollection::Plan(RedidiChipSymbolStatistics_N, visits, bet, results,
                                                       HoldCollection::KeyedCells{kReels, kRows});
    std::int64_t total = 0;
    for (auto& visit : tally.Visits) {
        const auto chip = RedidiChipSymbolStatistics_N.ChipSymbolData_Id(visit.At.SymbolId);
        // The extra is added at each visit, so a full grid pays it in every pass, like the chip's
        // own value. Jackpot chips get none, which matches the labels shown during the series.
        if (visit.HasRecord && chip && !RedidiChipSymbolStatistics_N.IsJackpotChip(chip->Id))
            visit.Added += static_cast<std::int64_t>(ExtraAt(visit.At.Reel, visit.At.Row)) * bet;
        total += visit.Added;
        // The running totals from the base plan lack the extras. With visits of 200 and 100, a bet
        // of 100 and an extra of 2 on the first, the amounts become 400 and 100 and the totals 400
        // and 500.
        visit.Total = total;
    }
    tally.Total = total;
    return tally;
}
