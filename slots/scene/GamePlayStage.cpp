#include "slots/scene/GamePlayStage.h"

#include "app/scenes/ConfigSceneModel.h"
#include "app/scenes/LoadingControllers.h"
#include "app/scenes/MainController.h"
#include "app/scenes/TransitionControllers.h"
#include "slots/scene/GamePlayControllers.h"
#include "slots/scene/LineRewardTip.h"
#include "slots/scene/TipBigWin.h"
#include "slots/scene/TopTip.h"
#include "ui/audio/AudioManager.h"
#include "ui/audio/MusicManager.h"

void GamePlayStage::PlayOnShoot(const std::shared_ptr<audio::AudioClip>& clip, float volume) {
    AudioManager::PlayOnShoot(clip, volume);
}

void GamePlayStage::PlayMusic(const std::shared_ptr<audio::AudioClip>& clip) {
    if (clip != nullptr && MusicManager::Instance != nullptr) MusicManager::Instance->ChangeMusic(clip);
}

void GamePlayStage::TipsStartIntial() {
    if (LineRewardTip::Instance != nullptr) LineRewardTip::Instance->StartIntial();
    if (TopTip::Instance != nullptr) TopTip::Instance->StartIntial();
}

void GamePlayStage::TipsSpinStart() {
    if (TopTip::Instance != nullptr) TopTip::Instance->PlayEffect_FeatureStart();
    if (LineRewardTip::Instance != nullptr) LineRewardTip::Instance->PlayEffect_GoodLuck();
}

namespace {

TipBigWin* SceneBigWin() {
    return GamePlayControllers::Instance != nullptr ? GamePlayControllers::Instance->TipBigWin_N.get() : nullptr;
}

}  // namespace

bool GamePlayStage::IsBigWinShowing() const {
    const TipBigWin* bigWin = SceneBigWin();
    return bigWin != nullptr && bigWin->IsShowing();
}

void GamePlayStage::CloseBigWin() {
    if (TipBigWin* bigWin = SceneBigWin()) bigWin->OnWinBigEffectEnd(false);
}

void GamePlayStage::NavigateHome() {
    LoadingControllers::LoadingType = LoadingControllers::LoadingBackHome;
    LoadingControllers::IsLoading = true;
    TransitionControllers::TransitionType = ConfigSceneModel::Home;
    TransitionControllers::TransitionDelay = HomeTransitionDelay;
    if (MainController::Instance == nullptr) return;
    MainController::Instance->NavigateTo(ConfigSceneModel::Loading);
    MainController::Instance->NavigateTo(ConfigSceneModel::Transition);
}
