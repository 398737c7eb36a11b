#include "platform/engine/ui/CanvasGroup.h"

#include "platform/engine/objects/GameObject.h"

namespace engine {
namespace {

// Calls `visit` for each group that counts for the object, nearest first, until it returns false.
template <class Visit>
void ForEachCountingGroup(const GameObject* object, Visit visit) {
    for (const Transform* t = object != nullptr ? object->transform() : nullptr; t != nullptr; t = t->parent()) {
        bool ignoresParents = false;
        for (CanvasGroup* group : t->gameObject()->GetComponents<CanvasGroup>()) {
            if (!group->enabled()) continue;
            if (!visit(*group)) return;
            ignoresParents = ignoresParents || group->ignoreParentGroups;
        }
        if (ignoresParents) return;
    }
}

}  // namespace

float CanvasGroup::GroupAlpha(const GameObject* object) {
    float alpha = 1.0f;
    ForEachCountingGroup(object, [&alpha](const CanvasGroup& group) {
        alpha *= group.alpha();
        return true;
    });
    return alpha;
}

bool CanvasGroup::GroupsAllowInteraction(const GameObject* object) {
    bool allowed = true;
    ForEachCountingGroup(object, [&allowed](const CanvasGroup& group) {
        allowed = group.interactable;
        return allowed;
    });
    return allowed;
}

bool CanvasGroup::GroupsBlockRaycasts(const GameObject* object) {
    bool blocks = true;
    ForEachCountingGroup(object, [&blocks](const CanvasGroup& group) {
        blocks = group.blocksRaycasts;
        return blocks;
    });
    return blocks;
}

}  // namespace engine
