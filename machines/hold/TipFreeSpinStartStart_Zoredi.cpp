/*
 * Runs two pop-ups from one class: a pick between two boxes, and a plain tip with a count and an
 * OK button. In the pick, Show arms the boxes, a press asks the server for the prize, and the
 * answer event starts a timed reveal that ends in OnTypeSelect. That method writes the prize into
 * the spin record and dispatches either the re-spin or the free-spin event. Two flags guard the
 * order: boxesOpen_ admits one press, and inPlay_ admits an answer only after it. The animations
 * and waits run on real time.
 */
#include "machines/hold/TipFreeSpinStartStart_Zoredi.h"

#include "app/bus/Dispatcher.h"
#include "app/log/Debugger.h"
#include "app/payloads/SpinEventData.h"
#include "app/replies/Svr_ZorediMiniGameEventData.h"
#include "app/scenes/ConfigSceneModel.h"
#include "app/services/ServiceSlot.h"
#include "net/ClientGameSlot.h"
#include "platform/engine/objects/FindObjects.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/time/Time.h"
#include "platform/tween/GraphicTweens.h"
#include "platform/tween/RectTweens.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "protocol/ProtoMessages.h"
#include "slotdef/hold/Rules_Zoredi.h"
#include "slots/engine/bundle/ISlotMachineBundle.h"
#include "slots/engine/SlotEvents.h"
#include "slots/scene/tips/TipFreeSpinStartStart.h"
#include "ui/audio/AudioManager.h"
#include "ui/audio/MusicManager.h"

namespace {

constexpr float kOpenSeconds = 0.4f;
constexpr float kTitleRise = 500.0f;
// Equal to kOpenSeconds, so the title begins to fall when the panel has reached full size.
constexpr float kTitleDelay = 0.4f;
constexpr float kTitleDrop = 1.0f;
constexpr float kBoxOpenSeconds = 0.9f;
constexpr float kMaskSeconds = 1.2f;
constexpr float kMaskAlpha = 0.7f;
constexpr float kFlySeconds = 1.2f;
// Half of kFlySeconds: the prize rises for 0.6 s and sinks for 0.6 s while it moves sideways for
// 1.2 s, so both movements end together. Change the two values together.
constexpr float kRiseSeconds = 0.6f;
constexpr float kPrizeShownSeconds = 3.6f;

// Gives null both for a path that is not there and for an object without the component, which is
// why the callers test each part before use.
template <class T>
T* Part(engine::Transform* root, std::string_view path) {
    engine::Transform* found = root->Find(path);
    return found != nullptr ? found->gameObject()->GetComponent<T>() : nullptr;
}

void Shown(engine::RectTransform* rect, bool shown) {
    if (rect != nullptr) rect->gameObject()->SetActive(shown);
}

void PlayState(animator::Animator* box, const char* state) {
    if (box != nullptr) box->Play(state);
}

void Sound(const std::shared_ptr<audio::AudioClip>& clip) {
    if (clip && AudioManager::IsSoundOn()) AudioManager::PlayOnShoot(clip, 1.0f);
}

// Opens the panel from nothing to full size in kOpenSeconds on real time.
void PopIn(engine::RectTransform* panel) {
    // A pop-up without a panel still works, it just opens without growing. An earlier growth is
    // killed before the scale is reset, or it would go on writing the scale.
    if (panel == nullptr) return;
    engine::Transform* t = panel->transform();
    tween::TweenManager::Kill(t);
    t->SetLocalScale(engine::Vector3::zero());
    tween::ScaleTo(t, 1.0f, kOpenSeconds)->SetEase(tween::Ease::OutBack).SetUpdate(true);
}

}  // namespace

// Picture 0 is also the fallback: 8 spins give 1, 12 give 2, while 5 and 16 both give 0.
std::size_t TipFreeSpinStartStart_Zoredi::CountSprite(std::int32_t freeSpins) {
    if (freeSpins >= 7 && freeSpins <= 9) return 1;
    if (freeSpins >= 10 && freeSpins <= 15) return 2;
    return 0;
}

