#pragma once
// Vazoduzova's lion-change pop-up (a component of its own): one picture per change type 1 to 4 in a panel that scales
// in. Show keeps the spin record, shows the picture of its FeatureType and pops the panel in (`ScaleSeconds`);
// `ShowSeconds` later the panel scales out and "VazOduZovaFeatureEnd" goes out with the record. Every wait and tween
// runs on real time, so the pop-up plays on while the game clock stands. Parts the scene links none of are found by
// their names under the pop-up ("Bg", and "Symbol1" to "Symbol4" under it). The opening is reported to the screen
// listener at ShownAt ("type 3: 2, 3, 4 turn into 1 and 7, 8, 9 into 6"). Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/time/Routine.h"

class SlotData;
class SpinEventData;

class VazoduzovaTipChangeLion : public engine::Component {
public:
    static constexpr const char* ClassName = "VazoduzovaTipChangeLion";
    static constexpr const char* ShownAt = "VazoduzovaLionChange";
    static constexpr const char* EndEvent = "VazOduZovaFeatureEnd";
    static constexpr float ScaleSeconds = 0.4f;
    static constexpr float ShowSeconds = 2.0f;

    std::int32_t Type = 0;
    engine::Ref<engine::RectTransform> bgRect;
    std::vector<engine::Ref<engine::RectTransform>> SymbolTransforms;
    std::shared_ptr<SpinEventData> SpinEventData_N;

    // What the opening reports for a change type: the animals that turn into lions, by their names in `names` (the
    // definition of the machine that shows the pop-up), by their ids without it.
    static std::string Describe(std::int32_t type, const SlotData* names);

    void Awake() override;
    void Show(const std::shared_ptr<SpinEventData>& spinEventData, const SlotData* names);
    void ShowEnd();

private:
    engine::Routine DelayShowEnd();
    void LinkParts();
};
