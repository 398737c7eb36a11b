/*
 * Runs a slot machine whose free spins open with a pick of a multiplier or wild reels, unless a
 * pick is still in force, and whose energy bar leads to a jackpot pick. A spin goes from OnSpin,
 * by way of the pick pop-up if needed, to SpinOut; OwnGrid decodes the reply, wild columns are
 * laid before the reels stop, and energy flights come before the win presentation. A wheel gives
 * the free spin counts, at the start and at a retrigger. The pick and the retrigger flag are
 * static, so the holds, wheel callback and added-spins layer read the same values.
 */
#include "machines/pick/SlotMachineController_Vozirudove.h"

#include <algorithm>
#include <string>
#include <utility>

#include "app/bus/CommonEventData.h"
#include "app/bus/Dispatcher.h"
#include "app/log/Debugger.h"
#include "app/payloads/SpinEventData.h"
#include "app/player/SlotMachineData.h"
#include "app/replies/Svr_SpinEventData.h"
#include "app/services/ServiceSlot.h"
#include "machines/kit/registry/ChildParts.h"
#include "machines/kit/replay/ReplayPicture.h"
#include "machines/kit/reels/WinGroup.h"
#include "machines/kit/jackpot/JackpotPickScene.h"
#include "machines/kit/reels/WinGroup.h"
#include "machines/pick/TipFreeSpinStartStart_Vozirudove.h"
#include "machines/pick/TipPickStart_Vozirudove.h"
#include "net/ClientBase.h"
#include "net/ClientGameSlot.h"
#include "net/MachineFeatureReplies.h"
#include "net/ReplyPayload.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/templates/TemplateFields.h"
#include "platform/engine/time/Time.h"
#include "platform/tween/Ease.h"
#include "platform/tween/GraphicTweens.h"
#include "platform/tween/RectTweens.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "protocol/ProtoMessages.h"
#include "slotdef/pick/Rules_Vozirudove.h"
#include "slots/engine/symbols/ABSlotEffectPrefab.h"
#include "slots/engine/bundle/ISlotMachineBundle.h"
#include "slots/engine/ISlotMachineStage.h"
#include "slots/engine/symbols/ISymbolSprites.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/SlotEvents.h"
#include "slots/engine/SlotReelsController.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/data/SymbolsData.h"

