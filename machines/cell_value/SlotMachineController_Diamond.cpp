/*
 * Drives one slot machine's features on top of the shared controller: pools above the reels, a won
 * pool's award, a diamond step in the win presentation and an intro before free spins. Events
 * registered in Intial enter as handlers, and the longer sequences run as coroutines that wait in
 * real time. ApplySpinFeatures spreads a spin reply over the pools and the diamond step, while
 * OwnGrid counts diamonds as reels land. The award is held through IsGotJackpotResult on the spin
 * data, raised when its coins arrive and dropped by the close event. Three intro flags decide
 * whether the intro plays and when the reels may stop. LinkScene has to run before anything that
 * shows scene objects.
 */
#include "machines/cell_value/SlotMachineController_Diamond.h"

#include <algorithm>
#include <string>
#include <utility>

#include "app/bus/Dispatcher.h"
#include "app/log/Debugger.h"
#include "app/payloads/BetEventData.h"
#include "app/payloads/BottomOpEventData.h"
#include "app/payloads/SpinEventData.h"
#include "app/replies/Svr_ChipsUpdateEventData.h"
#include "app/replies/Svr_JackpotBonusEventData.h"
#include "app/replies/Svr_SpinEventData.h"
#include "app/services/ServiceSlot.h"
#include "app/text/NumberFormatter.h"
#include "machines/kit/registry/ChildParts.h"
#include "machines/kit/jackpot/JackpotPickScene.h"
#include "machines/kit/jackpot/JackpotWonPopup.h"
#include "machines/kit/registry/MachineRegistry.h"
#include "net/ClientGameSlot.h"
#include "net/MachineFeatureReplies.h"
#include "net/NetEvents.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/ui/Image.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "platform/tween/Ease.h"
#include "platform/tween/GraphicTweens.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"
#include "platform/engine/time/Time.h"
#include "protocol/ProtoMessages.h"
#include "slotdef/cell_value/Rules_Diamond.h"
#include "slots/engine/ISlotMachineStage.h"
#include "slots/engine/symbols/ISymbolSprites.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/symbols/SymbolController.h"
#include "ui/UiEvents.h"
#include "ui/jackpot/TierPoolTicker.h"

namespace {

using Machine = SlotMachineController_Diamond;
using Rules = slotdef::Rules_Diamond;

// Null when no spin is stored or the stored spin has no reply. The pointer is borrowed from the
// session's stored spin, so use it at once and don't keep it.
const ProtoMessage::SpinResp* StoredReply(const SlotMachineController& machine) {
    const auto& stored = machine.Session().StoredSpin();
    return stored && stored->SpinResp_N ? stored->SpinResp_N.get() : nullptr;
}

void BottomBarEnable(bool on) {
    auto data = std::make_shared<BottomOpEventData>();
    data->IsEnable = on;
    Dispatcher::Dispatch(UiEvents::BottomOpEnable, data);
}

// A ref that isn't linked is skipped, so callers needn't check which scene objects exist.
void SetShown(const engine::Ref<engine::RectTransform>& rect, bool on) {
    if (rect) rect->gameObject()->SetActive(on);
}

std::shared_ptr<engine::Sprite> Picture(std::int32_t id) {
    return ServiceSlot<ISymbolSprites>::Get().GetSymbolSprite(std::to_string(id));
}

}  // namespace

// The callbacks given to Pools capture this, so they are valid only while the machine lives.
SlotMachineController_Diamond::SlotMachineController_Diamond()
    : SlotMachineController(std::make_unique<OwnGrid>(*this)) {
    // No background effects and no re-spins.
    RemoveGameSteps({"BgEffect", "ReSpin"});
    ResumeTable = FreeSpinsResumePlan;
    // Without a server the request is dropped silently, so Pools simply gets no answer.
    Pools.Ask = [this] {
        if (ClientGameSlot* server = Session().Server()) server->AskPools(slotdef::Rules_Diamond::JackpotPools);
    };
    Pools.Show = [this](std::size_t tier, double value) { ShowPool(tier, value); };
    // Lets Pools see a pending or showing award without knowing the spin data.
    Pools.Held = [this] { return AwardHeld(); };
}

void SlotMachineController_Diamond::Intial() {
    SlotMachineController::Intial();
    using Method = EventResult (Machine::*)(EventArg);
    // CloseEvent is in this table because both the pop-up and DelayShowJackpot's path without a
    // pop-up end the award by dispatching it.
    const std::pair<const char*, Method> handlers[] = {
        {PoolEvent, &Machine::OnDiamondGetJackPot},
        {UiEvents::SpinEnd, &Machine::OnSpinEnd},
        {NetEvents::Svr_JackpotBonusCollect, &Machine::OnJackpotBonusCollect},
        {CloseEvent, &Machine::OnJackpotBonusCollectComplete},
        {NetEvents::JackpotBroadcastMessage, &Machine::OnJackpotBroadcastMessage},
    };
    TakeEvents(this, handlers);
}

