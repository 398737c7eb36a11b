/*
 * Runs a jackpot-pick slot machine whose bet step decides which strips play, and whose free spins
 * follow a type the player chooses. A spin reply is decoded into TallReels, which records for the
 * reels how far the tall gold symbol hangs out of the window. The stop steps read that record to
 * place the missing pieces, and after the last reel TallGoldReveal enlarges the window while the
 * spin's end is held. WindowRest takes the growth back before the next spin. The gold-pays bar
 * offers the bet steps in a tip and sends the chosen one as an event.
 */
#include "machines/pick/SlotMachineController_Rurozevuzura.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

#include "app/bus/Dispatcher.h"
#include "app/log/Debugger.h"
#include "app/payloads/BetEventData.h"
#include "app/services/ServiceSlot.h"
#include "machines/kit/registry/ChildParts.h"
#include "machines/kit/series/FreeSpinTypeChoice.h"
#include "machines/kit/jackpot/JackpotPickScene.h"
#include "machines/kit/replay/ReplayPicture.h"
#include "machines/kit/registry/SymbolWords.h"
#include "net/ClientBase.h"
#include "net/ClientGameSlot.h"
#include "net/MachineFeatureReplies.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Mask.h"
#include "platform/tween/RectTweens.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "protocol/ProtoMessages.h"
#include "slotdef/pick/Rules_Rurozevuzura.h"
#include "slots/engine/ISlotMachineStage.h"
#include "slots/engine/symbols/ISymbolSprites.h"
#include "slots/engine/data/ReelsData.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/SlotEvents.h"
#include "slots/engine/SlotReelsController.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/data/SymbolsData.h"

namespace {

using Shared = slotdef::Rules_Rurozevuzura;

// The spin types of each bet level: the base game and the free-spin types the level allows.
std::vector<std::int32_t> LevelSpinTypes() {
    // Entry i holds the spin types of bet level i, so the order of the list carries the level and
    // must not change.
    std::vector<std::int32_t> types;
    for (int level = 0; level < Shared::BetLevels; ++level) types.push_back(Shared::SpinTypesOf(level));
    return types;
}

// The reel's top frame piece of the free-spin frame, and its size at rest.
constexpr const char* FramePieceName = "FrameTopFreespin";
// The two outer reels have a larger piece than the inner ones. ExpandReel adds its rise to this
// height and WindowRest goes back to it, so both have to take the size from here.
engine::Vector2 FramePieceRest(std::int32_t reel) {
    return reel == 0 || reel == Shared::Reels - 1 ? engine::Vector2(170.0f, 35.0f) : engine::Vector2(135.0f, 21.0f);
}

// Drops the sign, because callers word the direction themselves: -1 gives "1 row" and 2 gives "2
// rows".
std::string Rows(std::int32_t rows) { return std::to_string(std::abs(rows)) + (std::abs(rows) == 1 ? " row" : " rows"); }

}  // namespace

// The setup comes from a lambda because its resume and pick settings must be changed before the
// base class is constructed from it.
SlotMachineController_Rurozevuzura::SlotMachineController_Rurozevuzura()
    : JackpotPickMachine(
          [] {
              auto setup = SetupOf<SlotMachineController_Rurozevuzura>(
                  "Rurozevuzura", slotdef::Rules_Rurozevuzura::JackpotPools, slotdef::Rules_Rurozevuzura::JackpotSelect);
              // The pick comes first; resumed free spins wait for it.
              setup.WaitForResumedFreeSpins = false;
              // Three bonus reveals double the prize.
              JackpotPickPopup::Rules rules;
              rules.BonusReveal = BonusReveal;
              setup.PickRules = rules;
              return setup;
          }(),
          std::make_unique<OwnGrid>(*this)),
      BetStep("Rurozevuzura", Shared::BetLevels, Shared::Reels, LevelSpinTypes()) {
    // Free spins under way, or won and not begun, come back through the type choice.
    ResumeTable = [](const ProtoMessage::JoinRoomResp& room) {
        ResumePlan plan;
        // Spins already played count only together with a valid type, while spins left are enough
        // by themselves. A valid feature_mode with 3 played and 0 left resumes; 3 played and 0
        // left without a valid type does not.
        plan.FreeSpins = (Shared::IsType(room.feature_mode) && room.already_free_spin_number > 0) ||
                         room.left_free_spin_number > 0;
        if (plan.FreeSpins) plan.Continue = SlotEvents::SpinFreeStartStartTip;
        return plan;
    };
    // The spin's end waits for the window to grow.
    const auto growing = [this] { return IsGrowing; };
    // Both holds ask IsGrowing anew through the captured pointer, so they let go by themselves
    // once TallGoldReveal or WindowRest clears it.
    FreeSpinHolds.Add("TallGoldReveal", growing);
    AutoSpinHolds.Add("TallGoldReveal", growing);
}

// The tripling wild counts here just as the plain wild does.
bool SlotMachineController_Rurozevuzura::FillsBowl(const SymbolData& cell) const {
    return cell.Id == Shared::Wild || cell.Id == Shared::WildTriple;
}

// Null when there is no start dialog or it lacks the component, so callers test the result.
FreeSpinTypeChoice* SlotMachineController_Rurozevuzura::TypeChoice() const {
    return FreeSpinStartStartTip ? FreeSpinStartStartTip->GetComponent<FreeSpinTypeChoice>() : nullptr;
}

// Type 0 stands for the base game. A GoldBigSymbolId of 0 means that no tall gold symbol is in
// play: DecodeSpinReply then leaves TallReels empty, and TallRowsBelow, TallRowsAbove and
// CoverAboveWindow do nothing. Both ids are set here together so that they belong to the same
// type.
void SlotMachineController_Rurozevuzura::GoldIdsSet(std::int32_t type) {
    GoldSymbolId = Shared::GoldOf(type);
    GoldBigSymbolId = Shared::GoldTallOf(type);
}

