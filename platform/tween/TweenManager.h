#pragma once
// Runs every live tween once a frame, after Update (a frame-loop step added with the first tween), and stops
// tweens by target. Parts of a sequence are the sequence's: they are neither stepped, killed nor counted here.
// Main thread only; completion callbacks run there, inside the frame's step or the Kill that completes them.

#include <memory>
#include <utility>

#include "platform/tween/Tween.h"

namespace tween {

class TweenManager {
public:
    // Makes a tween and starts it: its first step is the next frame's.
    template <class T, class... Args>
    static std::shared_ptr<T> Create(Args&&... args) {
        auto tween = std::make_shared<T>(std::forward<Args>(args)...);
        Add(tween);
        return tween;
    }
    static void Add(std::shared_ptr<Tween> tween);

    // One step of every live tween; a tween made during the step starts with the next one.
    static void Step(float deltaTime, float unscaledDeltaTime);

    // Stops the live tweens of `target` (completing them first with `complete`); returns how many.
    static int Kill(const void* target, bool complete = false);
    static int KillAll(bool complete = false);

    static int ActiveCount();
    static int ActiveCount(const void* target);
};

}  // namespace tween
