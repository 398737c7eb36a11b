#pragma once
// Zovezuzudev's free-spin start pop-up (a component of its own; the machine has a normal one and one with the
// type choice). The choice (Show) offers the free spins won in one of three forms: all of them (type 1), a quarter
// of them rounded up (type 2), or a bonus prize in their place (type 3) whose range it shows; a resumed run of a
// known type offers that type's button alone. The normal one (ShowNormal) only announces the free spins; its
// button takes type 1 (slotdef::Rules_Zovezuzudev holds the forms' numbers). A choice (OnTypeSelect; any type but 2 and
// 3 is type 1) is kept as the spin record's FreeSpinType and dispatched: "SpinFreeStartEndTipSpecial" for the bonus
// prize, else "SpinFreeStartEndTip".
//
// Parts the scene links none of are found by name under the pop-up: the panel "Bg", its buttons "Type1" to
// "Type3" and the texts "Type1Count", "Type2Count", "Type3Min" and "Type3Max" (a plain pop-up is made by Plain).
// The opening is reported to the screen listener at TipFreeSpinStartStart::ShownAt. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"

class SpinEventData;

class TipFreeSpinStartStart_Zovezuzudev : public engine::Component {
public:
    static constexpr const char* ClassName = "TipFreeSpinStartStart_Zovezuzudev";
    static constexpr std::int32_t Types = 3;
    static constexpr float OpenSeconds = 0.4f;

    std::shared_ptr<SpinEventData> SpinEventData_N;
    engine::Ref<engine::RectTransform> bgRect;
    std::vector<engine::Ref<engine::Button>> TypeSelectBtns;
    engine::Ref<engine::Text> Type1CountTex, Type2CountTex, Type3AmountMinTex, Type3AmountMaxTex;

    // The type a choice takes.
    static std::int32_t ChosenType(std::int32_t inType);

    // A plain pop-up `name` under `parent`, hidden, with its panel, three buttons (button i chooses type i + 1; the
    // normal pop-up's first button is its OK) and texts.
    static TipFreeSpinStartStart_Zovezuzudev* Plain(const std::string& name, engine::GameObject* parent);

    void Awake() override;
    void OnDisable() override;

    void Show(const std::shared_ptr<SpinEventData>& spinEventData);
    void ShowNormal(const std::shared_ptr<SpinEventData>& spinEventData);
    void ShowEnd();
    void OnTypeSelect(std::int32_t inType);
    // True while the choice is shown and not yet made.
    bool InPlay() const { return choosing_; }

private:
    void LinkParts();
    void ScaleIn();
    bool reported_ = false;
    bool choosing_ = false;
};