// Fills in the bar's parts from three sources in order: a part already set, a child found by name,
// or a plain one made on the spot. A scene that lacks some of them still gets a working tip. The
// click handlers are added on every call, so a second call on the same bar would register them
// twice.
void RurozevuzuraGoldPaysBar::BetTipInit(SlotMachineController& machine) {
    // Held as a plain pointer and read again in BetSelectProcess, so the machine has to outlive a
    // choice that is still playing.
    machine_ = &machine;
    engine::GameObject* bar = gameObject();
    if (TipBtn == nullptr) TipBtn = ChildParts::Part<engine::Button>(transform(), "TipBtn");
    if (TipBtn == nullptr) TipBtn = ChildParts::PlainButton("TipBtn", bar, [] {});
    TipBtn->onClick.AddListener([this] { OnGoldPaysBetTipShow(); });
    if (GoldPaysBetTipRect == nullptr)
        GoldPaysBetTipRect = ChildParts::Part<engine::RectTransform>(transform(), "GoldPaysBetTipRect");
    if (GoldPaysBetTipRect == nullptr)
        GoldPaysBetTipRect = ChildParts::Plain("GoldPaysBetTipRect", bar)->GetComponent<engine::RectTransform>();
    // The close button sits inside the guide, so without a GuideRect neither the button nor the
    // report of its opening is set up.
    if (GuideRect != nullptr) {
        if (StartTipCloseBtn == nullptr) StartTipCloseBtn = ChildParts::Part<engine::Button>(GuideRect->transform(), "CloseBtn");
        if (StartTipCloseBtn == nullptr) StartTipCloseBtn = ChildParts::PlainButton("CloseBtn", GuideRect->gameObject(), [] {});
        StartTipCloseBtn->onClick.AddListener([this] { OnGoldPaysStartTipClose(); });
        GuideOpened = [this] {
            engine::ScreenListener::Get().Shown(ShownBetTip, "the start tip opens, gold up to bet step " +
                                                                 std::to_string(CurrentIndex + 1));
        };
    }
    engine::GameObject* tip = GoldPaysBetTipRect->gameObject();
    for (std::int32_t i = 0; i < BetSteps; ++i) {
        const auto at = static_cast<std::size_t>(i);
        const std::string name = "BetBtn_" + std::to_string(i);
        if (BetBtns[at] == nullptr) BetBtns[at] = ChildParts::Part<engine::Button>(tip->transform(), name);
        if (BetBtns[at] == nullptr) BetBtns[at] = ChildParts::PlainButton(name, tip, [] {});
        // The index is captured by value, so the handler keeps its own button's number after the
        // loop has moved on.
        BetBtns[at]->onClick.AddListener([this, i] { OnGoldPaysBetTipBetSelect(i); });
        if (BetEffects[at] == nullptr)
            BetEffects[at] = ChildParts::Part<skeleton::SkeletonGraphic>(BetBtns[at]->transform(), "BetEffect");
        if (BetEffects[at] == nullptr) {
            auto* made = ChildParts::Plain("BetEffect", BetBtns[at]->gameObject())->AddComponent<skeleton::SkeletonGraphic>();
            // The made graphic is given the two animations the tip plays, with the same lengths
            // that BetTipShowProcess and BetSelectProcess wait for. If one changes without the
            // other, a highlight is cut off or stands still. Unscaled time matches those real-time
            // waits.
            made->animations = "animation:" + std::to_string(BetEffectSeconds) + ", animation3:" +
                               std::to_string(BetChosenSeconds);
            made->unscaledTime = true;
            BetEffects[at] = made;
        }
        BetEffects[at]->gameObject()->SetActive(false);
    }
    tip->SetActive(false);
}

// Goes by the object's own active flag, which BetTipShowProcess sets and BetTipClose clears. The
// tip therefore counts as showing while it is still scaling up, but not during the frame waited
// before that.
bool RurozevuzuraGoldPaysBar::IsBetTipShowing() const {
    return GoldPaysBetTipRect != nullptr && GoldPaysBetTipRect->gameObject()->activeSelf();
}

// Once a bet level is broadcast, the guide is suppressed and the tip button takes no more clicks,
// whatever BetChangeable would answer.
void RurozevuzuraGoldPaysBar::OnBet_Broadcast(std::int32_t level) {
    IsNotShowGuide = true;
    ShowLevel(level);
    if (TipBtn) TipBtn->interactable = false;
}

// The tip may be under Front instead of this bar at that moment, and its scale tween must not run
// on after the bar is gone, so it is killed before the base tears down.
void RurozevuzuraGoldPaysBar::OnDestroy() {
    if (GoldPaysBetTipRect != nullptr) tween::TweenManager::Kill(GoldPaysBetTipRect->transform());
    GoldPaysBar::OnDestroy();
}

// An unset BetChangeable allows the tip, while a set one can refuse it. The tip becomes active a
// frame after this call, so two calls in one frame both pass the check; the opening number in
// BetTipShowProcess sorts them out.
void RurozevuzuraGoldPaysBar::OnGoldPaysBetTipShow() {
    if (GoldPaysBetTipRect == nullptr || IsBetTipShowing() || (BetChangeable && !BetChangeable())) return;
    StartCoroutine(BetTipShowProcess());
}

// Closing the guide leads on to the bet tip, which may still be refused by its own checks. A click
// without a showing guide is ignored, so it cannot open the tip by this way.
void RurozevuzuraGoldPaysBar::OnGoldPaysStartTipClose() {
    if (!IsGuideShowing()) return;
    GuideClose();
    engine::ScreenListener::Get().Shown(ShownBetTip, "the start tip closes");
    OnGoldPaysBetTipShow();
}

// Clears the tracks and freezes the graphic before hiding it, so that the next use starts its
// animation afresh and does not resume an old one. The index is not checked: callers pass 0 to
// BetSteps - 1.
void RurozevuzuraGoldPaysBar::HighlightOff(std::int32_t index) {
    skeleton::SkeletonGraphic* effect = BetEffects[static_cast<std::size_t>(index)].get();
    if (effect == nullptr) return;
    effect->state().ClearTracks();
    effect->freeze = true;
    effect->gameObject()->SetActive(false);
}

