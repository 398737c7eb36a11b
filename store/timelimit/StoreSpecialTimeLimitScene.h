#pragma once
// The time-limited store scene "StoreSpecialTimeLimit", built in code: a pop-up (layer "Pop") with the dark
// background "BgMaskIma" (its tap is the background close), the coin burst of a confirmed purchase and a front
// layer above the pages. Register declares the page classes the stores' bundles (and the sale wheel's) are made of and
// registers the scene with the scene manager.

namespace engine {
class GameObject;
}

class StoreSpecialTimeLimitScene {
public:
    static void Register();
    static void Build(engine::GameObject& root);
};
