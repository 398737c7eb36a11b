/*
 * Leads a new player through a spin prompt and four timed tips, and separately pops up the next
 * bets above the current limit. NewUserGuideProcess shows the prompt while SpinTipEffect moves the
 * hand, until OnSpin clears the player's NeedNewUserGuide flag; TipStep then plays the tips one
 * after another. The bet popup starts from a bus event, with PopupOf choosing the layout and
 * BetLevelLimitEffect running it. The two flows share the pop animation and the placement at the
 * bars, but no state.
 */
#include "bonuses/NewUserGuide.h"

#include "app/bus/BusHandlers.h"
#include "app/player/UserModel.h"
#include "app/services/ServiceSlot.h"
#include "app/text/NumberFormatter.h"
#include "app/text/StringFormat.h"
#include "bonuses/BonusTweens.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/ui/Text.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "protocol/ProtoMessages.h"
#include "slots/engine/SlotEvents.h"
#include "slots/scene/BottomBar.h"
#include "slots/scene/GamePlayControllers.h"
#include "ui/UiEvents.h"
#include "ui/topbar/TopBar.h"

namespace {

using Result = Dispatcher::DispatchEventHandler::Result;

// Copies the world position once, so the object does not follow the bar if it moves later. With no
// anchor the object stays where it is.
void PlaceAt(engine::GameObject* object, const engine::Component* anchor) {
    if (object != nullptr && anchor != nullptr) object->transform()->SetPosition(anchor->transform()->position());
}

// Both anchors return the base Component type so that TipStep can choose between them in one
// conditional expression.
const engine::Component* BottomBarAnchor() { return BottomBar::Instance.get(); }
const engine::Component* TopBarAnchor() { return TopBar::Instance.get(); }

using Method = Result (NewUserGuide::*)(std::shared_ptr<IEventData>);
constexpr BusHandler<Method> kHandlers[] = {
    {UiEvents::Spin, &NewUserGuide::OnSpin},
    {SlotEvents::BetLevelLimit, &NewUserGuide::OnBetLevelLimit},
};

}  // namespace

// Installed in Awake, ahead of Start, so the service can be found as early as possible.
void NewUserGuide::Awake() { ServiceSlot<INewUserGuide>::Install(this); }

void NewUserGuide::Start() {
    RegisterBusHandlers(this, kHandlers, true);
    registered_ = true;
}

void NewUserGuide::OnDestroy() {
    // An object destroyed before its Start ran has registered nothing, so there is nothing to
    // remove.
    if (registered_) RegisterBusHandlers(this, kHandlers, false);
    ServiceSlot<INewUserGuide>::Uninstall(this);
}

// Without a user model no guide is needed, which also ends the loops that poll this instead of
// leaving them waiting.
bool NewUserGuide::NeedGuide() {
    const auto user = UserModel::Instance();
    return user != nullptr && user->NeedNewUserGuide;
}

void NewUserGuide::NewUserGuideStart() { StartCoroutine(NewUserGuideProcess()); }

Result NewUserGuide::OnSpin(std::shared_ptr<IEventData>) {
    // Clearing the flag on the shared user model is what releases both the step 1 wait and the
    // hand animation.
    if (const auto user = UserModel::Instance()) user->NeedNewUserGuide = false;
    return nullptr;
}