engine::Routine RurozevuzuraGoldPaysBar::BetTipShowProcess() {
    co_await engine::NextFrame();
    // Tested again, because the rect may have gone during the frame just waited.
    if (GoldPaysBetTipRect == nullptr) co_return;
    // Gives this opening its own number. An earlier routine that wakes later finds opens_ changed
    // and stops, so two walks do not switch the same highlights against each other.
    const std::uint32_t opened = ++opens_;
    IsBetSelect = false;
    IsBetEffect = true;
    BetEffectIndex = BetSteps - 1;
    for (std::int32_t i = 0; i < BetSteps; ++i) HighlightOff(i);
    engine::Transform* tip = GoldPaysBetTipRect->transform();
    tip->gameObject()->SetActive(true);
    // Keeps the world position while the tip moves under Front; BetTipClose hands it back to the
    // bar.
    if (Front != nullptr) tip->SetParent(Front->transform(), true);
    tip->SetLocalScale(engine::Vector3::zero());
    // A tween left over from an earlier opening would pull at the same scale, so it goes before
    // the new one starts from zero.
    tween::TweenManager::Kill(tip);
    tween::ScaleTo(tip, 1.0f, GuideOpenSeconds)->SetEase(tween::Ease::OutBack).SetUpdate(true);
    engine::ScreenListener::Get().Shown(ShownBetTip, "the bet tip offers bet steps 1 to " + std::to_string(BetSteps));
    co_await engine::WaitForSecondsRealtime(GuideOpenSeconds);
    // The highlight walks from the fifth button down to the first, over and over, until a bet is chosen.
    while (opened == opens_ && IsBetEffect && !IsBetSelect) {
        skeleton::SkeletonGraphic* effect = BetEffects[static_cast<std::size_t>(BetEffectIndex)].get();
        if (effect != nullptr) {
            effect->gameObject()->SetActive(true);
            effect->freeze = false;
            effect->state().ClearTracks();
            effect->state().SetAnimation(0, "animation", false);
        }
        co_await engine::WaitForSecondsRealtime(BetEffectSeconds);
        // The chosen button's highlight stays as the choice left it.
        if (opened != opens_ || IsBetSelect) co_return;
        HighlightOff(BetEffectIndex);
        BetEffectIndex = BetEffectIndex == 0 ? BetSteps - 1 : BetEffectIndex - 1;
    }
    // A routine that has been overtaken leaves the flag alone, since it then belongs to the newer
    // opening.
    if (opened == opens_) IsBetEffect = false;
}

// The first valid click wins: IsBetSelect refuses further ones until the next opening resets it.
// Setting it also makes the highlight walk quit at its next wake-up without switching anything
// off, which is why the other highlights are put out here.
void RurozevuzuraGoldPaysBar::OnGoldPaysBetTipBetSelect(std::int32_t index) {
    if (IsBetSelect || !IsBetTipShowing() || index < 0 || index >= BetSteps) return;
    IsBetSelect = true;
    for (std::int32_t i = 0; i < BetSteps; ++i) {
        if (i != index) HighlightOff(i);
    }
    if (skeleton::SkeletonGraphic* chosen = BetEffects[static_cast<std::size_t>(index)].get()) {
        chosen->gameObject()->SetActive(true);
        chosen->freeze = false;
        chosen->state().ClearTracks();
        chosen->state().SetAnimation(0, "animation3", false);
    }
    engine::ScreenListener::Get().Shown(ShownBetTip, "the player takes bet step " + std::to_string(index + 1));
    StartCoroutine(BetSelectProcess(index));
}

// Lets the chosen button's animation play out before the bet is sent and the tip closed. The bet
// goes out as an event, so the level is not changed here but by whoever handles BetSet. Without a
// machine or a joined room, Line is sent as 0.
engine::Routine RurozevuzuraGoldPaysBar::BetSelectProcess(std::int32_t index) {
    co_await engine::WaitForSecondsRealtime(BetChosenSeconds);
    auto bet = std::make_shared<BetEventData>();
    bet->BetIndex = index;
    const auto* room = machine_ != nullptr ? machine_->Session().Room().get() : nullptr;
    bet->Line = room != nullptr ? room->line : 0;
    Dispatcher::Dispatch(SlotEvents::BetSet, bet);
    BetTipClose();
}

// Puts back what the opening changed: highlights, tween, visibility and parent. IsBetSelect stays
// as it is, so a closed tip goes on refusing choices until BetTipShowProcess clears the flag.
void RurozevuzuraGoldPaysBar::BetTipClose() {
    for (std::int32_t i = 0; i < BetSteps; ++i) HighlightOff(i);
    IsBetEffect = false;
    if (GoldPaysBetTipRect == nullptr) return;
    engine::Transform* tip = GoldPaysBetTipRect->transform();
    tween::TweenManager::Kill(tip);
    tip->gameObject()->SetActive(false);
    tip->SetParent(transform(), true);
}

// Outside free spins the type is 0. In free spins a type that the present bet step does not allow
// also falls back to 0, so BetStep is not asked for a type outside its level. The result depends
// on both the type and the bet step, which is why the free-spin start and end handlers call this
// again.
void SlotMachineController_Rurozevuzura::SetReelSymbolData() {
    const std::int32_t type = SpinEventDataN && SpinEventDataN->IsFreeSpin ? SpinEventDataN->InFreeSpinType : 0;
    BetStep.FreeType = Shared::Allowed(type, BetStep.BetIndex) ? type : 0;
    BetStep.SetReelSymbolData(*this);
}

