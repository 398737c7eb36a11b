#pragma once
// What the store's two prize wheels show of their motion: the turning disc with its sharp and motion pictures,
// the sector labels (hidden while the disc turns fast) and the fast, slow and end sounds. Each wheel page owns
// one and tells it what its DeceleratingWheel reports. The widgets are the page's descendants "MiddleGo" (the
// disc, with its image), "BonusTexContainer" (whose texts are the labels in sector order) and "SpinFastAs" (the
// looping fast-spin source). Main thread only.

#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/resources/Sprite.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

namespace engine {
class Transform;
}

class PrizeWheelDisc {
public:
    engine::Ref<engine::GameObject> MiddleGo;
    engine::Ref<engine::Image> MiddleIma;
    std::shared_ptr<engine::Sprite> MiddleSpr, MiddleMSpr;
    engine::Ref<engine::GameObject> BonusTexContainer;
    std::vector<engine::Ref<engine::Text>> BonusTexList;
    engine::Ref<audio::AudioSource> SpinFastAs;
    std::shared_ptr<audio::AudioClip> SpinFastAu, SpinSlowAu, SpinEndAu;

    // Takes the widgets from the page's tree.
    void FindWidgets(engine::Transform* page);
    // At rest: angle 0, the sharp picture, the labels shown.
    void Rest();
    // Turning fast: the motion picture, the labels hidden, the fast sound looping while the sound is on.
    void SpinFast();
    // The final slow band: the sharp picture and the labels again, the fast sound stopped, the slow sound once.
    void FinalBand();
    // The disc's angle about the view axis.
    void Draw(float rotation);
    // Stops the fast sound (when the wheel gives up).
    void StopFast();
};