// A mode outside 2 to 4 has no picture, and the empty result makes SetPictures keep the present
// one; mode 3 gives index 1.
std::optional<std::size_t> TipFreeSpinStartStart_Zoredi::WildSprite(std::int32_t featureMode) {
    if (featureMode < 2 || featureMode > 4) return std::nullopt;
    return static_cast<std::size_t>(featureMode - 2);
}

void TipFreeSpinStartStart_Zoredi::Awake() {
    LinkParts();
    // The answer and the presses are heard from the first showing on, before the pop-up's first frame.
    if (!machine_.Seated())
        machine_.TakeRows(*this, {{ResultEvent, &TipFreeSpinStartStart_Zoredi::OnZorediMiniGameResult}});
    // The listeners are added once, in Awake; a showing only switches the buttons on and off.
    if (BoxBtn1) BoxBtn1->onClick.AddListener([this] { OnBoxSelect(1); });
    if (BoxBtn2) BoxBtn2->onClick.AddListener([this] { OnBoxSelect(2); });
}

// Only empty fields are filled, so a part linked by the scene takes precedence over the one found
// by name.
void TipFreeSpinStartStart_Zoredi::LinkParts() {
    // A bundle that links no parts names them under the pop-up.
    engine::Transform* root = transform();
    // The component type is deduced from the field itself, so one path can serve several fields:
    // "Box1" yields the rectangle, the button, the press and release effects and the animator of
    // the same object.
    const auto link = [root](auto& field, std::string_view path) {
        using T = std::remove_pointer_t<decltype(field.get())>;
        if (!field) field = Part<T>(root, path);
    };
    if (!bgRect) bgRect = Part<engine::RectTransform>(root, "Panel");
    // Without a child called "Panel" the pop-up's own rectangle is the one that grows.
    if (!bgRect) bgRect = GetComponent<engine::RectTransform>();
    link(CountTex, "Panel/Count");
    link(bgIconRect, "BgIcon");
    link(bgIconPar, "BgIcon/Par");
    link(bgIconHuo1Par, "BgIcon/Huo1");
    link(bgIconHuo2Par, "BgIcon/Huo2");
    // The clips the scene gives none of are the bundle's.
    const ISlotMachineBundle& bundle = ServiceSlot<ISlotMachineBundle>::Get();
    if (!TipFreeSpinStartBgClip) TipFreeSpinStartBgClip = bundle.Sound("TipFreeSpinStartBgClip");
    if (!BoxSelectClip) BoxSelectClip = bundle.Sound("BoxSelectClip");
    if (!BoxSelectResultClip) BoxSelectResultClip = bundle.Sound("BoxSelectResultClip");
    link(TittleIconRect, "Title");
    link(BoxRect1, "Box1");
    link(BoxBtn1, "Box1");
    link(BoxBtn1_Press, "Box1");
    link(BoxBtn1_Release, "Box1");
    link(BoxAnimator1, "Box1");
    link(BoxRectPlaceHolder1, "PlaceHolder1");
    link(BoxRect2, "Box2");
    link(BoxBtn2, "Box2");
    link(BoxBtn2_Press, "Box2");
    link(BoxBtn2_Release, "Box2");
    link(BoxAnimator2, "Box2");
    link(BoxRectPlaceHolder2, "PlaceHolder2");
    link(BoxRectPlaceHolderYHigh, "PlaceHolderHigh");
    link(BoxRectPlaceHolderTar, "PlaceHolderTar");
    link(RespinFreespinRectMask, "Mask");
    link(RespinRect, "RespinRect");
    link(FreespinRect, "FreespinRect");
    link(CountIma, "FreespinRect/Count");
    link(WildIma, "FreespinRect/Wild");
}

// The OK listener is added here rather than in Awake, because Type decides whether there is one:
// the box pick closes through its prize alone.
void TipFreeSpinStartStart_Zoredi::Start() {
    // Type is the scene's by now.
    if (!IsSpecial()) {
        if (engine::Button* ok = Part<engine::Button>(transform(), "Ok")) ok->onClick.AddListener([this] { OnOk(); });
    }
}

void TipFreeSpinStartStart_Zoredi::OnDestroy() {
    machine_.DropRows(this);
}

void TipFreeSpinStartStart_Zoredi::OnDisable() { ReportClosed(); }