engine::Routine NewUserGuide::NewUserGuideProcess() {
    co_await engine::NextFrame();
    // The flag is not tested before this point: a start without need hides step 1 again right away
    // but still plays the four tips.
    if (Step1Go != nullptr) {
        Step1Go->SetActive(true);
        PlaceAt(Step1Go.get(), BottomBarAnchor());
    }
    // Not awaited, so the hand moves while the loop below waits for the spin.
    StartCoroutine(SpinTipEffect());
    while (NeedGuide()) co_await engine::WaitForSecondsRealtime(CheckSeconds);
    if (Step1Go != nullptr) Step1Go->SetActive(false);
    co_await engine::WaitForSecondsRealtime(FirstTipDelaySeconds);
    // Awaited, so a tip is fully hidden before the gap to the next one begins. The last argument
    // picks the bar: only the tip of step 3 sits at the bottom bar.
    co_await StartCoroutine(TipStep(Step2Go.get(), Step2Ima.get(), true));
    co_await engine::WaitForSecondsRealtime(TipGapSeconds);
    co_await StartCoroutine(TipStep(Step3Go.get(), Step3Ima.get(), false));
    co_await engine::WaitForSecondsRealtime(TipGapSeconds);
    co_await StartCoroutine(TipStep(Step4Go.get(), Step4Ima.get(), true));
    co_await engine::WaitForSecondsRealtime(TipGapSeconds);
    co_await StartCoroutine(TipStep(Step5Go.get(), Step5Ima.get(), true));
}

// A missing step object skips the placement and the switching but not the waits, so the following
// tips keep their timing.
engine::Routine NewUserGuide::TipStep(engine::GameObject* step, engine::GameObject* ima, bool atTopBar) {
    if (step != nullptr) {
        PlaceAt(step, atTopBar ? TopBarAnchor() : BottomBarAnchor());
        step->SetActive(true);
    }
    BonusTweens::Pop(ima, 0.0f, 1.0f, PopSeconds, tween::Ease::OutBack);
    // The pop-in runs inside this wait, so a tip stays up for TipShowSeconds plus the PopSeconds
    // of its shrinking.
    co_await engine::WaitForSecondsRealtime(TipShowSeconds);
    BonusTweens::Pop(ima, 1.0f, 0.0f, PopSeconds, tween::Ease::InBack);
    // Hiding the step before the shrink has finished would cut the animation off.
    co_await engine::WaitForSecondsRealtime(PopSeconds);
    if (step != nullptr) step->SetActive(false);
}

engine::Routine NewUserGuide::SpinTipEffect() {
    while (NeedGuide()) {
        if (SpinIma != nullptr) {
            engine::Transform* hand = SpinIma->transform();
            // Removes moves left from the previous round, which would otherwise pull the hand
            // against the new ones.
            tween::TweenManager::Kill(hand);
            hand->SetLocalPosition({SpinStartPos.x, SpinStartPos.y, hand->localPosition().z});
            // Two taps: down to the end position and back, twice. The moves are queued by delays
            // of 0, 1, 2 and 3 times TapSeconds, so a round lasts 4 times TapSeconds.
            const float ys[] = {SpinEndPos.y, SpinStartPos.y, SpinEndPos.y, SpinStartPos.y};
            for (int move = 0; move < 4; ++move) {
                tween::LocalMoveYTo(hand, ys[move], TapSeconds)
                    ->SetEase(tween::Ease::Linear)
                    .SetUpdate(true)
                    .SetDelay(TapSeconds * static_cast<float>(move));
            }
        }
        // The flag is read once a round, so after a spin this routine can live on for up to
        // TapRepeatSeconds.
        co_await engine::WaitForSecondsRealtime(TapRepeatSeconds);
    }
}

// The layout depends on the number of rows and the screen orientation; default serves 3 and any
// other count. The result points at this object's own text lists, so it must not outlive the
// object.
NewUserGuide::Popup NewUserGuide::PopupOf(int steps, bool vertical) {
    switch (steps) {
    case 1:
        return vertical ? Popup{BetLevelLimitRect_1_V.get(), BetLevelLimitIma_1_V.get(), &BetLevelLimitLevelTex_1_V,
                                &BetLevelLimitAmountTex_1_V}
                        : Popup{BetLevelLimitRect_1.get(), BetLevelLimitIma_1.get(), &BetLevelLimitLevelTex_1,
                                &BetLevelLimitAmountTex_1};
    case 2:
        return vertical ? Popup{BetLevelLimitRect_2_V.get(), BetLevelLimitIma_2_V.get(), &BetLevelLimitLevelTex_2_V,
                                &BetLevelLimitAmountTex_2_V}
                        : Popup{BetLevelLimitRect_2.get(), BetLevelLimitIma_2.get(), &BetLevelLimitLevelTex_2,
                                &BetLevelLimitAmountTex_2};
    default:
        return vertical ? Popup{BetLevelLimitRect_3_V.get(), BetLevelLimitIma_3_V.get(), &BetLevelLimitLevelTex_3_V,
                                &BetLevelLimitAmountTex_3_V}
                        : Popup{BetLevelLimitRect_3.get(), BetLevelLimitIma_3.get(), &BetLevelLimitLevelTex_3,
                                &BetLevelLimitAmountTex_3};
    }
}

