#pragma once
// The multiplier wheel of the wheel store: shown by the time-limited store scene after the confirmed purchase of
// a product that carries a spin. Its twelve sectors show the items reply's multipliers; it stops on the sector
// the order reply names and then shows the base coins, the multiplier and the credited total before handing the
// coin effect to the scene.
//
// Its first frame checks the data: the items reply with exactly 12 multipliers, the stored purchase with an
// order reply whose sector is 0 to 11 and a coin change, and a multiplier above 0 at that sector (the base coins
// are the total divided by it). Any of these missing closes the scene without a spin and without the coin
// change ("OnPageClose StoreSpecialTimeLimit_Wheel_Store_Wheel" is logged). With the data in, sector i is
// labelled with its multiplier (x2, x1.5, x10), the base coins show and both panels slide in. The spin button,
// or the scene's back key while the wheel shows, starts the spin once: full speed for StopStartDelaySet (3 s),
// then the shared slow-down onto the sector (sector i rests at i x 30 degrees). After CollectDelaySet the
// multiplier and the total appear, and one second later the scene's success process starts from the total's
// text. Every wait and tween runs on unscaled time. Main thread only.
//
// The page takes its widgets from its own descendants named as the fields ("WheelRect", "MiddleGo" with the disc
// image, "BonusTexContainer" whose texts are the labels in sector order, "SpinBtn", "SpinTipRect",
// "SpinBtnEffect", "StopEffect", "CollectRect", "CollectBonusTex", "CollectMutiplierTex", "CollectTotalBonusTex",
// "SpinFastAs") when it wakes.

#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Vector2.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/resources/Sprite.h"
#include "platform/engine/time/Routine.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "store/wheel/PrizeWheelDisc.h"
#include "ui/wheel/DeceleratingWheel.h"

class StoreSpecialTimeLimit_Wheel_Store_Wheel : public engine::Component {
public:
    static inline StoreSpecialTimeLimit_Wheel_Store_Wheel* Instance = nullptr;

    static constexpr int Sectors = 12;
    static constexpr float SpecialMaskCloseDelay = 10.0f;
    static constexpr float SlideSeconds = 0.4f;
    static constexpr float TextPopSeconds = 0.6f;
    static constexpr float TextPopScale = 4.0f;

    bool IsDataStart = false;
    bool IsDataComplete = false;
    double TotalBonus = 0.0;
    double Mutiplier = 0.0;
    double Bonus = 0.0;

    engine::Vector2 RightWheelStartPos{1001.0f, 0.0f};
    engine::Vector2 RightWheelEndPos{201.0f, 0.0f};
    engine::Vector2 LeftCollectStartPos{-909.0f, 0.0f};
    engine::Vector2 LeftCollectEndPos{-309.0f, 0.0f};

    // The motion: 12 sectors, 3 s at full speed; its settings may come from the template.
    DeceleratingWheel Wheel{{.Sectors = Sectors, .StopStartDelaySet = 3.0f}};
    float StopStartDelaySet = 3.0f;
    float RotationSpeedSet = -2000.0f;
    float CollectDelaySet = 0.0f;
    float CollectDelay = 0.0f;
    bool IsCollectEffect = false;
    bool IsCollectEffectComplete = false;

    engine::Ref<engine::RectTransform> WheelRect;
    // The disc, its labels and its sounds.
    PrizeWheelDisc Disc;
    engine::Ref<engine::Button> SpinBtn;
    engine::Ref<engine::GameObject> SpinTipRect, SpinBtnEffect, StopEffect;
    engine::Ref<engine::RectTransform> CollectRect;
    engine::Ref<engine::RectTransform> CollectBonusTexRect, CollectMutiplierTexRect, CollectTotalBonusTexRect;
    engine::Ref<engine::Text> CollectBonusTex, CollectMutiplierTex, CollectTotalBonusTex;

    // Declares the page's template fields (once).
    static void DeclareTemplate();

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

    // Activates the page and resets the data, spin and collect states.
    void Intial();
    void OnSpin();
    void OnPageClose();

private:
    void FindWidgets();
    void SpinReset();
    // False (and the scene closed) when the data is incomplete.
    bool DataCheck();
    engine::Routine DataShow();
    engine::Routine Collect();
    bool initialised_ = false;
};