namespace {

using Shared = slotdef::Rules_Vozirudove;

// Lets callers switch optional scene parts without a check of their own: a part that LinkScene did
// not find is passed over.
template <class T>
void Shown(const engine::Ref<T>& part, bool shown) {
    if (part) part->gameObject()->SetActive(shown);
}

// A plain search by reel index. An index one past the last reel, as AfterReelStop may ask for, is
// just not found.
bool Listed(const std::vector<std::int32_t>& reels, std::int32_t reel) {
    return std::find(reels.begin(), reels.end(), reel) != reels.end();
}

// Reels are written counting from one, so 0 and 2 give "1, 3". An empty list gives an empty text.
std::string ReelsText(const std::vector<std::int32_t>& reels) {
    std::string text;
    for (const auto reel : reels) text += (text.empty() ? "" : ", ") + std::to_string(reel + 1);
    return text;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------------
// The pick state

std::int32_t SlotMachineController_Vozirudove::EvilPick_Type() {
    // Returns 0 for no pick, 1 for a multiplier and 2 for wild reels. The list of reels decides,
    // so a pick with both counts as 2.
    if (!EvilPickResp_N) return 0;
    return EvilPickResp_N->wild_reels.empty() ? 1 : 2;
}

// Without a pick the index is 0, the same as a valid first entry, so a caller that must tell them
// apart has to test EvilPickResp_N itself.
std::int32_t SlotMachineController_Vozirudove::EvilPick_Index() {
    if (!EvilPickResp_N) return 0;
    return Shared::PickIndexOf(EvilPickResp_N->multiplier, !EvilPickResp_N->wild_reels.empty());
}

// Null clears the pick. Since the field is static, the WheelOwed hold and the added-spins layer
// see the change at once.
void SlotMachineController_Vozirudove::EvilPick_Set(std::shared_ptr<ProtoMessage::EvilPickResp> resp) {
    EvilPickResp_N = std::move(resp);
}

// Gives 1 outside free spins, without a pick, or when the multiplier is zero or below, so that a
// win can be multiplied by the result without a test.
std::int64_t SlotMachineController_Vozirudove::PickMultiplier() const {
    if (!SpinEventDataN || !SpinEventDataN->IsFreeSpin || !EvilPickResp_N || EvilPickResp_N->multiplier <= 0) return 1;
    return EvilPickResp_N->multiplier;
}

// ---------------------------------------------------------------------------------------------------------------
// Build

SlotMachineController_Vozirudove::SlotMachineController_Vozirudove()
    : JackpotPickMachine(
          [] {
              // The setup is finished inside a lambda because the base constructor takes it whole,
              // before this class's own members exist.
              auto setup = SetupOf<SlotMachineController_Vozirudove>(
                  "Vozirudove", slotdef::Rules_Vozirudove::JackpotPools, slotdef::Rules_Vozirudove::JackpotSelect);
              setup.PickSource = JackpotPickFlow::PickSource::JackpotSelect;
              return setup;
          }(),
          std::make_unique<OwnGrid>(*this)) {
    // Free spins resume, also with none left before a retrigger's owed wheel (feature mode 1); the room's
    // respin_left_count is the feature count, not re-spins.
    ResumeTable = [](const ProtoMessage::JoinRoomResp& room) {
        // The same condition guards FreespinFeature_Count in SlotMachineIntial, so a change to one
        // needs the other. A room with 0 spins left but feature mode 1 still resumes.
        ResumePlan plan;
        plan.FreeSpins = room.left_free_spin_number > 0 || room.feature_mode == 1;
        if (plan.FreeSpins) plan.Continue = SlotEvents::SpinFreeStartStartTip;
        return plan;
    };
    // True from the reply that moved the bar until ResultPresentationStep starts the flights. A
    // spin let out in between would have SpinStartIntial reset both flags and the effect would be
    // lost.
    const auto energyDue = [this] { return JackpotEnergy_IsData && !JackpotEnergy_IsEffect; };
    SpinHolds.Add("EnergyDue", energyDue);
    // While the pop-up is open no other spin may start; SpinStart_OnPickEnd lowers the flag and
    // sends the waiting spin out itself.
    SpinHolds.Add("Picking", [this] { return SpinStart_IsPicking; });
    AutoSpinHolds.Add("EnergyDue", energyDue);
    FreeSpinHolds.Add("EnergyDue", energyDue);
    FreeSpinHolds.Add("Picking", [this] { return SpinStart_IsPicking; });
    // Needs no capture, since the pick is static. It holds until OnFreeSpinStartEndTip clears
    // to_pick and opens the owed wheel.
    FreeSpinHolds.Add("WheelOwed", [] { return EvilPickResp_N && EvilPickResp_N->to_pick; });
    // Two flags cover one retrigger: the first lasts until the wheel's end tip, the second until
    // RetriggerEndProcess is ready to announce the added spins.
    FreeSpinHolds.Add("Retrigger",
                      [this] { return FreespinFeature_IsRetrigger || OnFreeSpinStart_RetriggerEnd_IsProcess; });
}

// The mystery face has no use for a bowl.
bool SlotMachineController_Vozirudove::FillsBowl(const SymbolData&) const { return false; }

// The column tweens are stopped before the base tears down, so that none goes on writing to the
// transform of a destroyed cell.
void SlotMachineController_Vozirudove::OnDestroy() {
    for (auto& cell : ColumnCells) {
        if (cell) tween::TweenManager::Kill(cell->transform());
    }
    JackpotPickMachine::OnDestroy();
}

// Looks the component up on each call instead of caching it. The result is null when there is no
// start tip or it carries no wheel, so callers must test it.
TipFreeSpinStartStart_Vozirudove* SlotMachineController_Vozirudove::Wheel() const {
    return FreeSpinStartStartTip ? FreeSpinStartStartTip->GetComponent<TipFreeSpinStartStart_Vozirudove>() : nullptr;
}

// Fills only the fields that are still empty, so references already bound are kept and a second
// run changes nothing that was found. Parts may stay null, and the methods that use them allow for
// it.
void SlotMachineController_Vozirudove::LinkScene() {
    const engine::Transform* root = transform();
    // T comes from the field's own type, so one lambda looks up rects, images, particles and texts
    // alike.
    const auto link = [root]<class T>(engine::Ref<T>& field, std::string_view path) {
        if (!field) field = ChildParts::Part<T>(root, path);
    };
    link(JackpotEnergy_Rect, "JackpotEnergy");
    link(JackpotEnergy_Process_Ima, "JackpotEnergy/Fill");
    link(JackpotEnergy_Process_StartRect, "JackpotEnergy/Start");
    link(JackpotEnergy_Process_TopRect, "JackpotEnergy/Top");
    link(JackpotEnergy_Process_Ima_TopEffect, "JackpotEnergy/Top/TopEffect");
    link(JackpotEnergy_Process_Ima_DotPar, "JackpotEnergy/Top/DotPar");
    link(JackpotEnergy_Process_Ima_BubblePar, "JackpotEnergy/Top/BubblePar");
    link(JackpotEnergy_Process_StartEffect, "JackpotEnergy/Start/StartEffect");
    link(JackpotEnergy_Process_EndEffect, "JackpotEnergy/EndEffect");
    // The top's height is the travel of the fill line: with 300, a ratio of 0.5 puts the top
    // effect at y 150. Left unread, the effect would not get its distance from the scene.
    if (JackpotEnergy_Process_TopRect) JackpotEnergy_TopHeight = JackpotEnergy_Process_TopRect->sizeDelta.y;
    link(JackpotBar_Rect, "JackpotBgList");
    link(FreespinFeature_Rect, "FeaturePanel");
    link(FreespinFeature_TipC_1_Ima, "FeaturePanel/Result");
    link(FreespinFeature1_Rect, "FeatureCountPanel");
    link(FreespinFeature1_Count_Text, "FeatureCountPanel/Count");
    link(TipPickStart_Vozirudove_N, "TipPickStart_Vozirudove");
    // The columns need a parent in which SpinStopAhead can place them by local position. Without
    // one in the scene it is made under the reels, or under the machine when there are no reels.
    if (!WildColumns_Rect) {
        engine::GameObject* parent = Grid().CurSlotReels ? Grid().CurSlotReels->gameObject() : gameObject();
        WildColumns_Rect = ChildParts::Plain("WildColumns", parent)->GetComponent<engine::RectTransform>();
    }
    if (!JackpotEnergy_CollectGo) {
        if (const engine::Transform* go = root->Find("JackpotEnergy/CollectGo")) JackpotEnergy_CollectGo = go->gameObject();
    }
    if (TipPickStart_Vozirudove_N) {
        // The pop-up gets its machine before it is put away; it then stays inactive until OnSpin
        // needs a pick.
        TipPickStart_Vozirudove_N->LinkMachine(*this);
        engine::GameObject* pick = TipPickStart_Vozirudove_N->gameObject();
        // The flag keeps the world position across the change of parent. OnSpin later resets place
        // and scale anyway.
        if (TipContainer) pick->transform()->SetParent(TipContainer->transform(), true);
        pick->SetActive(false);
    }
}

void SlotMachineController_Vozirudove::SlotMachineIntial() {
    // The start dialog has to be adopted first, because Wheel() finds the wheel through it on the
    // next line.
    ChildParts::AdoptStartDialog<TipFreeSpinStartStart_Vozirudove>(*this);
    if (TipFreeSpinStartStart_Vozirudove* wheel = Wheel()) wheel->LinkMachine(*this);
    // The pools: every multiple 1; each tier a seed at the bar's mean bet over a growth, rebuilt at a bet change.
    PoolsSceneInit();
    JackpotPools.JackpotInfo.reset();
    JackpotPools.RetargetFromReply = true;
    JackpotPools.SeedPart = [this](std::int64_t seed) { return JackpotIntial_Get(seed); };
    JackpotPickMachine::SlotMachineIntial();
    // Linking comes before the bar and panel calls below, which act on the linked parts and would
    // quietly do nothing on empty ones.
    LinkScene();
    const auto& room = Session().Room();
    const auto& record = Session().Record();
    // The mystery face: the one of the last result the record keeps, else the room's.
    Rand_EndId = Shared::DefaultMysteryFace;
    if (room && !room->rand_element.empty()) Rand_EndId = room->rand_element[0];
    if (record && record->GameDatas && !record->GameDatas->empty()) {
        const std::string& kept = record->GameDatas->front();
        try {
            // A text with no leading number, or one out of range, throws before the assignment, so
            // the face taken from the room stays. Digits followed by other characters are read as
            // far as the digits go.
            Rand_EndId = std::stoi(kept);
        } catch (const std::exception&) {
            AppUtilities::Debugger::Warn("Vozirudove: the record's mystery face \"{0}\" is not a number; the room's is shown",
                                         kept);
        }
    }
    // The room's whales_gold_probability serves as the bar's capacity and pepper_count as its
    // level. Capacity is set first because JackpotEnergy_SetAmount limits the level to it.
    Jackpot_Amount_Full = room ? room->whales_gold_probability : 0;
    // Both amounts start equal, so the first reply raises an energy effect only if it really
    // changes the level.
    Jackpot_Amount_Pre = Jackpot_Amount_N = room ? room->pepper_count : 0;
    JackpotEnergy_SetAmount(false);
    FreespinFeature_IsRetrigger = false;
    OnFreeSpinStart_RetriggerEnd_IsProcess = false;
    // The field is static and may hold a pick from before, so it is overwritten even when the room
    // brings none.
    EvilPick_Set(room ? room->evil_pick_resp : nullptr);
    // Outside a resumed series the room's count is ignored, and a negative one becomes 0.
    FreespinFeature_Count = room && (room->left_free_spin_number > 0 || room->feature_mode == 1) ? std::max(0, room->respin_left_count) : 0;
    // One empty slot for each reel. SpinStopAhead treats an empty slot as a column still to be
    // laid and skips reels beyond this size.
    ColumnCells.assign(static_cast<std::size_t>(std::max(Grid().CurReelDataCount, 0)), nullptr);
    Shown(FreespinFeature_Rect, false);
    Shown(FreespinFeature1_Rect, false);
    if (auto* wheel = Wheel()) {
        // The wheel asks through this callback, so it sees the flag as it is at that moment and
        // not as it was at set-up.
        wheel->IsRetrigger = [] { return FreespinFeature_IsRetrigger; };
        // After a retrigger the wheel calls back here instead of the start of a new series; the
        // call ends in OnFreeSpinStartEndTip.
        wheel->RetriggerEnd = [this] { RetriggerEnd(); };
    }
    PickInit();
    // The pick game starts after the energy effect that shows it.
    PickFlow.FlowParts.StartsAtJackpotTick = true;
    using Handler = EventResult (SlotMachineController_Vozirudove::*)(EventArg);
    // The bar empties as the jackpot pick opens and as it closes.
    const std::pair<const char*, Handler> handlers[] = {
        {TipPickStart_Vozirudove::EndEvent, &SlotMachineController_Vozirudove::SpinStart_OnPickEnd},
        {SelectStartEvent, &SlotMachineController_Vozirudove::OnJackpotPickOpenOrClose},
        {"TipJackpotClosed", &SlotMachineController_Vozirudove::OnJackpotPickOpenOrClose},
    };
    TakeEvents(this, handlers);
    // The mystery cells of the strips take the face now in force.
    for (std::int32_t reel = 0; reel < Grid().CurReelDataCount; ++reel) {
        // The base set-up ran before Rand_EndId was chosen above, so cells holding the mystery
        // symbol are initialised again with its face. Other cells are left alone.
        for (auto& cell : Grid().CurReelSymbolListDic[reel]) {
            if (cell && cell->CurSymbolData && cell->CurSymbolData->Id == Shared::Mystery)
                cell->Intial(Grid().DrawnSymbol(cell->CurSymbolData), nullptr, SpinEventDataN, false, reel, false,
                             nullptr, -1);
        }
    }
}

// Swaps the mystery symbol for the face in Rand_EndId when a cell is drawn. The symbol passed in
// is not altered, so the result data can still be recognised as Mystery.
std::shared_ptr<SymbolData> SlotMachineController_Vozirudove::OwnGrid::DrawnSymbol(
    const std::shared_ptr<SymbolData>& symbol) const {
    // Other symbols, null, and calls before the slot data exists are left to the base.
    if (!symbol || symbol->Id != Shared::Mystery || !CurSlotData)
        return JackpotPickMachine::OwnGrid::DrawnSymbol(symbol);
    auto shown = CurSlotData->SymbolDataGet_Id(Machine().Rand_EndId);
    // If the symbol table has no entry for the face, the mystery symbol itself is drawn, so the
    // cell is not left empty.
    return shown ? shown : symbol;
}

// ---------------------------------------------------------------------------------------------------------------
// The energy bar

std::int64_t SlotMachineController_Vozirudove::JackpotIntial_Get(std::int64_t seed) const {
    // Without a room there is no bet to scale the seed by, and the pool starts at 0.
    const auto& room = Session().Room();
    if (!room) return 0;
    // Each level is tested before the next is read: the config, a non-empty option list, and a
    // first option that is not null. If one is missing, the first bet counts as 0.
    const bool options = room->bet_config && !room->bet_config->bet_option.empty() && room->bet_config->bet_option.front();
    const std::int64_t firstBet = options ? room->bet_config->bet_option.front()->bet : 0;
    // Bet, the room's mini_game_bet and the bar amounts are read at the time of the call, so
    // asking again after a bet change or a new level gives a seed for the new state.
    return Shared::SeedAtBarBet(seed, firstBet, Shared::BarBet(room->mini_game_bet, Bet, Jackpot_Amount_Full, Jackpot_Amount_N));
}

// Brings the bar into line with Jackpot_Amount_N, either at once or through FillProcess. Only the
// upper end is limited here: with a capacity of 100, a level of 120 becomes 100, and a negative
// capacity counts as 0.
void SlotMachineController_Vozirudove::JackpotEnergy_SetAmount(bool isEffect) {
    Jackpot_Amount_N = std::min(Jackpot_Amount_N, std::max<std::int64_t>(Jackpot_Amount_Full, 0));
    // Marks this level as shown, so DecodeSpinReply will take just a later change as new energy.
    Jackpot_Amount_Pre = Jackpot_Amount_N;
    JackpotEnergy_Process_Value = Shared::FillRatio(Jackpot_Amount_N, Jackpot_Amount_Full);
    for (particles::ParticleSystem* dots : {JackpotEnergy_Process_Ima_DotPar.get(), JackpotEnergy_Process_Ima_BubblePar.get()}) {
        if (dots == nullptr) continue;
        // An empty bar gives off no dots. Otherwise their lifetime follows the fill: at a ratio of
        // 0.5 they live half as long as in a full bar.
        dots->maxParticles = Jackpot_Amount_N < 1 ? 0 : MaxParticles;
        if (Jackpot_Amount_N >= 1) dots->startLifetime = JackpotEnergy_Process_Ima_MaxLeftTime * JackpotEnergy_Process_Value;
    }
    if (!isEffect) {
        if (JackpotEnergy_Process_Ima) {
            // A fill tween still running would overwrite the value set on the next line.
            tween::TweenManager::Kill(JackpotEnergy_Process_Ima.get());
            JackpotEnergy_Process_Ima->SetFillAmount(JackpotEnergy_Process_Value);
        }
        if (auto* top = TopEffectRect()) {
            tween::TweenManager::Kill(top);
            // Only y follows the fill, and x stays as the scene has it: a height of 300 at a ratio
            // of 0.25 gives y 75.
            top->anchoredPosition = engine::Vector2(top->anchoredPosition.x, JackpotEnergy_TopHeight * JackpotEnergy_Process_Value);
        }
        return;
    }
    // The ratio is handed over by value, so this run keeps its target even if the level changes
    // during the delay.
    StartCoroutine(FillProcess(JackpotEnergy_Process_Value));
}

// Null when the scene has no top effect; both users of the result test for that and move the fill
// alone.
engine::RectTransform* SlotMachineController_Vozirudove::TopEffectRect() const {
    return JackpotEnergy_Process_Ima_TopEffect ? JackpotEnergy_Process_Ima_TopEffect->gameObject()->GetComponent<engine::RectTransform>()
                                               : nullptr;
}

// Restarts an effect from any state. Thawing matters because FillProcess leaves the start effect
// frozen, and clearing the tracks drops what was still playing. Despite the name, a true loop flag
// makes it repeat.
void SlotMachineController_Vozirudove::PlayOnce(skeleton::SkeletonGraphic* effect, std::string_view name, bool loop) {
    if (effect == nullptr) return;
    effect->gameObject()->SetActive(true);
    effect->freeze = false;
    effect->state().ClearTracks();
    effect->state().SetAnimation(0, name, loop);
}

// Fill and top effect move with the same length and the same linear ease, so they stay level with
// each other. Waits and tweens run on real time and do not depend on the game's time scale.
engine::Routine SlotMachineController_Vozirudove::FillProcess(float ratio) {
    co_await engine::WaitForSecondsRealtime(FillDelay);
    PlayOnce(JackpotEnergy_Process_StartEffect.get(), "01", false);
    if (JackpotEnergy_Process_Ima) {
        tween::TweenManager::Kill(JackpotEnergy_Process_Ima.get());
        tween::FillAmountTo(JackpotEnergy_Process_Ima.get(), ratio, FillSeconds)->SetEase(tween::Ease::Linear).SetUpdate(true);
    }
    if (auto* top = TopEffectRect()) {
        tween::TweenManager::Kill(top);
        tween::AnchorPosYTo(top, JackpotEnergy_TopHeight * ratio, FillSeconds)->SetEase(tween::Ease::Linear).SetUpdate(true);
    }
    // The extra frame lets the tweens begin before the wait is counted, so the start effect is not
    // stopped ahead of the bar.
    co_await engine::NextFrame();
    co_await engine::WaitForSecondsRealtime(FillSeconds);
    if (auto* start = JackpotEnergy_Process_StartEffect.get()) {
        start->state().ClearTracks();
        // Freezing holds the effect still after its track is gone; PlayOnce lifts it at the next
        // fill.
        start->freeze = true;
    }
}

// Serves both the opening and the closing of the jackpot pick. The second run finds the level at 0
// already and just restarts the end effect.
SlotMachineController::EventResult SlotMachineController_Vozirudove::OnJackpotPickOpenOrClose(EventArg) {
    JackpotEnergy_ReSet();
    return nullptr;
}

void SlotMachineController_Vozirudove::JackpotEnergy_ReSet() {
    Jackpot_Amount_Pre = Jackpot_Amount_N = 0;
    // The room's copy is emptied too, because SlotMachineIntial reads the level from it and
    // JackpotIntial_Get the bet; otherwise the old energy would come back with the next set-up.
    if (const auto& room = Session().Room()) {
        room->pepper_count = 0;
        room->mini_game_bet = 0;
    }
    // The bar drops at once, without the fill routine, since there is no flight to wait for.
    JackpotEnergy_SetAmount(false);
    if (auto* end = JackpotEnergy_Process_EndEffect.get()) {
        // The pose left by the earlier animation is cleared first, so that the loop starts from
        // the effect's base pose.
        end->SetToSetupPose();
        PlayOnce(end, "daiji", true);
    }
}

// Carries one energy symbol to the bar with an object of its own, so several flights can run side
// by side. The start is passed as a position and not as a cell, because the cell may change while
// the routine waits.
engine::Routine SlotMachineController_Vozirudove::FlyEffectProcess(engine::Vector3 from) {
    if (!JackpotEnergy_Rect) co_return;
    // A copy of the scene's template is used if there is one, else a bare object. Both hang under
    // the bar, which lets the start anchor's local position serve as the target.
    engine::GameObject* fly = JackpotEnergy_CollectGo
                                  ? engine::GameObject::Instantiate(JackpotEnergy_CollectGo.get(), JackpotEnergy_Rect->transform())
                                  : ChildParts::Plain("flyEffect", JackpotEnergy_Rect->gameObject());
    if (fly == nullptr) co_return;
    fly->SetName("flyEffect");
    fly->SetActive(true);
    if (auto* own = ChildParts::Part<skeleton::SkeletonGraphic>(fly->transform(), "effect")) PlayOnce(own, "maozi", false);
    engine::Transform* t = fly->transform();
    t->SetPosition(from);
    t->SetAsLastSibling();
    co_await engine::WaitForSecondsRealtime(FlyRiseSeconds);
    // The start anchor stands in the bar, as the flight does: across at an even pace, down faster at the end.
    const engine::Vector3 to = JackpotEnergy_Process_StartRect ? JackpotEnergy_Process_StartRect->transform()->localPosition()
                                                               : engine::Vector3(0.0f, 0.0f, 0.0f);
    tween::TweenManager::Kill(t);
    tween::ScaleTo(t, 0.4f, FlySeconds)->SetEase(tween::Ease::OutQuad).SetUpdate(true);
    tween::LocalMoveXTo(t, to.x, FlySeconds)->SetEase(tween::Ease::Linear).SetUpdate(true);
    tween::LocalMoveYTo(t, to.y, FlySeconds)->SetEase(tween::Ease::InQuad).SetUpdate(true);
    co_await engine::WaitForSecondsRealtime(FlyEndSeconds);
    // The three flight tweens are stopped before the object goes, in case they have not ended
    // after FlyEndSeconds.
    tween::TweenManager::Kill(t);
    engine::Object::Destroy(fly);
}

// Sends off one flight for each energy symbol, fills the bar once for all of them, and then starts
// the jackpot pick if one was won. ResultPresentationStep starts it once per spin.
engine::Routine SlotMachineController_Vozirudove::EnergyEffectProcess() {
    EnergyFlights = 0;
    for (std::int32_t reel = 0; reel < Grid().CurReelDataCount; ++reel) {
        // A wild column covers the whole reel, so no energy is seen to leave it.
        if (Listed(WildFeature_ColumnIndexs, reel)) continue;
        const auto& data = Grid().CurReelSymbolResultDataListDic[reel];
        for (std::size_t row = 0; row < data.size(); ++row) {
            // Counts from the result data and not from the cells, since the data decides what was
            // won. Empty rows are passed over.
            if (!data[row] || data[row]->Id != Shared::Energy) continue;
            SymbolController* cell = Grid().ShownCell(reel, static_cast<std::int32_t>(row));
            // If the symbol has no shown cell, the flight starts from the machine's own position
            // and still counts.
            StartCoroutine(FlyEffectProcess(cell ? cell->transform()->position() : transform()->position()));
            ++EnergyFlights;
        }
    }
    auto& screen = engine::ScreenListener::Get();
    // Read before the first wait, so the choice below rests on this spin's result.
    const bool pending = SpinEventDataN && SpinEventDataN->IsGotJackpotResult && PickFlow.IsLineEffectJackpot;
    if (EnergyFlights > 0) {
        if (const auto au = ServiceSlot<ISlotMachineBundle>::Get().Sound("JackpotEnergy_CollectAu"))
            ServiceSlot<ISlotMachineStage>::Get().PlayOnShoot(au, 1.0f);
        JackpotEnergy_SetAmount(true);
        screen.Shown(ShownEnergy, std::to_string(EnergyFlights) +
                                      (EnergyFlights == 1 ? " energy symbol flies" : " energy symbols fly") + " into the bar, " +
                                      std::to_string(Jackpot_Amount_N) + " of " + std::to_string(Jackpot_Amount_Full));
        // The due pick is kept in a member and not in a local, because SpinStartIntial can
        // withdraw it during the wait. That is why it is tested again after the wait.
        pickDue_ = pending;
        co_await engine::WaitForSecondsRealtime(FlightsSettle);
        if (pickDue_) {
            if (const auto au = ServiceSlot<ISlotMachineBundle>::Get().Sound("JackpotEnergy_FullAu"))
                ServiceSlot<ISlotMachineStage>::Get().PlayOnShoot(au, 1.0f);
            PlayOnce(JackpotEnergy_Process_EndEffect.get(), "chufa", false);
            screen.Shown(ShownEnergy, "the bar is full and flares: the jackpot pick starts");
            co_await engine::WaitForSecondsRealtime(FlareSeconds);
        }
    } else if (pending) {
        // A pick result without a symbol to fly: the pick starts at once.
        pickDue_ = true;
        screen.Shown(ShownEnergy, "a jackpot pick without energy flights starts at once");
    }
    if (pickDue_) {
        // Lowered before the call, so that one result starts the pick a single time.
        pickDue_ = false;
        PickFlow.ResultLineJackpotEffect();
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Spin

SlotMachineController::EventResult SlotMachineController_Vozirudove::OnBackToHome(EventArg data) {
    // Outside free spins the base decides. Within them the request is swallowed, except that a
    // showing end dialog is told to go back to the game.
    if (!SpinEventDataN || !(SpinEventDataN->IsFreeSpin || SpinEventDataN->IsFreeSpinData))
        return JackpotPickMachine::OnBackToHome(std::move(data));
    ISlotMachineStage& stage = ServiceSlot<ISlotMachineStage>::Get();
    if (stage.IsFreeSpinEndShowing()) stage.FreeSpinEndBackToGame();
    return nullptr;
}

SlotMachineController::EventResult SlotMachineController_Vozirudove::OnSpin(EventArg data) {
    // A spin is refused while energy is due, a pick is open or a jackpot pick is pending. Null
    // comes back and the state is untouched.
    if (SpinHolds.Holds() || PickFlow.IsPending()) return nullptr;
    if (!SpinEventDataN || SpinEventDataN->IsSpinning) return nullptr;
    SpinEventData& spin = *SpinEventDataN;
    if (!spin.IsFreeSpin) {
        // A spin outside the free series must not carry over a pick, or a later series would begin
        // with it already in force.
        EvilPick_Set(nullptr);
        return SpinOut(std::move(data));
    }
    // A pick is for one free spin, unless the feature count keeps it or it was kept for the resumed spin.
    if (!spin.IsFreeSpinContinue && FreespinFeature_Count < 1) EvilPick_Set(nullptr);
    // A pick still in force lets the spin go at once; the pop-up further down opens only when
    // there is none.
    if (EvilPickResp_N) {
        if (FreespinFeature_Count >= 1) {
            // Counted down before it is shown, so the panel gives what is left after this spin:
            // from 3 it shows 2. On the last one it shows 0, and the next free spin drops the pick
            // unless it is a resumed one.
            --FreespinFeature_Count;
            Shown(FreespinFeature_Rect, false);
            Shown(FreespinFeature1_Rect, true);
            if (FreespinFeature1_Count_Text) FreespinFeature1_Count_Text->text = std::to_string(FreespinFeature_Count);
            engine::ScreenListener::Get().Shown(ShownFeature, "the pick stays, " + std::to_string(FreespinFeature_Count) +
                                                                  " feature spins left");
        } else {
            PanelsSet();
        }
        return SpinOut(std::move(data));
    }
    // Raised before the pop-up opens or the pick is asked for, because SpinStart_OnPickEnd sends
    // the spin out only while this is set.
    SpinStart_IsPicking = true;
    Shown(FreespinFeature_Rect, false);
    Shown(FreespinFeature1_Rect, false);
    if (!TipPickStart_Vozirudove_N) {
        // No pop-up in the scene: the pick is asked for at once.
        AppUtilities::Debugger::Warn("Vozirudove: the scene has no pick pop-up; the pick is asked for without one");
        // Nothing spins yet on this path either: the flag stays up and the spin waits for
        // SpinStart_OnPickEnd.
        if (ClientGameSlot* server = Session().Server()) server->SendFeature(slotdef::Rules_Vozirudove::Pick);
        return nullptr;
    }
    engine::GameObject* pick = TipPickStart_Vozirudove_N->gameObject();
    // The pop-up moves to the front container for the time of the pick. Place and scale are reset
    // because keeping the world position leaves it with converted local values.
    if (FrontContainer) pick->transform()->SetParent(FrontContainer->transform(), true);
    pick->transform()->SetLocalScale(engine::Vector3::one());
    pick->transform()->SetLocalPosition(engine::Vector3(0.0f, 0.0f, 0.0f));
    pick->SetActive(true);
    TipPickStart_Vozirudove_N->Show();
    engine::ScreenListener::Get().Shown(TipPickStart_Vozirudove::ShownAt, "five items");
    return nullptr;
}

// Puts the pop-up back into its usual container and then lets out the spin that OnSpin held back.
SlotMachineController::EventResult SlotMachineController_Vozirudove::SpinStart_OnPickEnd(EventArg) {
    if (TipPickStart_Vozirudove_N) {
        engine::GameObject* pick = TipPickStart_Vozirudove_N->gameObject();
        if (TipContainer) pick->transform()->SetParent(TipContainer->transform(), true);
        pick->transform()->SetLocalScale(engine::Vector3::one());
        pick->transform()->SetLocalPosition(engine::Vector3(0.0f, 0.0f, 0.0f));
        pick->SetActive(false);
        engine::ScreenListener::Get().Closed(TipPickStart_Vozirudove::ShownAt);
    }
    // An end event with no pick open just tidies the pop-up away; without this test it would start
    // a spin nobody asked for.
    if (!SpinStart_IsPicking) return nullptr;
    SpinStart_IsPicking = false;
    PanelsSet();
    // The event data of the first call was not kept, so the held spin goes out with none.
    return SpinOut(nullptr);
}

SlotMachineController::EventResult SlotMachineController_Vozirudove::SpinOut(EventArg data) {
    // Fixes the multiplier as the spin leaves. Both OnSpin and SpinStart_OnPickEnd come through
    // here, and ResultLineFreeSpinEffect uses this value later, when the pick itself may have
    // changed.
    spinMultiplier_ = PickMultiplier();
    return JackpotPickMachine::OnSpin(std::move(data));
}

// Shows the panel of a fresh pick in place of the feature count, or neither when there is no pick.
void SlotMachineController_Vozirudove::PanelsSet() {
    Shown(FreespinFeature1_Rect, false);
    if (!FreespinFeature_Rect) return;
    Shown(FreespinFeature_Rect, EvilPickResp_N != nullptr);
    if (FreespinFeature_Rect->gameObject()->activeSelf()) {
        engine::Transform* panel = FreespinFeature_Rect->transform();
        tween::TweenManager::Kill(panel);
        // The panel starts from almost nothing and springs open. An earlier opening is stopped
        // first, so two tweens do not pull at the same scale.
        panel->SetLocalScale(engine::Vector3(0.00001f, 0.00001f, 0.00001f));
        tween::ScaleTo(panel, 1.0f, PanelOpenSeconds)->SetEase(tween::Ease::OutBack).SetUpdate(true);
    }
}

// The index list and the cells are emptied together: SpinStopAhead lays a column for a listed reel
// with an empty slot, so a leftover in either would give a missing or a stale column.
void SlotMachineController_Vozirudove::ColumnsRelease() {
    WildFeature_ColumnIndexs.clear();
    for (auto& cell : ColumnCells) {
        if (!cell) continue;
        tween::TweenManager::Kill(cell->transform());
        engine::Object::Destroy(cell->gameObject());
        cell = nullptr;
    }
}

void SlotMachineController_Vozirudove::SpinStartIntial() {
    JackpotPickMachine::SpinStartIntial();
    // Columns stay up while feature spins remain. When OnSpin has counted from 1 to 0, they are
    // taken down here and DecodeSpinReply lists the pick's reels again, so the last kept spin
    // still gets them.
    if (FreespinFeature_Count < 1) ColumnsRelease();
    // Both flags start low for each spin; SpinStopUpdate raises the first and SpinStopAhead the
    // second.
    IsSpinStop_Ahead = IsSpinStop_AheadComplete = false;
    JackpotEnergy_IsData = JackpotEnergy_IsEffect = false;
    // Withdraws a pick that EnergyEffectProcess may still be waiting to start from the spin
    // before.
    pickDue_ = false;
    const auto& stored = Session().StoredSpin();
    // The mystery face changes only when the stored reply names one; otherwise the last face goes
    // on being drawn.
    if (stored && stored->SpinResp_N && !stored->SpinResp_N->rand_element.empty())
        Rand_EndId = stored->SpinResp_N->rand_element[0];
}

void SlotMachineController_Vozirudove::OwnGrid::DecodeSpinReply(const ProtoMessage::SpinResp& reply,
                                                                SpinResultDecoding::Decoded& decoded) {
    // Stored ahead of the base decoding, so that a seed asked for through JackpotIntial_Get during
    // it is worked out with this reply's bet.
    if (const auto& room = Session().Room()) room->mini_game_bet = reply.bonus;
    JackpotPickMachine::OwnGrid::DecodeSpinReply(reply, decoded);
    // The face is kept as the first text of the list, where SlotMachineIntial reads it back as a
    // number.
    if (Session().Record()) Session().Keep(&SlotMachineData::GameDatas, std::vector<std::string>{std::to_string(Machine().Rand_EndId)});
    // The reply's rudev_first_theme is the bar's new level, not an increase. With a capacity of
    // 100, a value of 130 is held to 100 and a negative one to 0.
    Machine().Jackpot_Amount_N = reply.rudev_first_theme;
    if (const auto& room = Session().Room()) room->pepper_count = reply.rudev_first_theme;
    Machine().Jackpot_Amount_N = std::clamp<std::int64_t>(Machine().Jackpot_Amount_N, 0,
                                                          std::max<std::int64_t>(Machine().Jackpot_Amount_Full, 0));
    // Only a changed level makes the energy effect due. The new level is remembered at once, so
    // the same value in the next reply counts as no change.
    if (Machine().Jackpot_Amount_N != Machine().Jackpot_Amount_Pre) {
        Machine().JackpotEnergy_IsData = true;
        Machine().Jackpot_Amount_Pre = Machine().Jackpot_Amount_N;
    }
    // The wild columns of this spin: the reply's own, else a free spin's pick of wild reels laid once.
    if (!reply.gold_positions.empty()) {
        // The reply's own columns replace the list, including one kept from an earlier feature
        // spin.
        Machine().WildFeature_ColumnIndexs.clear();
        for (const auto reel : reply.gold_positions) {
            // The list is later used to index the grid, so a number that is no reel is dropped
            // with a warning and the rest of the reply still counts.
            if (IsReel(reel)) {
                Machine().WildFeature_ColumnIndexs.push_back(reel);
            } else {
                AppUtilities::Debugger::Warn("Vozirudove: a wild column names reel {0}, which the machine lacks",
                                             static_cast<std::int64_t>(reel));
            }
        }
    } else if (EvilPick_Type() == 2 && SpinEventDataN && SpinEventDataN->IsFreeSpin &&
               Machine().WildFeature_ColumnIndexs.empty()) {
        // Reached only while the list is empty, so columns kept over several feature spins are not
        // listed twice.
        for (const auto reel : EvilPickResp_N->wild_reels) {
            if (IsReel(reel)) Machine().WildFeature_ColumnIndexs.push_back(reel);
        }
    }
}

void SlotMachineController_Vozirudove::ApplySpinFeatures(const ProtoMessage::SpinResp& reply) {
    JackpotPickMachine::ApplySpinFeatures(reply);
    // A jackpot result makes the energy step due even if the level did not move, because
    // EnergyEffectProcess is what starts the pick.
    if (reply.jackpot_select_result || (SpinEventDataN && SpinEventDataN->IsGotJackpotResult && PickFlow.IsLineEffectJackpot))
        JackpotEnergy_IsData = true;
}

// Holds back the base's stopping of the reels between the arrival of the reply and the end of
// SpinStopAhead. Outside that stretch the base runs as usual.
void SlotMachineController_Vozirudove::SpinStopUpdate() {
    // The wild columns are laid once the reply is in; the reels stop after them.
    if (SpinEventDataN && SpinEventDataN->IsSpinning && SpinEventDataN->IsSpinResult && !IsSpinStop_AheadComplete) {
        // This method is entered repeatedly while the columns are laid; the flag makes sure the
        // routine starts once for the spin.
        if (!IsSpinStop_Ahead) {
            IsSpinStop_Ahead = true;
            StartCoroutine(SpinStopAhead());
        }
        return;
    }
    JackpotPickMachine::SpinStopUpdate();
}

// Lays the columns that are listed but not yet standing, waits for them to settle, and then lets
// the reels stop.
engine::Routine SlotMachineController_Vozirudove::SpinStopAhead() {
    std::vector<std::int32_t> laid;
    for (const auto reel : WildFeature_ColumnIndexs) {
        if (static_cast<std::size_t>(reel) < ColumnCells.size() && !ColumnCells[static_cast<std::size_t>(reel)])
            laid.push_back(reel);
    }
    // With no new column, as on a plain spin or when all of them were kept, the reels are released
    // without a wait. Skipping the flag here would leave them turning.
    if (laid.empty()) {
        IsSpinStop_AheadComplete = true;
        co_return;
    }
    const float height = Grid().SymbolHeight();
    for (const auto reel : laid) {
        SymbolController* cell = WildColumns_Rect ? Grid().InstantiateCell(WildColumns_Rect->transform()) : nullptr;
        if (cell == nullptr) continue;
        // A reel without a known place falls back to the origin, so the lookup does not read past
        // the end.
        const auto at = Grid().CurSlotReelPosList.find(reel);
        const engine::Vector2 origin = at != Grid().CurSlotReelPosList.end() ? at->second : engine::Vector2{0.0f, 0.0f};
        // The column stands one symbol height above the reel's origin: with a height of 100 and an
        // origin at y 0, it sits at y 100.
        cell->transform()->SetLocalPosition(engine::Vector3(origin.x, origin.y + height, 0.0f));
        // The name is built from the wild's id, so an id of 9 would give "9_big". It is set before
        // Intial so that the cell has it when it is initialised.
        cell->SymbolSpriteNameSet = std::to_string(Shared::Wild) + "_big";
        cell->Intial(Grid().WildSymbolData, Grid().WildSymbolData, SpinEventDataN, false, reel, false, nullptr, -1);
        cell->IsSticky = true;
        // The column rises into view.
        cell->transform()->SetLocalScale(engine::Vector3(1.0f, 0.0f, 1.0f));
        // The height grows from 0 to slightly over full size and stays at 1.016. It takes half of
        // ColumnsAppearSeconds, on real time.
        tween::ScaleTo(cell->transform(), engine::Vector3(1.0f, 1.016f, 1.0f), ColumnsAppearSeconds * 0.5f)
            ->SetEase(tween::Ease::OutBack)
            .SetUpdate(true);
        // The filled slot marks the reel as covered, which keeps the next feature spin from laying
        // a second column on it.
        ColumnCells[static_cast<std::size_t>(reel)] = cell;
    }
    if (const auto au = ServiceSlot<ISlotMachineBundle>::Get().Sound("WildFeature_AppearAu"))
        ServiceSlot<ISlotMachineStage>::Get().PlayOnShoot(au, 1.0f);
    engine::ScreenListener::Get().Shown(ShownColumns, (laid.size() == 1 ? "reel " : "reels ") + ReelsText(laid) +
                                                          (laid.size() == 1 ? " turns wild" : " turn wild"));
    co_await engine::WaitForSecondsRealtime(ColumnsShownSeconds);
    co_await engine::WaitForSecondsRealtime(ColumnsSettleSeconds);
    // Set only after both waits; SpinStopUpdate hands over to the base from its next call on.
    IsSpinStop_AheadComplete = true;
}

void SlotMachineController_Vozirudove::OwnGrid::AfterReelStop(std::int32_t reelIndex, bool holdsScatter) {
    // A wild column on the next reel: that reel follows at once, without anticipation.
    if (Listed(Machine().WildFeature_ColumnIndexs, reelIndex + 1)) {
        // The setting is in milliseconds and the delay in seconds: 200 becomes 0.2.
        ReelStopDelay = ReelStopFastDelaySet * 0.001f;
        return;
    }
    JackpotPickMachine::OwnGrid::AfterReelStop(reelIndex, holdsScatter);
}

// ---------------------------------------------------------------------------------------------------------------
// Presentation

void SlotMachineController_Vozirudove::OwnGrid::ResultLineGroupEffectStart() {
    // Gives the column standing on a reel, or null for a reel without one or an index out of
    // range.
    const auto column = [this](std::int32_t reel) -> SymbolController* {
        return reel >= 0 && static_cast<std::size_t>(reel) < Machine().ColumnCells.size()
                   ? Machine().ColumnCells[static_cast<std::size_t>(reel)].get()
                   : nullptr;
    };
    // Holds each lit reel once, though a win group may touch the same column with several cells.
    std::vector<std::int32_t> lit;
    if (const auto group = WinGroup::Current(*this)) {
        group->Walk(*this, [&](const WinGroup::Cell& at) {
            SymbolController* whole = column(at.Reel);
            if (whole == nullptr || Listed(lit, at.Reel)) return;
            lit.push_back(at.Reel);
            // A column still lit from an earlier group is not started again. It was listed first
            // all the same, so the cells beneath it are put out below.
            if (whole->IsLineRewardEffect) return;
            whole->IsLineRewardEffect = true;
            const engine::GameObject* effect =
                Session().Effects() != nullptr ? Session().Effects()->GetWildEffect(ColumnEffectName) : nullptr;
            whole->RewardLineEffectRefresh(2, false, false, effect, false, 0, 0);
            // The lighting is reported while LineEffectCircled is false, which keeps the later
            // rounds out of the report.
            if (!LineEffectCircled)
                engine::ScreenListener::Get().Shown(ShownColumns, "reel " + std::to_string(at.Reel + 1) + " lights whole");
        });
    }
    // The base lights the group's cells, those under a column included, so the loop after it can
    // put these out. The other order would leave them lit.
    JackpotPickMachine::OwnGrid::ResultLineGroupEffectStart();
    // The cells under a lit column stay plain: the column is their light.
    for (const auto reel : lit) {
        for (const auto& cell : CurReelSymbolResultListDic[reel]) {
            if (!cell || !cell->IsLineRewardEffect) continue;
            cell->IsLineRewardEffect = false;
            cell->RewardLineEffectRefresh(1, false, false, nullptr, false, 0, 0);
        }
    }
}

// Puts out the lit columns along with the base's cells, because the base does not know
// ColumnCells. The lowered flag lets the next group light them again.
void SlotMachineController_Vozirudove::OwnGrid::ResultLineEffectIntial() {
    JackpotPickMachine::OwnGrid::ResultLineEffectIntial();
    for (const auto& whole : Machine().ColumnCells) {
        if (!whole || !whole->IsLineRewardEffect) continue;
        whole->IsLineRewardEffect = false;
        whole->RewardLineEffectRefresh(1, false, true, nullptr, false, 0, 0);
    }
}

void SlotMachineController_Vozirudove::ResultPresentationStep() {
    if (JackpotEnergy_IsData && !JackpotEnergy_IsEffect) {
        // Raised at once, so the next step passes to the base, and the EnergyDue holds let go. The
        // delay gives the flights their time before win lines are shown.
        JackpotEnergy_IsEffect = true;
        StartCoroutine(EnergyEffectProcess());
        Grid().LineEffectDelay = EnergyStepSeconds;
        return;
    }
    JackpotPickMachine::ResultPresentationStep();
}

void SlotMachineController_Vozirudove::ResultLineFreeSpinEffect() {
    if (!SpinEventDataN) return;
    Grid().ResultLineScaterHighlight();
    // The multiplier is the one fixed in SpinOut, so the text fits the spin that won and not a
    // pick made since.
    const std::int64_t times = spinMultiplier_;
    if (Grid().ScaterSymbolData) {
        if (const auto pay =
                SlotData::SymbolRewardDataGet_Count(Grid().ScaterSymbolData, Grid().RewardScaterDataCount)) {
            // A BonusAmount of 5 at a bet of 100 reads "500"; with a multiplier of 3 it reads "500
            // (x3) = 1500". Widening before the product keeps large bets from overflowing.
            const std::int64_t amount = static_cast<std::int64_t>(pay->BonusAmount) * Bet;
            std::string text = std::to_string(amount);
            if (times > 1) text += " (x" + std::to_string(times) + ") = " + std::to_string(amount * times);
            ServiceSlot<ISlotMachineStage>::Get().LineTipGroupLine(
                Grid().LineRewardTip_N.get(), std::to_string(pay->Count),
                ServiceSlot<ISymbolSprites>::Get().GetSymbolSprite(std::to_string(Grid().ScaterSymbolData->Id)), text,
                ReelGrid::SymbolIconScaleSet);
        }
    }
    // The free spins are triggered whether or not the scatters have a pay of their own to show.
    ResultLineFreeSpinTrigger();
}

// ---------------------------------------------------------------------------------------------------------------
// Free spins

SlotMachineController::EventResult SlotMachineController_Vozirudove::OnFreeSpinStart(EventArg data) {
    // Splits a new series from a retrigger. Both lead to the wheel, but only the new series resets
    // the counts and the sum.
    if (!SpinEventDataN) return nullptr;
    SpinEventData& spin = *SpinEventDataN;
    if (!spin.IsFreeSpin) {
        // The wheel gives the count.
        spin.InFreeSpinType = spin.FreeSpinType;
        // The type is copied to InFreeSpinType just before this; clearing it first would lose it.
        spin.FreeSpinType = 0;
        spin.FreeSpinCount = spin.FreeSpinCountSum = 0;
        spin.IsFreeSpinEver = spin.IsFreeSpinNew = spin.IsFreeSpin = true;
        // The series' sum begins with the win of the spin that triggered it.
        spin.FreeSpinAmountSum = spin.SpinResultWin;
        Dispatcher::Dispatch(SlotEvents::SpinFreeStartStartTip, SpinEventDataN);
        return nullptr;
    }
    // A retrigger: the wheel again, its count added after it.
    spin.FreeSpinType = 0;
    spin.IsFreeSpinEver = true;
    spin.IsFreeSpinNew = false;
    // This flag tells the wheel and OnFreeSpinStartEndTip that spins are added to a running
    // series. The one after it keeps free spins held until they have been announced.
    FreespinFeature_IsRetrigger = true;
    OnFreeSpinStart_RetriggerEnd_IsProcess = true;
    return OnFreeSpinStartStartTip(std::move(data));
}

// Shows the wheel in place of the usual start dialog and returns true for that. A machine without
// a wheel falls back to the base dialog.
bool SlotMachineController_Vozirudove::ShowFreeSpinStart() {
    auto* wheel = Wheel();
    if (wheel == nullptr) {
        AppUtilities::Debugger::Warn("Vozirudove: the machine has no count wheel; its free spins start as the reply won them");
        return SlotMachineController::ShowFreeSpinStart();
    }
    engine::Transform* t = wheel->transform();
    if (FrontContainer) t->SetParent(FrontContainer->transform(), true);
    // Moving to the front container keeps the world place, so local scale and position are reset
    // to centre the wheel there.
    t->SetLocalScale(engine::Vector3::one());
    t->SetLocalPosition(engine::Vector3(0.0f, 0.0f, 0.0f));
    wheel->gameObject()->SetActive(true);
    wheel->Show(SpinEventDataN);
    if (FreeSpinStartStartClip) ServiceSlot<ISlotMachineStage>::Get().PlayOnShoot(FreeSpinStartStartClip, 1.0f);
    // No further win groups show behind the wheel.
    Grid().CurLineGroupKeyList.clear();
    return true;
}

// Closes the wheel for three cases: a new series, the end of a retrigger, and a resumed series
// that still owes a wheel.
SlotMachineController::EventResult SlotMachineController_Vozirudove::OnFreeSpinStartEndTip(EventArg data) {
    if (auto* wheel = Wheel()) wheel->ShowEnd();
    // Read before the base call and kept, so the branch below does not depend on what happens to
    // the flag meanwhile.
    const bool retrigger = FreespinFeature_IsRetrigger;
    JackpotPickMachine::OnFreeSpinStartEndTip(std::move(data));
    if (retrigger) {
        // The retrigger's presentation is not over with its wheel: the series goes on once the end routine has
        // announced the added spins and the bottom bar has added them ("SpinFreeAddEffectEnd"), not before, so
        // that the next free spin's own award is not taken by that add's end.
        if (SpinEventDataN) SpinEventDataN->IsFreeSpinEffectComplete = false;
        // This flag drops while its partner stays up, so the Retrigger hold has no gap until
        // RetriggerEndProcess lowers the second.
        FreespinFeature_IsRetrigger = false;
        OnFreeSpinStart_RetriggerEnd_IsProcess = true;
        StartCoroutine(RetriggerEndProcess());
        return nullptr;
    }
    if (SpinEventDataN) FreeSpinDelay = FreeSpinStartSeconds;
    // The jackpot list and the energy bar are away during free spins; OnFreeSpinEndEndTip brings
    // them back.
    Shown(JackpotBar_Rect, false);
    Shown(JackpotEnergy_Rect, false);
    // A wheel owed after a resume spins before the first spin, as a retrigger's.
    if (EvilPickResp_N && EvilPickResp_N->to_pick) {
        // Cleared before the wheel opens: left set, it would keep the WheelOwed hold up and send
        // the next end tip into this branch again.
        EvilPickResp_N->to_pick = false;
        // With the flag raised, the owed wheel ends through the retrigger branch above and its
        // spins are added to the series.
        FreespinFeature_IsRetrigger = true;
        OnFreeSpinStart_RetriggerEnd_IsProcess = true;
        engine::ScreenListener::Get().Shown(ShownFeature, "a retrigger's wheel is owed");
        OnFreeSpinStartStartTip(nullptr);
        return nullptr;
    }
    // Kept feature spins show their count, otherwise the pick's panel shows if there is a pick;
    // the two panels are not up together.
    if (FreespinFeature_Count >= 1) {
        Shown(FreespinFeature_Rect, false);
        Shown(FreespinFeature1_Rect, true);
        if (FreespinFeature1_Count_Text) FreespinFeature1_Count_Text->text = std::to_string(FreespinFeature_Count);
    } else {
        Shown(FreespinFeature1_Rect, false);
        Shown(FreespinFeature_Rect, EvilPickResp_N != nullptr);
    }
    return nullptr;
}

// The wheel's callback takes the same way as the end-tip event, where the retrigger flag selects
// the branch.
void SlotMachineController_Vozirudove::RetriggerEnd() { OnFreeSpinStartEndTip(nullptr); }

// Shows the added-spins layer, books the spins and then announces them. The waits are on real
// time, since a wait on the game clock would not end while its scale is 0.
engine::Routine SlotMachineController_Vozirudove::RetriggerEndProcess() {
    // The game clock stays held until the added spins have been announced.
    engine::Time::SetTimeScale(0.0f);
    Shown(FreespinFeature_Rect, false);
    Shown(FreespinFeature1_Rect, false);
    StartCoroutine(AddedLayerProcess());
    co_await engine::WaitForSecondsRealtime(RetriggerLayerSeconds);
    // AddedLayerProcess waits just as long on its own; the three frames give it time to hide the
    // layer before play goes on.
    for (int frame = 0; frame < 3; ++frame) co_await engine::NextFrame();
    // Restored before the test for missing spin data, so that leaving early does not keep the game
    // standing.
    engine::Time::SetTimeScale(1.0f);
    if (!SpinEventDataN) co_return;
    SpinEventData& spin = *SpinEventDataN;
    if (spin.FreeSpinType > 0) spin.FreeSpinType = 0;
    // The added spins also prolong the pick in force: with 2 left and 5 added, it holds for 7
    // more.
    FreespinFeature_Count += spin.FreeSpinCountAdd;
    spin.IsFreeSpinning = true;
    IsFreeSpinEndStartTip = false;
    FreeSpinDelay = 0.0f;
    if (FreespinFeature_Count > 0) {
        Shown(FreespinFeature_Rect, false);
        Shown(FreespinFeature1_Rect, true);
        if (FreespinFeature1_Count_Text) FreespinFeature1_Count_Text->text = std::to_string(FreespinFeature_Count);
    }
    // Lowered before the dispatch, so a handler that goes straight on to the next free spin does
    // not meet the Retrigger hold.
    OnFreeSpinStart_RetriggerEnd_IsProcess = false;
    Dispatcher::Dispatch(SlotEvents::SpinFreeAddEffect, SpinEventDataN);
    // The bottom bar answers the add effect with its end event. Without a bar that answer would
    // not come and the series would stand still, so it is sent here.
    if (!ServiceSlot<ISlotMachineStage>::Get().HasBottomBar()) Dispatcher::Dispatch(SlotEvents::SpinFreeAddEffectEnd);
}

// Finds the icon's parts in the scene or makes plain ones, and fills empty sprite slots with
// labelled placeholders. What is already there is kept, so running it at every Show costs only the
// tests.
void FreeSpinLayer_Add_Vozirudove::TypeInit() {
    if (!Type_Container_Rect) Type_Container_Rect = ChildParts::Part<engine::RectTransform>(transform(), "Type");
    if (!Type_Container_Rect)
        Type_Container_Rect = ChildParts::Plain("Type", gameObject())->GetComponent<engine::RectTransform>();
    if (!Type_Ima) Type_Ima = ChildParts::Part<engine::Image>(Type_Container_Rect->transform(), "Icon");
    if (!Type_Ima) Type_Ima = ChildParts::Plain("Icon", Type_Container_Rect->gameObject())->AddComponent<engine::Image>();
    for (std::size_t i = 0; i < Type_Sprs.size(); ++i) {
        if (!Type_Sprs[i])
            Type_Sprs[i] = engine::Sprite::Placeholder(TipPickStart_Vozirudove::ResultText(static_cast<std::int32_t>(i)),
                                                       TypeSpriteSize, TypeSpriteSize);
    }
}

void FreeSpinLayer_Add_Vozirudove::Show(const std::shared_ptr<SpinEventData>& eDC_Spin, int specialCountAdd) {
    FreeSpinLayer_Add::Show(eDC_Spin, specialCountAdd);
    // Has to come before the lines below, which use the image, the container and the sprites
    // without a test.
    TypeInit();
    // An index past the last sprite shows the last one, and having no pick shows the first, as
    // EvilPick_Index gives 0 for it.
    const auto index = static_cast<std::size_t>(
        std::clamp<std::int32_t>(SlotMachineController_Vozirudove::EvilPick_Index(), 0, static_cast<std::int32_t>(Type_Sprs.size()) - 1));
    Type_Ima->sprite = Type_Sprs[index];
    // The size is taken from the sprite, so this must follow its assignment.
    Type_Ima->SetNativeSize();
    Type_Container_Rect->gameObject()->SetActive(true);
    engine::ScreenListener::Get().Shown(ShownType, "the pick in force: " +
                                                       TipPickStart_Vozirudove::ResultText(static_cast<std::int32_t>(index)));
}

engine::Routine SlotMachineController_Vozirudove::AddedLayerProcess() {
    // The search includes inactive objects, because the layer lies hidden between uses.
    if (!FreeSpinLayer_Add_69_N) FreeSpinLayer_Add_69_N = gameObject()->GetComponentInChildren<FreeSpinLayer_Add_Vozirudove>(true);
    if (!FreeSpinLayer_Add_69_N) {
        // A layer made here goes under the tip container, or under the machine if there is none,
        // and starts hidden like one from the scene.
        auto* made = engine::GameObject::Create("FreeSpinLayer_Add_69", TipContainer ? TipContainer.get() : gameObject());
        FreeSpinLayer_Add_69_N = made->AddComponent<FreeSpinLayer_Add_Vozirudove>();
        made->SetActive(false);
    }
    // The routine keeps its own reference over the wait and tests it afterwards, as the layer may
    // have been destroyed in the meantime.
    const engine::Ref<FreeSpinLayer_Add_Vozirudove> layer = FreeSpinLayer_Add_69_N;
    if (FrontContainer) layer->transform()->SetParent(FrontContainer->transform(), true);
    layer->gameObject()->SetActive(true);
    layer->Show(SpinEventDataN, 0);
    co_await engine::WaitForSecondsRealtime(RetriggerLayerSeconds);
    if (!layer) co_return;
    // Its closing is cut short: the layer hides at once.
    layer->OnBackToGame();
    if (TipContainer) layer->transform()->SetParent(TipContainer->transform(), true);
    layer->gameObject()->SetActive(false);
}

// Undoes what OnFreeSpinStartEndTip set for the series: the jackpot list and energy bar return,
// and both feature panels go.
SlotMachineController::EventResult SlotMachineController_Vozirudove::OnFreeSpinEndEndTip(EventArg data) {
    JackpotPickMachine::OnFreeSpinEndEndTip(std::move(data));
    Shown(JackpotBar_Rect, true);
    Shown(JackpotEnergy_Rect, true);
    Shown(FreespinFeature_Rect, false);
    Shown(FreespinFeature1_Rect, false);
    return nullptr;
}