// Reports a closing once per reported showing; a second disable finds the flag cleared and does
// nothing.
void TipFreeSpinStartStart_Zoredi::ReportClosed() {
    if (!reported_) return;
    reported_ = false;
    engine::ScreenListener::Get().Closed(TipFreeSpinStartStart::ShownAt);
    // The next showing's lines are news again.
    if (IsSpecial()) engine::ScreenListener::Get().Shown(ShownAt, "hidden");
}

void TipFreeSpinStartStart_Zoredi::Update() {
    // The decoration moves while the game clock stands.
    if (!bgIconPar || !bgIconHuo1Par || !bgIconHuo2Par) return;
    // Unscaled time goes on while the game clock is at 0, where the scaled step would be 0 too and
    // the particles would stand still.
    const float step = engine::Time::unscaledDeltaTime();
    for (particles::ParticleSystem* par : {bgIconPar.get(), bgIconHuo1Par.get(), bgIconHuo2Par.get()}) {
        if (par->gameObject()->activeInHierarchy()) par->Simulate(step, true, false);
    }
}

void TipFreeSpinStartStart_Zoredi::Show(const std::shared_ptr<SpinEventData>& spinEventData) {
    SpinEventData_N = spinEventData;
    const float ratio = ConfigSceneModel::RatioScreenOriginal();
    // The larger of the ratio and its inverse is used, so the icon never shrinks: ratios of 1.25
    // and 0.8 both scale it by 1.25. A ratio of 0 or less skips this and avoids the division.
    if (ratio > 0.0f && bgIconRect) {
        const float scale = ratio > 1.0f ? ratio : 1.0f / ratio;
        bgIconRect->transform()->SetLocalScale(engine::Vector3(scale, scale, scale));
    }
    BoxBtnEnable(true);
    // Puts back whatever an earlier pick left behind: the dark mask, the prize panels, the hidden
    // title and the opened box.
    SelectIntial();
    PopIn(bgRect.get());
    if (MusicManager* music = machine_.Seat(*this).Music(); music != nullptr && TipFreeSpinStartBgClip)
        music->ChangeMusic(TipFreeSpinStartBgClip);
    // Until a box is pressed no answer is expected, so one left from an earlier pick is dropped.
    inPlay_ = false;
    reported_ = true;
    engine::ScreenListener::Get().Shown(TipFreeSpinStartStart::ShownAt, "open one of two boxes");
}

void TipFreeSpinStartStart_Zoredi::ShowNormal(const std::shared_ptr<SpinEventData>& spinEventData) {
    SpinEventData_N = spinEventData;
    // Without a record the tip still opens and shows 0.
    const std::int32_t left = spinEventData ? spinEventData->FreeSpinCount : 0;
    if (CountTex) CountTex->text = std::to_string(left);
    PopIn(bgRect.get());
    reported_ = true;
    engine::ScreenListener::Get().Shown(TipFreeSpinStartStart::ShownAt, std::to_string(left) + " free spins");
}

// Stops only the growth of the two prize panels and ends the pick, so that an answer arriving
// later is dropped. It does not hide the pop-up.
void TipFreeSpinStartStart_Zoredi::ShowEnd() {
    for (engine::RectTransform* panel : {RespinRect.get(), FreespinRect.get()}) {
        if (panel != nullptr) tween::TweenManager::Kill(panel->transform());
    }
    inPlay_ = false;
}

void TipFreeSpinStartStart_Zoredi::BoxBtnEnable(bool enabled) {
    // The flag is kept apart from the buttons because OnBoxSelect can also be called directly, and
    // it has to hold when a button was not found.
    boxesOpen_ = enabled;
    for (engine::Button* button : {BoxBtn1.get(), BoxBtn2.get()}) {
        if (button != nullptr) button->interactable = enabled;
    }
    for (Button_Press* press : {BoxBtn1_Press.get(), BoxBtn2_Press.get()}) {
        if (press != nullptr) press->IsEnable = enabled;
    }
    for (Button_Release* release : {BoxBtn1_Release.get(), BoxBtn2_Release.get()}) {
        if (release != nullptr) release->IsEnable = enabled;
    }
}

