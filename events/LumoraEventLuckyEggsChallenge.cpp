/*
 * Shows the offer, egg progress and egg-breaking panels of one page, drawn from the shared
 * ClientBase::LuckyEggsChallengeEventData_N, which the refresh methods read again when they run.
 * Intial picks the panel by its argument; a tab change goes through TopBtnsRefresh, which redraws
 * prizes, egg and hammers together. Breaking an egg is a chain of coroutines: the eggs drop in, a
 * pick sends the request, and OnCollectProcess polls a flag set by a bus handler before it plays
 * the break, credits the coins and closes the scene. Awake has to fill the egg lists before the
 * collect panel opens, and OnDestroy takes back its bus registrations.
 */
#include "events/LumoraEventLuckyEggsChallenge.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "app/bus/Dispatcher.h"
#include "app/payloads/LuckyEggsChallengeEventData.h"
#include "app/player/UserModel.h"
#include "app/replies/Svr_ChipsUpdateEventData.h"
#include "app/text/NumberFormatter.h"
#include "app/text/StringFormat.h"
#include "app/text/UIExtension.h"
#include "events/LumoraEventsControllers.h"
#include "net/ClientBase.h"
#include "net/ClientGameSlot.h"
#include "net/NetEvents.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "platform/tween/GraphicTweens.h"
#include "platform/tween/RectTweens.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "protocol/ProtoMessages.h"
#include "slots/scene/ParticlesCoinCollect.h"
#include "ui/UiEvents.h"
#include "ui/audio/AudioManager.h"
#include "ui/effects/animators/BreathScale.h"
#include "ui/widgets/Button_Press.h"
#include "ui/widgets/Button_Release.h"

namespace {

using State = LuckyEggsChallengeEventData;

std::string Grouped(std::int64_t value) { return NumberFormatter::Format(value, "N0"); }

// The cast cuts towards zero, so 1,999,999 microseconds give 1 and a countdown already reads 0
// during its last part of a second.
std::int64_t Seconds(std::chrono::microseconds span) {
    return std::chrono::duration_cast<std::chrono::seconds>(span).count();
}

// Plays on track 0 without looping. The setup pose comes first so that nothing the previous
// animation changed carries over into the new one. It leaves `freeze` alone, so a caller that
// wants movement has to clear that itself.
void PlayOnce(skeleton::SkeletonGraphic* skeleton, const std::string& name) {
    if (skeleton == nullptr) return;
    skeleton->SetToSetupPose();
    skeleton->state().SetAnimation(0, name, false);
}

}  // namespace

// Kind 1 gives "animation3" and kind 4 gives "animation9"; a negative kind falls back to the name
// of kind 0. There is no upper bound here: OnCollectPage refuses kinds past the last egg before
// the name is built.
std::string LumoraEventLuckyEggsChallenge::BreakAnimation(std::int32_t kind) {
    return kind <= 0 ? std::string("animation") : "animation" + std::to_string(2 * kind + 1);
}

// Hours wrap at 24, so 90061 s (1 day, 1 h, 1 min, 1 s) gives "01:01:01"; LeftTimeText relies on
// this and puts the days in front. A negative time counts as 0. With two digits to a field the
// result is eight characters, well inside the buffer.
std::string LumoraEventLuckyEggsChallenge::HammerTimeText(std::int64_t seconds) {
    seconds = std::max<std::int64_t>(0, seconds);
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600 % 24),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return text;
}

// 90061 s gives "Ends in: 1 Days 01:01:01". The day part starts at exactly 86400 s; at 86399 s it
// is left out and the clock reads 23:59:59.
std::string LumoraEventLuckyEggsChallenge::LeftTimeText(std::int64_t seconds) {
    seconds = std::max<std::int64_t>(0, seconds);
    std::string text = "Ends in: ";
    if (seconds >= 86400) text += std::to_string(seconds / 86400) + " Days";
    return text + " " + HammerTimeText(seconds);
}

// The pointer leads into the shared state, which keeps ownership: use it within the same call or
// copy what it points to, as OnCollectPage does. Null also covers a negative kind and an empty
// entry in the list, so callers have to test it.
const ProtoMessage::EggConfig* LumoraEventLuckyEggsChallenge::EggConfigOf(std::int32_t kind) const {
    const auto& state = ClientBase::LuckyEggsChallengeEventData_N;
    if (!state || !state->EggBreakProgress_N || kind < 0) return nullptr;
    const auto& configs = state->EggBreakProgress_N->egg_configs;
    return static_cast<std::size_t>(kind) < configs.size() ? configs[static_cast<std::size_t>(kind)].get() : nullptr;
}

