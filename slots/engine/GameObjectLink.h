#pragma once
// A plain holder of references that machines use to reach parts of their own objects; no behaviour.

#include <vector>

#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/skeleton/SkeletonGraphic.h"

class GameObjectLink : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> Gos;
    std::vector<engine::Ref<engine::RectTransform>> Rects;
    std::vector<engine::Ref<engine::Text>> Texs;
    std::vector<engine::Ref<engine::Image>> Imas;
    std::vector<engine::Ref<skeleton::SkeletonGraphic>> Effects;
};