// Fills only refs that are still empty, so ones already set are kept. Texts missing from the scene
// stay null and ShowPool passes over them; the pop-up and the intro objects are made when not
// found.
void SlotMachineController_Diamond::LinkScene() {
    engine::Transform* root = transform();
    for (std::size_t tier = 0; tier < JackPotValues.size(); ++tier) {
        // The object's name carries the pool's diamond count, not the tier index.
        const std::string name =
            "JackPot" + std::to_string(Rules::DiamondsOf(static_cast<std::int32_t>(tier))) + "Value";
        if (!JackPotValues[tier]) JackPotValues[tier] = ChildParts::Part<engine::Text>(root, name);
    }
    engine::GameObject* tips = TipContainer ? TipContainer.get() : gameObject();
    if (!TipJackpotGot_Diamond) TipJackpotGot_Diamond = ChildParts::Part<JackpotWonPopup>(root, PopupName);
    // A scene without the pop-up gets a plain one, its sprite list padded with blanks to one per
    // pool tier.
    if (!TipJackpotGot_Diamond) {
        JackpotWonPopup* plain = JackpotPickScene::PlainWonPopup(PopupName, tips, tips);
        while (plain->JackpotTypeSprites.size() < SeedGrowthPools::Tiers)
            plain->JackpotTypeSprites.push_back(std::make_shared<engine::Sprite>());
        TipJackpotGot_Diamond = plain;
    }
    JackpotWonPopup& popup = *TipJackpotGot_Diamond;
    // The pop-up reports its end under this name, which brings control back to
    // OnJackpotBonusCollectComplete.
    popup.CloseEvent = CloseEvent;
    // Cleared first, so that linking again doesn't append a second set. The loop includes its
    // upper bound, giving Pools + 1 entries in which the index is the jackpot type.
    popup.TypePictures.clear();
    for (std::int32_t type = 0; type <= Rules::Pools; ++type) popup.TypePictures.push_back(Rules::PictureOf(type));
    const auto rect = [root](const char* name) { return ChildParts::Part<engine::RectTransform>(root, name); };
    if (!SpinAfterEffectTipRect) SpinAfterEffectTipRect = rect("SpinAfterEffectTip");
    if (!SpinAfterEffectTipIconRect) SpinAfterEffectTipIconRect = rect("SpinAfterEffectTip/Icon");
    if (!SpinAfterEffectContainerRect) SpinAfterEffectContainerRect = rect("SpinAfterEffectContainer");
    // Takes the container's children in their order as the holders and stops at five, since
    // IntroParts has a part for five only.
    if (SpinAfterEffectHolderContainerRects.empty() && SpinAfterEffectContainerRect) {
        engine::Transform* holders = SpinAfterEffectContainerRect->transform();
        for (int i = 0; i < holders->childCount() && SpinAfterEffectHolderContainerRects.size() < Holders; ++i)
            SpinAfterEffectHolderContainerRects.push_back(
                holders->GetChild(i)->gameObject()->GetComponent<engine::RectTransform>());
    }
    LinkIntro();
}

// Makes whatever the scene lacks, so that the intro can run without scene art. Parents come before
// their children: the icon needs the tip and the holders need the container.
void SlotMachineController_Diamond::LinkIntro() {
    engine::GameObject* root = gameObject();
    const auto rectOf = [](engine::GameObject* object) { return object->GetComponent<engine::RectTransform>(); };
    if (!SpinAfterEffectTipRect) SpinAfterEffectTipRect = rectOf(ChildParts::Plain("SpinAfterEffectTip", root));
    if (!SpinAfterEffectTipIconRect) {
        engine::GameObject* icon = ChildParts::Plain("Icon", SpinAfterEffectTipRect->gameObject());
        icon->AddComponent<engine::Image>();
        SpinAfterEffectTipIconRect = rectOf(icon);
    }
    if (!SpinAfterEffectContainerRect)
        SpinAfterEffectContainerRect = rectOf(ChildParts::Plain("SpinAfterEffectContainer", root));
    // Only the shortfall is made. With three holders from the scene, k runs over 3 and 4.
    while (SpinAfterEffectHolderContainerRects.size() < Holders) {
        const auto k = SpinAfterEffectHolderContainerRects.size();
        engine::GameObject* holder =
            ChildParts::Plain("Holder_" + std::to_string(k), SpinAfterEffectContainerRect->gameObject());
        // Spaces made holders evenly around the centre: k = 0 gives x = -400, k = 2 gives 0 and k
        // = 4 gives 400.
        holder->transform()->SetLocalPosition(engine::Vector3(-400.0f + 200.0f * static_cast<float>(k), 0.0f, 0.0f));
        SpinAfterEffectHolderContainerRects.push_back(rectOf(holder));
    }
    // Each holder's glow and star: its first two skeletons, else plain ones.
    SpinAfterEffectHolderSkeletonGraphics.clear();
    // Both lists are rebuilt from nothing so that their index stays the holder's index, which
    // HolderFade relies on.
    SpinAfterEffectHolderStarSkeletonGraphics.clear();
    for (const auto& holder : SpinAfterEffectHolderContainerRects) {
        engine::GameObject* object = holder->gameObject();
        auto skeletons = object->GetComponentsInChildren<skeleton::SkeletonGraphic>(true);
        for (const char* name : {"Glow", "Star"}) {
            if (skeletons.size() >= 2) break;
            skeletons.push_back(ChildParts::Plain(name, object)->AddComponent<skeleton::SkeletonGraphic>());
        }
        // Glow and star are told apart by their place in the list, not by name; the loop above
        // guarantees two entries.
        SpinAfterEffectHolderSkeletonGraphics.emplace_back(skeletons[0]);
        SpinAfterEffectHolderStarSkeletonGraphics.emplace_back(skeletons[1]);
    }
    if (!SpinAfterFreespinEffectIcon) SpinAfterFreespinEffectIcon = ChildParts::Part<engine::Image>(transform(), "SpinAfterFreespinEffectIcon");
    // This image is the template FlyDiamond copies. A made one stays inactive, and each copy is
    // switched on by itself.
    if (!SpinAfterFreespinEffectIcon) {
        engine::GameObject* icon = ChildParts::Plain("SpinAfterFreespinEffectIcon", root);
        SpinAfterFreespinEffectIcon = icon->AddComponent<engine::Image>();
        icon->SetActive(false);
    }
}

