/*
 * Swaps the strip's tips with a looping routine and with direct calls, and leaves the movement
 * itself to TipPanels. PlayEffect_FeatureStart starts the loop; StartIntial and
 * PlayEffect_GameOver end it. These three stop running routines first, so that no two carousels
 * work on Index at once.
 */
#include "slots/scene/tips/TopTip.h"

#include "app/payloads/SpinEventData.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/objects/ScreenListener.h"
#include "slots/scene/tips/TipPanels.h"

void TopTip::Awake() { Instance = this; }

void TopTip::Start() { Intial(); }

void TopTip::OnDestroy() {
    StopAllCoroutines();
    StopAllTips();
    // Another strip may have set Instance in its own Awake; the check keeps this one from clearing
    // it.
    if (Instance == this) Instance = nullptr;
}

engine::GameObject* TopTip::FeatureTipAt(int index) const {
    if (index < 0 || index >= static_cast<int>(FeatureTips.size())) return nullptr;
    return FeatureTips[static_cast<std::size_t>(index)].get();
}

void TopTip::StopAllTips() {
    // Stop comes before Place, since a movement still running could carry the tip away from its
    // waiting place.
    TipPanels::Stop(WinTip);
    TipPanels::Place(WinTip, -ShiftY);
    for (const auto& tip : FeatureTips) {
        TipPanels::Stop(tip);
        TipPanels::Place(tip, -ShiftY);
    }
}

void TopTip::Intial() {
    Index = -1;
    StopAllTips();
}

void TopTip::StartIntial() {
    if (!gameObject()->activeSelf()) return;
    StopAllCoroutines();
    StopAllTips();
}

void TopTip::PlayEffect_FeatureStart() {
    if (!gameObject()->activeSelf()) return;
    StopAllCoroutines();
    // The strip can be active itself under an inactive parent; the old routine is then stopped and
    // no new one starts.
    if (gameObject()->activeInHierarchy()) StartCoroutine(PlayEffect_Feature());
}

engine::Routine TopTip::PlayEffect_Feature() {
    co_await engine::WaitForSecondsRealtime(CarouselFirstWait);
    if (FeatureTips.empty()) co_return;
    for (;;) {
        // On the very first round Index is -1 and FeatureTipAt gives null, so there is no old tip
        // to send out. With 3 tips Index then runs 0, 1, 2, 0.
        TipPanels::Dismiss(FeatureTipAt(Index), CarouselOnScreenY, true);
        Index = Index + 1 >= static_cast<int>(FeatureTips.size()) ? 0 : Index + 1;
        engine::GameObject* next = FeatureTipAt(Index);
        TipPanels::Enter(next);
        engine::ScreenListener::Get().Shown(ShownAt, TipPanels::TextOf(next));
        co_await engine::WaitForSecondsRealtime(CarouselSeconds);
    }
}

void TopTip::PlayEffect_GameOver(const SpinEventData& spinEventData) {
    if (!gameObject()->activeSelf()) return;
    StopAllCoroutines();
    TipPanels::Dismiss(FeatureTipAt(Index), GameOverOnScreenY, true);
    if (spinEventData.SpinResultWin < 1 || WinTipStringList.empty()) return;
    static engine::RandomSource wording("top tip wording");
    const int pick = wording.Range(0, static_cast<int>(WinTipStringList.size()));
    const std::string& text = WinTipStringList[static_cast<std::size_t>(pick)];
    if (WinTipTex != nullptr) WinTipTex->text = text;
    TipPanels::Enter(WinTip);
    engine::ScreenListener::Get().Shown(ShownAt, text);
}
