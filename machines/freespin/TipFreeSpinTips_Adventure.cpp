/*
 * Links the parts of the two Adventure pop-ups at Awake, binds their one button to the common
 * class's handler, and restarts the frost after the common Show has run. Both classes leave the
 * record and the closing to their base classes.
 */
#include "machines/freespin/TipFreeSpinTips_Adventure.h"

#include "machines/kit/registry/ChildParts.h"
#include "platform/engine/ui/Button.h"
#include "platform/particles/ParticleSystem.h"

namespace {

// The child's button, when there is one, runs `close` on the pop-up.
template <class Tip>
void BindButton(Tip& tip, const char* child, void (Tip::*close)()) {
    // The listener keeps a reference to the pop-up, so the button must not be clicked once the
    // pop-up is destroyed.
    if (auto* button = ChildParts::Part<engine::Button>(tip.transform(), child))
        button->onClick.AddListener([&tip, close] { (tip.*close)(); });
}

// The pop-up's frost starts over.
void Frost(engine::Component& tip) {
    if (auto* frost = ChildParts::Part<particles::ParticleSystem>(tip.transform(), "Frost")) frost->Play();
}

}  // namespace

void TipFreeSpinStartStart_Adventure::Awake() {
    if (!bgRect) bgRect = ChildParts::Part<engine::RectTransform>(transform(), "bgRect");
    // Paths start at the pop-up itself, so linking bgRect to another object does not change where
    // the text is looked for.
    if (!CountText) CountText = ChildParts::Part<engine::Text>(transform(), "bgRect/CountText");
    // The base class is named as the template argument because the handler is a member of it;
    // deduction would get the derived type from *this and the base type from the pointer, and fail
    // to compile.
    BindButton<TipFreeSpinStartStart>(*this, "bgRect/OkBtn", &TipFreeSpinStartStart::OnOk);
}

void TipFreeSpinStartStart_Adventure::Show(const std::shared_ptr<SpinEventData>& spinEventData) {
    TipFreeSpinStartStart::Show(spinEventData);
    Frost(*this);
}

void TipFreeSpinEndStart_Adventure::Awake() {
    if (!bg) bg = ChildParts::Part<engine::Image>(transform(), "bg");
    if (!WinAmountText) WinAmountText = ChildParts::Part<engine::Text>(transform(), "bg/WinAmountText");
    if (!CountText) CountText = ChildParts::Part<engine::Text>(transform(), "bg/CountText");
    BindButton<TipFreeSpinEndStart>(*this, "bg/CollectBtn", &TipFreeSpinEndStart::OnBackToGame);
}

void TipFreeSpinEndStart_Adventure::Show(const std::shared_ptr<SpinEventData>& spinEventData) {
    TipFreeSpinEndStart::Show(spinEventData);
    Frost(*this);
}
