/*
 * Walks a shown number toward its target, one step each time the countdown in Update runs out, and
 * calls tared_ once, on the Update after the one that arrives.
 */
#include "ui/effects/numbers/NumberStep.h"

#include "app/text/NumberFormatter.h"
#include "app/text/UIExtension.h"
#include "platform/engine/time/Time.h"
#include "ui/effects/numbers/CountSteps.h"

namespace {
constexpr int kCoinText = 1;
constexpr int kBetText = 2;
constexpr std::int64_t kFraction = 10;
}  // namespace

void NumberStep::Start() {
    if (CurText == nullptr) CurText = GetComponent<engine::Text>();
}

void NumberStep::SetToTar(std::int64_t number) {
    CurNumber = number;
    TarNumber = number;
    // Cleared so that a direct jump to the target does not call tared_.
    ischeckTared = false;
    Redraw();
}

void NumberStep::Update() {
    if (CurNumber != TarNumber) {
        if (Delay > 0.0f) {
            Delay -= engine::Time::unscaledDeltaTime();
            return;
        }
        ischeckTared = true;
        Delay = DelaySet;
        const std::int64_t gap = CountSteps::Gap(TarNumber, CurNumber);
        // A tenth of the gap, at least 1, so the count slows as it nears: 1000 apart moves 100, 9
        // apart moves 1.
        CurNumber = CountSteps::Toward(CurNumber, TarNumber, gap < kFraction ? 1 : gap / kFraction);
        Redraw();
        return;
    }
    if (ischeckTared) {
        ischeckTared = false;
        if (tared_) tared_();
    }
}

void NumberStep::Redraw() {
    if (CurText == nullptr) return;
    switch (Type) {
    case kCoinText: CurText->text = UIExtension::CoinNumberString(CurNumber); break;
    case kBetText: CurText->text = UIExtension::BetNumberString(CurNumber); break;
    default: CurText->text = NumberFormatter::Format(CurNumber, "N0"); break;
    }
}
