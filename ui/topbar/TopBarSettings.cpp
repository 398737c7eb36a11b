// The settings panel of the top bar: four switches kept in the player record (music, sound, notifications, win
// broadcasts), the user id and version texts, and the rate, support, social-network and privacy links.

#include <string>

#include "app/config/IdsModel.h"
#include "app/log/Debugger.h"
#include "app/player/UserModel.h"
#include "app/scenes/ConfigSceneModel.h"
#include "app/scenes/MainController.h"
#include "app/services/IAttribution.h"
#include "app/services/ServiceSlot.h"
#include "app/text/StringFormat.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/device/Application.h"
#include "platform/engine/objects/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "ui/audio/MusicManager.h"
#include "ui/topbar/ITopBarNotifications.h"
#include "ui/topbar/TopBar.h"

namespace {

// Shared by the opening and the closing animation.
constexpr float kPanelSeconds = 0.4f;
// Both heights apply only to the vertical game type; on other types the positions set by the
// layout stay.
constexpr float kPortraitY = -88.3f;
constexpr float kPortraitPanelY = -80.0f;

// The player record, or null with a warning naming the control that needed it.
std::shared_ptr<UserModel> Record(const char* control) {
    auto record = UserModel::Instance();
    if (record == nullptr) AppUtilities::Debugger::Warn("TopBar {0} : no player record", std::string(control));
    return record;
}

}  // namespace

// Takes what to show, not the stored flag. The two "No..." flags are therefore passed inverted:
// IsNoNotification = true shows OffSpr. A missing picture is skipped.
void TopBar::SwitchPicture(engine::Image* picture, bool showOn) const {
    if (picture != nullptr) picture->sprite = showOn ? OnSpr : OffSpr;
}

void TopBar::SettingTextsRefresh() {
    const auto record = UserModel::Instance();
    // A missing record and a record without an id both give an empty text.
    if (UIDValueTex != nullptr) UIDValueTex->text = record != nullptr ? record->UserID.value_or("") : "";
    if (VersionValueTex != nullptr) VersionValueTex->text = "V" + std::string(IdsModel::Version);
}

// Puts the panel into its closed state at once, without animation or sound, then brings positions,
// switch pictures and texts in line with the current data.
void TopBar::SettingIntial() {
    IsSetting = false;
    if (SettingRect != nullptr) SettingRect->gameObject()->SetActive(false);
    if (Type == TypeGamePlayVertical) {
        // Below a ratio of 1 the x positions are divided by it, which pushes them outwards: at 0.8
        // the button goes to 360 / 0.8 = 450 and the panel to 314 / 0.8 = 392.5. From 1 upwards
        // they are fixed at 360 and 304.
        const float ratio = ConfigSceneModel::RatioScreenOriginal();
        const bool narrow = ratio < 1.0f;
        if (BtnSetting != nullptr) BtnSetting->anchoredPosition = {narrow ? 360.0f / ratio : 360.0f, kPortraitY};
        if (SettingRect != nullptr) SettingRect->anchoredPosition = {narrow ? 314.0f / ratio : 304.0f, kPortraitPanelY};
    }
    // Asks the model directly instead of through Record, so a missing record leaves the pictures
    // as they are without a warning.
    if (const auto record = UserModel::Instance()) {
        SwitchPicture(MusicOffOnIma, record->IsMusic);
        SwitchPicture(SoundOffOnIma, record->IsSound);
        SwitchPicture(NoNotificationOffOnIma, !record->IsNoNotification);
        SwitchPicture(NoBroadcastMessageOffOnIma, !record->IsNoBroadcastMessage);
    }
    SettingTextsRefresh();
}

void TopBar::OnSetting() {
    // IsSetting changes when an animation starts, not when it ends, so a tap while the panel is
    // still shrinking opens it again.
    if (IsSetting)
        SettingCloseAnimated();
    else
        SettingOpen();
}

void TopBar::OnSettingClose() { SettingCloseAnimated(); }

