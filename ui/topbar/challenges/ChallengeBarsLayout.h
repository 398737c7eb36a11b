#pragma once
// The challenge bars' scene content, built in code beside the top bar's level display: the winner bar with its
// detail panel, the diamond bar, the egg bar and the card bar (named as the bars' fields: "TokenBar",
// "DiamondBarRect", "EggBarRect", "LPowerBarRect", ...), each hidden, its tap bound to the bar, with placeholder
// art for the "on" and "off" states and five egg icons. Build makes the four bars of `bar` and their widgets
// under the bar's root `root`, before the bar wakes. Positions are those of the 1280x720 reference.

namespace engine {
class GameObject;
}
class TopBar;

class ChallengeBarsLayout {
public:
    static void Build(TopBar& bar, engine::GameObject& root);
};
