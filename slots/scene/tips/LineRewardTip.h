#pragma once
// The strip of one-line panels under the reels that narrates each spin: the good-luck panel while the reels turn,
// one panel per win group (count, symbol icons, "WINS" and the amount) alternating between two panels while the
// presentation cycles through the groups, and the no-win panel whose text blinks. The strip composes no text: the
// presentation hands it the count, the icons and the amount of each group.
//
// After a reset the groups go to panel 2, panel 1, panel 2 ...; the first also sends the good-luck panel away. A
// panel is on screen while its local y is above -30; one that is not is left where it stands when another takes
// over. Panel slides run on real time (they go on while a pop-up holds the game clock); only the good-luck
// entrance follows the game clock. The operations that show something do nothing while the strip's object is
// inactive. Each text shown is reported to the screen listener at ShownAt.
//
// Instance is set when the strip wakes and cleared when it is destroyed. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Vector3.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/time/Routine.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/LayoutElement.h"
#include "platform/engine/ui/Text.h"

class LineRewardTip : public engine::Component {
public:
    static constexpr const char* ShownAt = "LineRewardTip";
    static constexpr const char* WinsLabel = "WINS";
    // A panel counts as on screen above this local y.
    static constexpr float OnScreenY = -30.0f;
    // The icon scale of the three-icon form.
    static constexpr float MultiIconScale = 0.14f;
    // The blink's half period and its fade.
    static constexpr float BlinkWait = 0.5f;
    static constexpr float BlinkFade = 0.1f;

    static inline LineRewardTip* Instance = nullptr;

    static constexpr float ShiftY = 40.0f;
    int Index = -1;
    std::vector<engine::Ref<engine::GameObject>> Tips;
    engine::Ref<engine::GameObject> TipGoodLuck;
    engine::Ref<engine::RectTransform> ContainerGoodLuck, Container1;
    engine::Ref<engine::Text> SymbolCountTex1;
    engine::Ref<engine::Image> SymbolIconIco1;
    engine::Ref<engine::LayoutElement> SymbolIconIco1LE;
    engine::Ref<engine::Image> SymbolIconIco1_2;
    engine::Ref<engine::LayoutElement> SymbolIconIco1LE_2;
    engine::Ref<engine::Image> SymbolIconIco1_3;
    engine::Ref<engine::LayoutElement> SymbolIconIco1LE_3;
    engine::Ref<engine::Text> WinTex1, WinAmountTex1;
    engine::Ref<engine::RectTransform> Container2;
    engine::Ref<engine::Text> SymbolCountTex2;
    engine::Ref<engine::Image> SymbolIconIco2;
    engine::Ref<engine::LayoutElement> SymbolIconIco2LE;
    engine::Ref<engine::Image> SymbolIconIco2_2;
    engine::Ref<engine::LayoutElement> SymbolIconIco2LE_2;
    engine::Ref<engine::Image> SymbolIconIco2_3;
    engine::Ref<engine::LayoutElement> SymbolIconIco2LE_3;
    engine::Ref<engine::Text> WinTex2, WinAmountTex2;
    engine::Ref<engine::GameObject> TipGameOver;
    engine::Ref<engine::GameObject> ContainerGameOver;
    engine::Ref<engine::Text> GameOverTex;
    engine::Vector3 OriginalScaleIco1 = engine::Vector3::one(), OriginalScaleIco1_2 = engine::Vector3::one(),
                    OriginalScaleIco1_3 = engine::Vector3::one(), OriginalScaleIco2 = engine::Vector3::one(),
                    OriginalScaleIco2_2 = engine::Vector3::one(), OriginalScaleIco2_3 = engine::Vector3::one();
    bool GameOverTexColorEffectFade = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // A copy of the screen's strip under `parent` (a grid's own win bar), the screen's strip staying the one the
    // screen talks to (Instance); null without a strip on the screen.
    static engine::GameObject* CopyUnder(engine::Transform* parent);

    // The reset at start: Index 0, every panel waiting below, the no-win container hidden, its text opaque, and
    // the icons' scene scales captured.
    void Intial();
    // The same reset without capturing scales (machine set-up and every spin start).
    void StartIntial();
    // The good-luck panel slides in on the game clock.
    void PlayEffect_GoodLuck();
    // One win group with one icon at `SymbolIconScaleSet` (0.14 in the base presentation).
    void PlayEffect_GroupLine(const std::string& count, const std::shared_ptr<engine::Sprite>& symbolSprite,
                              const std::string& WinAmountString, float SymbolIconScaleSet);
    // One win group with up to three icons at MultiIconScale; a null second or third sprite hides that icon.
    void PlayEffect_GroupLine(const std::string& count, const std::shared_ptr<engine::Sprite>& symbolSprite,
                              const std::shared_ptr<engine::Sprite>& symbolSprite_2,
                              const std::shared_ptr<engine::Sprite>& symbolSprite_3,
                              const std::string& WinAmountString);
    // The no-win panel, and its blink.
    void PlayEffect_GameOver();
    engine::Routine GameOverTexColorEffect();

private:
    // The widgets of one win panel.
    struct Panel {
        engine::GameObject* tip;
        engine::Text* count;
        engine::Text* label;
        engine::Text* amount;
        struct Icon {
            engine::Image* image;
            engine::LayoutElement* element;
            engine::Vector3* scale;
        } icons[3];
    };
    Panel PanelAt(int slot);
    engine::GameObject* TipAt(int slot) const;
    void Reset(bool captureScales);
    // Steps 1, 2, 5, 6 and 7 of a group around `fillIcons`, which sets the panel's icons.
    template <class FillIcons>
    void ShowGroup(const std::string& count, const std::string& WinAmountString, FillIcons fillIcons);
    static void SizeIcon(const Panel::Icon& icon, const std::shared_ptr<engine::Sprite>& sprite, float scale);
};
