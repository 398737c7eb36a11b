/*
 * Carries out the machine's requests for sound, tips, pop-ups and the way home. Where the machine
 * passes its own tip object, a matching component on it usually wins over the scene's, which is
 * found through the tip's Instance or through the live GamePlayControllers. The Show calls that
 * return bool report whether a pop-up really came up, so the machine knows whether there is one to
 * wait for. The free-spin end calls are linked by endTip_, which FreeSpinEndShow sets and the two
 * later calls read.
 */
#include "slots/scene/GamePlayStage.h"

#include "app/scenes/ConfigSceneModel.h"
#include "app/scenes/LoadingControllers.h"
#include "app/scenes/MainController.h"
#include "app/scenes/TransitionControllers.h"
#include "platform/engine/objects/GameObject.h"
#include "slots/scene/BottomBar.h"
#include "slots/scene/GamePlayControllers.h"
#include "slots/scene/tips/LineRewardTip.h"
#include "slots/scene/tips/TipBigWin.h"
#include "slots/scene/tips/TipFreeSpinEndStart.h"
#include "slots/scene/tips/TipFreeSpinStartStart.h"
#include "slots/scene/tips/TipPayTable.h"
#include "slots/scene/tips/TopTip.h"
#include "ui/audio/AudioManager.h"
#include "ui/audio/MusicManager.h"

void GamePlayStage::PlayOnShoot(const std::shared_ptr<audio::AudioClip>& clip, float volume) {
    AudioManager::PlayOnShoot(clip, volume);
}

void GamePlayStage::PlayMusic(const std::shared_ptr<audio::AudioClip>& clip) {
    // A null clip leaves the current music as it is instead of stopping it.
    if (clip != nullptr && MusicManager::Instance != nullptr) MusicManager::Instance->ChangeMusic(clip);
}

void GamePlayStage::TipsStartInit() {
    if (LineRewardTip::Instance != nullptr) LineRewardTip::Instance->StartIntial();
    if (TopTip::Instance != nullptr) TopTip::Instance->StartIntial();
}

void GamePlayStage::TipsSpinStart() {
    if (TopTip::Instance != nullptr) TopTip::Instance->PlayEffect_FeatureStart();
    if (LineRewardTip::Instance != nullptr) LineRewardTip::Instance->PlayEffect_GoodLuck();
}

namespace {

// Null both without a live scene and when the scene's reference is empty, so callers have to test
// the result.
TipBigWin* SceneBigWin() {
    return GamePlayControllers::Instance != nullptr ? GamePlayControllers::Instance->TipBigWin_N.get() : nullptr;
}

// The machine's own tip when its object carries one, else the scene's shared tip (null without either).
template <class Tip>
Tip* TipOf(engine::GameObject* own) {
    Tip* tip = own != nullptr ? own->GetComponent<Tip>() : nullptr;
    return tip != nullptr ? tip : Tip::Instance;
}

// The machine's own pop-up when its tip object carries one, else the scene's (member `field` of the scene).
template <class Tip>
Tip* PopUpOf(engine::GameObject* own, engine::Ref<Tip> GamePlayControllers::*field) {
    Tip* tip = own != nullptr ? own->GetComponent<Tip>() : nullptr;
    // The member pointer below can only be followed on a live controller. Without one the result
    // is the machine's own pop-up or null.
    if (tip != nullptr || GamePlayControllers::Instance == nullptr) return tip;
    return (GamePlayControllers::Instance->*field).get();
}

// Shows `tip` when it can show: its object active in the scene, the scene's own pop-up brought up first.
template <class Tip>
bool Bring(Tip* tip) {
    if (tip == nullptr) return false;
    engine::GameObject* object = tip->gameObject();
    // Testing activeSelf means a pop-up that is already on keeps its place among its siblings;
    // only one that was off is switched on and moved to the end.
    if (!object->activeSelf()) {
        object->SetActive(true);
        object->transform()->SetAsLastSibling();
    }
    // Switching the object on is not enough when a parent is off: activeSelf is then true but
    // activeInHierarchy false, and the caller is told that nothing can be shown.
    return object->activeInHierarchy();
}

// The free-spin end pop-up now up, the machine's own first.
TipFreeSpinEndStart* ShowingEnd(engine::GameObject* own) {
    TipFreeSpinEndStart* tip = PopUpOf(own, &GamePlayControllers::TipFreeSpinEndStart_N);
    return tip != nullptr && tip->IsShowing() ? tip : nullptr;
}

}  // namespace

bool GamePlayStage::FreeSpinStartShow(engine::GameObject* tip, const std::shared_ptr<SpinEventData>& spin) {
    TipFreeSpinStartStart* start = PopUpOf(tip, &GamePlayControllers::TipFreeSpinStartStart_N);
    // Show runs only on a pop-up that is active in the scene. On false the machine has no pop-up
    // to wait for and must go on by itself.
    if (!Bring(start)) return false;
    start->Show(spin);
    return true;
}

