// The top bar's side of the challenge bars: the hide-all step, the level display they choose, their start
// operations, their frame updates and their bus registrations.

#include "ui/topbar/TopBar.h"
#include "ui/topbar/challenges/LuckyEggsChallengeBar.h"
#include "ui/topbar/challenges/LumoraChallengeBar.h"
#include "ui/topbar/challenges/SpinCollectChallengeBar.h"
#include "ui/topbar/challenges/WinnerChallengeBar.h"

namespace {

// Switches off the whole object the widget sits on, so its children disappear with it; a null
// widget is skipped.
template <class Widget>
void Hide(const engine::Ref<Widget>& widget) {
    if (widget != nullptr) widget->gameObject()->SetActive(false);
}

}  // namespace

// Constructor and destructor are defined here because the header only forward-declares the
// challenge bars, and the unique_ptr members need the complete types to destroy them.
TopBar::TopBar() = default;
TopBar::~TopBar() = default;

// The two displays are exclusive: true shows Small and hides Big, false does the reverse.
void TopBar::ShowLevelSmall(bool small) {
    if (Small.LevelBar != nullptr) Small.LevelBar->SetActive(small);
    if (Big.LevelBar != nullptr) Big.LevelBar->SetActive(!small);
}

void TopBar::ChallengeBarIntial() {
    ShowLevelSmall(false);
    // TokenBar is itself a game object, so it is switched directly instead of through Hide, after
    // checking both the bar and the object.
    if (WinnerBar != nullptr && WinnerBar->TokenBar != nullptr) WinnerBar->TokenBar->SetActive(false);
    if (DiamondBar != nullptr) Hide(DiamondBar->BarRect);
    if (EggBar != nullptr) Hide(EggBar->BarRect);
    if (LPowerBar != nullptr) Hide(LPowerBar->BarRect);
}

void TopBar::OnWinnerChallengeReward() {
    if (WinnerBar != nullptr) WinnerBar->OnWinnerChallengeReward();
}

void TopBar::SpinCollectChallengeIntial() {
    if (DiamondBar != nullptr) DiamondBar->Intial();
}

void TopBar::LuckyEggsChallengeIntial() {
    if (EggBar != nullptr) EggBar->Intial();
}

void TopBar::LumoraChallengeIntial() {
    if (LPowerBar != nullptr) LPowerBar->Intial();
}

// DiamondBar gets no per-frame call here.
void TopBar::ChallengeBarsUpdate() {
    if (WinnerBar != nullptr) WinnerBar->TokenUpdate();
    if (EggBar != nullptr) EggBar->EggEnergyUpdate();
    if (LPowerBar != nullptr) LPowerBar->LPowerUpdate();
}

void TopBar::ChallengeBarsListen(bool listen) {
    if (WinnerBar != nullptr) listen ? WinnerBar->Listen() : WinnerBar->Unlisten();
    // The casts give the three different pointer types one common base so they can share a list;
    // an absent bar stays null through the cast and is skipped below.
    for (TimedChallengeBar* bar :
         {static_cast<TimedChallengeBar*>(DiamondBar.get()), static_cast<TimedChallengeBar*>(EggBar.get()),
          static_cast<TimedChallengeBar*>(LPowerBar.get())}) {
        if (bar != nullptr) listen ? bar->Listen() : bar->Unlisten();
    }
}