// The order matters. The dialog component is adopted before TypeChoice looks for it, and the
// gold-pays bar is made before BetStep.SceneInit and BetTipInit use it. What follows the base call
// reads the grid's slot data and its sticky reels.
void SlotMachineController_Rurozevuzura::SlotMachineIntial() {
    ChildParts::AdoptStartDialog<FreeSpinTypeChoice>(*this);
    const auto* room = Session().Room().get();
    BetStep.RoomInit(*this, JackpotPools);
    PoolsSceneInit();
    GoldPaysBar_N = GoldPaysBar::TakeOrMake<RurozevuzuraGoldPaysBar>(transform(), GoldPaysName, gameObject());
    BetStep.SceneInit(transform(), GoldPaysBar_N.get());
    GoldPaysBar_N->BetTipInit(*this);
    // Asked at every attempt to open the tip, so it reflects the state at that moment. A running
    // spin, free spins under way or free-spin data still held blocks the bet; without any spin
    // record the bet may change.
    GoldPaysBar_N->BetChangeable = [this] {
        return !SpinEventDataN ||
               !(SpinEventDataN->IsFreeSpinData || SpinEventDataN->IsFreeSpin || SpinEventDataN->IsSpinning);
    };
    JackpotPickMachine::SlotMachineIntial();
    // The expansion's mask, whatever the definition says of sticky symbols.
    ExpandMask = Grid().CurSlotStickyReels
                     ? Grid().CurSlotStickyReels->gameObject()->GetComponent<engine::RectTransform>()
                     : ChildParts::Part<engine::RectTransform>(transform(), "ReelsSticky");
    // Without slot data there is nothing to hang the strips and symbols on, so the strips, the
    // pick and the type choice stay unset.
    if (!Grid().CurSlotData) return;
    // A set missing among the room's strips is logged; the levels read before it play, the others keep the reels'.
    BetStep.StripsInit(*this, false);
    // The machine starts out as the base game even for a returning player; resumed free spins set
    // their type later, in OnFreeSpinStartEndTip.
    GoldIdsSet(0);
    SetReelSymbolData();
    DrawOnTop();
    PickInit();
    if (auto* choice = TypeChoice()) {
        choice->Configure({.Machine = "Rurozevuzura",
                           .AnswerEvent = FeatureEvent,
                           .ShownChoice = ShownChoice,
                           .Types = Shared::Types,
                           .FreeSpinsOf = &Shared::FreeSpinsOf,
                           .HighestType = &Shared::HighestType,
                           .Send =
                               [this](std::int32_t type) {
                                   ClientGameSlot* server = Session().Server();
                                   // Returning false tells the dialog that the choice has not gone
                                   // out, because there is no server or no logged-in connection.
                                   if (server == nullptr || !server->IsConnectedLogined) return false;
                                   server->SendFeature(slotdef::Rules_Rurozevuzura::Feature, {type});
                                   return true;
                               },
                           .RestoredType =
                               [this] {
                                   const auto& joined = Session().Room();
                                   return joined ? joined->feature_mode : 0;
                               }});
    }
    // A visit that resumes a pick or free spins shows no gold-pays guide.
    if (PickFlow.IsPending() || (room && (room->left_free_spin_number > 0 || room->already_free_spin_number > 0))) {
        GoldPaysBar_N->IsShowEver = true;
        GoldPaysBar_N->IsNotShowGuide = true;
    }
}

// The base handles the bet before BetStep follows it. The base's result is dropped here, whereas
// OnSpin passes it on.
SlotMachineController::EventResult SlotMachineController_Rurozevuzura::OnBet(EventArg data) {
    JackpotPickMachine::OnBet(data);
    BetStep.OnBet(*this, JackpotPools, data);
    return nullptr;
}

SlotMachineController::EventResult SlotMachineController_Rurozevuzura::OnSpin(EventArg data) {
    const auto result = JackpotPickMachine::OnSpin(data);
    BetStep.OnSpin(*this);
    return result;
}

void SlotMachineController_Rurozevuzura::SpinStartIntial() {
    JackpotPickMachine::SpinStartIntial();
    WindowRest();
    // Has to go along with WindowRest, which resets IsGrown. A reel still marked as growing from
    // the last result would otherwise make RevealDue true again before the new reply is decoded.
    TallReels = {};
}

// Result cells count from the lowest row up. Reach is signed: negative for rows missing below the
// window, positive for rows missing above, 0 when nothing hangs out. `grows` is one answer for the
// whole result, but it marks just the reels whose Reach is not 0, so a reel that shows the symbol
// whole holds it without growing. With `tall` 0, or on a reel with too few cells, the entry stays
// at its default.
std::array<SlotMachineController_Rurozevuzura::TallReel, slotdef::Rules_Rurozevuzura::Reels>
SlotMachineController_Rurozevuzura::TallReelsOf(const std::vector<SymbolList>& result, std::int32_t tall, bool grows) {
    std::array<TallReel, Shared::Reels> reels{};
    if (tall == 0) return reels;
    for (std::size_t reel = 0; reel < reels.size() && reel < result.size(); ++reel) {
        const auto& cells = result[reel];
        if (cells.size() < static_cast<std::size_t>(Shared::Rows)) continue;
        // An empty cell reads as 0, which cannot match, since a `tall` of 0 has already returned.
        const auto id = [&](std::size_t row) { return cells[row] ? cells[row]->Id : 0; };
        auto& out = reels[reel];
        out.Holds = id(0) == tall || id(1) == tall || id(2) == tall;
        out.Reach = Shared::Reach(id(0), id(1), id(2), tall);
        out.Grows = grows && out.Reach != 0;
    }
    return reels;
}

// Works out everything the later steps need before the reels stop: the wins, their groups, the
// scatter's tripling and TallReels. StopReserve and BeforeStopResult depend on TallReels being
// filled by then.
void SlotMachineController_Rurozevuzura::OwnGrid::DecodeSpinReply(const ProtoMessage::SpinResp& reply,
                                                                  SpinResultDecoding::Decoded& decoded) {
    SpinResultDecoding::Decode(*CurSlotData, reply, RowCounts(), StripsInUse(), decoded, &PaysFor);
    KeyTripleWins(decoded);
    // The callback answers 0 for an empty cell or one outside the result, so the rule can ask for
    // any position.
    Machine().IsScatterWildx3 = Shared::ScatterTripled([&](int reel, int row) {
        const auto r = static_cast<std::size_t>(reel), w = static_cast<std::size_t>(row);
        return r < decoded.Result.size() && w < decoded.Result[r].size() && decoded.Result[r][w]
                   ? decoded.Result[r][w]->Id
                   : 0;
    });
    if (const auto line = TripleLine(decoded, Machine().IsScatterWildx3 && decoded.IsScatterTrigger); !line.empty())
        engine::ScreenListener::Get().Shown(ShownTriple, line);
    // Cleared ahead of the early return, so that a spin outside free spins keeps no tall reels
    // from an earlier one.
    Machine().TallReels = {};
    if (Machine().GoldBigSymbolId == 0 || !SpinEventDataN || !SpinEventDataN->IsFreeSpinning) return;
    bool grows = false;
    // One win on the gold symbol or on Pays14 is enough to let the window grow, on whichever reels
    // the tall symbol hangs out of.
    for (const auto& entry : decoded.Records) {
        if (entry.Win &&
            (entry.Win->RewardSymbolId == Machine().GoldSymbolId || entry.Win->RewardSymbolId == Shared::Pays14))
            grows = true;
    }
    Machine().TallReels = TallReelsOf(decoded.Result, Machine().GoldBigSymbolId, grows);
    auto& screen = engine::ScreenListener::Get();
    for (std::size_t reel = 0; reel < Machine().TallReels.size(); ++reel) {
        const auto& tall = Machine().TallReels[reel];
        if (!tall.Holds) continue;
        std::string line = "reel " + std::to_string(reel + 1) + " shows " +
                           SymbolWords::Of(CurSlotData.get(), Machine().GoldBigSymbolId);
        if (tall.Reach == 0) {
            line += " whole";
        } else {
            // A Reach of -2 reads "reaching 2 rows below the window" and 1 reads "reaching 1 row
            // above the window".
            line += ", reaching " + Rows(tall.Reach) + (tall.Reach < 0 ? " below" : " above") + " the window";
            line += tall.Grows ? "; the window grows" : "";
        }
        screen.Shown(ShownTall, line);
    }
}

