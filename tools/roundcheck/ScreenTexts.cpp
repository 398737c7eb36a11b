/*
 * Records each shown text before passing the report to the listener found at construction;
 * openings and closings pass through unrecorded.
 */
#include "tools/roundcheck/ScreenTexts.h"

#include <string>
#include <utility>

ScreenTexts::ScreenTexts() : inner_(engine::ScreenListener::Get()) { engine::ScreenListener::Install(this); }

ScreenTexts::~ScreenTexts() {
    // A listener installed after this one stays.
    if (&engine::ScreenListener::Get() != this) return;
    engine::ScreenListener::Uninstall(this);
    engine::ScreenListener::Install(&inner_);
}

// The exchange leaves an empty list behind, so a second call with nothing shown in between returns
// none.
std::vector<PresentedSpin::Text> ScreenTexts::Take() { return std::exchange(texts_, {}); }

void ScreenTexts::Opened(std::string_view name) { inner_.Opened(name); }

void ScreenTexts::Closed(std::string_view name) { inner_.Closed(name); }

void ScreenTexts::Shown(std::string_view where, std::string_view text) {
    texts_.push_back({std::string(where), std::string(text)});
    inner_.Shown(where, text);
}
