#pragma once
// The clover burst that reveals the wilds a clover marker stood for, once the reels have stopped: the bundle's
// "CloverBurst" (children "Center", "Trail_<n>" and "Firework_<n>", n from 1, each a skeletal animation) and the
// sound "Zavev_LeafBomb". Its centre plays "zhongxin", each trail its own "guiji_<n>", and every reel three
// fireworks (reel-major: entries 3k to 3k + 2 for reel k) that play "yanhua_<k + 1>". Shared by the machines that
// reveal wilds so (Zavev, ZavOzAvidova's grids); a missing part skips its look. Main thread only.
//
//   CloverBurst burst;
//   burst.Link(*machine.transform());
//   const CloverBurst::Played played = burst.Play(machine.CurReelDataCount);

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/Ref.h"
#include "platform/skeleton/SkeletonGraphic.h"

namespace audio {
class AudioClip;
}  // namespace audio
namespace engine {
class Transform;
}  // namespace engine

class CloverBurst {
public:
    static constexpr const char* SceneName = "CloverBurst";
    static constexpr const char* SoundName = "Zavev_LeafBomb";
    static constexpr const char* CentreAnimation = "zhongxin";
    static constexpr std::int32_t FireworksPerReel = 3;

    engine::Ref<skeleton::SkeletonGraphic> AfterEffect_Center;
    std::vector<engine::Ref<skeleton::SkeletonGraphic>> AfterEffect_LineList, AfterEffect_StarList;
    std::shared_ptr<audio::AudioClip> Zavev_LeafBomb;

    // Links the burst found under `root` (parts already linked are kept) and the bundle's sound.
    void Link(const engine::Transform& root);
    // What a burst played.
    struct Played {
        bool Centre = false;
        std::size_t Trails = 0, Fireworks = 0;
        bool Any() const { return Centre || Trails > 0 || Fireworks > 0; }
        // "5 trails and 15 fireworks".
        std::string Counts() const;
    };
    // Starts the centre, the trails and the fireworks of `reels` reels, and plays the sound.
    Played Play(std::int32_t reels) const;
};