// Replaces the decoded groups with ones that keep apart wins of the same symbol that pass a
// different number of tripling wilds. For symbol 5 a win without one has the key "5_", and a win
// through two has "5__swild_swild". Which reels the wilds stand on does not enter the key, so two
// wins through one wild each share a group. A win without an IndexList has the symbol alone in its
// key.
void SlotMachineController_Rurozevuzura::KeyTripleWins(SpinResultDecoding::Decoded& decoded) {
    SpinResultDecoding::GroupKeyDic groups;
    for (const auto& [at, win] : decoded.Records) {
        if (!win) continue;
        std::string key = std::to_string(win->RewardSymbolId) + "_";
        if (win->IndexList) {
            const auto& rows = *win->IndexList;
            for (std::size_t reel = 0; reel < rows.size() && reel < decoded.Result.size(); ++reel) {
                const auto& cells = decoded.Result[reel];
                const auto row = static_cast<std::size_t>(rows[reel]);
                if (rows[reel] >= 0 && row < cells.size() && cells[row] && cells[row]->Id == Shared::WildTriple)
                    key += "_swild";
            }
        }
        groups[key].push_back(at);
    }
    decoded.Groups = std::move(groups);
}

// Names the tripling wilds that wins pass through and counts those wins. One cell used by two wins
// gives "reel 3 row 1 triples 2 ways", and a tripled scatter adds "; the scatter win triples".
// Wins without WildMultipliers are left out. The text is empty when nothing triples, and the
// caller then reports nothing.
std::string SlotMachineController_Rurozevuzura::TripleLine(const SpinResultDecoding::Decoded& decoded,
                                                            bool scatterTripled) {
    int ways = 0;
    std::string where;
    for (const auto& [at, win] : decoded.Records) {
        if (!win || !win->IndexList || !win->WildMultipliers) continue;
        bool through = false;
        const auto& rows = *win->IndexList;
        for (std::size_t reel = 0; reel < rows.size() && reel < decoded.Result.size(); ++reel) {
            const auto& cells = decoded.Result[reel];
            const auto row = static_cast<std::size_t>(rows[reel]);
            // A reel at or past the win's symbol count is not part of that win: for a count of 3,
            // reel indexes 3 and up are skipped.
            if (rows[reel] < 0 || row >= cells.size() || !cells[row] || cells[row]->Id != Shared::WildTriple ||
                static_cast<std::int32_t>(reel) >= win->RewardSymbolCount)
                continue;
            through = true;
            // Rows are stored from the bottom but told from the top: with three cells, index 0
            // becomes row 3 and index 2 becomes row 1.
            const std::string cell = "reel " + std::to_string(reel + 1) + " row " + std::to_string(cells.size() - row);
            // Several wins can share one cell, so it is named once while the wins are still
            // counted one by one.
            if (where.find(cell) == std::string::npos) where += (where.empty() ? "" : ", ") + cell;
        }
        ways += through ? 1 : 0;
    }
    std::string line;
    if (ways > 0) line = where + " triples " + std::to_string(ways) + (ways == 1 ? " way" : " ways");
    if (scatterTripled) line += (line.empty() ? "" : "; ") + std::string("the scatter win triples");
    return line;
}

// Expects the pay before tripling, because the product is worked out here; passing a tripled
// amount would count the factor twice. An untripled pay of 500 reads just "500".
std::string SlotMachineController_Rurozevuzura::ScatterWinText(std::int64_t pay, bool tripled) {
    std::string text = std::to_string(pay);
    if (tripled)
        text += " (x" + std::to_string(Shared::TripleFactor) + ") = " + std::to_string(pay * Shared::TripleFactor);
    return text;
}

// The pay line needs both a scatter symbol and a pay entry for the number landed. When either is
// missing the line is left out, yet ResultLineFreeSpinTrigger still runs, so the sequence does not
// stall on a scatter without a pay.
void SlotMachineController_Rurozevuzura::ResultLineFreeSpinEffect() {
    if (!SpinEventDataN) return;
    Grid().ResultLineScaterHighlight();
    if (Grid().ScaterSymbolData) {
        if (const auto pay =
                SlotData::SymbolRewardDataGet_Count(Grid().ScaterSymbolData, Grid().RewardScaterDataCount)) {
            // The pay is widened to 64 bits before it is multiplied by the bet, so the product
            // does not overflow 32 bits.
            ServiceSlot<ISlotMachineStage>::Get().LineTipGroupLine(
                Grid().LineRewardTip_N.get(), std::to_string(pay->Count),
                ServiceSlot<ISymbolSprites>::Get().GetSymbolSprite(std::to_string(Grid().ScaterSymbolData->Id)),
                ScatterWinText(static_cast<std::int64_t>(pay->BonusAmount) * Bet, IsScatterWildx3),
                ReelGrid::SymbolIconScaleSet);
        }
    }
    ResultLineFreeSpinTrigger();
}

// A tall gold cell counts for the symbol it is paid as and also for a Pays14 win, on top of the
// usual match. DecodeSpinReply and GroupCellCounts share this rule, so a cell that made a win also
// counts in that win's group.
bool SlotMachineController_Rurozevuzura::PaysFor(const SymbolData* cell, std::int32_t rewardSymbolId) {
    if (SpinResultDecoding::MatchesPaidSymbol(cell, rewardSymbolId)) return true;
    return cell != nullptr && Shared::IsTall(cell->Id) &&
           (Shared::PaidAs(cell->Id) == rewardSymbolId || rewardSymbolId == Shared::Pays14);
}