// Fills three parallel lists in which index i stands for child i of the root. A missing component
// is still stored, as a null entry, because skipping it would shift the later eggs and pair a
// button with the wrong skeleton.
void LumoraEventLuckyEggsChallenge::CollectEggs() {
    // Lists that are already filled end the call, which also keeps a second click listener off the
    // buttons.
    if (CollectEggsRoot == nullptr || !CollectEggBtnRects.empty()) return;
    engine::Transform* root = CollectEggsRoot->transform();
    for (int i = 0; i < root->childCount(); ++i) {
        engine::GameObject* egg = root->GetChild(i)->gameObject();
        CollectEggBtnRects.emplace_back(egg->GetComponent<engine::RectTransform>());
        auto* button = egg->GetComponent<engine::Button>();
        CollectEggBtns.emplace_back(button);
        // `i` is captured by value; a reference would leave the listener with a loop variable that
        // no longer exists.
        if (button != nullptr) button->onClick.AddListener([this, i] { OnCollectEggBtn(i); });
        auto* skeleton = egg->GetComponentInChildren<skeleton::SkeletonGraphic>(true);
        CollectEggEffects.emplace_back(skeleton);
    }
}

void LumoraEventLuckyEggsChallenge::Awake() {
    CollectEggs();
    OnClickOf(*gameObject(), "HammerBreakBtn", [this] { OnHammerBtn(); });
    OnClickOf(*gameObject(), "BuyBtn", [this] { OnHomeTipPageBuy(); });
    OnClickOf(*gameObject(), "HelpBtn", [this] { OnHelpBtn(); });
    OnClickOf(*gameObject(), "HelpCloseBtn", [this] { OnHelpPageClose(); });
    OnClickOf(*gameObject(), "CloseBtn", [this] { OnPageClose(); });
    // The handlers are bound to this object, so each pair registered here needs its counterpart in
    // OnDestroy.
    Dispatcher::Register(NetEvents::LuckyEggsChallenge_TimeEnd,
                         {this, &LumoraEventLuckyEggsChallenge::OnLuckyEggsChallenge_TimeEnd});
    Dispatcher::Register(NetEvents::LuckyEggsChallenge_HammerTimeEnd,
                         {this, &LumoraEventLuckyEggsChallenge::OnLuckyEggsChallenge_HammerTimeEnd});
    Dispatcher::Register(NetEvents::Svr_LuckyEggsChallenge_CollectReward,
                         {this, &LumoraEventLuckyEggsChallenge::OnSvr_LuckyEggsChallenge_CollectReward});
}

// Stops the tweens that may still be writing to the prize items and the status text, then leaves
// the bus.
void LumoraEventLuckyEggsChallenge::OnDestroy() {
    for (auto& item : TypeItems) {
        if (item == nullptr) continue;
        tween::TweenManager::Kill(item->transform());
        // Scale is restored after the kill, since a squeeze cut short would leave the item narrow.
        item->transform()->SetLocalScale(engine::Vector3::one());
    }
    if (EggTipTexRect != nullptr) tween::TweenManager::Kill(EggTipTexRect->transform());
    // The event and handler pairs must match those in Awake, or the bus would keep calling a
    // destroyed object.
    Dispatcher::Unregister(NetEvents::LuckyEggsChallenge_TimeEnd,
                           {this, &LumoraEventLuckyEggsChallenge::OnLuckyEggsChallenge_TimeEnd});
    Dispatcher::Unregister(NetEvents::LuckyEggsChallenge_HammerTimeEnd,
                           {this, &LumoraEventLuckyEggsChallenge::OnLuckyEggsChallenge_HammerTimeEnd});
    Dispatcher::Unregister(NetEvents::Svr_LuckyEggsChallenge_CollectReward,
                           {this, &LumoraEventLuckyEggsChallenge::OnSvr_LuckyEggsChallenge_CollectReward});
}

// Hides the panels first, then opens the one that belongs to the argument. A value other than 1, 2
// or 4 opens none of them.
void LumoraEventLuckyEggsChallenge::Intial(std::int32_t inType) {
    if (IsHide) return;
    LumoraEventChallengePage::Intial(inType);
    LayoutRoot(ContainerRect.get(), 1);
    SetShown(HomeTipRect.get(), false);
    SetShown(MainTipRect.get(), false);
    SetShown(HelpRect.get(), false);
    // Kept because OnPageClose chooses by it what the back key does; OnHammerBtn later changes it
    // from 2 to 4.
    Type = inType;
    if (inType == 1) {
        OnHomeTipPage();
    } else if (inType == 2) {
        Dispatcher::Dispatch(UiEvents::SpinAutoStop);
        OnMainTipPage();
    } else if (inType == 4) {
        Dispatcher::Dispatch(UiEvents::SpinAutoStop);
        OnCollectPage();
    }
}