void TipFreeSpinStartStart_Zoredi::SelectIntial() {
    if (RespinFreespinRectMask) {
        // A fade still running from the last reveal would darken the mask again after it is made
        // clear.
        tween::TweenManager::Kill(RespinFreespinRectMask.get());
        RespinFreespinRectMask->color = engine::Color(0.0f, 0.0f, 0.0f, 0.0f);
    }
    Shown(RespinRect.get(), false);
    Shown(FreespinRect.get(), false);
    if (TittleIconRect) {
        engine::RectTransform& title = *TittleIconRect;
        title.gameObject()->SetActive(true);
        tween::TweenManager::Kill(&title);
        // The title starts 500 units above its resting height and drops from there after the
        // delay.
        title.anchoredPosition = {TittleIconRectAnPosTar.x, TittleIconRectAnPosTar.y + kTitleRise};
        const float ratio = ConfigSceneModel::RatioScreenOriginal();
        // On a ratio above 1 the resting height grows with it and a further tenth: a target of 200
        // at a ratio of 1.25 becomes 275.
        const float y = ratio > 1.0f ? TittleIconRectAnPosTar.y * ratio * 1.1f : TittleIconRectAnPosTar.y;
        tween::AnchorPosYTo(&title, y, kTitleDrop)->SetEase(tween::Ease::OutBounce).SetDelay(kTitleDelay).SetUpdate(true);
    }
    PlayState(BoxAnimator1.get(), BoxClosedState);
    PlayState(BoxAnimator2.get(), BoxClosedState);
}

// The request names no box, so the server's prize does not depend on the choice; the id only
// decides which box opens and where the prize flies from. An id other than 1 counts as box 2.
void TipFreeSpinStartStart_Zoredi::OnBoxSelect(std::int32_t Id) {
    if (!boxesOpen_) return;
    if (ClientGameSlot* server = machine_.Seat(*this).Server()) server->SendFeature(slotdef::Rules_Zoredi::MiniGame);
    Shown(TittleIconRect.get(), false);
    // Closes the boxes at the first press, so a second press sends no further request.
    BoxBtnEnable(false);
    BoxRectPlaceHolderSelect = Id == 1 ? BoxRectPlaceHolder1 : BoxRectPlaceHolder2;
    BoxAnimatorSelect = Id == 1 ? BoxAnimator1 : BoxAnimator2;
    if (MusicManager* music = machine_.Seat(*this).Music()) music->Stop();
    inPlay_ = true;
    engine::ScreenListener::Get().Shown(ShownAt, "box " + std::to_string(Id == 1 ? 1 : 2) + " opened");
}

std::shared_ptr<IEventData> TipFreeSpinStartStart_Zoredi::OnZorediMiniGameResult(std::shared_ptr<IEventData> data) {
    // The plain tip subscribes in Awake as well, so it has to let the answer pass.
    if (!IsSpecial()) return nullptr;
    auto answer = std::dynamic_pointer_cast<Svr_ZorediMiniGameEventData>(data);
    if (!answer || !answer->Svr_ZorediMiniGameResp_N) {
        AppUtilities::Debugger::Warn("Zoredi: a box pick answer without its reply is left unanswered");
        return nullptr;
    }
    // An answer counts only after a press and while the pop-up is active, since the reveal has to
    // run as a coroutine of this object.
    if (!inPlay_ || !gameObject()->activeInHierarchy()) {
        AppUtilities::Debugger::Warn("Zoredi: a box pick answer arrived while no box was opened; it is dropped");
        return nullptr;
    }
    // Kept in a member because the reveal reads the reply again after its waits, when this call
    // has long returned.
    Svr_ZorediMiniGameEventData_N = std::move(answer);
    if (Svr_ZorediMiniGameEventData_N->Svr_ZorediMiniGameResp_N->is_re_spin) {
        StartCoroutine(RespinSelectProcess());
    } else {
        StartCoroutine(FreespinSelectProcess());
    }
    return nullptr;
}

// Both prizes share Reveal; they differ in the panel that flies and in whether count and mode
// pictures are set.
engine::Routine TipFreeSpinStartStart_Zoredi::RespinSelectProcess() { return Reveal(RespinRect.get(), false); }

