/*
 * Builds the object tree of a lobby tile and stores its parts in the SlotMachineItem fields that
 * other code drives. The button and icon sit in a container that can be hidden by itself, while
 * the download mask, badge and tips hang from the root and do not depend on it. A jackpot bar is
 * built separately under the button, so it disappears with the container.
 */
#include "lobby/tiles/TileLayout.h"

#include "lobby/jackpot/HomeJackpotBar.h"
#include "lobby/tiles/SlotMachineItem.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "ui/widgets/WidgetLayout.h"

namespace {

// These match the default ItemWidth and ItemHeight of SlotMachineStrip, which spaces tiles by its
// own values; changing the width in one place only makes neighbours overlap or drift apart.
constexpr float kItemWidth = 280.0f;
constexpr float kItemHeight = 580.0f;

}  // namespace

SlotMachineItem* TileLayout::Build(engine::GameObject* parent, const std::string& name) {
    using WidgetLayout::Label;
    using WidgetLayout::Press;
    using WidgetLayout::Rect;
    engine::RectTransform* self = Rect(name, parent, {}, {kItemWidth, kItemHeight});
    engine::GameObject* root = self->gameObject();
    // The root goes to sleep before the component is added, so the tile does not wake while its
    // fields are still empty.
    root->SetActive(false);
    auto* tile = root->AddComponent<SlotMachineItem>();
    tile->ItemRectTransform = self;

    engine::GameObject* container = Rect("SlotMachineBtnContainer", root, {}, {kItemWidth, kItemHeight})->gameObject();
    tile->SlotMachineBtnContainer = container;
    // The handler keeps a plain pointer to the tile, which sits on the root above this button. The
    // download badge below calls the same OnClick, so both presses follow one path.
    engine::RectTransform* button = Press("SlotMachineBtn", container, {}, [tile] { tile->OnClick(); });
    // Press takes no size, so the button is stretched here to cover the whole tile.
    button->sizeDelta = {kItemWidth, kItemHeight};
    tile->SlotMachineBtn = button->gameObject()->GetComponent<engine::Button>();
    tile->SlotMachineIcon_N = Rect("SlotMachineIcon", button->gameObject(), {}, {kItemWidth, kItemHeight})
                                  ->gameObject()
                                  ->AddComponent<engine::Image>();

    auto* mask = Rect("DownloadMask", root, {}, {kItemWidth, kItemHeight})->gameObject()->AddComponent<engine::Image>();
    // The filled type lets the mask cover just a part of the tile.
    mask->type = engine::Image::Type::Filled;
    mask->gameObject()->SetActive(false);
    tile->DownloadMask = mask;
    // The text is a child of the mask and has its own switch, so it shows only when both are
    // active.
    engine::Text* progress = Label("DownloadLoadingText", mask->gameObject(), {0.0f, -40.0f});
    progress->text = SlotMachineItem::DownloadingText;
    progress->gameObject()->SetActive(false);
    tile->DownloadLoadingText = progress;

    engine::RectTransform* badge = Press("DownloadBtn", root, {100.0f, -230.0f}, [tile] { tile->OnClick(); });
    badge->gameObject()->SetActive(false);
    tile->DownloadBtn = badge->gameObject()->GetComponent<engine::Button>();

    engine::GameObject* waitMask =
        Rect("DownloadWaitTipMask", root, {0.0f, 200.0f}, {kItemWidth, 184.0f})->gameObject();
    waitMask->SetActive(false);
    tile->DownloadWaitTipMask = waitMask;
    // The tip begins shifted by WaitTipHeight within its mask, and the mask's switch governs both.
    // The download tip below is built the same way with its own height.
    tile->DownloadWaitTip = Rect("DownloadWaitTip", waitMask, {0.0f, SlotMachineItem::WaitTipHeight});
    Label("DownloadWaitTipTex", tile->DownloadWaitTip->gameObject())->text = "Please wait for the other downloads";

    engine::GameObject* tipMask = Rect("DownloadTipMask", root, {0.0f, 200.0f}, {kItemWidth, 56.0f})->gameObject();
    tipMask->SetActive(false);
    tile->DownloadTipMask = tipMask;
    tile->DownloadTip = Rect("DownloadTip", tipMask, {0.0f, SlotMachineItem::DownloadTipHeight});
    Label("DownloadTipTex", tile->DownloadTip->gameObject())->text = "Downloading...";
    return tile;
}

// Unlike the tile, the bar is not put to sleep, so the caller must give it its data right away, as
// SlotMachineStrip does, before it starts at the next frame.
HomeJackpotBar* TileLayout::JackpotBar(engine::GameObject* button) {
    engine::GameObject* root =
        WidgetLayout::Rect("HomeJackpotBar", button, {0.0f, 200.0f}, {240.0f, 48.0f})->gameObject();
    root->AddComponent<engine::Image>();
    auto* bar = root->AddComponent<HomeJackpotBar>();
    bar->GrandText = WidgetLayout::Label("GrandText", root);
    return bar;
}