// Fills in the offer's coins and price and opens the panel. Without an offer the panel still
// opens, with its texts as they were.
void LumoraEventLuckyEggsChallenge::OnHomeTipPage() {
    if (Offer && Offer->item) {
        double coins = Offer->item->amount;
        if (!Offer->promotion_list.empty()) {
            LuckyEggs_Promotion = Offer->promotion_list[0];
            // The promotion is an extra share on top of the amount: 0.5 on 1000 coins gives 1500.
            // Rounding comes before the integer cast below, which would otherwise drop a whole
            // coin from a product lying a hair under a whole number.
            coins = std::nearbyint((LuckyEggs_Promotion + 1.0) * coins);
        }
        if (HomeTipAmountTex != nullptr)
            HomeTipAmountTex->text = Grouped(static_cast<std::int64_t>(coins)) + "<size=70> coins</size>";
        if (HomeTipPriceTex != nullptr)
            HomeTipPriceTex->text = "<size=38>ONLY</size> $" + NumberFormatter::Format(Offer->item->price);
    }
    SetShown(ContainerRect.get(), true);
    PopIn(HomeTipRect.get());
}

// Passes on the promotion that OnHomeTipPage stored, so that page has to be filled first for the
// purchase to carry the same bonus as the text. Offer stays owned by the static; just its raw
// pointer is handed over.
void LumoraEventLuckyEggsChallenge::OnHomeTipPageBuy() {
    BuyOffer(Product, Offer.get(), LuckyEggs_Promotion, "LuckyEggsChallenge", HomeTipBuyBtn.get());
}

// Opens on the tab of the current egg and clears what an earlier tab switch or pulse may have left
// behind.
void LumoraEventLuckyEggsChallenge::OnMainTipPage() {
    SetShown(ContainerRect.get(), true);
    PopIn(MainTipRect.get());
    const auto& state = ClientBase::LuckyEggsChallengeEventData_N;
    // An EggType of 5, past the last egg, becomes tab 4; TypeEggRefresh then compares 4 with 5 and
    // shows that egg as completed. A missing state opens tab 0.
    MainTipType = std::clamp(state ? state->EggType : 0, 0, EggKinds - 1);
    TopBtnsRefresh(false);
    if (EggTipTexRect != nullptr) EggTipTexRect->transform()->SetLocalScale(engine::Vector3::one());
    if (EggTipTexBreathScale != nullptr) EggTipTexBreathScale->IsEnable = false;
    // OnMainTipBtn ignores tabs while this is set, so a leftover true would lock them.
    TypeItemsEffectprocessing = false;
}

// Marks the chosen tab and redraws the rest of the panel for it. `effect` selects the animated
// switch; the opening of the page passes false and draws at once.
void LumoraEventLuckyEggsChallenge::TopBtnsRefresh(bool effect) {
    for (std::size_t i = 0; i < TopBtns.size(); ++i) {
        const bool shown = static_cast<std::int32_t>(i) == MainTipType;
        if (i < TopBtnCanvas.size() && TopBtnCanvas[i] != nullptr)
            TopBtnCanvas[i]->sortingOrder = shown ? 121 : 109 - static_cast<int>(i);
        if (TopBtns[i] != nullptr) TopBtns[i]->sprite = shown ? TopBtnOnSpr : TopBtnOffSpr;
        if (i < TopBtnTex.size() && TopBtnTex[i] != nullptr) TopBtnTex[i]->color = shown ? TopBtnOnCol : TopBtnOffCol;
    }
    TypeAmountRefresh(effect);
    TypeEggRefresh(effect);
    TypeHammerRefresh();
}

// Refuses a tab while the switch animation runs, since a second run would work on the same items,
// sprites and tweens. The bounds keep MainTipType a valid index for the lists.
void LumoraEventLuckyEggsChallenge::OnMainTipBtn(std::int32_t index) {
    if (index == MainTipType || TypeItemsEffectprocessing || index < 0 || index >= EggKinds) return;
    MainTipType = index;
    TopBtnsRefresh(true);
}

