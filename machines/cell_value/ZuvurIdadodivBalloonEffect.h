#pragma once
// One effect child of a ZuvurIdadodiv lantern (Container/Effect_BalloonUp, _Wild, _TypeGet, _Type, _WildType):
// the animations a lantern plays as it rises, lies on a paying line, is collected and glows, by the lantern's kind
// (Type: "coins", "mini", "minor", "major", "grand" or "bonus"). A skeletal animation starts unfrozen, its tracks
// cleared, the named animation looped on track 0. A coin lantern's number may breathe (1 to 1.2 and back at 0.2
// scale units a real second) while its glow shows.
//
//   BalloonUp         shows the child (the rise animation replaces the lantern's icon)
//   BalloonWild       the back glow "animation3", the wild layer "wild"
//   BalloonTypeGet    the background and the number pulse to kPulseScale and back (kPulseSeconds each, as long apart,
//   game time) BalloonType       coins: the back glow and breathing; other kinds: the back glow and the kind's
//   animation BalloonWildType   as BalloonType with the wild layer as well EffectClear       everything back to rest
//   and the child hidden (a destroyed effect only stops its tweens)
//
// A copy made from a template finds its parts by the children's names (Bind). Main thread only.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/RectTransform.h"

class IconNumberAuto;
namespace skeleton {
class SkeletonGraphic;
}

class ZuvurIdadodivBalloonEffect : public engine::Component {
public:
    static constexpr const char* ClassName = "ZuvurIdadodivBalloonEffect";
    // The children a copy binds by name.
    static constexpr const char* BgName = "Bg";
    static constexpr const char* BgEffectName = "BgEffect";
    static constexpr const char* Front1Name = "FrontEffect1";
    static constexpr const char* Front2Name = "FrontEffect2";
    static constexpr const char* NumberName = "IconNumberAuto";

    std::string Type;
    engine::Ref<engine::RectTransform> BgRect;
    engine::Ref<skeleton::SkeletonGraphic> BgEffect, FrontEffect1, FrontEffect2;
    float Coin_IconNumberAutoIntialScale = 1.0f;
    engine::Ref<IconNumberAuto> Coin_IconNumberAuto;
    bool IsCoinScaleEffect = false;
    bool IsCoinScaleEnable = false;
    float CoinScaleMinScale = 1.0f;
    float CoinScaleMaxScale = 1.2f;
    std::int32_t CoinScaleDirection = -1;
    float CoinScaleSpeed = 0.2f;
    float CoinCurScale = 1.0f;
    float CoinTarScale = 1.0f;

    // The six kinds a lantern can be.
    static bool IsKind(std::string_view word);

    // The parts found again among the object's own children (a copy's references may name the template's).
    void Bind();

    void BalloonUp();
    void BalloonWild();
    void BalloonTypeGet();
    void BalloonType();
    void BalloonWildType();
    void BalloonUpComplete();
    void BalloonWildComplete();
    void BalloonTypeGetComplete();
    void BalloonTypeComplete();
    void BalloonWildTypeComplete();
    void EffectClear();
    void Coin_AmountSet(std::int64_t amount);
    void BreathScaleUpdate();

    void Update() override;
    void OnDestroy() override;

private:
    // The kind lower-cased, or empty when it is none of the six.
    std::string Kind() const;
    bool IsCoins() const { return Kind() == "coins"; }
    void Activate();
    static void Play(skeleton::SkeletonGraphic* graphic, std::string_view animation);
    void BreathOn();
    // The back glow, the wild layer with `wild`, and the kind's own animation (coins: breathing).
    void TypeGlow(bool wild);
    // The complete steps clear only for a kind written in lower case.
    void CompleteClear();
};