Result NewUserGuide::OnBetLevelLimit(std::shared_ptr<IEventData>) {
    // One popup at a time: events during a running one are dropped, not queued. An inactive object
    // cannot run the coroutine.
    if (IsBetLevelLimitEffect || !gameObject()->activeInHierarchy()) return nullptr;
    const BottomBar* bar = BottomBar::Instance.get();
    if (bar == nullptr || !bar->BetConfig) return nullptr;
    const auto& options = bar->BetConfig->bet_option;
    std::vector<std::shared_ptr<ProtoMessage::BetOption>> locked;
    for (int k = 1; k <= BetLevelLimitStepsMax; ++k) {
        // BetIndexLimit is the last open bet, so locked ones start one above it. With a limit of 4
        // and 6 options, index 5 is taken and 6 ends the loop, giving a one-row popup. The sum is
        // made in 64 bits so it cannot overflow.
        const std::int64_t index = static_cast<std::int64_t>(bar->BetIndexLimit) + k;
        if (index < 0 || index >= static_cast<std::int64_t>(options.size())) break;
        // An empty entry is skipped without ending the search, so the row count follows the bets
        // really found.
        if (options[static_cast<std::size_t>(index)]) locked.push_back(options[static_cast<std::size_t>(index)]);
    }
    if (locked.empty()) return nullptr;
    IsBetLevelLimitEffect = true;
    // Counted in its own statement because locked is moved away in the call below, where the order
    // of argument evaluation is not fixed.
    const int steps = static_cast<int>(locked.size());
    StartCoroutine(BetLevelLimitEffect(PopupOf(steps, GamePlayControllers::IsGameVertical), std::move(locked)));
    return nullptr;
}

// Takes the popup and the bets by value, since the coroutine runs on after the handler's locals
// are gone.
engine::Routine NewUserGuide::BetLevelLimitEffect(Popup popup,
                                                  std::vector<std::shared_ptr<ProtoMessage::BetOption>> steps) {
    for (std::size_t k = 0; k < steps.size(); ++k) {
        // A layout with fewer or unset text fields leaves those rows unwritten instead of reading
        // past the list.
        if (k < popup.levels->size() && (*popup.levels)[k] != nullptr)
            (*popup.levels)[k]->text = StringFormat::Format("Level {0}", steps[k]->level);
        if (k < popup.amounts->size() && (*popup.amounts)[k] != nullptr)
            (*popup.amounts)[k]->text = NumberFormatter::Format(steps[k]->bet, "N0");
    }
    if (popup.rect != nullptr) {
        popup.rect->SetActive(true);
        PlaceAt(popup.rect, BottomBarAnchor());
    }
    BonusTweens::Pop(popup.ima, 0.0f, 1.0f, PopSeconds, tween::Ease::OutBack);
    co_await engine::WaitForSecondsRealtime(BetLevelLimitShowSeconds);
    BonusTweens::Pop(popup.ima, 1.0f, 0.0f, PopSeconds, tween::Ease::InBack);
    co_await engine::WaitForSecondsRealtime(PopSeconds);
    if (popup.rect != nullptr) popup.rect->SetActive(false);
    // Lowered only after the popup is hidden, so the next event cannot restart it in the middle of
    // its shrink.
    IsBetLevelLimitEffect = false;
}