// Writes the prizes of the tab, as many as both the configuration and the text list have. A tab
// with no configuration returns before the effect, so it keeps the old numbers and starts no
// animation.
void LumoraEventLuckyEggsChallenge::TypeAmountRefresh(bool effect) {
    const auto* egg = EggConfigOf(MainTipType);
    if (egg == nullptr) return;
    for (std::size_t i = 0; i < egg->rewards.size() && i < TypeAmountTex.size(); ++i) {
        if (TypeAmountTex[i] != nullptr) TypeAmountTex[i]->text = Grouped(egg->rewards[i]);
    }
    // The new amounts are already written when the animation starts; TypeItemsEffectprocess merely
    // hides them and shows them again.
    if (effect) {
        StartCoroutine(TypeItemsEffectprocess());
        return;
    }
    // The direct path ends any squeeze under way and puts the items back to full width.
    for (auto& item : TypeItems) {
        if (item == nullptr) continue;
        tween::TweenManager::Kill(item->transform());
        item->transform()->SetLocalScale(engine::Vector3::one());
    }
}

// Compares the tab with the current egg: a lower tab is completed, an equal one shows live
// progress, a higher one is locked. With `effect` the egg pictures stay for now;
// TypeItemsEffectprocess calls this again with false to change them under cover of its burst.
void LumoraEventLuckyEggsChallenge::TypeEggRefresh(bool effect) {
    // Left shows the tab's own egg and right the one it grows into, so tab 4 needs a sixth sprite,
    // EggSprs[5]; a side whose sprite is missing keeps its picture. The native size is set again
    // after each swap, as it follows the sprite.
    const auto setEggs = [this] {
        const auto shown = static_cast<std::size_t>(MainTipType);
        if (LeftEggIma != nullptr && shown < EggSprs.size()) {
            LeftEggIma->sprite = EggSprs[shown];
            LeftEggIma->SetNativeSize();
        }
        if (RightEggIma != nullptr && shown + 1 < EggSprs.size()) {
            RightEggIma->sprite = EggSprs[shown + 1];
            RightEggIma->SetNativeSize();
        }
    };
    // Done ahead of the checks below, so the pictures change even when no progress data has
    // arrived.
    if (!effect) setEggs();
    const auto& state = ClientBase::LuckyEggsChallengeEventData_N;
    const auto* egg = EggConfigOf(MainTipType);
    if (!state || egg == nullptr) return;
    std::string tip;
    float fill = 0.0f;
    std::string progress;
    if (MainTipType < state->EggType) {
        tip = "This level of Lucky Egg has been completed!";
        fill = 1.0f;
        progress = "100%";
    } else if (MainTipType == state->EggType) {
        tip = "Spin in any game and win to upgrade the Egg!";
        // Dividing as double keeps the fraction: 250 of 1000 fills 0.25 of the bar. A need of 0
        // gives an empty bar instead of a division by zero.
        fill =
            state->EggEnergyNeed > 0
                ? static_cast<float>(static_cast<double>(state->EggEnergy) / static_cast<double>(state->EggEnergyNeed))
                : 0.0f;
        progress =
            UIExtension::CoinNumberString(state->EggEnergy) + "/" + UIExtension::CoinNumberString(state->EggEnergyNeed);
    } else {
        // A locked egg takes its target from its own configuration, because EggEnergyNeed belongs
        // to the current egg. `fill` stays at its starting 0.
        tip = " <color=#ff0000ff>Once the previous egg is completed, you can start this!</color>";
        progress = "0 / " + UIExtension::CoinNumberString(egg->total_win);
    }
    if (EggTipTex != nullptr) EggTipTex->text = tip;
    if (ProcesIma != nullptr) ProcesIma->SetFillAmount(fill);
    if (ProcesTex != nullptr) ProcesTex->text = progress;
    if (MinBetTex != nullptr) MinBetTex->text = "Min Bet: " + Grouped(egg->min_bet);
}

void LumoraEventLuckyEggsChallenge::HammerBreakBtnEnable(bool enabled) {
    if (HammerBreakBtn != nullptr) HammerBreakBtn->interactable = enabled;
    if (HammerBreakPress != nullptr) HammerBreakPress->SetEnable(enabled);
    if (HammerBreakRelease != nullptr) HammerBreakRelease->SetEnable(enabled);
}

