/*
 * Fills the strip's panels and slides them in and out, with Index as the state that links one win
 * group to the next. Reset sets it to 0; ShowGroup takes the slot Index does not name, fills that
 * panel and stores the new slot. Start captures the icons' scene scales, which SizeIcon multiplies
 * by from then on, so later resets leave them alone. The no-win text blinks in a coroutine that
 * ends by itself once its container is hidden.
 */
#include "slots/scene/tips/LineRewardTip.h"

#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/objects/Transform.h"
#include "platform/tween/GraphicTweens.h"
#include "platform/tween/TweenManager.h"
#include "slots/scene/tips/TipPanels.h"

void LineRewardTip::Awake() { Instance = this; }

void LineRewardTip::Start() { Intial(); }

engine::GameObject* LineRewardTip::CopyUnder(engine::Transform* parent) {
    LineRewardTip* shown = Instance;
    if (shown == nullptr) return nullptr;
    engine::GameObject* copy = engine::GameObject::Instantiate(shown->gameObject(), parent);
    // The copy carries this component too, and its Awake writes Instance, so the screen's strip is
    // put back.
    Instance = shown;
    return copy;
}

void LineRewardTip::OnDestroy() {
    StopAllCoroutines();
    TipPanels::Stop(TipGoodLuck);
    for (const auto& tip : Tips) TipPanels::Stop(tip);
    TipPanels::Stop(ContainerGameOver);
    if (GameOverTex != nullptr) tween::TweenManager::Kill(GameOverTex.get());
    // Only the strip that holds Instance clears it; destroying a copy made by CopyUnder leaves the
    // screen's strip registered.
    if (Instance == this) Instance = nullptr;
}

void LineRewardTip::Intial() { Reset(true); }

void LineRewardTip::StartIntial() { Reset(false); }

void LineRewardTip::Reset(bool captureScales) {
    // With Index at 0 the next group goes to slot 1, the branch of ShowGroup that also dismisses
    // the good-luck panel.
    Index = 0;
    TipPanels::Stop(TipGoodLuck);
    TipPanels::Stop(TipAt(0));
    TipPanels::Stop(TipAt(1));
    for (engine::GameObject* panel : {TipGoodLuck.get(), TipAt(0), TipAt(1), TipGameOver.get()})
        TipPanels::Place(panel, -ShiftY);
    // Hiding the container is also what stops the blink: its loop tests this flag after each wait.
    if (ContainerGameOver != nullptr) ContainerGameOver->SetActive(false);
    if (GameOverTex != nullptr) {
        // The fade is killed before the alpha is set, or a fade still running would overwrite the
        // opaque value.
        tween::TweenManager::Kill(GameOverTex.get());
        GameOverTex->color.a = 1.0f;
    }
    // Scales are captured once, because SizeIcon writes its result to the same transform when an
    // icon has no layout element. Capturing again would compound: 1 shown at 0.14 would be read
    // back as 0.14, and the next group would come out at 0.0196.
    if (!captureScales) return;
    for (int slot = 0; slot < 2; ++slot) {
        for (const Panel::Icon& icon : PanelAt(slot).icons)
            if (icon.image != nullptr) *icon.scale = icon.image->transform()->localScale();
    }
}

// Gives null for a slot past the end of Tips, so a strip set up with fewer panels gets null
// instead of an out-of-range read.
engine::GameObject* LineRewardTip::TipAt(int slot) const {
    return slot < static_cast<int>(Tips.size()) ? Tips[static_cast<std::size_t>(slot)].get() : nullptr;
}

// Gathers one slot's widgets so that the callers need not tell the two panels apart; a slot other
// than 0 gives the second. The scale pointers lead to this component's own fields: Reset writes
// the captured scales through them and SizeIcon reads them back.
LineRewardTip::Panel LineRewardTip::PanelAt(int slot) {
    if (slot == 0) {
        return {TipAt(0),
                SymbolCountTex1,
                WinTex1,
                WinAmountTex1,
                {{SymbolIconIco1, SymbolIconIco1LE, &OriginalScaleIco1},
                 {SymbolIconIco1_2, SymbolIconIco1LE_2, &OriginalScaleIco1_2},
                 {SymbolIconIco1_3, SymbolIconIco1LE_3, &OriginalScaleIco1_3}}};
    }
    return {TipAt(1),
            SymbolCountTex2,
            WinTex2,
            WinAmountTex2,
            {{SymbolIconIco2, SymbolIconIco2LE, &OriginalScaleIco2},
             {SymbolIconIco2_2, SymbolIconIco2LE_2, &OriginalScaleIco2_2},
             {SymbolIconIco2_3, SymbolIconIco2LE_3, &OriginalScaleIco2_3}}};
}

void LineRewardTip::PlayEffect_GoodLuck() {
    if (!gameObject()->activeSelf()) return;
    TipPanels::Enter(TipGoodLuck, true);
    engine::ScreenListener::Get().Shown(ShownAt, TipPanels::TextOf(TipGoodLuck));
}