// Linking comes first, because IntroHidden at the end works on the refs and lists that LinkScene
// fills.
void SlotMachineController_Diamond::SlotMachineIntial() {
    LinkScene();
    SlotMachineController::SlotMachineIntial();
    DiamondSymbolCount = 0;
    IntroHidden();
}

void SlotMachineController_Diamond::FixedUpdate() {
    SlotMachineController::FixedUpdate();
    Pools.FixedStep(engine::Time::fixedDeltaTime());
}

// A tier beyond the texts or a text not linked is ignored, so Pools may report a value before the
// scene is ready.
void SlotMachineController_Diamond::ShowPool(std::size_t tier, double value) const {
    if (tier < JackPotValues.size() && JackPotValues[tier]) JackPotValues[tier]->text = TierPoolTicker::Text(value);
}

double SlotMachineController_Diamond::PoolMultiple(std::int32_t betIndex) const {
    return SeedGrowthPools::StepMultiple(Session().Room().get(), betIndex);
}

// True from the arrival of the award's coins until the pop-up's close; false when there is no spin
// data. Pools, the broadcast handler and OnSpinEnd all go by it.
bool SlotMachineController_Diamond::AwardHeld() const { return SpinEventDataN && SpinEventDataN->IsGotJackpotResult; }

SlotMachineController::EventResult SlotMachineController_Diamond::OnBet(EventArg data) {
    // The argument is moved into the base handler, so the bet is read from BetEventDataN
    // afterwards and not from data.
    SlotMachineController::OnBet(std::move(data));
    if (!BetEventDataN) return nullptr;
    const std::int32_t index = BetEventDataN->BetIndex;
    Pools.OnBet(index, PoolMultiple(index), TierPoolTicker::ConfiguredRefreshSeconds());
    return nullptr;
}

SlotMachineController::EventResult SlotMachineController_Diamond::OnDiamondGetJackPot(EventArg data) {
    Pools.OnAnswerEvent(data, "Diamond");
    return nullptr;
}

SlotMachineController::EventResult SlotMachineController_Diamond::OnJackpotBroadcastMessage(EventArg) {
    // An ask now could replace the won amount on display. Nothing is lost by skipping it, as the
    // award's close asks for the pools itself.
    if (AwardHeld()) return nullptr;
    Pools.AskJump(PoolMultiple(Pools.JackPotBetIndex), TierPoolTicker::ConfiguredRefreshSeconds());
    return nullptr;
}

void SlotMachineController_Diamond::SpinStartIntial() {
    SlotMachineController::SpinStartIntial();
    // OwnGrid::SpinStop adds to this count reel by reel. Left over from the last spin, 3 diamonds
    // plus 1 new one would reach 4 and start the anticipation wrongly.
    DiamondSymbolCount = 0;
    IsLineEffectDiamond = false;
}

SlotMachineController::EventResult SlotMachineController_Diamond::OnSpin(EventArg data) {
    SlotMachineController::OnSpin(std::move(data));
    // IsSpinAfterEffectData means an intro is due and IsSpinAfterEffect that it has started.
    // Setting the second before the coroutine starts keeps later spins of the run from playing it
    // again.
    if (SpinEventDataN && SpinEventDataN->IsSpinning && IsSpinAfterEffectData && !IsSpinAfterEffect) {
        IsSpinAfterEffect = true;
        StartCoroutine(OnSpinAfterEffect());
    }
    return nullptr;
}