// With 7 hammers the text becomes "<color=#780000ff>7</color> / 10"; from 10 on the colour is
// ffffffff and the button works. A missing state counts as 0 hammers.
void LumoraEventLuckyEggsChallenge::TypeHammerRefresh() {
    const auto& state = ClientBase::LuckyEggsChallengeEventData_N;
    const std::int32_t hammers = state ? state->Hammer : 0;
    HammerBreakBtnEnable(hammers >= HammersToBreak);
    if (HammerCountTex != nullptr) {
        HammerCountTex->text = StringFormat::Format(HammerCountTexString, std::to_string(hammers),
                                                    std::string(hammers < HammersToBreak ? "780000ff" : "ffffffff"),
                                                    std::to_string(HammersToBreak));
    }
}

// Flips the prize items like cards by squeezing their width: shut, back picture, open, shut, front
// picture, open. The waits add up to 1.5 s, and the busy flag stays set until the last of them has
// passed.
engine::Routine LumoraEventLuckyEggsChallenge::TypeItemsEffectprocess() {
    TypeItemsEffectprocessing = true;
    co_await engine::NextFrame();
    // Kills the item's running tween first, so two squeezes don't pull the same scale in different
    // directions.
    const auto squeeze = [this](float to) {
        for (auto& item : TypeItems) {
            if (item == nullptr) continue;
            tween::TweenManager::Kill(item->transform());
            tween::ScaleXTo(item->transform(), to, 0.15f)->SetUpdate(true);
        }
    };
    squeeze(0.0f);
    PlayOnce(LeftEggEffect.get(), "animation");
    PlayOnce(RightEggEffect.get(), "animation");
    SetShown(LeftEggEffect.get(), true);
    SetShown(RightEggEffect.get(), true);
    // As long as the squeeze itself, so the pictures change at the moment the items have no width
    // and the swap can't be seen.
    co_await engine::WaitForSecondsRealtime(0.15f);
    for (std::size_t i = 0; i < TypeItemImas.size(); ++i) {
        if (TypeItemImas[i] != nullptr && static_cast<std::size_t>(MainTipType) < TypeItemSprsBack.size())
            TypeItemImas[i]->sprite = TypeItemSprsBack[static_cast<std::size_t>(MainTipType)];
        if (i < TypeAmountTex.size()) SetShown(TypeAmountTex[i].get(), false);
    }
    squeeze(1.0f);
    // The opening takes 0.15 s, which leaves the back in view for another 0.05 s before it shuts
    // again.
    co_await engine::WaitForSecondsRealtime(0.2f);
    squeeze(0.0f);
    co_await engine::WaitForSecondsRealtime(0.15f);
    for (std::size_t i = 0; i < TypeItemImas.size(); ++i) {
        if (TypeItemImas[i] != nullptr && i < TypeItemSprs.size()) TypeItemImas[i]->sprite = TypeItemSprs[i];
        if (i < TypeAmountTex.size()) SetShown(TypeAmountTex[i].get(), true);
    }
    squeeze(1.0f);
    co_await engine::WaitForSecondsRealtime(0.2f);
    // About 0.7 s into the burst the new egg, status text and bar are drawn; the burst then has
    // 0.8 s more before it is hidden.
    TypeEggRefresh(false);
    co_await engine::WaitForSecondsRealtime(0.8f);
    for (auto* effect : {LeftEggEffect.get(), RightEggEffect.get()}) {
        SetShown(effect, false);
        if (effect != nullptr) effect->state().ClearTracks();
    }
    TypeItemsEffectprocessing = false;
}

// Checks the hammer count again in the handler, apart from the button's enabled state, then either
// moves to the collect page or points the player to the status text.
void LumoraEventLuckyEggsChallenge::OnHammerBtn() {
    const auto& state = ClientBase::LuckyEggsChallengeEventData_N;
    if (!state || state->Hammer < HammersToBreak) return;
    if (state->EggEnergy >= state->EggEnergyNeed) {
        // Must change along with the panel: with 4 the back key does nothing, so the page can't be
        // closed in the middle of the break.
        Type = 4;
        SetShown(MainTipRect.get(), false);
        OnCollectPage();
        return;
    }
    // IsEnable doubles as the mark of a running pulse; while it is on, further presses start
    // nothing.
    if (EggTipTexBreathScale == nullptr || EggTipTexBreathScale->IsEnable) return;
    StartCoroutine(EggTipPulse());
}

engine::Routine LumoraEventLuckyEggsChallenge::EggTipPulse() {
    co_await engine::NextFrame();
    if (EggTipTexBreathScale != nullptr) EggTipTexBreathScale->IsEnable = true;
    co_await engine::WaitForSecondsRealtime(PulseSeconds);
    if (EggTipTexBreathScale != nullptr) EggTipTexBreathScale->IsEnable = false;
    // The breathing can stop at any size, so the text is put back to its normal scale.
    if (EggTipTexRect != nullptr) EggTipTexRect->transform()->SetLocalScale(engine::Vector3::one());
}