void TopBar::SettingOpen() {
    IsSetting = true;
    if (SettingRect != nullptr) {
        SettingRect->gameObject()->SetActive(true);
        engine::Transform* panel = SettingRect->transform();
        // Stops a closing animation that is still running; its completion step would otherwise
        // hide the panel just opened.
        tween::TweenManager::Kill(panel);
        // Growth starts from zero even if a closing animation was cut off halfway.
        panel->SetLocalScale({0.0f, 0.0f, 0.0f});
        tween::ScaleTo(panel, 1.0f, kPanelSeconds)->SetEase(tween::Ease::OutBack).SetUpdate(true);
    }
    if (SettingOpenAu != nullptr) SettingOpenAu->Play();
}

void TopBar::SettingCloseAnimated() {
    IsSetting = false;
    if (SettingRect != nullptr) {
        engine::Transform* panel = SettingRect->transform();
        tween::TweenManager::Kill(panel);
        // The callback holds its own reference to the rect rather than the bar, and tests it again
        // because the panel may be gone when the animation ends. Until then the panel stays
        // active, though IsSetting is already false.
        engine::Ref<engine::RectTransform> rect = SettingRect;
        tween::ScaleTo(panel, 0.0f, kPanelSeconds)->SetEase(tween::Ease::InBack).SetUpdate(true).OnComplete([rect] {
            if (rect != nullptr) rect->gameObject()->SetActive(false);
        });
    }
    if (SettingCloseAu != nullptr) SettingCloseAu->Play();
}

void TopBar::OnMusic() {
    if (const auto record = Record("OnMusic")) {
        // The record flips first; the picture and the music then follow the new value. Without a
        // MusicManager the setting and its picture still change.
        record->IsMusic = !record->IsMusic;
        SwitchPicture(MusicOffOnIma, record->IsMusic);
        if (MusicManager* music = MusicManager::Instance) {
            if (record->IsMusic)
                music->Play();
            else
                music->Stop();
        }
    }
    PlayButtonSound();
}

void TopBar::OnSound() {
    if (const auto record = Record("OnSound")) {
        record->IsSound = !record->IsSound;
        SwitchPicture(SoundOffOnIma, record->IsSound);
    }
    // Comes after the flip, so the click is requested under the new sound setting. It is also
    // requested when there was no record.
    PlayButtonSound();
}

void TopBar::OnNoNotification() {
    if (const auto record = Record("OnNoNotification")) {
        record->IsNoNotification = !record->IsNoNotification;
        SwitchPicture(NoNotificationOffOnIma, !record->IsNoNotification);
        // Called after the flip, so the service runs with the new flag already in the record.
        ServiceSlot<ITopBarNotifications>::Get().NotificationsRefresh();
    }
    PlayButtonSound();
}

void TopBar::OnNoBroadcast() {
    if (const auto record = Record("OnNoBroadcast")) {
        record->IsNoBroadcastMessage = !record->IsNoBroadcastMessage;
        SwitchPicture(NoBroadcastMessageOffOnIma, !record->IsNoBroadcastMessage);
    }
    PlayButtonSound();
}

void TopBar::OnRate() {
    // IsRated limits the tracking call to one per record. Later taps, and taps without a record,
    // skip it but still open the store page.
    if (const auto record = Record("OnRate"); record != nullptr && !record->IsRated) {
        record->IsRated = true;
        ServiceSlot<IAttribution>::Get().Track_RateUs();
    }
    engine::Application::OpenURL(StringFormat::Format("market://details?id={0}", std::string(IdsModel::PackName)));
    PlayButtonSound();
}

void TopBar::OnSupport() {
    // Without a MainController the tap only makes the click sound.
    if (MainController::Instance != nullptr) MainController::Instance->OnSupport();
    PlayButtonSound();
}

void TopBar::OnFacebookPage() {
    engine::Application::OpenURL(IdsModel::FacebookPage());
    PlayButtonSound();
}

void TopBar::OnPrivacy() {
    engine::Application::OpenURL(IdsModel::PrivacyUrl());
    PlayButtonSound();
}