// Can add tall cells to what the base counts but cannot take any away.
bool SlotMachineController_Rurozevuzura::OwnGrid::GroupCellCounts(const SymbolData* cell,
                                                                  std::int32_t groupSymbolId) const {
    return PaysFor(cell, groupSymbolId) || JackpotPickMachine::OwnGrid::GroupCellCounts(cell, groupSymbolId);
}

// True from the decoding of a result with a growing reel until TallGoldReveal sets IsGrown.
// HoldsSpinEnd returns it, so the end is held even before the growth has begun.
bool SlotMachineController_Rurozevuzura::RevealDue() const {
    return !IsGrown && std::any_of(TallReels.begin(), TallReels.end(), [](const TallReel& reel) { return reel.Grows; });
}

bool SlotMachineController_Rurozevuzura::HoldsSpinEnd() const { return RevealDue(); }

// Turns the signed Reach into a count: -2 gives 2, while 0 and 1 give 0. A reel index out of
// range, or no tall symbol in play, gives 0 too.
std::int32_t SlotMachineController_Rurozevuzura::TallRowsBelow(std::int32_t reelIndex) const {
    if (GoldBigSymbolId == 0 || reelIndex < 0 || reelIndex >= Shared::Reels) return 0;
    return std::max(0, -TallReels[static_cast<std::size_t>(reelIndex)].Reach);
}

// Counterpart of TallRowsBelow: 2 gives 2 and -1 gives 0. As both read one signed number, a reel
// has pieces below or above, not both.
std::int32_t SlotMachineController_Rurozevuzura::TallRowsAbove(std::int32_t reelIndex) const {
    if (GoldBigSymbolId == 0 || reelIndex < 0 || reelIndex >= Shared::Reels) return 0;
    return std::max(0, TallReels[static_cast<std::size_t>(reelIndex)].Reach);
}

// Must be the same count that BeforeStopResult fills: the reserve makes room under the result's
// rows, and that method puts the tall symbol's lower pieces there.
std::int32_t SlotMachineController_Rurozevuzura::OwnGrid::StopReserve(std::int32_t reelIndex) {
    return Machine().TallRowsBelow(reelIndex);
}

// Writes the lower pieces into the reserved cells before the reel comes to rest, while those cells
// are still above the window, so the player sees the symbol arrive in one piece.
void SlotMachineController_Rurozevuzura::OwnGrid::BeforeStopResult(std::int32_t reelIndex) {
    const std::int32_t below = Machine().TallRowsBelow(reelIndex);
    const auto found = CurReelSymbolListDic.find(reelIndex);
    if (below == 0 || !CurSlotData || found == CurReelSymbolListDic.end()) return;
    const auto& cells = found->second;
    // The stop's first cell: the lowest at or above the window's top; the reply's rows start `below` cells above it.
    const float top = CurSlotReelPosList[reelIndex].y + SymbolHeight() * static_cast<float>(RowCount(reelIndex));
    // Cells are listed from the lowest up, so the first match is the one wanted. With the reel's
    // base at 0, three rows and a symbol height of 150, top is 450; for two rows below, the cell
    // at 450 and the next one take the tall symbol.
    std::size_t first = 0;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (cells[i] && CellY(cells[i].get()) >= top) {
            first = i;
            break;
        }
    }
    const auto tall = CurSlotData->SymbolDataGet_Id(Machine().GoldBigSymbolId);
    for (std::size_t i = first; i < first + static_cast<std::size_t>(below) && i < cells.size(); ++i) {
        if (cells[i]) cells[i]->Intial(tall, nullptr, SpinEventDataN, false, reelIndex, false, nullptr, -1);
    }
}

// Gives the tall symbol its upper pieces once the reel has stopped. It finds the result's top cell
// on the reel and rewrites the cells directly over it, adding cells when the reel is too short.
void SlotMachineController_Rurozevuzura::TallPiecesAbove(std::int32_t reelIndex) {
    const std::int32_t above = TallRowsAbove(reelIndex);
    const auto results = Grid().CurReelSymbolResultListDic.find(reelIndex);
    if (above == 0 || !Grid().CurSlotData || results == Grid().CurReelSymbolResultListDic.end() ||
        results->second.empty())
        return;
    auto& cells = Grid().CurReelSymbolListDic[reelIndex];
    const auto top = std::find(cells.begin(), cells.end(), results->second.back());
    if (top == cells.end()) return;
    // Kept as an index because SymbolAdd can grow the list, which may invalidate the iterator.
    const auto at = static_cast<std::size_t>(top - cells.begin());
    while (cells.size() < at + 1 + static_cast<std::size_t>(above)) {
        const auto before = cells.size();
        Grid().SymbolAdd(reelIndex, true, 1.0f, false);
        // If no cell was added, another try would loop without end, so the pieces are left out.
        if (cells.size() == before) return;
    }
    const auto tall = Grid().CurSlotData->SymbolDataGet_Id(GoldBigSymbolId);
    // With the top result at index 4 and two rows above, the list needs 7 cells, and indexes 5 and
    // 6 take the tall symbol.
    for (std::size_t i = at + 1; i <= at + static_cast<std::size_t>(above); ++i) {
        if (cells[i]) cells[i]->Intial(tall, nullptr, SpinEventDataN, false, reelIndex, false, nullptr, -1);
    }
}

