/*
 * Finds a wheel's widgets and switches them between the rest, fast-spin and slow-band looks; each
 * widget is tested for null before its state changes, so a page that lacks one still runs with the
 * others.
 */
#include "store/wheel/PrizeWheelDisc.h"

#include "app/player/UserModel.h"
#include "platform/engine/objects/Transform.h"
#include "store/timelimit/PageWidgets.h"
#include "ui/audio/AudioManager.h"

namespace {

bool SoundOn() {
    const auto user = UserModel::Instance();
    return user != nullptr && user->IsSound;
}

}  // namespace

void PrizeWheelDisc::FindWidgets(engine::Transform* page) {
    PageWidgets::Take(page, "MiddleGo", MiddleGo);
    // The same node is taken twice: once as the object to turn, once as the image whose sprite is
    // swapped.
    PageWidgets::Take(page, "MiddleGo", MiddleIma);
    PageWidgets::Take(page, "BonusTexContainer", BonusTexContainer);
    PageWidgets::Take(page, "SpinFastAs", SpinFastAs);
    PageWidgets::TakeChildren(BonusTexContainer.get(), BonusTexList);
}

void PrizeWheelDisc::Rest() {
    Draw(0.0f);
    if (MiddleIma != nullptr) MiddleIma->sprite = MiddleSpr;
    if (BonusTexContainer != nullptr) BonusTexContainer->SetActive(true);
}

void PrizeWheelDisc::SpinFast() {
    if (MiddleIma != nullptr) MiddleIma->sprite = MiddleMSpr;
    if (BonusTexContainer != nullptr) BonusTexContainer->SetActive(false);
    if (SoundOn() && SpinFastAs != nullptr) {
        SpinFastAs->loop = true;
        SpinFastAs->Play();
    }
}

void PrizeWheelDisc::FinalBand() {
    if (MiddleIma != nullptr && MiddleIma->sprite != MiddleSpr) MiddleIma->sprite = MiddleSpr;
    if (BonusTexContainer != nullptr) BonusTexContainer->SetActive(true);
    // The sound started by SpinFast loops and does not end by itself, so it is stopped before the
    // slow sound starts.
    StopFast();
    AudioManager::PlayOnShoot(SpinSlowAu);
}

void PrizeWheelDisc::StopFast() {
    if (SoundOn() && SpinFastAs != nullptr) SpinFastAs->Stop();
}

void PrizeWheelDisc::Draw(float rotation) {
    if (MiddleGo != nullptr) MiddleGo->transform()->SetLocalEulerAngles(engine::Vector3(0.0f, 0.0f, rotation));
}