bool GamePlayStage::FreeSpinEndShow(engine::GameObject* tip, const std::shared_ptr<SpinEventData>& spin) {
    TipFreeSpinEndStart* end = PopUpOf(tip, &GamePlayControllers::TipFreeSpinEndStart_N);
    if (!Bring(end)) return false;
    // Remembered only once the pop-up can show, and before Show runs, so IsFreeSpinEndShowing and
    // FreeSpinEndBackToGame look up the same pop-up. If tip is null, endTip_ is empty and both
    // fall back to the scene's pop-up.
    endTip_ = tip;
    end->Show(spin);
    return true;
}

bool GamePlayStage::IsFreeSpinEndShowing() const { return ShowingEnd(endTip_.get()) != nullptr; }

void GamePlayStage::FreeSpinEndBackToGame() {
    if (TipFreeSpinEndStart* end = ShowingEnd(endTip_.get())) end->OnBackToGame();
}

void GamePlayStage::PayTableShow(engine::GameObject* payTableTip) {
    // There is no scene fallback here: without a TipPayTable on the machine's object the call does
    // nothing.
    TipPayTable* table = payTableTip != nullptr ? payTableTip->GetComponent<TipPayTable>() : nullptr;
    if (table != nullptr) table->Show(0);
}

bool GamePlayStage::IsBigWinShowing() const {
    // This query and CloseBigWin address the scene's own pop-up, not one carried by a machine's
    // tip object.
    const TipBigWin* bigWin = SceneBigWin();
    return bigWin != nullptr && bigWin->IsShowing();
}

void GamePlayStage::CloseBigWin() {
    if (TipBigWin* bigWin = SceneBigWin()) bigWin->OnWinBigEffectEnd(false);
}

void GamePlayStage::TopTipGameOver(engine::GameObject* own, const std::shared_ptr<SpinEventData>& spin) {
    TopTip* tip = TipOf<TopTip>(own);
    // The effect takes the spin by reference, so a null spin has to be dropped before the call.
    if (tip != nullptr && spin != nullptr) tip->PlayEffect_GameOver(*spin);
}

void GamePlayStage::LineTipGameOver(engine::GameObject* own) {
    if (LineRewardTip* tip = TipOf<LineRewardTip>(own)) tip->PlayEffect_GameOver();
}

void GamePlayStage::LineTipGroupLine(engine::GameObject* own, const std::string& count,
                                     const std::shared_ptr<engine::Sprite>& symbolSprite, const std::string& text,
                                     float iconScale) {
    if (LineRewardTip* tip = TipOf<LineRewardTip>(own)) tip->PlayEffect_GroupLine(count, symbolSprite, text, iconScale);
}

void GamePlayStage::LineTipGroupLine(const std::string& count, const std::shared_ptr<engine::Sprite>& symbolSprite,
                                     const std::shared_ptr<engine::Sprite>& symbolSprite_2,
                                     const std::shared_ptr<engine::Sprite>& symbolSprite_3, const std::string& text) {
    // This three-symbol form receives no machine object, so passing null makes TipOf resolve
    // straight to the shared LineRewardTip::Instance.
    if (LineRewardTip* tip = TipOf<LineRewardTip>(nullptr))
        tip->PlayEffect_GroupLine(count, symbolSprite, symbolSprite_2, symbolSprite_3, text);
}

bool GamePlayStage::BigWinShow(engine::GameObject* tip, const std::shared_ptr<BetEventData>& bet,
                               const std::shared_ptr<SpinEventData>& spin) {
    TipBigWin* bigWin = tip != nullptr ? tip->GetComponent<TipBigWin>() : nullptr;
    if (bigWin == nullptr) bigWin = SceneBigWin();
    // An inactive pop-up shows nothing and sends no closing event: the machine closes the step itself.
    if (bigWin == nullptr || !bigWin->gameObject()->activeInHierarchy()) return false;
    // Show takes no arguments, so the bet and the spin must be stored in the pop-up before it is
    // called.
    bigWin->BetEventData_N = bet;
    bigWin->SpinEventData_N = spin;
    bigWin->Show();
    return true;
}

bool GamePlayStage::TakeBigWinUserClick() {
    // Reading also clears the static flag, so one click is reported once: after a click the first
    // call returns true and the next returns false.
    const bool clicked = TipBigWin::WinBigEffectEnd_IsUserClick;
    TipBigWin::WinBigEffectEnd_IsUserClick = false;
    return clicked;
}

bool GamePlayStage::IsWinEffectComplete() const {
    // Without a bottom bar there is no win effect to wait for, so the answer is true and a machine
    // polling this does not stall.
    return BottomBar::Instance == nullptr || BottomBar::Instance->IsWinEffectComplete();
}

bool GamePlayStage::HasBottomBar() const { return BottomBar::Instance != nullptr; }

void GamePlayStage::NavigateHome() {
    // The loading and transition settings are static and must be written before the two screens
    // are opened below. They are written even without a MainController, in which case no
    // navigation follows.
    LoadingControllers::LoadingType = LoadingControllers::LoadingBackHome;
    LoadingControllers::IsLoading = true;
    TransitionControllers::TransitionType = ConfigSceneModel::Home;
    TransitionControllers::TransitionDelay = HomeTransitionDelay;
    if (MainController::Instance == nullptr) return;
    MainController::Instance->NavigateTo(ConfigSceneModel::Loading);
    MainController::Instance->NavigateTo(ConfigSceneModel::Transition);
}
