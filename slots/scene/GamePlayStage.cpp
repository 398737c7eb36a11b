#include "slots/scene/GamePlayStage.h"

#include "app/scenes/ConfigSceneModel.h"
#include "app/scenes/LoadingControllers.h"
#include "app/scenes/MainController.h"
#include "app/scenes/TransitionControllers.h"
#include "ui/audio/AudioManager.h"
#include "ui/audio/MusicManager.h"

void GamePlayStage::PlayOnShoot(const std::shared_ptr<audio::AudioClip>& clip, float volume) {
    AudioManager::PlayOnShoot(clip, volume);
}

void GamePlayStage::PlayMusic(const std::shared_ptr<audio::AudioClip>& clip) {
    if (clip != nullptr && MusicManager::Instance != nullptr) MusicManager::Instance->ChangeMusic(clip);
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