// Hides chance tall gold cells that the strip left over the window, which would look like part of
// the symbol. It runs after TallPiecesAbove and steps over the pieces placed there, staying on the
// last cell if the reel has no more.
void SlotMachineController_Rurozevuzura::CoverAboveWindow(std::int32_t reelIndex) {
    if (GoldBigSymbolId == 0 || !Grid().CurSlotData) return;
    const auto results = Grid().CurReelSymbolResultListDic.find(reelIndex);
    const auto cells = Grid().CurReelSymbolListDic.find(reelIndex);
    if (results == Grid().CurReelSymbolResultListDic.end() || results->second.empty() ||
        cells == Grid().CurReelSymbolListDic.end())
        return;
    auto top = std::find(cells->second.begin(), cells->second.end(), results->second.back());
    if (top == cells->second.end()) return;
    // Above the tall gold symbol's own pieces.
    top += std::min<std::ptrdiff_t>(TallRowsAbove(reelIndex), std::distance(top, cells->second.end()) - 1);
    // No piece of the tall gold symbol stands above the window: up to three such cells take one low symbol.
    const auto cover = Grid().CurSlotData->SymbolDataGet_Id(
        AboveCoverIds[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(AboveCoverIds.size())))]);
    int covered = 0;
    // Stops at the first cell that is empty or not tall gold, so ordinary symbols further up keep
    // their pictures.
    for (auto cell = std::next(top); cell != cells->second.end() && covered < Shared::TallRows; ++cell, ++covered) {
        if (!*cell || !(*cell)->CurSymbolData || (*cell)->CurSymbolData->Id != GoldBigSymbolId) break;
        (*cell)->Intial(cover, nullptr, SpinEventDataN, false, reelIndex, false, nullptr, -1);
    }
}

// For tall cells at indexes 2, 3 and 4, cell 3 keeps its container and gets link type "1"; cells 2
// and 4 hide theirs, get "0" and point to cell 3. The search goes on at index 5, so six equal
// cells make two pictures. A run of one or two stays as it is.
void SlotMachineController_Rurozevuzura::MarkTallRuns(std::int32_t reelIndex) {
    const auto found = Grid().CurReelSymbolListDic.find(reelIndex);
    if (found == Grid().CurReelSymbolListDic.end()) return;
    const auto& cells = found->second;
    const auto tallAt = [&](std::size_t i) {
        return i < cells.size() && cells[i] && cells[i]->CurSymbolData && Shared::IsTall(cells[i]->CurSymbolData->Id)
                   ? cells[i]->CurSymbolData->Id
                   : 0;
    };
    // Each whole run of three equal tall cells, from the lowest, shows its picture once, on its middle cell.
    for (std::size_t i = 0; i + 2 < cells.size();) {
        const std::int32_t id = tallAt(i);
        if (id == 0 || tallAt(i + 1) != id || tallAt(i + 2) != id) {
            ++i;
            continue;
        }
        SymbolController* middle = cells[i + 1].get();
        for (std::size_t k = i; k < i + 3; ++k) {
            SymbolController& cell = *cells[k];
            const bool shows = k == i + 1;
            if (cell.Container) cell.Container->SetActive(shows);
            cell.Link_Type = shows ? "1" : "0";
            cell.Link_SymbolManager = shows ? nullptr : middle;
        }
        i += 3;
    }
}

// The pieces above are placed and strays covered before MarkTallRuns, because it groups cells by
// the ids those two steps write. The reveal waits for the last reel, so that every reel has its
// runs marked by then.
void SlotMachineController_Rurozevuzura::OwnGrid::AfterReelStop(std::int32_t reelIndex, bool holdsScatter) {
    JackpotPickMachine::OwnGrid::AfterReelStop(reelIndex, holdsScatter);
    if (SpinEventDataN && SpinEventDataN->IsFreeSpinning) {
        Machine().TallPiecesAbove(reelIndex);
        Machine().CoverAboveWindow(reelIndex);
    }
    if (const std::int32_t below = Machine().TallRowsBelow(reelIndex); below > 0)
        engine::ScreenListener::Get().Shown(ShownTall, "reel " + std::to_string(reelIndex + 1) + " lands " + Rows(below) +
                                                           " lower, the tall gold's lower pieces below the window");
    Machine().MarkTallRuns(reelIndex);
    if (reelIndex != CurReelDataCount - 1 || !Machine().RevealDue() || Machine().IsGrowing) return;
    // Set before the routine starts, so the free-spin and auto-spin holds see it at once and a
    // repeated stop does not start a second reveal.
    Machine().IsGrowing = true;
    StartCoroutine(Machine().TallGoldReveal());
}

// Grows the mask by the largest reach among the growing reels, while the reels expand by their
// own. With reaches of -2 and 1 and a symbol height of 150, the mask gains 300 and the second reel
// just 150, in half the time.
engine::Routine SlotMachineController_Rurozevuzura::TallGoldReveal() {
    std::int32_t most = 0;
    for (const auto& tall : TallReels) {
        if (tall.Grows) most = std::max(most, std::abs(tall.Reach));
    }
    const float symbolHeight =
        Grid().CurSlotData && Grid().CurSlotData->ReelsData ? Grid().CurSlotData->ReelsData->SymbolHeight : 150.0f;
    if (auto* mask = ExpandMask.get()) {
        tween::TweenManager::Kill(mask);
        tween::SizeDeltaTo(mask, engine::Vector2(MaskWidth, MaskHeight + symbolHeight * static_cast<float>(most)),
                           static_cast<float>(most) * ExpandRowSeconds)
            ->SetUpdate(true);
    }
    for (std::int32_t reel = 0; reel < Shared::Reels; ++reel) {
        const auto& tall = TallReels[static_cast<std::size_t>(reel)];
        if (tall.Grows) StartCoroutine(ExpandReel(reel, tall.Reach));
    }
    // Waits before the first look at the count, which the reels' routines raise as they start and
    // lower as they finish.
    do {
        co_await engine::WaitForSecondsRealtime(RevealCheckSeconds);
    } while (expanding_ > 0);
    // IsGrown makes RevealDue false, so the end is no longer held for this result. It has to be
    // set before the end is sent on.
    IsGrown = true;
    IsGrowing = false;
    // The spin ends once its reels have landed and the base holds its end for the reveal.
    while (!SpinEndHeld() && SpinEventDataN && SpinEventDataN->IsSpinning) co_await engine::NextFrame();
    // Sent from here if the base is already holding the end. If the spin stopped by itself in the
    // meantime, nothing is sent, so the end does not go out twice.
    if (SpinEndHeld()) SpinEndDispatch();
}

