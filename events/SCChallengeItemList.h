#pragma once
// What the two spin-collect lists (the leader board and the prize table) share: a scroll content that takes one
// row per entry, cloned from the row template `ItemGo` (each new row the content's first child, so it lies behind
// the rows before it), laid out from `ItemTopPosotion` downward by `ItemHeight`, and the content sized `ItemWidth`
// by the rows' height. Rows are taken for the first MaxRows entries; the height counts at most MaxHeightRows of
// them (a longer list keeps its last row reachable only by the scroll's elastic end). The content always ends at
// anchored (0, ContentShiftY). Main thread only.

#include <cstddef>
#include <functional>
#include <vector>

#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Vector2.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/RectTransform.h"

class SCChallengeItemList : public engine::Component {
public:
    static constexpr std::size_t MaxHeightRows = 200;

    engine::Ref<engine::RectTransform> ContentRectTransform;
    engine::Ref<engine::GameObject> ItemGo;
    engine::Vector2 ItemTopPosotion;
    float ItemWidth = 600.0f;
    float ItemHeight = 90.0f;
    float ContentShiftY = 0.0f;
    engine::Vector2 curPosotion;

protected:
    // Clears the content, then for entries 0 to count - 1 (at most maxRows) clones a row and hands it to `fill`.
    // Returns the rows made.
    std::size_t Build(std::size_t count, std::size_t maxRows,
                      const std::function<void(engine::GameObject&, std::size_t)>& fill);
    // The content's size and position when nothing is built.
    void Empty();

private:
    std::vector<engine::Ref<engine::GameObject>> built_;
};
