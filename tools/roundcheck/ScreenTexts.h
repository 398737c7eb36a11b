#pragma once
// Hears the texts the screen shows while it lives and keeps them, in order, for the round check: it stands in as
// the engine's screen listener and hands every report on to the listener it replaced (the lumora transcript, whose
// pop-up list the player answers by), which is installed again when this one goes. Main thread only.
//
//   ScreenTexts texts;               // after the transcript, so that it goes first
//   ... frames ...
//   spin.Texts = texts.Take();       // what was shown since the last Take

#include <string_view>
#include <vector>

#include "platform/engine/objects/ScreenListener.h"
#include "tools/roundcheck/PresentedSpin.h"

class ScreenTexts : public engine::IScreenListener {
public:
    ScreenTexts();
    ~ScreenTexts() override;
    ScreenTexts(const ScreenTexts&) = delete;
    ScreenTexts& operator=(const ScreenTexts&) = delete;

    // The texts shown since the last call, oldest first.
    std::vector<PresentedSpin::Text> Take();

    void Opened(std::string_view name) override;
    void Closed(std::string_view name) override;
    void Shown(std::string_view where, std::string_view text) override;

private:
    engine::IScreenListener& inner_;
    std::vector<PresentedSpin::Text> texts_;
};
