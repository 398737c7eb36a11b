#pragma once
// A component on a text widget that follows language changes; it has no visible effect.

#include "platform/engine/objects/Component.h"
#include "platform/engine/ui/Text.h"

namespace Style {

class FontHelper : public engine::Component {
public:
    engine::Text* text = nullptr;

    void Start() override;
    void OnDestroy() override;
};

}  // namespace Style
