#pragma once
// One row of the spin-collect prize table: its band label and the band's prize with grouping.

#include <cstdint>
#include <string>

#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/ui/Text.h"

class SCChallengePrizeItemBe : public engine::Component {
public:
    std::int32_t Index = 0;
    std::string RankString;
    std::int64_t Prize = 0;
    engine::Ref<engine::RectTransform> ItemRect;
    engine::Ref<engine::Text> RankTex;
    engine::Ref<engine::Text> PrizeTex;

    // Takes the texts of its own children "Rank" and "Prize" (a clone's references still name the template's).
    void Awake() override;
    void Intial();
};
