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

// Whether every group that counts for the object has the flag set.
bool EveryCountingGroup(const GameObject* object, bool CanvasGroup::*flag) {
    bool all = true;
    ForEachCountingGroup(object, [&all, flag](const CanvasGroup& group) {
        all = group.*flag;
        return all;
    });
    return all;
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
    return EveryCountingGroup(object, &CanvasGroup::interactable);
}

bool CanvasGroup::GroupsBlockRaycasts(const GameObject* object) {
    return EveryCountingGroup(object, &CanvasGroup::blocksRaycasts);
}

}  // namespace engine
