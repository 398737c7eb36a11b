/*
 * Turns a part's place in an object tree into child indices and walks those indices down another
 * tree.
 */
#include "slots/engine/symbols/CopiedRef.h"

#include <algorithm>

namespace copied_ref {

std::optional<std::vector<int>> PathBelow(const engine::Transform* top, const engine::Transform* part) {
    std::vector<int> path;
    while (part != nullptr && part != top) {
        if (part->parent() == nullptr) return std::nullopt;
        path.push_back(part->GetSiblingIndex());
        part = part->parent();
    }
    if (part == nullptr) return std::nullopt;
    // The climb collects indices from the bottom up: child 2 of child 0 gives {2, 0}, reversed to
    // {0, 2} for Follow.
    std::reverse(path.begin(), path.end());
    return path;
}

engine::Transform* Follow(engine::Transform* top, const std::vector<int>& path) {
    for (const int index : path) {
        if (top == nullptr || index < 0 || index >= top->childCount()) return nullptr;
        top = top->GetChild(index);
    }
    return top;
}

}  // namespace copied_ref
