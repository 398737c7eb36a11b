/*
 * Builds the bar's widget tree in code and hands the bar a reference to what it drives. Attach
 * creates a sleeping root object, adds the bar and sets its type. Four builders then fill in the
 * bet, spin, counter and video parts, storing widgets in the bar's public fields and binding
 * presses to its methods through a captured bar pointer. Parts that appear on some event start
 * hidden, and the bar switches them on later. The root is activated last, so the bar's Awake meets
 * a finished tree.
 */
#include "slots/scene/BottomBarLayout.h"

#include <functional>

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/resources/Sprite.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "slots/scene/BottomBar.h"
#include "ui/effects/numbers/NumberStepWin.h"
#include "ui/widgets/Button_Drag.h"
#include "ui/widgets/WidgetLayout.h"

namespace {

// One constant names the spin control both for its press binding and for the Button_Drag added to
// it, so the two cannot drift apart.
constexpr char kSpinControl[] = "Spin";

using WidgetLayout::Label;
using WidgetLayout::Rect;

// A pressable control and its button.
engine::Button* Press(const std::string& name, engine::GameObject* parent, engine::Vector2 position,
                      std::function<void()> action, const std::string& control = {}) {
    // The press helper hands back a component on the new object, so the Button is fetched from
    // that object; the bar needs it for `interactable` and the sprite state.
    return WidgetLayout::Press(name, parent, position, std::move(action), control)
        ->gameObject()
        ->GetComponent<engine::Button>();
}

// Returns its argument, so a widget can be created, hidden and stored in one expression.
engine::GameObject* Hidden(engine::GameObject* object) {
    object->SetActive(false);
    return object;
}

void BetWidgets(BottomBar* bar, engine::GameObject* root) {
    engine::RectTransform* area = Rect("BetBarRect", root, {-360.0f, 0.0f}, {360.0f, 100.0f});
    engine::GameObject* bet = area->gameObject();
    bar->BetBarRect = area;
    bar->BetTotalTex = Label("BetTotalTex", bet, {0.0f, 10.0f});
    bar->BetDetailTex = Label("BetDetailTex", bet, {0.0f, -25.0f});
    bar->BtnBetSub = Press("BtnBetSub", bet, {-140.0f, 0.0f}, [bar] { bar->BetSub(); });
    bar->BtnBetAdd = Press("BtnBetAdd", bet, {140.0f, 0.0f}, [bar] { bar->BetAdd(); });
    // Sits under the root rather than the bet area, at the same spot (-100, 0) as
    // FreeSpinCountBar. The two take turns there: Feature shows the counter and hides max bet,
    // Ordinary does the reverse. Move one and the other has to follow.
    bar->BtnBetMax = Press("BtnBetMax", root, {-100.0f, 0.0f}, [bar] { bar->BetMax(); });
    bar->BtnBetMaxEffect = Hidden(Rect("BtnBetMaxEffect", bar->BtnBetMax->gameObject())->gameObject());
}

void SpinWidgets(BottomBar* bar, engine::GameObject* root) {
    // The bar swaps these sprites in SetLook, which copies them into the button. Replacing a field
    // later shows up at the next SetLook call, not at once.
    bar->SpinSprite = engine::Sprite::Placeholder("Spin", 180.0f, 90.0f);
    bar->SpinOnSprite = engine::Sprite::Placeholder("Spin_On", 180.0f, 90.0f);
    bar->SpinGraySprite = engine::Sprite::Placeholder("Spin_Gray", 180.0f, 90.0f);
    bar->SpinStopSprite = engine::Sprite::Placeholder("SpinStop", 180.0f, 90.0f);
    bar->SpinStopOnSprite = engine::Sprite::Placeholder("SpinStop_On", 180.0f, 90.0f);
    bar->SpinStopGraySprite = engine::Sprite::Placeholder("SpinStop_Gray", 180.0f, 90.0f);
    bar->SpinTurboOff = engine::Sprite::Placeholder("Turbo_Off", 80.0f, 60.0f);
    bar->SpinTurboOn = engine::Sprite::Placeholder("Turbo_On", 80.0f, 60.0f);

    bar->BtnSpin = Press(
        "BtnSpin", root, {450.0f, 0.0f}, [bar] { bar->OnSpin(); }, kSpinControl);
    bar->BtnSpin->gameObject()->AddComponent<Button_Drag>()->Type = kSpinControl;
    bar->SpinEffect = Hidden(Rect("SpinEffect", bar->BtnSpin->gameObject())->gameObject());
    bar->SpinTurboBtn = Press("SpinTurboBtn", root, {300.0f, 0.0f}, [bar] { bar->OnTurbo(); });
    bar->SlotInfoBtn = Press("SlotInfoBtn", root, {-580.0f, 0.0f}, [bar] { bar->OnSlotInfo(); });

    engine::GameObject* items = Hidden(Rect("SpinAutoItemsGo", root, {450.0f, 260.0f}, {160.0f, 360.0f})->gameObject());
    bar->SpinAutoItemsGo = items;
    // Five choices, 70 apart, run from y 140 through 70, 0 and -70 to -140, centred in the
    // 360-high panel. A sixth count would land at -210, past the panel's lower edge at -180, so a
    // longer list needs a taller panel.
    float y = 140.0f;
    for (const int count : BottomBarLayout::AutoSpinCounts) {
        // The count is captured by value because the loop variable is gone by the time the button
        // is pressed.
        Press("SpinAutoItem" + std::to_string(count), items, {0.0f, y}, [bar, count] { bar->OnSpinAuto(count); });
        y -= 70.0f;
    }
    // A child of the spin button, so the remaining count moves and hides together with it.
    engine::GameObject* autoCount =
        Hidden(Rect("AutoSpinCountGo", bar->BtnSpin->gameObject(), {0.0f, -30.0f})->gameObject());
    bar->AutoSpinCountGo = autoCount;
    bar->AutoSpinCountTex = Label("AutoSpinCountTex", autoCount);
}

void CounterWidgets(BottomBar* bar, engine::GameObject* root) {
    engine::GameObject* win = Hidden(Rect("WinContainer", root, {80.0f, 0.0f}, {300.0f, 80.0f})->gameObject());
    bar->WinContainer = win;
    engine::Text* winText = Label("WinNumberTex", win);
    auto* counter = winText->gameObject()->AddComponent<NumberStepWin>();
    // The counter component sits on the label's own object and still has to be told which text it
    // writes to.
    counter->CurText = winText;
    bar->WinNumberStep = counter;

    engine::GameObject* freeSpins =
        Hidden(Rect("FreeSpinCountBar", root, {-100.0f, 0.0f}, {200.0f, 80.0f})->gameObject());
    bar->FreeSpinCountBar = freeSpins;
    bar->FreeSpinTipTex = Label("FreeSpinTipTex", freeSpins, {0.0f, 20.0f});
    bar->FreeSpinCountTex = Label("FreeSpinCountTex", freeSpins, {0.0f, -15.0f});
    engine::Text* added = Label("FreeSpinCountAddTex", freeSpins, {0.0f, 30.0f});
    // Hidden apart from its parent, because the counter bar is shown for a whole feature while
    // this label appears just for the moments when spins are added. CountAddEffect resets its
    // position, text and alpha before showing it.
    added->gameObject()->SetActive(false);
    bar->FreeSpinCountAddTex = added;
    bar->FreeSpinCountAddTexRect = added->gameObject()->GetComponent<engine::RectTransform>();
}

void VideoWidgets(BottomBar* bar, engine::GameObject* root) {
    engine::GameObject* offer = Hidden(Rect("BonusVideoGo", root)->gameObject());
    bar->BonusVideoGo = offer;
    engine::RectTransform* positioned = Rect("BonusVideoGoContainer", offer, bar->BonusVideoGoPos, {170.0f, 120.0f});
    bar->BonusVideoGoContainer = positioned;
    // The start position outside the view depends on the bar type, so the type must be set before
    // this runs. A landscape bar gets -169: with the container at x -573 the button's centre
    // starts at -742, beyond the left edge at -640 of a 1280-wide bar. The portrait bar gets +169
    // and slides from the other side.
    const float outside =
        bar->BottomBarType == BottomBar::TypeVertical ? BottomBar::VideoSlideOutX : -BottomBar::VideoSlideOutX;
    engine::RectTransform* sliding = Rect("BonusVideoContainer", positioned->gameObject(), {outside, 0.0f});
    // Hidden on its own as well as through BonusVideoGo, so both objects have to be active before
    // the button can be seen.
    sliding->gameObject()->SetActive(false);
    bar->BonusVideoContainer = sliding;
    engine::Button* button = Press("BonusVideoBtn", sliding->gameObject(), {}, [bar] { bar->OnVideoBonusView(); });
    // Pressable once the offer is found available.
    button->interactable = false;
    bar->BonusVideoBtn = button;
    bar->CoinGetEffectVideoStartPlaceHolder =
        Rect("CoinGetEffectVideoStartPlaceHolder", button->gameObject())->gameObject();
}

}  // namespace

BottomBar* BottomBarLayout::Attach(engine::GameObject& container, const std::string& type) {
    engine::GameObject* root = engine::GameObject::Create("BottomBar", &container);
    // Asleep while it is built: the bar wakes once its widgets are in place.
    root->SetActive(false);
    auto* self = root->AddComponent<engine::RectTransform>();
    self->sizeDelta = {1280.0f, 120.0f};
    auto* bar = root->AddComponent<BottomBar>();
    bar->BottomBarType = type;
    bar->BgIma = root->AddComponent<engine::Image>();
    BetWidgets(bar, root);
    SpinWidgets(bar, root);
    CounterWidgets(bar, root);
    VideoWidgets(bar, root);
    // Activation is what wakes the bar. Widgets or a type assigned after this line would be missed
    // by whatever the bar sets up on waking.
    root->SetActive(true);
    return bar;
}