// The base call comes first; the spin data is dereferenced right after it without a check, so it
// must exist by then.
void SlotMachineController_Diamond::ApplySpinFeatures(const ProtoMessage::SpinResp& reply) {
    SlotMachineController::ApplySpinFeatures(reply);
    SpinEventData& spin = *SpinEventDataN;
    // Starts an empty list for this reply, so results of an earlier one can't remain, and the
    // dereferences below are valid even when nothing was won. Null entries are left out.
    spin.JackpotResultList.emplace();
    for (const auto& won : reply.jackpot_result) {
        if (won) spin.JackpotResultList->push_back(won);
    }
    // A pool's coin update pays the pools won, apart from the spin's own.
    Recorded.WinPaidApart = MachineRegistry::RoundCheckCapture::JackpotCoins(SpinEventDataN);
    // The pools won show with their award's close, once the award holds the spin.
    Recorded.CoinsShownLater = spin.IsGotJackpotResult ? Recorded.WinPaidApart : 0;
    // The pool won shows what it paid until the award's close asks for the pools again.
    Pools.Paid(*spin.JackpotResultList);
    // Either sign of a pool win asks for the diamond step. Only jackpot_line gives it a win tip
    // and lets it come round again.
    if (reply.jackpot_line > 0 || !spin.JackpotResultList->empty()) IsLineEffectDiamond = true;
    if (!reply.jackpot_list.empty()) StartCoroutine(SpinPoolsProcess(reply.jackpot_list));
}

// Takes the list by value because the coroutine outlives the call, and the reply it came from may
// be gone when the waits end.
engine::Routine SlotMachineController_Diamond::SpinPoolsProcess(std::vector<std::int64_t> growth) {
    while (SpinEventDataN && SpinEventDataN->IsSpinning) co_await engine::WaitForSecondsRealtime(SpinningLookSeconds);
    // The loop looks every 0.2 s, so the pools move roughly 1.0 to 1.2 s after IsSpinning drops.
    // The loop also ends if the spin data goes away.
    co_await engine::WaitForSecondsRealtime(SpinPoolsDelaySeconds);
    Pools.OnSpinList(growth);
}

void SlotMachineController_Diamond::SpinStopUpdate() {
    // Holds only in free spins with an intro due and not finished. Skipping the base step keeps
    // the reels turning until OnSpinAfterEffect sets IsSpinAfterEffectComplete.
    const bool introHolds =
        SpinEventDataN && SpinEventDataN->IsFreeSpin && IsSpinAfterEffectData && !IsSpinAfterEffectComplete;
    if (introHolds) return;
    SlotMachineController::SpinStopUpdate();
}

// Adds the landed reel's diamonds to the spin's count, then decides on the anticipation. The base
// call goes first because it may already have set the fast delay, which is tested below.
void SlotMachineController_Diamond::OwnGrid::SpinStop(std::int32_t reelIndex, bool IsToDone, float intialAlpha) {
    ReelGrid::SpinStop(reelIndex, IsToDone, intialAlpha);
    const auto found = CurReelSymbolResultDataListDic.find(reelIndex);
    if (found == CurReelSymbolResultDataListDic.end()) return;
    for (const auto& symbol : found->second) {
        if (symbol && symbol->Id == Rules::DiamondId) ++Machine().DiamondSymbolCount;
    }
    // Four diamonds on screen hold every following reel with the anticipation, whatever the scatters do (the
    // scatters' own anticipation has started it already when the delay is set).
    const bool started = ReelStopDelay == ReelStopFastDelaySet;
    // The last reel is excluded since none follows it. With five reels and 2, 1 and 1 diamonds on
    // the first three, the count reaches 4 at index 2, and 2 < 4 starts the effect; at index 4 it
    // would not start.
    if (Machine().DiamondSymbolCount >= AnticipationDiamonds && reelIndex < CurReelDataCount - 1 && !started) {
        ReelStopDelay = ReelStopFastDelaySet;
        StartCoroutine(SpinFastEffect(reelIndex));
    }
}

void SlotMachineController_Diamond::ResultEffectIntial() {
    SlotMachineController::ResultEffectIntial();
    IsLineEffectDiamond = false;
}

void SlotMachineController_Diamond::ResultPresentationStep() {
    // The flag is cleared before playing, so one request gives one step. The diamond step takes
    // this turn alone, and the base presentation goes on at the next call.
    if (IsLineEffectDiamond) {
        IsLineEffectDiamond = false;
        ResultLineDiamondEffect();
        return;
    }
    SlotMachineController::ResultPresentationStep();
}

// After a full round of the line groups the diamond step is asked for again, so it opens the next
// round too. This goes by jackpot_line only, not by the list of pools won.
void SlotMachineController_Diamond::OnLineGroupsCircled() {
    SlotMachineController::OnLineGroupsCircled();
    const auto* reply = StoredReply(*this);
    if (reply && reply->jackpot_line > 0) IsLineEffectDiamond = true;
}

