/*
 * Walks the player through the bottom bar in three parts: the store, the video bonus and the
 * social button. Observe runs the current step once a frame, and Go restarts the frame count and
 * the wall clock for the next. A part that fails or times out writes a line and passes on to the
 * next part, so one missing button does not end the visit.
 */
#include "tools/lumora/LobbyBarPlayer.h"

#include "app/scenes/ConfigSceneModel.h"
#include "app/services/IPurchaseService.h"
#include "app/services/ServiceSlot.h"
#include "lobby/home/BottomBarHome.h"
#include "lobby/home/HomeControllers.h"
#include "net/ClientBase.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/SceneManager.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "protocol/ProtoMessages.h"
#include "store/StoreControllers.h"
#include "store/timelimit/StoreSpecialTimeLimitControllers.h"
#include "tools/lumora/Transcript.h"

namespace {

// Zero while no zone is joined. The value serves only for comparison with an earlier reading.
std::int64_t CoinsNow() {
    const auto& zone = ClientBase::JoinZoneResp_N;
    return zone ? zone->chips : 0;
}


bool Shown(const engine::GameObject* object) { return object != nullptr && object->activeInHierarchy(); }

bool InLobby() {
    // The screens' instances are read before the scene list is searched: each frame out of the lobby costs a read.
    return HomeControllers::Instance != nullptr && BottomBarHome::Instance != nullptr &&
           ClientBase::JoinZoneResp_N != nullptr && engine::SceneManager::IsLoaded(ConfigSceneModel::Home) &&
           !engine::SceneManager::IsLoaded(ConfigSceneModel::GamePlay);
}

// InLobby comes first because it tests the instance that IsBusy is called on.
bool InFreeLobby() { return InLobby() && !HomeControllers::Instance->IsBusy(); }

// The bar says why the server refused what it asked for.
bool RefusalShown() {
    const BottomBarHome* bar = BottomBarHome::Instance;
    const engine::Transform* note = bar != nullptr ? bar->transform()->Find("RefusalNote") : nullptr;
    return note != nullptr && Shown(note->gameObject());
}

}  // namespace

void LobbyBarPlayer::Go(Step step) {
    step_ = step;
    frames_ = 0;
    since_ = std::chrono::steady_clock::now();
}

void LobbyBarPlayer::Observe() {
    ++frames_;
    // Refreshed before the step runs, and in each step, because HoldsPlayer reads it between
    // frames.
    inLobby_ = InLobby();
    switch (step_) {
    case Step::Done: return;
    case Step::Waiting:
        // A frame that is not ready sets the count back, so Buy is tapped on the 23rd ready frame
        // in a row.
        if (!InFreeLobby() || !ServiceSlot<IPurchaseService>::Get().IsIAPIntial()) {
            frames_ = 0;
            return;
        }
        if (frames_ < PauseFrames) return;
        transcript_.Line("the player taps the bottom bar's Buy");
        if (!engine::Button::Click("BuyBtn")) {
            transcript_.Line("the Buy button does not take the tap");
            Go(Step::Video);
            return;
        }
        Go(Step::Buying);
        return;
    case Step::Buying:
        // Either store counts as the answer to the tap, since Buy may open the coin store or the
        // time-limited one.
        if (StoreControllers::Instance != nullptr || StoreSpecialTimeLimitControllers::Instance != nullptr) {
            Go(Step::Looking);
        } else if (TimedOut()) {
            transcript_.Line("no store opened");
            Go(Step::Video);
        }
        return;
    case Step::Looking:
        if (frames_ < LookFrames) return;
        transcript_.Line("the player closes the store");
        if (StoreControllers::Instance != nullptr) StoreControllers::Instance->OnBackKeyPressed();
        // Tested on its own rather than as an alternative, so both stores are sent back if both
        // are open.
        if (StoreSpecialTimeLimitControllers::Instance != nullptr)
            StoreSpecialTimeLimitControllers::Instance->OnBackKeyPressed();
        Go(Step::Closing);
        return;
    case Step::Closing:
        // The next step needs a free lobby, so it starts only when both stores are gone and the
        // home screen is no longer busy.
        if (StoreControllers::Instance == nullptr && StoreSpecialTimeLimitControllers::Instance == nullptr &&
            InFreeLobby())
            Go(Step::Video);
        return;
    case Step::Video: {
        const BottomBarHome* bar = BottomBarHome::Instance;
        const engine::Button* video = bar != nullptr ? bar->BonusVideoBtn.get() : nullptr;
        // Losing the button sets back the frame count but not since_. The 30 seconds therefore run
        // from the start of the step, even if the button comes and goes; once it is ready, only
        // the pause counts.
        if (video == nullptr || !video->interactable || !Shown(video->gameObject()) || !InFreeLobby()) {
            frames_ = 0;
            if (TimedOut()) {
                transcript_.Line("the bottom bar offers no video bonus");
                Go(Step::Social);
            }
            return;
        }
        if (frames_ < PauseFrames) return;
        // Read before the tap, so a reward that lands during the tap still shows as a difference.
        coinsBefore_ = CoinsNow();
        transcript_.Line("the player taps the bottom bar's video bonus");
        if (!engine::Button::Click("BonusVideoBtn")) {
            transcript_.Line("the video button does not take the tap");
            Go(Step::Social);
            return;
        }
        Go(Step::Rewarding);
        return;
    }
    case Step::Rewarding:
        // The reward's coins line is the transcript's ("video bonus +20,000"); a refusal's is the bar's note.
        if (CoinsNow() != coinsBefore_ || RefusalShown()) {
            Go(Step::Social);
        } else if (TimedOut()) {
            transcript_.Line("the video's reward did not come");
            Go(Step::Social);
        }
        return;
    case Step::Social:
        // The frame count is not set back here, so after a long busy spell the tap comes on the
        // first free frame.
        if (!InFreeLobby()) return;
        if (frames_ < PauseFrames) return;
        Social();
        Go(Step::Done);
        return;
    }
}

// The login button has precedence over the page button. With neither shown nothing is written, and
// Observe ends the visit all the same.
void LobbyBarPlayer::Social() {
    const BottomBarHome* bar = BottomBarHome::Instance;
    if (bar == nullptr) return;
    if (Shown(bar->FacebookBtn.get())) {
        const std::string amount = bar->FacebookAmountTex != nullptr ? bar->FacebookAmountTex->text : "";
        transcript_.Line("the player taps the bottom bar's social login (connect for " + amount + " coins)");
        if (!engine::Button::Click("FacebookBtn")) transcript_.Line("the social login button does not take the tap");
    } else if (Shown(bar->FacebookPageBtn.get())) {
        transcript_.Line("the player taps the bottom bar's social page button");
        if (!engine::Button::Click("FacebookPageBtn")) transcript_.Line("the social page button does not take the tap");
    }
}
