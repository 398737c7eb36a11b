/*
 * Counts the frames in a row in which the login scene's lost-connection tip is active, and taps
 * its button when the count is reached.
 */
#include "tools/lumora/LostConnectionPlayer.h"

#include "app/scenes/LoadingControllers.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "tools/lumora/Transcript.h"

void LostConnectionPlayer::Observe() {
    const LoadingControllers* loading = LoadingControllers::Instance;
    const bool shown =
        loading != nullptr && loading->LoginLostTip != nullptr && loading->LoginLostTip->activeInHierarchy();
    if (!shown) {
        shownFrames_ = 0;
        return;
    }
    // Frames 1 to 44 return here and the 45th taps; the reset below makes a dialog that stays up
    // wait another 45.
    if (++shownFrames_ < TapAfterFrames) return;
    shownFrames_ = 0;
    // The button is found only while the dialog shows.
    if (engine::Button::Click("LoginLostTip/ReConnectBtn")) transcript_.Line("the player taps the reconnect button");
}
