/*
 * Plays the bonus pages by looking at them on each Observe call and pressing their buttons, with a
 * transcript line written ahead of each press. Each handler compares what is on screen with its
 * own flags, so a change is acted on once. The lobby handlers share one pause counter, frames_,
 * which grows only on frames where a button could be pressed and restarts at zero with each
 * answer. They also share busy_, so a handler lowers it when its own bonus ends, not on every
 * frame its page is absent.
 */
#include "tools/lumora/BonusPlayer.h"

#include "bonuses/BonusDaily.h"
#include "bonuses/BonusHourlySpin.h"
#include "bonuses/LumoraEventVideoBonus.h"
#include "bonuses/NewUserGuide.h"
#include "events/LumoraEventsControllers.h"
#include "lobby/home/BottomBarHome.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "slots/scene/GamePlayControllers.h"
#include "tools/lumora/Transcript.h"

namespace {

bool Open(const engine::Component* page) { return page != nullptr && page->gameObject()->activeInHierarchy(); }

bool Usable(const engine::Button* button) {
    return button != nullptr && button->interactable && button->gameObject()->activeInHierarchy();
}

std::string TextOf(const engine::Text* text) { return text != nullptr ? text->text : std::string(); }

}  // namespace

// Hourly runs before VideoPage, so the videoShown_ it checks is the one left by the previous call.
void BonusPlayer::Observe() {
    Daily();
    Hourly();
    VideoPage();
    Guide();
}

void BonusPlayer::VideoPage() {
    const LumoraEventsControllers* scene = LumoraEventsControllers::Instance;
    auto* page =
        scene != nullptr ? dynamic_cast<LumoraEventVideoBonus*>(scene->LumoraEventVideoBonus_N.get()) : nullptr;
    if (!Open(page)) {
        // Only the frame that sees the page go lowers busy_; lowering it on every closed frame
        // would undo what Daily or Hourly set just before.
        if (videoShown_) busy_ = false;
        videoShown_ = videoTapped_ = false;
        return;
    }
    busy_ = true;
    // The page's scene has its line ("video bonus page opened").
    videoShown_ = true;
    // The order of the tests matters: frames_ counts only while OK is usable and untapped. From 0,
    // 22 such frames return here and the 23rd taps.
    if (videoTapped_ || !Usable(page->OkBtn.get()) || ++frames_ < PauseFrames) return;
    frames_ = 0;
    videoTapped_ = true;
    transcript_.Line("the player taps OK to watch a video");
    page->OkBtn->Press();
}

// The caller owns `spun` and `stopped` and must clear them before the page can be spun again.
bool BonusPlayer::WheelPage(BonusWheelPage* page, const std::string& name, bool& spun, bool& stopped) {
    if (!Open(page)) return false;
    if (!spun) {
        if (!Usable(page->SpinBtn.get()) || ++frames_ < PauseFrames) return true;
        frames_ = 0;
        spun = true;
        transcript_.Line("the player spins the " + name + " wheel");
        page->SpinBtn->Press();
    } else if (!stopped && page->Wheel.IsSpinComplete) {
        stopped = true;
        const int slot = page->Wheel.SectorUnderPointer();
        const auto labels = page->BonusTexList;
        // A slot past the end of the labels is written by its number alone.
        transcript_.Line("the " + name + " wheel stops on slot " + std::to_string(slot) +
                         (slot < static_cast<int>(labels.size()) ? " (" + TextOf(labels[slot].get()) + ")" : ""));
    }
    return true;
}

void BonusPlayer::Daily() {
    BonusDaily* daily = BonusDaily::Instance;
    if (!Open(daily)) {
        if (dailyShown_) busy_ = false;
        dailyShown_ = false;
        return;
    }
    busy_ = true;
    if (!dailyShown_) {
        dailyShown_ = true;
        dailySpun_ = dailyStopped_ = dailyCollected_ = false;
        transcript_.Line("daily bonus page opens");
    }
    // The result is not needed, as the page is known to be open here.
    WheelPage(daily, "daily bonus", dailySpun_, dailyStopped_);
    if (dailyCollected_ || !daily->IsCollectPreEffectComplete || !Usable(daily->CollectBtn.get())) return;
    if (++frames_ < PauseFrames) return;
    frames_ = 0;
    dailyCollected_ = true;
    transcript_.Line("daily bonus: " + TextOf(daily->BonusCollectTex.get()) + " x " +
                     TextOf(daily->MutiCollectTex.get()) + " = " + TextOf(daily->AmountCollectTex.get()) +
                     "; the player taps Collect");
    daily->CollectBtn->Press();
}

void BonusPlayer::Hourly() {
    const bool wheelOpen = WheelPage(BonusHourlySpin::Instance, "hourly bonus", hourlySpun_, hourlyStopped_);
    if (wheelOpen) {
        busy_ = true;
        return;
    }
    // The wheel was spun and its page has closed: the flags are cleared for a later opening.
    if (hourlySpun_) {
        hourlySpun_ = hourlyStopped_ = false;
        busy_ = false;
    }
    const BottomBarHome* bar = BottomBarHome::Instance;
    // A page over the lobby is answered before the bar behind it.
    if (bar == nullptr || hourlyTapped_ || Open(BonusDaily::Instance) || videoShown_) return;
    engine::Button* ready = Usable(bar->ReadyNormalCollectBtn.get()) ? bar->ReadyNormalCollectBtn.get()
                            : Usable(bar->ReadySpinBtn.get())        ? bar->ReadySpinBtn.get()
                                                                     : nullptr;
    if (ready == nullptr) return;
    busy_ = true;
    if (++frames_ < PauseFrames) return;
    frames_ = 0;
    // Never cleared, so the bar is tapped at most once in this object's life.
    hourlyTapped_ = true;
    // The spin button leads to the wheel page, so busy_ stays up until that has closed; a plain
    // collect ends here.
    busy_ = ready == bar->ReadySpinBtn.get();
    transcript_.Line(ready == bar->ReadySpinBtn.get() ? "the player opens the hourly bonus wheel"
                                                      : "the player collects the hourly bonus");
    ready->Press();
}

void BonusPlayer::Guide() {
    const GamePlayControllers* scene = GamePlayControllers::Instance;
    engine::GameObject* panel = scene != nullptr ? scene->NewUserGuide_N.get() : nullptr;
    if (panel == nullptr) return;
    // A panel whose component was not found is asked again on the next call.
    if (guidePanel_.get() != panel || guide_ == nullptr) {
        guidePanel_ = panel;
        guide_ = panel->GetComponent<NewUserGuide>();
    }
    const NewUserGuide* guide = guide_.get();
    if (guide == nullptr) return;
    const bool step1 = guide->Step1Go != nullptr && guide->Step1Go->activeInHierarchy();
    if (step1 != guideStep1_) {
        guideStep1_ = step1;
        transcript_.Line(step1 ? "new-player guide: a hand taps Spin" : "new-player guide: the spin tip goes");
    }
    const engine::GameObject* tips[] = {guide->Step2Go.get(), guide->Step3Go.get(), guide->Step4Go.get(),
                                        guide->Step5Go.get()};
    for (int i = 0; i < 4; ++i) {
        // The tip number only rises. With Step4Go up, i is 2 and tip 4 is written; Step3Go showing
        // later gives 3, which is not above 4, and writes nothing.
        if (tips[i] != nullptr && tips[i]->activeInHierarchy() && guideTip_ < i + 2) {
            guideTip_ = i + 2;
            transcript_.Line("new-player guide: tip " + std::to_string(guideTip_) + " of 5");
        }
    }
}
