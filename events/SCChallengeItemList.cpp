/*
 * Rebuilds a scroll list from a row template. Empty resets size and start position, Build destroys
 * the rows it made last time and clones new ones, and `built_` links one build to the next.
 */
#include "events/SCChallengeItemList.h"

#include <algorithm>

#include "platform/engine/objects/Transform.h"

void SCChallengeItemList::Empty() {
    if (ContentRectTransform != nullptr) ContentRectTransform->sizeDelta = {0.0f, 0.0f};
    curPosotion = ItemTopPosotion;
}

std::size_t SCChallengeItemList::Build(std::size_t count, std::size_t maxRows,
                                       const std::function<void(engine::GameObject&, std::size_t)>& fill) {
    Empty();
    std::size_t made = 0;
    if (ContentRectTransform != nullptr && ItemGo != nullptr) {
        engine::Transform* content = ContentRectTransform->transform();
        // Destroys only recorded rows, so other children of the content stay.
        for (auto& old : built_) {
            if (old != nullptr) engine::Object::Destroy(old.get());
        }
        built_.clear();
        for (std::size_t i = 0; i < std::min(count, maxRows); ++i) {
            engine::GameObject* row = engine::GameObject::Instantiate(ItemGo.get(), content, false);
            if (auto* rect = row->GetComponent<engine::RectTransform>()) rect->anchoredPosition = curPosotion;
            row->transform()->SetLocalScale(engine::Vector3::one());
            row->transform()->SetAsFirstSibling();
            row->SetActive(true);
            built_.emplace_back(row);
            // `fill` gets the row already placed and active.
            fill(*row, i);
            ++made;
            curPosotion.y -= ItemHeight;
        }
        // With the default height of 90, 3 rows give 270, while 250 rows count as 200 and give
        // 18000.
        ContentRectTransform->sizeDelta = {ItemWidth, ItemHeight * static_cast<float>(std::min(made, MaxHeightRows))};
    }
    if (ContentRectTransform != nullptr) ContentRectTransform->anchoredPosition = {0.0f, ContentShiftY};
    return made;
}
