#pragma once
// The strip of one-line panels above the reels. While the reels spin it turns through the machine's feature tips,
// one every CarouselSeconds, the first CarouselFirstWait after the spin starts; when the spin's presentation ends
// the current feature tip leaves and, on a win, the win tip enters with a text picked at random from
// WinTipStringList. Index (the feature tip shown last) survives the spin-start reset, so each spin's carousel goes
// on after the tip shown last. Panels move as the win line tip's do, on real time. Each tip shown is reported to
// the screen listener at ShownAt.
//
// Instance is set when the strip wakes and cleared when it is destroyed. Main thread only.

#include <string>
#include <vector>

#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/time/Routine.h"
#include "platform/engine/ui/Text.h"

class SpinEventData;

class TopTip : public engine::Component {
public:
    static constexpr const char* ShownAt = "TopTip";
    static constexpr float CarouselFirstWait = 0.1f;
    static constexpr float CarouselSeconds = 4.0f;
    // The carousel slides a feature tip out above this local y; the end-of-spin tip only above the second.
    static constexpr float CarouselOnScreenY = -30.0f;
    static constexpr float GameOverOnScreenY = -15.0f;

    static inline TopTip* Instance = nullptr;

    static constexpr float ShiftY = 40.0f;
    int Index = -1;
    engine::Ref<engine::GameObject> WinTip;
    engine::Ref<engine::Text> WinTipTex;
    std::vector<std::string> WinTipStringList;
    std::vector<engine::Ref<engine::GameObject>> FeatureTips;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The start state: Index -1, every tip waiting below.
    void Intial();
    // The spin-start reset: routines stopped, every tip waiting below, Index kept.
    void StartIntial();
    // Starts the carousel.
    void PlayEffect_FeatureStart();
    engine::Routine PlayEffect_Feature();
    // The end-of-spin tip: the carousel stops, the feature tip leaves, the win tip enters on a win.
    void PlayEffect_GameOver(const SpinEventData& spinEventData);

private:
    engine::GameObject* FeatureTipAt(int index) const;
    void StopAllTips();
};