engine::Routine TipFreeSpinStartStart_Zoredi::FreespinSelectProcess() { return Reveal(FreespinRect.get(), true); }

engine::Routine TipFreeSpinStartStart_Zoredi::Reveal(engine::RectTransform* panel, bool freeSpins) {
    const auto& reply = *Svr_ZorediMiniGameEventData_N->Svr_ZorediMiniGameResp_N;
    // The 3 in this text is a literal, while the number played comes from the controller's
    // BoxPickReSpins, so a change has to touch both.
    engine::ScreenListener::Get().Shown(ShownAt, freeSpins ? std::to_string(reply.free_spin_num) +
                                                                 " free spins in mode " +
                                                                 std::to_string(reply.feature_mode)
                                                           : std::string("3 re-spins"));
    PlayState(BoxAnimatorSelect.get(), BoxOpenState);
    Sound(BoxSelectClip);
    // The box animation plays alone for this time before the mask and the prize appear.
    co_await engine::WaitForSecondsRealtime(kBoxOpenSeconds);

    if (RespinFreespinRectMask) {
        tween::TweenManager::Kill(RespinFreespinRectMask.get());
        tween::FadeTo(RespinFreespinRectMask.get(), kMaskAlpha, kMaskSeconds)->SetEase(tween::Ease::InQuad).SetUpdate(true);
    }
    if (panel != nullptr) {
        // The scale tween belongs to the transform and the position tweens to the rectangle, so
        // each target is killed separately.
        tween::TweenManager::Kill(panel->transform());
        tween::TweenManager::Kill(panel);
        panel->gameObject()->SetActive(true);
        panel->transform()->SetLocalScale(engine::Vector3::zero());
        // The prize starts at the opened box's placeholder, at scale zero, and seems to come out
        // of that box.
        if (BoxRectPlaceHolderSelect) panel->anchoredPosition = BoxRectPlaceHolderSelect->anchoredPosition;
    }
    // The pictures change while the panel is still at scale zero, so the swap is not seen.
    if (freeSpins) SetPictures();
    co_await engine::NextFrame();

    if (panel != nullptr) {
        tween::ScaleTo(panel->transform(), 1.0f, kFlySeconds)->SetEase(tween::Ease::OutQuad).SetUpdate(true);
        tween::AnchorPosXTo(panel, 0.0f, kFlySeconds)->SetEase(tween::Ease::OutQuad).SetUpdate(true);
        // First leg of the vertical path, up to the high placeholder, while the horizontal tween
        // runs on its own.
        if (BoxRectPlaceHolderYHigh)
            tween::AnchorPosYTo(panel, BoxRectPlaceHolderYHigh->anchoredPosition.y, kRiseSeconds)
                ->SetEase(tween::Ease::OutQuart)
                .SetUpdate(true);
        // Second leg, down to the target. Its delay equals the length of the first leg, so the two
        // never drive the height at the same time.
        if (BoxRectPlaceHolderTar)
            tween::AnchorPosYTo(panel, BoxRectPlaceHolderTar->anchoredPosition.y, kRiseSeconds)
                ->SetEase(tween::Ease::InQuad)
                .SetDelay(kRiseSeconds)
                .SetUpdate(true);
    }
    Sound(BoxSelectResultClip);
    co_await engine::WaitForSecondsRealtime(kPrizeShownSeconds);
    // Reached about 4.5 s after the answer: 0.9 s for the box and 3.6 s for the prize, plus a
    // frame.
    OnTypeSelect();
}

void TipFreeSpinStartStart_Zoredi::SetPictures() {
    const auto& reply = *Svr_ZorediMiniGameEventData_N->Svr_ZorediMiniGameResp_N;
    const std::size_t count = CountSprite(reply.free_spin_num);
    // A picture list shorter than the index leaves the image as it is.
    if (CountIma && count < CountSprs.size()) CountIma->sprite = CountSprs[count];
    const auto wild = WildSprite(reply.feature_mode);
    if (WildIma && wild && *wild < WildCountSprs.size()) WildIma->sprite = WildCountSprs[*wild];
    // Done after the sprites are chosen, because the native size is that of the current sprite.
    if (CountIma) CountIma->SetNativeSize();
    if (WildIma) WildIma->SetNativeSize();
}

