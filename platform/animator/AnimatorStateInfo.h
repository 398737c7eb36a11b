#pragma once
// What an animator tells about the state a layer plays: the hash of its name (Animator::StringToHash), its
// length in seconds, how far it has played (normalizedTime: 0 at its start, 1 at its end, and on past 1 for a
// state that loops or holds its last pose) and whether it loops. A plain value: a copy keeps what it said.

#include <cstdint>
#include <string_view>

namespace animator {

struct AnimatorStateInfo {
    std::int32_t shortNameHash = 0;
    float length = 0.0f;
    float normalizedTime = 0.0f;
    bool loop = false;

    // True when the state is named `name`.
    bool IsName(std::string_view name) const;
};

}  // namespace animator
