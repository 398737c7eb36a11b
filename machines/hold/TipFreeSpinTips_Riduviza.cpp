/*
 * Binds the start and end pop-ups' close buttons at Awake and, on each Show, writes their numbers
 * to the digit widgets after the common pop-up has done its own Show.
 */
#include "machines/hold/TipFreeSpinTips_Riduviza.h"

#include <string>

#include "app/payloads/SpinEventData.h"
#include "app/text/NumberFormatter.h"
#include "machines/kit/registry/ChildParts.h"
#include "platform/engine/ui/Button.h"

namespace {

// Tip is named explicitly as the common base at each call, because the close method is a member of
// that base. The listener holds the pop-up by reference, so the pop-up must still exist whenever
// the button is clicked.
template <class Tip>
void BindClose(Tip& tip, const char* child, void (Tip::*close)()) {
    if (auto* button = ChildParts::Part<engine::Button>(tip.transform(), child))
        button->onClick.AddListener([&tip, close] { (tip.*close)(); });
}

void ShowNumber(const engine::Ref<IconNumberAuto>& widget, const std::string& text) {
    if (widget) widget->StringSet(text, 1.0f);
}

}  // namespace

void TipFreeSpinStartStart_Riduviza::Awake() {
    if (!IconNumberAuto_Count) IconNumberAuto_Count = ChildParts::Part<IconNumberAuto>(transform(), "Count");
    BindClose<TipFreeSpinStartStart>(*this, "Ok", &TipFreeSpinStartStart::OnOk);
}

void TipFreeSpinStartStart_Riduviza::Show(const std::shared_ptr<SpinEventData>& spinEventData) {
    TipFreeSpinStartStart::Show(spinEventData);
    // A null record shows 0.
    FreeSpinCount = spinEventData != nullptr ? spinEventData->FreeSpinCount : 0;
    ShowNumber(IconNumberAuto_Count, std::to_string(FreeSpinCount));
}

void TipFreeSpinEndStart_Riduviza::Awake() {
    if (!IconNumberAuto_WinAmount) IconNumberAuto_WinAmount = ChildParts::Part<IconNumberAuto>(transform(), "WinAmount");
    if (!IconNumberAuto_Count) IconNumberAuto_Count = ChildParts::Part<IconNumberAuto>(transform(), "Count");
    BindClose<TipFreeSpinEndStart>(*this, "Back", &TipFreeSpinEndStart::OnBackToGame);
}

void TipFreeSpinEndStart_Riduviza::Show(const std::shared_ptr<SpinEventData>& spinEventData) {
    TipFreeSpinEndStart::Show(spinEventData);
    const std::int64_t amount = spinEventData != nullptr ? spinEventData->FreeSpinAmountSum : 0;
    ShowNumber(IconNumberAuto_WinAmount, NumberFormatter::Format(amount, "N0"));
    // Unlike the start pop-up, this one never sets FreeSpinCount itself, so the base Show must run
    // first.
    ShowNumber(IconNumberAuto_Count, std::to_string(FreeSpinCount));
}