// Lights every diamond on the reels first, then shows the win tip. The count in the tip is the one
// OwnGrid::SpinStop gathered, so it must not be reset before the presentation.
void SlotMachineController_Diamond::ResultLineDiamondEffect() {
    for (std::int32_t reel = 0; reel < Grid().CurReelDataCount; ++reel) {
        const auto& cells = Grid().CurReelSymbolResultListDic[reel];
        for (auto cell = cells.rbegin(); cell != cells.rend(); ++cell) {
            if (*cell && (*cell)->CurSymbolData && (*cell)->CurSymbolData->Id == Rules::DiamondId) {
                (*cell)->IsLineRewardEffect = true;
                (*cell)->RewardLineEffectRefresh(1, false, false, nullptr, false, 0, 0);
            }
        }
    }
    const auto* reply = StoredReply(*this);
    const std::int32_t amount = reply ? reply->jackpot_line : 0;
    // Without a stored reply or a positive amount the diamonds stay lit, but there is no tip and
    // no report to the screen listener.
    if (amount < 1) return;
    ServiceSlot<ISlotMachineStage>::Get().LineTipGroupLine(
        Grid().LineRewardTip_N.get(), std::to_string(DiamondSymbolCount), Picture(Rules::DiamondId),
        std::to_string(amount), ReelGrid::SymbolIconScaleSet);
    engine::ScreenListener::Get().Shown(
        ShownDiamonds, std::to_string(DiamondSymbolCount) + " diamonds pay " + NumberFormatter::Format(amount, "N0"));
}

bool SlotMachineController_Diamond::OwnGrid::GroupCellCounts(const SymbolData* cell, std::int32_t groupSymbolId) const {
    // Ordinary symbols keep the base rule; only the two mixed groups are decided here.
    if (groupSymbolId != Rules::AnyHighId && groupSymbolId != Rules::AnyLowId)
        return ReelGrid::GroupCellCounts(cell, groupSymbolId);
    // The numbers 1 and 12 are compared with the cell's Type, not its Id: such cells count in both
    // mixed groups, whatever Rules::GroupMatches says. A null cell never counts.
    return cell != nullptr && (cell->Type == 1 || cell->Type == 12 || Rules::GroupMatches(groupSymbolId, cell->Id));
}

void SlotMachineController_Diamond::OwnGrid::DecodeSpinReply(const ProtoMessage::SpinResp& reply,
                                                             SpinResultDecoding::Decoded& decoded) {
    // Decoding asks the same GroupCellCounts as the grid does, so a mixed group's rows are worked
    // out by one rule. Changing that rule changes both.
    const auto match = [this](const SymbolData* cell, std::int32_t paid) { return GroupCellCounts(cell, paid); };
    SpinResultDecoding::Decode(*CurSlotData, reply, RowCounts(), StripsInUse(), decoded, match);
}

// No reply, or a bonus of 1 or less, gives 1, so callers can multiply by it or test for above 1
// without further checks.
std::int64_t SlotMachineController_Diamond::ReplyBonus() const {
    const auto* reply = StoredReply(*this);
    return reply && reply->bonus > 1 ? reply->bonus : 1;
}

// Highlights the scatters, shows their pay if the table has one for the landed count, and then
// runs the trigger step in either case, so a missing pay doesn't keep the free spins from being
// triggered.
void SlotMachineController_Diamond::ResultLineFreeSpinEffect() {
    if (!SpinEventDataN) return;
    Grid().ResultLineScaterHighlight();
    const auto pay = Grid().ScaterSymbolData
                         ? SlotData::SymbolRewardDataGet_Count(Grid().ScaterSymbolData, Grid().RewardScaterDataCount)
                         : nullptr;
    if (pay) {
        // Widened before multiplying, so a large bet can't overflow 32 bits. With BonusAmount 5,
        // Bet 200 and bonus 3 the text reads "1000 (x3) = 3000"; with bonus 1 it is just "1000".
        const std::int64_t amount = static_cast<std::int64_t>(pay->BonusAmount) * Bet;
        const std::int64_t bonus = ReplyBonus();
        std::string text = std::to_string(amount);
        if (bonus > 1) text += " (x" + std::to_string(bonus) + ") = " + std::to_string(bonus * amount);
        ServiceSlot<ISlotMachineStage>::Get().LineTipGroupLine(Grid().LineRewardTip_N.get(), std::to_string(pay->Count),
                                                               Picture(Grid().ScaterSymbolData->Id), text,
                                                               ReelGrid::SymbolIconScaleSet);
    }
    ResultLineFreeSpinTrigger();
}

void SlotMachineController_Diamond::OwnGrid::ShowGroupLine(const std::vector<std::shared_ptr<LineRewardData>>& lines,
                                                           const std::vector<std::int32_t>& indexes,
                                                           std::int32_t symbolId, std::int64_t product) {
    // The reply's bonus wins over the wild multipliers.
    if (Machine().ReplyBonus() > 1) product = Machine().ReplyBonus();
    // By now product may have been replaced by the reply's bonus, not multiplied by it: a product
    // of 4 with a bonus of 3 is shown as 3. That holds for ordinary and mixed groups alike.
    if (symbolId != Rules::AnyHighId && symbolId != Rules::AnyLowId) {
        ReelGrid::ShowGroupLine(lines, indexes, symbolId, product);
        return;
    }
    // Needs at least one line in the group; the count after "ANY" is taken from the first.
    const LineRewardData& first = *lines.front();
    const std::string text = GroupLineText(lines, indexes, product);
    const bool high = symbolId == Rules::AnyHighId;
    // The high group shows pictures 1, 2 and 3; the low one shows 4 and 5 and passes null for the
    // third.
    ServiceSlot<ISlotMachineStage>::Get().LineTipGroupLine("ANY " + std::to_string(first.RewardSymbolCount),
                                                           Picture(high ? 1 : 4), Picture(high ? 2 : 5),
                                                           high ? Picture(3) : nullptr, text);
}

