/*
 * Searches recursively, testing each child before its own subtree and that subtree before the next
 * sibling, so a deep match can win over a later direct child.
 */
#include "store/timelimit/PageWidgets.h"

engine::Transform* PageWidgets::FindDeep(engine::Transform* root, std::string_view name) {
    if (root == nullptr) return nullptr;
    for (int i = 0; i < root->childCount(); ++i) {
        engine::Transform* child = root->GetChild(i);
        if (child->gameObject()->name() == name) return child;
        if (engine::Transform* below = FindDeep(child, name)) return below;
    }
    return nullptr;
}