// Sizes an icon by one of two routes. With a layout element it sets the preferred size: a sprite
// 200 wide at 0.14 with a captured scale of 1 asks for a width of 28. Without one it takes the
// sprite's native size and scales the transform instead. A null sprite gives a preferred size of
// 0, so the icon asks for no room in the layout.
void LineRewardTip::SizeIcon(const Panel::Icon& icon, const std::shared_ptr<engine::Sprite>& sprite, float scale) {
    if (icon.image == nullptr) return;
    icon.image->sprite = sprite;
    if (icon.element == nullptr) {
        icon.image->SetNativeSize();
        icon.image->transform()->SetLocalScale(*icon.scale * scale);
        return;
    }
    const float width = sprite != nullptr ? sprite->rect.width : 0.0f;
    const float height = sprite != nullptr ? sprite->rect.height : 0.0f;
    icon.element->preferredWidth = width * scale * icon.scale->x;
    icon.element->preferredHeight = height * scale * icon.scale->y;
}

template <class FillIcons>
void LineRewardTip::ShowGroup(const std::string& count, const std::string& WinAmountString, FillIcons fillIcons) {
    if (!gameObject()->activeSelf()) return;
    // Takes the slot not used last: after a reset the order is 1, 0, 1, and so on.
    const int slot = Index == 0 ? 1 : 0;
    const Panel panel = PanelAt(slot);
    if (slot == 1 && TipPanels::IsAbove(TipGoodLuck, OnScreenY)) TipPanels::Dismiss(TipGoodLuck, OnScreenY, false);
    engine::GameObject* other = TipAt(1 - slot);
    // A panel at or below OnScreenY has already left, so it is not dismissed a second time.
    if (TipPanels::IsAbove(other, OnScreenY)) TipPanels::Dismiss(other, OnScreenY, false);
    if (panel.count != nullptr) panel.count->text = count;
    fillIcons(panel);
    if (panel.label != nullptr) panel.label->text = WinsLabel;
    if (panel.amount != nullptr) panel.amount->text = WinAmountString;
    TipPanels::Enter(panel.tip);
    // Stored only once the panel has been sent in; a call that returned early on an inactive strip
    // does not use up a turn.
    Index = slot;
    // An empty count adds no leading space: "3" and "500" give "3 WINS 500", an empty count gives
    // "WINS 500".
    std::string shown = count.empty() ? std::string() : count + " ";
    engine::ScreenListener::Get().Shown(ShownAt, shown + WinsLabel + " " + WinAmountString);
}

void LineRewardTip::PlayEffect_GroupLine(const std::string& count, const std::shared_ptr<engine::Sprite>& symbolSprite,
                                         const std::string& WinAmountString, float SymbolIconScaleSet) {
    ShowGroup(count, WinAmountString, [&](const Panel& panel) {
        SizeIcon(panel.icons[0], symbolSprite, SymbolIconScaleSet);
        // The panels are reused, so icons that an earlier three-icon group switched on have to be
        // hidden here.
        for (int extra = 1; extra < 3; ++extra)
            if (panel.icons[extra].image != nullptr) panel.icons[extra].image->gameObject()->SetActive(false);
    });
}

void LineRewardTip::PlayEffect_GroupLine(const std::string& count, const std::shared_ptr<engine::Sprite>& symbolSprite,
                                         const std::shared_ptr<engine::Sprite>& symbolSprite_2,
                                         const std::shared_ptr<engine::Sprite>& symbolSprite_3,
                                         const std::string& WinAmountString) {
    ShowGroup(count, WinAmountString, [&](const Panel& panel) {
        SizeIcon(panel.icons[0], symbolSprite, MultiIconScale);
        const std::shared_ptr<engine::Sprite>* extras[] = {&symbolSprite_2, &symbolSprite_3};
        for (int extra = 1; extra < 3; ++extra) {
            const Panel::Icon& icon = panel.icons[extra];
            if (icon.image == nullptr) continue;
            // Icon 0 is the first symbol, so icon 1 takes extras[0] and icon 2 takes extras[1].
            const auto& sprite = *extras[extra - 1];
            icon.image->gameObject()->SetActive(sprite != nullptr);
            if (sprite != nullptr) SizeIcon(icon, sprite, MultiIconScale);
        }
    });
}

void LineRewardTip::PlayEffect_GameOver() {
    if (!gameObject()->activeSelf()) return;
    if (TipPanels::IsAbove(TipGoodLuck, OnScreenY)) TipPanels::Dismiss(TipGoodLuck, OnScreenY, false);
    TipPanels::Stop(TipGameOver);
    TipPanels::SlideTo(TipGameOver, 0.0f);
    // The blink may start before its container is shown, because it waits BlinkWait before it
    // first tests the container.
    if (gameObject()->activeInHierarchy()) StartCoroutine(GameOverTexColorEffect());
    if (ContainerGameOver != nullptr) ContainerGameOver->SetActive(true);
    if (GameOverTex != nullptr) engine::ScreenListener::Get().Shown(ShownAt, GameOverTex->text);
}

engine::Routine LineRewardTip::GameOverTexColorEffect() {
    co_await engine::WaitForSecondsRealtime(BlinkWait);
    while (ContainerGameOver != nullptr && ContainerGameOver->activeSelf()) {
        // The flag flips at each pass, so the text fades out and in by turns; with a BlinkWait of
        // 0.5 a full cycle lasts about one second.
        const bool wasFaded = GameOverTexColorEffectFade;
        GameOverTexColorEffectFade = !GameOverTexColorEffectFade;
        if (GameOverTex != nullptr)
            tween::FadeTo(GameOverTex.get(), wasFaded ? 1.0f : 0.0f, BlinkFade)->SetUpdate(true);
        co_await engine::WaitForSecondsRealtime(BlinkWait);
    }
}