// ---------------------------------------------------------------- award

SlotMachineController::EventResult SlotMachineController_Diamond::OnJackpotBonusCollect(EventArg data) {
    const auto award = std::dynamic_pointer_cast<Svr_JackpotBonusEventData>(data);
    // A payload of another type, or an award with no spin to attach it to, is ignored: nothing is
    // held and no pop-up is scheduled.
    if (!award || !SpinEventDataN) return nullptr;
    JackpotBonusEventData_N = award;
    SpinEventDataN->IsGotJackpotResult = true;
    // Covers an award that arrives after ApplySpinFeatures has run, when the flag was still down
    // and the later coins were set to 0.
    Recorded.CoinsShownLater = MachineRegistry::RoundCheckCapture::JackpotCoins(SpinEventDataN);
    StartCoroutine(DelayShowJackpot());
    return nullptr;
}

SlotMachineController::EventResult SlotMachineController_Diamond::OnSpinEnd(EventArg) {
    // The bar stays off until OnJackpotBonusCollectComplete turns it on again.
    if (AwardHeld()) BottomBarEnable(false);
    return nullptr;
}

engine::Routine SlotMachineController_Diamond::DelayShowJackpot() {
    for (;;) {
        // Read before the wait, so one more look of 0.4 s passes after the stop is seen. The
        // pop-up therefore opens about 2.4 to 2.8 s after the reels have ended.
        const bool stopped = SpinEventDataN && SpinEventDataN->IsSpinningEnd;
        co_await engine::WaitForSecondsRealtime(ReelsLookSeconds);
        if (stopped) break;
    }
    co_await engine::WaitForSecondsRealtime(ShowDelaySeconds);
    // The close event still has to be sent, or the award would stay held, with the bottom bar off
    // and the coins not shown.
    if (!TipJackpotGot_Diamond) {
        AppUtilities::Debugger::Warn("Diamond: no jackpot-won pop-up; the award closes at once");
        Dispatcher::Dispatch(CloseEvent);
        co_return;
    }
    JackpotWonPopup& popup = *TipJackpotGot_Diamond;
    engine::GameObject* front = FrontContainer ? FrontContainer.get() : gameObject();
    // Moved under the front container first; scale and position are relative to the parent, so
    // they are reset only after that.
    popup.transform()->SetParent(front->transform(), true);
    popup.transform()->SetLocalScale(engine::Vector3::one());
    popup.transform()->SetLocalPosition(engine::Vector3::zero());
    popup.gameObject()->SetActive(true);
    // The conditional yields a copy of the optional list, kept alive by the reference, so it
    // doesn't depend on the spin data while the pop-up is filled. Only the first result is shown.
    const auto& results = SpinEventDataN ? SpinEventDataN->JackpotResultList : std::nullopt;
    if (results && !results->empty() && results->front()) {
        popup.Type = results->front()->type;
        popup.Value = results->front()->value;
        popup.TierShown = std::to_string(Rules::DiamondsOf(popup.Type)) + " diamonds";
    }
    popup.OnShow();
    // A pop-up with nothing to count would wait for a count that never ends.
    if (popup.Value <= 0) popup.OnClose();
}

SlotMachineController::EventResult SlotMachineController_Diamond::OnJackpotBonusCollectComplete(EventArg) {
    // Dropped first, so that AwardHeld already answers false when the pools are asked for below.
    if (SpinEventDataN) SpinEventDataN->IsGotJackpotResult = false;
    Recorded.CoinsShownLater = 0;
    if (JackpotBonusEventData_N && JackpotBonusEventData_N->Svr_ChipsUpdateEventData_N) {
        const auto& coins = JackpotBonusEventData_N->Svr_ChipsUpdateEventData_N;
        // The coins were kept back since the award arrived and are shown here. Their update is
        // also carried to the stored spin, so the session's copy agrees with it.
        Session().ShowCoins(coins);
        if (coins->UpdateChipsResp_N)
            MachineFeatureReplies::CarryToStoredSpin(Session().StoredSpin().get(), *coins->UpdateChipsResp_N);
    }
    BottomBarEnable(true);
    Pools.AskJump(PoolMultiple(Pools.JackPotBetIndex), TierPoolTicker::ConfiguredRefreshSeconds());
    return nullptr;
}

// ---------------------------------------------------------------- free-spin intro

