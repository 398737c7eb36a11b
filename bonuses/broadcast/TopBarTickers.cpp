/*
 * Builds the widget tree of a bar's ticker in code and hands the finished ticker to the bar.
 * AttachTicker takes one of two layouts by IsHome(): the lobby layout returns early, and
 * everything after it belongs to a machine bar. The helpers above it create the pictures and the
 * hidden sliding panels, passing the new widgets back through reference parameters straight into
 * the ticker's fields. A parent has to be made before its children, because each helper attaches
 * the new object at once.
 */
#include "bonuses/broadcast/TopBarTickers.h"

#include "app/services/ServiceSlot.h"
#include "bonuses/broadcast/TopBarBroadcastMessage.h"
#include "bonuses/broadcast/TopBarBroadcastMessage_R.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/resources/Sprite.h"
#include "ui/topbar/TopBar.h"
#include "ui/widgets/WidgetLayout.h"

using WidgetLayout::Label;
using WidgetLayout::Rect;

namespace {

engine::Image* Picture(const std::string& name, engine::GameObject* parent, engine::Vector2 at, engine::Vector2 size) {
    return Rect(name, parent, at, size)->gameObject()->AddComponent<engine::Image>();
}

// A sliding panel, hidden: its rectangle, the winner's picture and the text.
engine::RectTransform* Panel(const std::string& name, engine::GameObject* parent, engine::Vector2 size,
                             engine::Ref<engine::Image>& head, engine::Ref<engine::Text>& text) {
    // The picture's x is counted from the panel's middle to 40 inside its left edge: a panel 560
    // wide puts it at -280 + 40 = -240, one 1100 wide at -510.
    engine::RectTransform* panel = Rect(name, parent, {}, size);
    head = Picture("headIma", panel->gameObject(), {-size.x / 2.0f + 40.0f, 0.0f}, {56.0f, 56.0f});
    text = Label("messageTex", panel->gameObject(), {20.0f, 0.0f});
    // The children stay active themselves, so switching the panel on later shows the picture and
    // text with it.
    panel->gameObject()->SetActive(false);
    return panel;
}

}  // namespace

TopBarTickers& TopBarTickers::Shared() {
    // Made on the first call and kept until the program ends, so the pointer given to the slot
    // stays valid.
    static TopBarTickers shared;
    return shared;
}

void TopBarTickers::Install() { ServiceSlot<ITopBarTickers>::Install(&Shared()); }

void TopBarTickers::AttachTicker(TopBar& bar, engine::GameObject& barRoot) {
    const auto avatar = engine::Sprite::Placeholder("AvatarDefault", 56.0f, 56.0f);
    if (bar.IsHome()) {
        engine::RectTransform* self = Rect("TopBarBroadcastMessage", &barRoot, TopBar::TickerHomePos, {1280.0f, 80.0f});
        auto* ticker = self->gameObject()->AddComponent<TopBarBroadcastMessage>();
        ticker->SelfRect = self;
        ticker->bgIma = Picture("bgIma", self->gameObject(), {}, {1280.0f, 80.0f});
        ticker->bgIma->gameObject()->SetActive(false);
        ticker->ItemRect = Panel("ItemRect", self->gameObject(), {1100.0f, 70.0f}, ticker->headIma, ticker->messageTex);
        ticker->AvatarDefault = avatar;
        bar.TopBarBroadcastMessage_N = ticker;
        bar.TopBarBroadcastMessageRect = self;
        // The bar's machine ticker field is left untouched on this path, just as the lobby fields
        // are on the other.
        return;
    }
    engine::GameObject* holder = Rect("TopBarBroadcastMessage_R", &barRoot, {}, {1280.0f, 100.0f})->gameObject();
    auto* ticker = holder->AddComponent<TopBarBroadcastMessage_R>();
    engine::RectTransform* container = Rect("ContainerRect", holder, {}, {600.0f, 100.0f});
    ticker->ContainerRect = container;
    ticker->ItemRect = Panel("ItemRect", container->gameObject(), {560.0f, 90.0f}, ticker->headIma, ticker->messageTex);
    ticker->AmountTex = Label("AmountTex", ticker->ItemRect->gameObject(), {60.0f, -20.0f});
    ticker->BetTex = Label("BetTex", ticker->ItemRect->gameObject(), {200.0f, -20.0f});
    // The listener holds the bare ticker pointer. The button hangs under the ticker's own holder,
    // so it must not be moved to a parent that could outlive the ticker.
    ticker->DetailBtn = WidgetLayout::Press("Btn_BroadcastDetail", ticker->ItemRect->gameObject(), {240.0f, 0.0f},
                                            [ticker] { ticker->OnDetail(); })
                            ->gameObject();
    ticker->ItemRectJackpot = Panel("ItemRectJackpot", container->gameObject(), {560.0f, 90.0f}, ticker->headImaJackpot,
                                    ticker->messageTexJackpot);
    ticker->AmountTexJackpot = Label("AmountTexJackpot", ticker->ItemRectJackpot->gameObject(), {60.0f, -20.0f});
    ticker->AvatarDefault = avatar;
    bar.TopBarBroadcastMessage_R_N = ticker;
}
