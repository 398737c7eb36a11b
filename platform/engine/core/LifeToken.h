#pragma once
// Shared by an engine object and its handles: cleared when the object is destroyed.

namespace engine {

struct LifeToken {
    bool alive = true;
};

}  // namespace engine