SlotMachineController::EventResult SlotMachineController_Diamond::OnFreeSpinStartEndTip(EventArg data) {
    SlotMachineController::OnFreeSpinStartEndTip(std::move(data));
    // Only marks the intro as due; OnSpin starts it with the next spin. If one has already played
    // in this run, IsSpinAfterEffect is still set and no second one starts.
    if (SpinEventDataN && !SpinEventDataN->IsFreeSpinContinue) IsSpinAfterEffectData = true;
    return nullptr;
}

SlotMachineController::EventResult SlotMachineController_Diamond::OnFreeSpinEndEndTip(EventArg data) {
    SlotMachineController::OnFreeSpinEndEndTip(std::move(data));
    // All three flags drop together, so the next run can play its intro and SpinStopUpdate holds
    // nothing meanwhile.
    IsSpinAfterEffectData = IsSpinAfterEffect = IsSpinAfterEffectComplete = false;
    return nullptr;
}

// The parts run side by side, their first waits counted from the same start. Part 0 sends diamonds
// at 0.1 and 0.9 s, then fades out from 2.3 to 2.7 s. The table is static, so the coroutines may
// keep references into it across their waits.
const std::array<SlotMachineController_Diamond::IntroPart, SlotMachineController_Diamond::Holders>&
SlotMachineController_Diamond::IntroParts() {
    static const std::array<IntroPart, Holders> parts = {{
        {0.1f, {{0.0f, "DiamondEffect_0_0", 0.2f, 0.0f}, {0.8f, "DiamondEffect_0_1", 0.4f, 0.0f}}, 1.4f, 0.4f, false},
        {1.9f, {{0.0f, "DiamondEffect", 0.8f, 80.0f}, {0.0f, "DiamondEffect", 0.8f, -110.0f}}, 1.6f, 0.2f, false},
        {3.3f,
         {{0.0f, "DiamondEffect", 0.8f, 0.0f}, {0.8f, "DiamondEffect", 0.8f, 0.0f}, {0.8f, "DiamondEffect", 0.8f, 0.0f}},
         1.4f,
         0.4f,
         false},
        {5.2f, {{0.0f, "DiamondEffect", 1.0f, 0.0f}, {0.8f, "DiamondEffect", 0.8f, 0.0f}}, 1.4f, 0.4f, true},
        {1.5f, {{0.0f, "DiamondEffect", 0.6f, 0.0f}, {0.9f, "DiamondEffect", 0.6f, 0.0f}}, 1.4f, 0.4f, false},
    }};
    return parts;
}

void SlotMachineController_Diamond::IntroShow(const engine::Ref<engine::RectTransform>& rect, bool on) {
    SetShown(rect, on);
    SetShown(SpinAfterEffectContainerRect, on);
    for (auto* list : {&SpinAfterEffectHolderSkeletonGraphics, &SpinAfterEffectHolderStarSkeletonGraphics}) {
        for (const auto& graphic : *list) {
            if (!graphic) continue;
            // Running fades are stopped before the colour is set, else they would go on and make
            // the graphic visible again.
            tween::TweenManager::Kill(graphic.get());
            graphic->color = engine::Color(1.0f, 1.0f, 1.0f, 0.0f);
        }
    }
    for (auto icon = SpinAfterFreespinEffectIcons.rbegin(); icon != SpinAfterFreespinEffectIcons.rend(); ++icon) {
        if (!*icon) continue;
        (*icon)->gameObject()->SetActive(false);
        engine::Object::Destroy((*icon)->gameObject());
    }
    // The entries refer to destroyed objects now; clearing leaves the list holding only the next
    // showing's diamonds.
    SpinAfterFreespinEffectIcons.clear();
}

void SlotMachineController_Diamond::IntroHidden() {
    IntroShow(SpinAfterEffectTipRect, false);
    SetShown(SpinAfterEffectTipIconRect, false);
}

void SlotMachineController_Diamond::FlyDiamond(std::size_t holder, const IntroDiamond& diamond) {
    // Drops the diamond if its holder, the template or the tip's icon is not there; the rest of
    // the part goes on.
    if (holder >= SpinAfterEffectHolderContainerRects.size() || !SpinAfterEffectHolderContainerRects[holder] ||
        !SpinAfterFreespinEffectIcon || !SpinAfterEffectTipIconRect)
        return;
    engine::Transform* parent = SpinAfterEffectHolderContainerRects[holder]->transform();
    engine::GameObject* made = engine::GameObject::Instantiate(SpinAfterFreespinEffectIcon->gameObject(), parent);
    made->SetName(diamond.Name);
    engine::Transform* t = made->transform();
    t->SetParent(parent, true);
    t->SetLocalScale(engine::Vector3::one());
    t->SetLocalRotation(engine::Quaternion::identity());
    // Starts at the tip icon's world position although its parent is the holder, so the local move
    // below carries it from the tip to the holder.
    t->SetPosition(SpinAfterEffectTipIconRect->transform()->position());
    t->SetAsLastSibling();
    made->SetActive(true);
    auto* image = made->GetComponent<engine::Image>();
    SpinAfterFreespinEffectIcons.emplace_back(image);
    tween::TweenManager::Kill(t);
    // The callback runs a second later, when IntroShow may have destroyed the copy; the ref is
    // tested there, which a plain pointer wouldn't allow.
    const engine::Ref<engine::Transform> flying = t;
    const float y = diamond.Y;
    // With Y = 80 the diamond reaches (0, 80) in 1.0 s and then drops to (0, -520) in 0.4 s.
    tween::LocalMoveTo(t, engine::Vector3(0.0f, y, 0.0f), FlySeconds)
        ->SetEase(tween::Ease::OutQuart)
        .SetUpdate(true)
        .OnComplete([flying, y] {
            if (flying) tween::LocalMoveTo(flying.get(), engine::Vector3(0.0f, y - DropHeight, 0.0f), DropSeconds)->SetUpdate(true);
        });
    if (image != nullptr) {
        image->color = engine::Color(1.0f, 1.0f, 1.0f, diamond.Alpha);
        tween::FadeColorAlpha(image, 1.0f, FadeSeconds)->SetUpdate(true);
    }
}

