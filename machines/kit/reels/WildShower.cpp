/*
 * Plans and plays the arrival of wilds on the reels. The number of wilds and a draw choose the
 * entry, Delays gives one start delay per wild, and Fly moves a single wild to its cell after such
 * a delay.
 */
#include "machines/kit/reels/WildShower.h"

#include "platform/engine/core/Random.h"
#include "platform/engine/objects/Transform.h"
#include "platform/tween/TransformTweens.h"

namespace WildShower {

// The draw matters just for 1 to MostShuffled wilds; larger counts go by number alone.
Entry EntryOf(std::int32_t count, float draw) {
    if (count <= 0) return Entry::None;
    if (count <= MostShuffled) return draw < ShuffledShare ? Entry::Shuffled : Entry::Quick;
    return count <= MostQuick ? Entry::Quick : Entry::Clover;
}

const char* EntryName(Entry entry) {
    switch (entry) {
    case Entry::Shuffled: return "shuffled gold shower";
    case Entry::Quick: return "quick gold shower";
    case Entry::Clover: return "clover";
    case Entry::None: break;
    }
    return "none";
}

// On reels 0 and 4 the draw counts above row 0 alone. Reels 1 and 3 go by the row, and other reels
// take the middle clip.
const char* CloverAnimation(std::int32_t reel, std::int32_t row, float draw) {
    const bool first = draw < 0.5f;
    switch (reel) {
    case 0: return row == 0 || first ? "zuo_xia" : "zuo_shang";
    case 1: return row == 0 ? "zuo_xia" : "zhong";
    case 3: return row == 0 ? "you_xia" : "zhong";
    case 4: return row == 0 || first ? "you_xia" : "you_shang";
    default: return "zhong";
    }
}

const char* CloverSide(std::string_view animation) {
    if (animation == "zuo_xia") return "lower left";
    if (animation == "zuo_shang") return "upper left";
    if (animation == "you_xia") return "lower right";
    if (animation == "you_shang") return "upper right";
    return "middle";
}

std::vector<float> Delays(std::int32_t count, bool shuffled) {
    std::vector<float> steps, delays;
    for (std::int32_t i = 0; i < count; ++i) steps.push_back(static_cast<float>(i) * ShuffledStep);
    for (std::int32_t i = 0; i < count; ++i) {
        if (!shuffled) {
            delays.push_back(engine::Random::Range(0.0f, QuickMostDelay));
            continue;
        }
        // A used step leaves the list, so three wilds wait 0, 1 and 2 steps in random order, no
        // two the same. Unshuffled delays are drawn independently and may coincide.
        const auto pick = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(steps.size())));
        delays.push_back(steps[pick]);
        steps.erase(steps.begin() + static_cast<std::ptrdiff_t>(pick));
    }
    return delays;
}

void Fly(engine::Transform* wild, float leftX, float rightX, const engine::Vector3& cell, float dipY, float delay) {
    if (wild == nullptr) return;
    wild->SetLocalPosition(engine::Vector3(engine::Random::Range(leftX, rightX), StartY, 0.0f));
    tween::LocalMoveXTo(wild, cell.x, FlightSeconds)->SetEase(tween::Ease::InOutQuart).SetDelay(delay).SetUpdate(true);
    tween::LocalMoveYTo(wild, dipY, DropSeconds)->SetEase(tween::Ease::InExpo).SetDelay(delay).SetUpdate(true);
    // Takes y over from the drop when that ends, so the two do not overlap, while the x move runs
    // beside them.
    tween::LocalMoveYTo(wild, cell.y, SettleSeconds)
        ->SetEase(tween::Ease::OutBack)
        .SetDelay(delay + DropSeconds)
        .SetUpdate(true);
}

}  // namespace WildShower
