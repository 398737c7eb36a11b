#pragma once
// Steps that platform layers (web transfers, bundle downloads, socket event pumps) need once per frame on the
// main thread. The frame loop runs them at the start of every frame, in the order they were added.

#include <functional>

namespace engine {

class FrameServices {
public:
    // Adds a step and returns its id for Remove.
    static int Add(std::function<void()> step);
    static void Remove(int id);
    // Runs every step once; a step added or removed while running takes effect from the next call.
    static void RunAll();
};

}  // namespace engine