// Grows one reel's frame piece and shows its effect, raising the reel's cells as well when the
// symbol hangs below. `rows` is the signed Reach: its size sets the distance and time, its sign
// decides whether anything moves up. For an outer reel, 2 rows of 150 take the frame piece from 35
// to 335 high.
engine::Routine SlotMachineController_Rurozevuzura::ExpandReel(std::int32_t reel, std::int32_t rows) {
    ++expanding_;
    const float symbolHeight =
        Grid().CurSlotData && Grid().CurSlotData->ReelsData ? Grid().CurSlotData->ReelsData->SymbolHeight : 150.0f;
    const float seconds = static_cast<float>(std::abs(rows)) * ExpandRowSeconds;
    const float rise = symbolHeight * static_cast<float>(std::abs(rows));
    if (auto* piece = ChildParts::Part<engine::RectTransform>(transform(), FramePieceName + std::to_string(reel))) {
        tween::TweenManager::Kill(piece);
        const auto rest = FramePieceRest(reel);
        tween::SizeDeltaTo(piece, engine::Vector2(rest.x, rest.y + rise), seconds)->SetUpdate(true);
    }
    // The anchor: the tall symbol's shown cell, the lowest on the reel.
    engine::Vector3 anchor{};
    const auto found = Grid().CurReelSymbolListDic.find(reel);
    if (found != Grid().CurReelSymbolListDic.end()) {
        // MarkTallRuns has given the hidden cells of a run the link type "0", so the first tall
        // cell without it is the run's middle one. This is read before the cells start to move, so
        // the effect sets out from the same place. If no cell fits, the anchor stays at zero.
        for (const auto& cell : found->second) {
            if (cell && cell->CurSymbolData && cell->CurSymbolData->Id == GoldBigSymbolId && cell->Link_Type != "0") {
                anchor = cell->transform()->localPosition();
                break;
            }
        }
    }
    // Reaching below, the reel's cells rise with the window.
    if (rows < 0) {
        const auto cells = Grid().CurReelSymbolListDic.find(reel);
        if (cells != Grid().CurReelSymbolListDic.end()) {
            for (const auto& cell : cells->second) {
                if (!cell) continue;
                engine::Transform* t = cell->transform();
                tween::TweenManager::Kill(t);
                tween::LocalMoveYTo(t, t->localPosition().y + rise, seconds);
                // Remembered so that WindowRest can lower the same cells by the same distance.
                raised_.emplace_back(t, rise);
            }
        }
    }
    engine::GameObject* parent = ExpandMask ? ExpandMask->gameObject() : gameObject();
    auto* effect = ChildParts::Plain("ExpandEffect", parent);
    effect->transform()->SetLocalScale(engine::Vector3(1.0f, 1.0f, 1.0f));
    effect->transform()->SetLocalPosition(anchor);
    effect->transform()->SetAsLastSibling();
    effects_.push_back(effect);
    if (rows < 0) tween::LocalMoveYTo(effect->transform(), anchor.y + rise, seconds)->SetUpdate(true);
    co_await engine::WaitForSecondsRealtime(seconds + RevealTailSeconds);
    // Taken off the list before it is destroyed, so that WindowRest does not destroy it again.
    std::erase(effects_, effect);
    engine::Object::Destroy(effect);
    --expanding_;
}

// Brings the window, frame pieces and raised cells back to rest, and removes effects still on
// screen. It is called at every spin start and after the free spins, so it must also cope with
// having nothing to undo.
void SlotMachineController_Rurozevuzura::WindowRest() {
    for (auto* effect : effects_) engine::Object::Destroy(effect);
    effects_.clear();
    // Leaves the scene untouched when no reveal has run since the last reset.
    if (!IsGrown && !IsGrowing && raised_.empty()) return;
    for (const auto& [t, rise] : raised_) {
        // The tween goes first, or it would move the cell up again after it has been lowered.
        tween::TweenManager::Kill(t);
        auto at = t->localPosition();
        at.y -= rise;
        t->SetLocalPosition(at);
    }
    // Emptied so that a second call does not lower the cells again.
    raised_.clear();
    if (auto* mask = ExpandMask.get()) {
        tween::TweenManager::Kill(mask);
        mask->sizeDelta = engine::Vector2(MaskWidth, MaskHeight);
    }
    for (std::int32_t reel = 0; reel < Shared::Reels; ++reel) {
        if (auto* piece = ChildParts::Part<engine::RectTransform>(transform(), FramePieceName + std::to_string(reel))) {
            tween::TweenManager::Kill(piece);
            piece->sizeDelta = FramePieceRest(reel);
        }
    }
    IsGrown = IsGrowing = false;
    expanding_ = 0;
}

// With a pick pending or just won, the base handler is not run here; FreeSpinStartAfterPick takes
// the event data and carries on. Without one, the base opens the start tip at once.
SlotMachineController::EventResult SlotMachineController_Rurozevuzura::OnFreeSpinStartStartTip(EventArg data) {
    // A pick kept or won with the trigger comes first.
    if (PickFlow.IsPending() || (SpinEventDataN && SpinEventDataN->IsGotJackpotResult)) {
        StartCoroutine(FreeSpinStartAfterPick(data));
        return nullptr;
    }
    return JackpotPickMachine::OnFreeSpinStartStartTip(data);
}

// The chosen type takes effect here, after the base handler. The gold ids are set ahead of the
// strips and the report, which names both symbols.
SlotMachineController::EventResult SlotMachineController_Rurozevuzura::OnFreeSpinStartEndTip(EventArg data) {
    JackpotPickMachine::OnFreeSpinStartEndTip(data);
    if (!SpinEventDataN) return nullptr;
    SpinEventData& spin = *SpinEventDataN;
    spin.FreeSpinType = 0;
    GoldIdsSet(spin.InFreeSpinType);
    SetReelSymbolData();
    engine::ScreenListener::Get().Shown(ShownChoice,
                                        "free spins of type " + std::to_string(spin.InFreeSpinType) + ": gold symbol " +
                                            SymbolWords::Of(Grid().CurSlotData.get(), GoldSymbolId) + ", tall gold " +
                                            SymbolWords::Of(Grid().CurSlotData.get(), GoldBigSymbolId));
    return nullptr;
}

// Returns to type 0 and the resting window, then fetches the strips again, so the base game does
// not go on with the free-spin symbols or a grown window.
SlotMachineController::EventResult SlotMachineController_Rurozevuzura::OnFreeSpinEndEndTip(EventArg data) {
    JackpotPickMachine::OnFreeSpinEndEndTip(data);
    GoldIdsSet(0);
    WindowRest();
    SetReelSymbolData();
    return nullptr;
}