// Takes the egg from the break progress, not from the tab in view, and resets the state of a pick
// before the eggs drop in. With no progress or a kind out of range it leaves before touching any
// panel.
void LumoraEventLuckyEggsChallenge::OnCollectPage() {
    const auto& state = ClientBase::LuckyEggsChallengeEventData_N;
    const auto progress = state ? state->EggBreakProgress_N : nullptr;
    if (!progress || progress->type < 0 || progress->type >= EggKinds) return;
    CollectEggType = progress->type;
    const auto* egg = EggConfigOf(CollectEggType);
    // A copy of its own, as the pointer from EggConfigOf is good just for the moment.
    CollectEggConfig = egg ? std::make_shared<ProtoMessage::EggConfig>(*egg) : nullptr;
    // -1 stands for no pick yet; OnCollectEggBtn accepts a press only in that state.
    CollectEggSelect = -1;
    SetShown(ContainerRect.get(), true);
    SetShown(CollectTipTexRect.get(), false);
    for (auto& egg : CollectEggBtnRects) SetShown(egg.get(), false);
    PopIn(CollectRect.get());
    if (CollectBgEffect != nullptr) {
        SetShown(CollectBgEffect.get(), true);
        CollectBgEffect->state().SetAnimation(0, "animation11", true);
    }
    // The first flag records that the request went out, the second that the answer came in. A
    // leftover true in the first would suppress the request; in the second it would start the
    // break without waiting.
    IsSvr_LuckyEggsChallenge_CollectReward = false;
    IsOnSvr_LuckyEggsChallenge_CollectReward = false;
    StartCoroutine(CollectLuckyEggprocess());
    SetShown(ShareRect.get(), false);
}

// Drops the eggs in with shuffled delays, freezes them in the opening pose of their break
// animation, then fades in the hint and lets the player pick.
engine::Routine LumoraEventLuckyEggsChallenge::CollectLuckyEggprocess() {
    co_await engine::NextFrame();
    std::vector<float> delays = {0.0f, 0.12f, 0.24f, 0.36f, 0.48f};
    CollectEggBtnRectDelays.clear();
    CollectLuckyEggAnimationName = BreakAnimation(CollectEggType);
    for (std::size_t i = 0; i < CollectEggBtnRects.size(); ++i) {
        float delay = 0.0f;
        if (!delays.empty()) {
            // Drawing without putting back gives five eggs five different delays: after 0.24 is
            // drawn, 0, 0.12, 0.36 and 0.48 remain. Any further egg finds the pool empty and falls
            // at once.
            const auto pick = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(delays.size())));
            delay = delays[pick];
            delays.erase(delays.begin() + static_cast<std::ptrdiff_t>(pick));
        }
        CollectEggBtnRectDelays.push_back(delay);
        auto* rect = CollectEggBtnRects[i].get();
        if (rect != nullptr) {
            SetShown(rect, true);
            // Starts above its resting place of -60. The last egg lands after 0.48 + 0.5 = 0.98 s,
            // inside the 1 s wait that follows the freeze.
            rect->anchoredPosition.y = 600.0f;
            tween::TweenManager::Kill(rect);
            tween::AnchorPosYTo(rect, -60.0f, 0.5f)->SetEase(tween::Ease::OutBounce).SetDelay(delay).SetUpdate(true);
        }
        // Blocks picks during the fall; the loop at the end of this coroutine lifts it.
        if (i < CollectEggBtns.size() && CollectEggBtns[i] != nullptr) CollectEggBtns[i]->interactable = false;
        if (i < CollectEggEffects.size() && CollectEggEffects[i] != nullptr) {
            auto* skeleton = CollectEggEffects[i].get();
            PlayOnce(skeleton, CollectLuckyEggAnimationName);
            skeleton->startingAnimation = CollectLuckyEggAnimationName;
            skeleton->freeze = false;
            SetShown(skeleton, true);
        }
    }
    co_await engine::NextFrame();
    for (auto& skeleton : CollectEggEffects) {
        if (skeleton == nullptr) continue;
        // Restarted a frame after the eggs were shown and frozen one frame later, so they stay in
        // the opening pose until OnCollectProcess releases the picked one.
        PlayOnce(skeleton.get(), CollectLuckyEggAnimationName);
        skeleton->freeze = false;
    }
    co_await engine::NextFrame();
    for (auto& skeleton : CollectEggEffects) {
        if (skeleton != nullptr) skeleton->freeze = true;
    }
    co_await engine::WaitForSecondsRealtime(1.0f);
    if (CollectTipTex != nullptr) {
        SetShown(CollectTipTexRect.get(), true);
        CollectTipTex->color.a = 0.0f;
        tween::FadeTo(CollectTipTex.get(), 1.0f, 0.8f)->SetUpdate(true);
    }
    co_await engine::WaitForSecondsRealtime(0.2f);
    for (auto& button : CollectEggBtns) {
        if (button != nullptr) button->interactable = true;
    }
}

