#pragma once
// The jackpot-won layer with a second tier picture, set under the same bound as the first.

#include <string>

#include "slots/scene/tips/JackpotLayer_Get.h"

class JackpotLayer_Get_V2 : public JackpotLayer_Get {
public:
    std::string Args;
    std::vector<std::shared_ptr<engine::Sprite>> JackpotType_1_Sprites;
    engine::Ref<engine::Image> JackpotType_1_Image;

    void OnShow() override;
};