// The record is filled before either event goes out, since the controller's handlers read it: the
// re-spin handler tests IsReSpinData, and the free-spin one picks the strip set by InFreeSpinType.
// Without a record or a reply nothing is dispatched.
void TipFreeSpinStartStart_Zoredi::OnTypeSelect() {
    ShowEnd();
    if (!SpinEventData_N || !Svr_ZorediMiniGameEventData_N || !Svr_ZorediMiniGameEventData_N->Svr_ZorediMiniGameResp_N)
        return;
    SpinEventData& spin = *SpinEventData_N;
    const auto& reply = *Svr_ZorediMiniGameEventData_N->Svr_ZorediMiniGameResp_N;
    if (reply.is_re_spin) {
        spin.IsReSpinData = true;
        Dispatcher::Dispatch(ReSpinChosenEvent, SpinEventData_N);
    } else {
        // The server's prize replaces the count the trigger awarded.
        spin.FreeSpinType = 0;
        spin.InFreeSpinType = reply.feature_mode;
        // Count and total get the same value because the series is only starting: a prize of 8
        // leaves 8 to play out of 8.
        spin.FreeSpinCount = spin.FreeSpinCountSum = reply.free_spin_num;
        Dispatcher::Dispatch(SlotEvents::SpinFreeStartEndTip, SpinEventData_N);
    }
    AudioManager::PlayOnShoot("btn");
}

void TipFreeSpinStartStart_Zoredi::OnOk() {
    ShowEnd();
    // Cleared before the dispatch, because ShowFreeSpinStart takes a type above 0 on a continued
    // record as a resumed series.
    if (SpinEventData_N) SpinEventData_N->FreeSpinType = 0;
    Dispatcher::Dispatch(SlotEvents::SpinFreeStartEndTip, SpinEventData_N);
    AudioManager::PlayOnShoot("btn");
}

// Stands in for the player when the tools run the machine. True means this pop-up has dealt with
// the turn, even if only by waiting; false leaves the tap to others.
bool TipFreeSpinStartStart_Zoredi::PlayerTap(SlotMachineController&, MachineRegistry::Player& player,
                                             MachineRegistry::TapAt at) {
    using Player = MachineRegistry::Player;
    if (at != MachineRegistry::TapAt::StartPopup) return false;
    for (TipFreeSpinStartStart_Zoredi* tip : engine::FindObjectsOfType<TipFreeSpinStartStart_Zoredi>()) {
        if (tip == nullptr || !tip->gameObject()->activeInHierarchy()) continue;
        if (!tip->IsSpecial()) {
            // The plain tip of resumed free spins: its OK.
            engine::Button* ok = nullptr;
            // The search does not stop at the first hit, so the last usable button under the tip
            // is taken as its OK.
            for (engine::Button* button : tip->gameObject()->GetComponentsInChildren<engine::Button>())
                if (Player::Usable(button)) ok = button;
            // With nothing to press, or before the player has looked, the turn is still claimed
            // and no tap is made.
            if (ok == nullptr || !player.Looked()) return true;
            player.Say("the player taps OK on the free-spin start pop-up");
            ok->Press();
            return true;
        }
        // The boxes take no press while the server's answer or its reveal is on its way.
        if (!tip->BoxesOpen()) {
            player.Wait();
            return true;
        }
        if (!player.Looked()) return true;
        // The choice counts from 0 and the boxes from 1, hence the added one.
        const auto box = static_cast<std::int32_t>(player.Choose(2)) + 1;
        player.Say("the player opens box " + std::to_string(box));
        engine::Button* button = box == 1 ? tip->BoxBtn1.get() : tip->BoxBtn2.get();
        if (Player::Usable(button)) {
            button->Press();
        } else {
            // When the button cannot be pressed the box is opened directly; OnBoxSelect still
            // checks that the boxes are open.
            tip->OnBoxSelect(box);
        }
        return true;
    }
    // No active pop-up of this class was found, so the tap is left unhandled.
    return false;
}