// Takes the first pick alone and sends the request before starting the coroutine that waits for
// its answer. The index has no upper check here; OnCollectProcess compares it with each list it
// uses.
void LumoraEventLuckyEggsChallenge::OnCollectEggBtn(std::int32_t index) {
    if (CollectEggSelect != -1 || index < 0) return;
    if (!IsSvr_LuckyEggsChallenge_CollectReward) {
        if (auto* client = ClientGameSlot::Instance.get()) client->LuckyEggsChallenge_EggBreak();
        IsSvr_LuckyEggsChallenge_CollectReward = true;
    }
    CollectEggSelect = index;
    StartCoroutine(OnCollectProcess());
}

// Waits in steps of 0.2 s for the answer, then plays the break and the payout. The request carries
// no index: the pick decides which egg breaks and where the coins start.
engine::Routine LumoraEventLuckyEggsChallenge::OnCollectProcess() {
    while (!IsOnSvr_LuckyEggsChallenge_CollectReward) co_await engine::WaitForSecondsRealtime(0.2f);
    const auto picked = static_cast<std::size_t>(CollectEggSelect);
    if (picked < CollectEggEffects.size() && CollectEggEffects[picked] != nullptr) {
        auto* skeleton = CollectEggEffects[picked].get();
        SetShown(skeleton, true);
        PlayOnce(skeleton, CollectLuckyEggAnimationName);
        // Lifts the freeze that CollectLuckyEggprocess set; the restarted animation would
        // otherwise stand still.
        skeleton->freeze = false;
    }
    co_await engine::WaitForSecondsRealtime(1.0f);
    if (HammerAu) AudioManager::PlayOnShoot(HammerAu);
    co_await engine::WaitForSecondsRealtime(1.0f);
    // Started without awaiting, so the rising text runs beside this coroutine. It needs 2.2 s, and
    // the scene closes a little over 2.4 s from here.
    StartCoroutine(CollectAmountAddTexEffect());
    auto* scene = LumoraEventsControllers::Instance;
    if (scene != nullptr && scene->CoinCollectEffect != nullptr && CollectAmountTex != nullptr &&
        scene->CoinCollectEffect->PlaceHolder0 != nullptr && picked < CollectEggBtnRects.size() &&
        CollectEggBtnRects[picked] != nullptr) {
        // Moved before the event goes out, so a listener that reads the placeholder finds the
        // position of the broken egg.
        scene->CoinCollectEffect->PlaceHolder0->transform()->SetPosition(
            CollectEggBtnRects[picked]->transform()->position());
    }
    Dispatcher::Dispatch("LuckyEggsChallenge_CollectReward");
    co_await engine::WaitForSecondsRealtime(1.4f);
    const auto& state = ClientBase::LuckyEggsChallengeEventData_N;
    const auto update = state ? state->Svr_ChipsUpdateEventData_N : nullptr;
    // The counter should end at what the client holds now: if the message says 5000 and the client
    // has 5300, it ends at 5300. This writes into the stored message itself, not into a copy.
    if (update && update->UpdateChipsResp_N && ClientBase::JoinZoneResp_N)
        update->UpdateChipsResp_N->finalChips = ClientBase::JoinZoneResp_N->chips;
    if (update) Dispatcher::Dispatch(NetEvents::Svr_ChipsUpdate, update);
    co_await engine::WaitForSecondsRealtime(1.0f);
    co_await engine::NextFrame();
    CloseScene();
}

