/*
 * Finds the burst's skeletal graphics by name and starts them together with one sound. Link fills
 * the lists in the order of the scene numbers, and Play derives both the animation names and each
 * reel's fireworks from list positions, so that order must be kept. With nothing linked, Play
 * starts no animation and reports zero counts.
 */
#include "machines/kit/reels/CloverBurst.h"

#include "app/services/ServiceSlot.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "slots/engine/ISlotMachineStage.h"
#include "slots/engine/bundle/ISlotMachineBundle.h"

namespace {

void Animate(skeleton::SkeletonGraphic* graphic, const std::string& name) {
    if (graphic == nullptr) return;
    graphic->state().ClearTracks();
    graphic->state().SetAnimation(0, name, false);
}

}  // namespace

void CloverBurst::Link(const engine::Transform& root) {
    // Once the centre is linked, a further call skips this block and does not append the trails
    // and fireworks a second time.
    if (engine::Transform* burst = root.Find(SceneName); burst != nullptr && !AfterEffect_Center) {
        const auto skeletonAt = [burst](const std::string& name) -> skeleton::SkeletonGraphic* {
            engine::Transform* part = burst->Find(name);
            return part != nullptr ? part->gameObject()->GetComponent<skeleton::SkeletonGraphic>() : nullptr;
        };
        AfterEffect_Center = skeletonAt("Center");
        // The search ends at the first missing number: with Trail_1, Trail_2 and Trail_4 in the
        // scene, two trails are linked.
        for (int n = 1; auto* trail = skeletonAt("Trail_" + std::to_string(n)); ++n)
            AfterEffect_LineList.emplace_back(trail);
        for (int n = 1; auto* star = skeletonAt("Firework_" + std::to_string(n)); ++n)
            AfterEffect_StarList.emplace_back(star);
    }
    if (!Zavev_LeafBomb) Zavev_LeafBomb = ServiceSlot<ISlotMachineBundle>::Get().Sound(SoundName);
}

std::string CloverBurst::Played::Counts() const {
    return std::to_string(Trails) + " trails and " + std::to_string(Fireworks) + " fireworks";
}

CloverBurst::Played CloverBurst::Play(std::int32_t reels) const {
    Played played;
    played.Centre = static_cast<bool>(AfterEffect_Center);
    played.Trails = AfterEffect_LineList.size();
    Animate(AfterEffect_Center.get(), CentreAnimation);
    for (std::size_t i = 0; i < AfterEffect_LineList.size(); ++i)
        Animate(AfterEffect_LineList[i].get(), "guiji_" + std::to_string(i + 1));
    for (std::int32_t reel = 0; reel < reels; ++reel) {
        const std::string name = "yanhua_" + std::to_string(reel + 1);
        for (std::int32_t j = 0; j < FireworksPerReel; ++j) {
            const auto at = static_cast<std::size_t>(reel * FireworksPerReel + j);
            // With 7 fireworks linked, reel 2 starts at entry 6, plays that one and stops at 7;
            // later reels play none.
            if (at >= AfterEffect_StarList.size()) break;
            Animate(AfterEffect_StarList[at].get(), name);
            ++played.Fireworks;
        }
    }
    if (Zavev_LeafBomb) ServiceSlot<ISlotMachineStage>::Get().PlayOnShoot(Zavev_LeafBomb, 1.0f);
    return played;
}
