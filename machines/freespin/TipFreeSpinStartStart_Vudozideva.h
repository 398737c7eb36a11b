#pragma once
// Vudozideva's free-spin start pop-up (a component of its own): four panels, one for each feature type 1 to 3 of
// the coming run and a continue panel for any other type (free spins resumed without a known feature), each with
// its count text and OK button. Show pops the chosen panel in with the run's spin count; either OK sets the
// record's FreeSpinType to 0, dispatches "SpinFreeStartEndTip" with the record and plays "btn". The controller
// hides the pop-up when it closes. Parts the scene links none of are found by their names under the pop-up
// ("Continue", "Feature1" to "Feature3", each with "Count" and "Ok"). The opening is reported to the screen listener
// at TipFreeSpinStartStart::ShownAt ("feature 2: cash wilds, 8 free spins"). Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"

class SpinEventData;

class TipFreeSpinStartStart_Vudozideva : public engine::Component {
public:
    static constexpr const char* ClassName = "TipFreeSpinStartStart_Vudozideva";
    static constexpr float OpenSeconds = 0.4f;

    std::shared_ptr<SpinEventData> SpinEventData_N;
    engine::Ref<engine::RectTransform> Continue_BgRect, Feature_1_BgRect, Feature_2_BgRect, Feature_3_BgRect;
    engine::Ref<engine::Text> Continue_CountTex, Feature_1_CountTex, Feature_2_CountTex, Feature_3_CountTex;
    engine::Ref<engine::Button> Continue_OkBtn, Feature_1_OkBtn, Feature_2_OkBtn, Feature_3_OkBtn;

    // The panel of a feature type: 1 to 3 their own, 0 the continue panel for any other.
    static std::size_t PanelOf(std::int32_t type);
    // What the opening reports for a type and count.
    static std::string Describe(std::int32_t type, std::int32_t count);

    void Awake() override;
    void OnDisable() override;

    void Show(const std::shared_ptr<SpinEventData>& spinEventData);
    void OnContinueOk();
    void OnNormalOk();

private:
    void LinkParts();
    void Close();
    std::array<engine::RectTransform*, 4> Panels() const;
    bool reported_ = false;
};
