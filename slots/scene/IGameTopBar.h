#pragma once
// What the game scene uses of the top bar over it: the interstitial placement the top bar may show after a scene
// change ("goto_game" while a machine opens, "goto_lobby" once it is left) and the coin icon that the level-up
// and video-bonus coin flights end on. The top bar installs it (ServiceSlot<IGameTopBar>) when it wakes and
// uninstalls it when it is destroyed. Main thread only.
//
// Without a top bar: the placement is kept here, and there is no coin icon.

#include <string>

namespace engine {
class Transform;
}  // namespace engine

class IGameTopBar {
public:
    virtual ~IGameTopBar() = default;

    virtual void SetAutoShowInterstitial_placementID(const std::string& placement) { placement_ = placement; }
    virtual std::string AutoShowInterstitial_placementID() const { return placement_; }
    // The top bar's coin icon, or null without a top bar.
    virtual engine::Transform* CoinIma() const { return nullptr; }

private:
    std::string placement_;
};