void SlotMachineController_Diamond::HolderFade(std::size_t holder, bool in, float seconds, float delay) {
    for (auto* list : {&SpinAfterEffectHolderSkeletonGraphics, &SpinAfterEffectHolderStarSkeletonGraphics}) {
        if (holder >= list->size() || !(*list)[holder]) continue;
        skeleton::SkeletonGraphic* graphic = (*list)[holder].get();
        // Only fading in stops older tweens. Part 1 sends both diamonds at once, so its fade-out
        // is queued right behind the fade-in, and a kill there would cancel it. The fade-in ends
        // after 0.6 s, well before the fade-out's 1.6 s delay.
        if (in) tween::TweenManager::Kill(graphic);
        tween::FadeColorAlpha(graphic, in ? 1.0f : 0.0f, seconds)->SetDelay(delay).SetUpdate(true);
    }
}

engine::Routine SlotMachineController_Diamond::OnSpinAfterEffectPart(std::size_t holder) {
    const IntroPart& part = IntroParts()[holder];
    co_await engine::WaitForSecondsRealtime(part.FirstWait);
    for (std::size_t i = 0; i < part.Diamonds.size(); ++i) {
        const IntroDiamond& diamond = part.Diamonds[i];
        // A wait of zero is skipped altogether, so such diamonds leave in the same step.
        if (diamond.Wait > 0.0f) co_await engine::WaitForSecondsRealtime(diamond.Wait);
        FlyDiamond(holder, diamond);
        if (i == 0) HolderFade(holder, true, HolderFadeInSeconds, HolderFadeInDelaySeconds);
    }
    HolderFade(holder, false, part.FadeOutSeconds, part.FadeOutDelay);
    // Set for the part whose last diamond leaves at 5.2 + 0.8 = 6.0 s, the latest of all, so the
    // icon goes once no flight needs it.
    if (part.HidesTipIcon) SetShown(SpinAfterEffectTipIconRect, false);
}

// From start to finish this takes 0.1 + 7.6 + 0.2 = 7.9 s, during which SpinStopUpdate keeps the
// reels turning.
engine::Routine SlotMachineController_Diamond::OnSpinAfterEffect() {
    co_await engine::WaitForSecondsRealtime(IntroStartSeconds);
    if (SpinAfterEffectTipRect) {
        engine::Transform* tip = SpinAfterEffectTipRect->transform();
        SetShown(SpinAfterEffectTipRect, true);
        tip->SetLocalScale(engine::Vector3::zero());
        tween::TweenManager::Kill(tip);
        tween::ScaleTo(tip, 1.0f, TipPopSeconds)->SetEase(tween::Ease::OutBack).SetUpdate(true);
    }
    // Has to come before the parts start, since it also destroys flying diamonds and makes the
    // glows transparent. It shows the icon again, which the previous intro left hidden.
    IntroShow(SpinAfterEffectTipIconRect, true);
    for (std::size_t holder = 0; holder < Holders; ++holder) StartCoroutine(OnSpinAfterEffectPart(holder));
    std::size_t diamonds = 0;
    for (const IntroPart& part : IntroParts()) diamonds += part.Diamonds.size();
    engine::ScreenListener::Get().Shown(ShownIntro, "the tip pops up; " + std::to_string(diamonds) +
                                                        " diamonds fly into " + std::to_string(Holders) + " holders");
    co_await engine::WaitForSecondsRealtime(IntroTipSeconds);
    // The last diamond leaves at 6.0 s and lands at 7.4 s, just before this clears everything at
    // 7.6 s. Shortening IntroTipSeconds would cut its flight.
    IntroShow(SpinAfterEffectTipRect, false);
    engine::ScreenListener::Get().Closed(ShownIntro);
    co_await engine::WaitForSecondsRealtime(IntroEndSeconds);
    // Releases the reels. If this were never reached, the free spin would not stop.
    IsSpinAfterEffectComplete = true;
}
