/*
 * Passes a line on to the screen listener just when it differs from that place's last one.
 */
#include "ui/topbar/challenges/ChallengeShown.h"

#include "platform/engine/objects/ScreenListener.h"

void ChallengeShown::Show(const std::string& where, const std::string& text) {
    auto found = reported_.find(where);
    if (found != reported_.end() && found->second == text) return;
    reported_[where] = text;
    engine::ScreenListener::Get().Shown(where, text);
}
