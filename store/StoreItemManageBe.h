#pragma once
// The coin store's list: when it starts it waits for the application root's purchase catalogue (asking the
// game-server client for the store lists when it is not built), then makes one row per product of the main
// catalogue, in order, from the row template: the first row at ItemTopPosotion, each next one ItemHeight lower,
// each growing in 0.1 s after the one before it. The content is then ItemWidth wide and ItemHeight per row high.
// The list is built once; a failure while building leaves the rows made so far. Main thread only.

#include <memory>
#include <vector>

#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Vector2.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/resources/Sprite.h"
#include "platform/engine/time/Routine.h"
#include "store/StoreItemBe.h"

class StoreItemManageBe : public engine::Component {
public:
    // How often the list looks again for the catalogue, in real seconds.
    static constexpr float CatalogueCheckSeconds = 0.1f;
    static constexpr float RowGrowSeconds = 0.2f;
    static constexpr float RowGrowStagger = 0.1f;
    static constexpr std::size_t CoinPictures = 6;

    engine::Ref<engine::RectTransform> ContentRectTransform;
    engine::Ref<engine::GameObject> ItemGo;
    std::vector<engine::Ref<StoreItemBe>> StoreItemBeList;
    // Pictures 0 to 5, for increasing coin totals.
    std::vector<std::shared_ptr<engine::Sprite>> CoinList;
    engine::Vector2 ItemTopPosotion{0.0f, -58.0f};
    float ItemWidth = 1080.0f;
    float ItemHeight = 94.0f;
    bool IsToGetStoreData = false;
    engine::Vector2 curPosotion;

    // The list is built: the catalogue was found and every row made.
    bool IsBuilt() const { return built_; }

    void Start() override;
    engine::Routine Intial();

private:
    void BuildRows();
    bool built_ = false;
};
