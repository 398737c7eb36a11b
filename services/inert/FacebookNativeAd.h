#pragma once
// The social network's native-ad view. No ad is ever loaded into it; what it does is reset its parts to the empty
// look (OnIntial): a mask tinted with one of MaskColors picked at random, no pictures, empty texts, the buttons
// without listeners and not interactable. Parts that are not wired stay untouched. Static Instance set when it
// wakes. Main thread only.

#include <array>
#include <functional>
#include <string>

#include "platform/engine/core/Color.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

class FacebookNativeAd : public engine::Component {
public:
    static inline FacebookNativeAd* Instance = nullptr;
    static inline std::function<void()> RefreshAction;
    static constexpr std::array<engine::Color, 5> MaskColors = {
        engine::Color(0 / 255.0f, 222 / 255.0f, 255 / 255.0f), engine::Color(255 / 255.0f, 109 / 255.0f, 212 / 255.0f),
        engine::Color(204 / 255.0f, 127 / 255.0f, 248 / 255.0f), engine::Color(242 / 255.0f, 150 / 255.0f, 88 / 255.0f),
        engine::Color(111 / 255.0f, 193 / 255.0f, 82 / 255.0f)};

    engine::Ref<engine::Image> coverImage;
    engine::Ref<engine::Button> coverBtn;
    engine::Ref<engine::Text> coverTex;
    engine::Ref<engine::Button> closeBtn;
    engine::Ref<engine::Image> iconImage;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> socialContext;
    engine::Ref<engine::Button> TexMaskBtn;
    engine::Ref<engine::Text> callToAction;
    engine::Ref<engine::Button> callToActionButton;
    engine::Ref<engine::Image> MaskIma;
    int TitleLength = 0;
    std::string TitleString;

    void IntialLoad();
    void RefreshLoad();
    void OnIntial();
    void OnLoadData() {}

    void Awake() override { Instance = this; }
    void OnDestroy() override {
        if (Instance == this) Instance = nullptr;
    }
};