// Lets the won amount rise from the broken egg and fade. Without a coin update or a joined zone it
// shows nothing.
engine::Routine LumoraEventLuckyEggsChallenge::CollectAmountAddTexEffect() {
    const auto& state = ClientBase::LuckyEggsChallengeEventData_N;
    const auto update = state ? state->Svr_ChipsUpdateEventData_N : nullptr;
    if (!update || !update->UpdateChipsResp_N || !ClientBase::JoinZoneResp_N || CollectAmountTexRect == nullptr ||
        CollectAmountTex == nullptr)
        co_return;
    const auto picked = static_cast<std::size_t>(CollectEggSelect);
    SetShown(CollectAmountTexRect.get(), true);
    if (picked < CollectEggBtnRects.size() && CollectEggBtnRects[picked] != nullptr)
        CollectAmountTexRect->transform()->SetPosition(CollectEggBtnRects[picked]->transform()->position());
    tween::TweenManager::Kill(CollectAmountTexRect.get());
    // The target is taken from the position just set, so the text rises 300 from the egg wherever
    // that lies. Delay and movement end together at 2.2 s; the fade is through at 2.1 s, before
    // the text is hidden.
    tween::AnchorPosYTo(CollectAmountTexRect.get(), CollectAmountTexRect->anchoredPosition.y + 300.0f, 2.0f)
        ->SetDelay(0.2f)
        .SetUpdate(true);
    CollectAmountTex->text = "+" + UIExtension::CoinNumberString(update->UpdateChipsResp_N->changeChips);
    CollectAmountTex->color.a = 1.0f;
    tween::FadeTo(CollectAmountTex.get(), 0.0f, 1.2f)->SetDelay(0.9f).SetUpdate(true);
    co_await engine::WaitForSecondsRealtime(2.2f);
    SetShown(CollectAmountTexRect.get(), false);
    CollectAmountTex->text.clear();
}

// Quotes the minimum bet of the tab in view, which need not be the current egg. Without a
// configuration the help keeps its earlier text.
void LumoraEventLuckyEggsChallenge::OnHelpBtn() {
    SetShown(HelpRect.get(), true);
    const auto* egg = EggConfigOf(MainTipType);
    if (MinbetTipTex != nullptr && egg != nullptr) {
        MinbetTipTex->text = "Total Bet reach " + Grouped(egg->min_bet) +
                             " can accumulate\nTotal Win to enhance the level of Lucky Eggs.";
    }
}

void LumoraEventLuckyEggsChallenge::OnHelpPageClose() { SetShown(HelpRect.get(), false); }

// The setting is stored negated: turning IsNoShare from false to true means no sharing, so the
// tick disappears.
void LumoraEventLuckyEggsChallenge::OnCollectShareCheck() {
    const auto user = UserModel::Instance();
    if (!user) return;
    user->IsNoShare = !user->IsNoShare;
    SetShown(ShareCheckIma.get(), !user->IsNoShare);
}

// Closes one layer at a time: on the main page the first press shuts an open help and the next one
// leaves. While an egg is being broken it does nothing, as OnCollectProcess closes the scene
// itself.
void LumoraEventLuckyEggsChallenge::OnPageClose() {
    if (IsHide) return;
    if (Type == 4) return;
    if (Type == 2) {
        if (IsShown(HelpRect.get())) {
            OnHelpPageClose();
        } else {
            OnMainTipPageClose();
        }
    } else if (Type == 1) {
        OnHomeTipPageClose();
    } else {
        CloseScene();
    }
}

// The event's time gets a day part, the hammer time does not. Without state the last texts stay.
void LumoraEventLuckyEggsChallenge::TimeTextsRefresh() {
    const auto& state = ClientBase::LuckyEggsChallengeEventData_N;
    if (!state) return;
    if (LeftTimeTex != nullptr) LeftTimeTex->text = LeftTimeText(Seconds(state->TimeLeft));
    if (HammerLeftTimeTex != nullptr) HammerLeftTimeTex->text = HammerTimeText(Seconds(state->HammerTimeLeft));
}

// Redraws the times from the shared state in each frame; the page counts nothing down itself.
void LumoraEventLuckyEggsChallenge::Update() {
    if (IsHide) return;
    TimeTextsRefresh();
}

// Redraws the hammers at once; otherwise TypeHammerRefresh runs just on opening the main page or
// changing a tab.
std::shared_ptr<IEventData> LumoraEventLuckyEggsChallenge::OnLuckyEggsChallenge_HammerTimeEnd(
    const std::shared_ptr<IEventData>&) {
    if (IsHide) return nullptr;
    TimeTextsRefresh();
    TypeHammerRefresh();
    return nullptr;
}

// Sets the flag that OnCollectProcess polls. The message argument is not needed, since the reward
// is read from the shared state.
std::shared_ptr<IEventData> LumoraEventLuckyEggsChallenge::OnSvr_LuckyEggsChallenge_CollectReward(
    const std::shared_ptr<IEventData>&) {
    IsOnSvr_LuckyEggsChallenge_CollectReward = true;
    return nullptr;
}
