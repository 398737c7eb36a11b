/*
 * Runs the lobby ticker as a small state machine driven by Update. While no show runs, a countdown
 * leads to OnBroadcastMessageEffect, which takes one entry, shows it and sets the countdown to
 * zero so that the next follows. IsBroadcasting holds Update off for the length of a show, and a
 * separate routine takes the background away when no further show has begun.
 */
#include "bonuses/broadcast/TopBarBroadcastMessage.h"

#include "bonuses/broadcast/BroadcastTexts.h"
#include "net/ClientBase.h"
#include "net/NetEvents.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/time/Time.h"
#include "protocol/ProtoMessages.h"

void TopBarBroadcastMessage::Awake() {
    Instance = this;
    Dispatcher::Register(NetEvents::BroadcastMessage,
                         Dispatcher::DispatchEventHandler(this, &TopBarBroadcastMessage::OnBroadcastMessage));
    if (ClientBase::BroadcastMessages_Show) ClientBase::BroadcastMessages_Show->clear();
}

void TopBarBroadcastMessage::OnDestroy() {
    Dispatcher::Unregister(NetEvents::BroadcastMessage,
                           Dispatcher::DispatchEventHandler(this, &TopBarBroadcastMessage::OnBroadcastMessage));
    // Cleared only when it still points here, so a ticker that woke before this one was destroyed
    // keeps its place.
    if (Instance.get() == this) Instance = nullptr;
}

void TopBarBroadcastMessage::Update() { OnBroadcastMessageUpdate(); }

Dispatcher::DispatchEventHandler::Result TopBarBroadcastMessage::OnBroadcastMessage(std::shared_ptr<IEventData>) {
    // During a show this changes nothing visible: Update returns before it reads the countdown.
    broadcastMessageDetectDelay = 0.0f;
    return nullptr;
}

void TopBarBroadcastMessage::OnBroadcastMessageUpdate() {
    if (IsBroadcasting) return;
    // Zero still counts as waiting: one frame takes it below zero and the next starts the show.
    if (broadcastMessageDetectDelay >= 0.0f) {
        broadcastMessageDetectDelay -= engine::Time::unscaledDeltaTime();
    } else if (gameObject()->activeInHierarchy()) {
        // Set first: the show may set it again (0 to look at the next entry at once).
        broadcastMessageDetectDelay = BroadcastMessageDetectDelaySet;
        StartCoroutine(OnBroadcastMessageEffect());
    }
}

engine::Routine TopBarBroadcastMessage::OnBroadcastMessageEffect() {
    if (IsBroadcasting) co_return;
    BroadcastMessage_N = TakeFirst();
    if (BroadcastMessage_N == nullptr) {
        IsBroadcasting = false;
        broadcastMessageDetectDelay = BroadcastMessageDetectDelaySet;
        co_return;
    }
    // A local pointer keeps the entry alive and unchanged over the waits below.
    const auto entry = BroadcastMessage_N;
    std::string text = messageTex != nullptr ? messageTex->text : std::string();
    if (entry->type != 0) {
        text = entry->message;
    } else if (entry->params.size() >= BroadcastTexts::WinParams) {
        const auto win = BroadcastTexts::WinOf(*entry, "TopBarBroadcastMessage");
        if (!win) {
            // The queue may hold more entries, so the one-second delay set by Update is cancelled.
            broadcastMessageDetectDelay = 0.0f;
            co_return;
        }
        text = BroadcastTexts::Fill(win->FreeGame ? MessageTexFormat_FreeGame : MessageTexFormat, *win);
    }
    // No wait lies between the check at the top and this line, so two routines cannot both get
    // past it with an entry.
    IsBroadcasting = true;
    if (messageTex != nullptr) messageTex->text = text;
    if (BroadcastTexts::IsOwn(*entry, BroadcastTexts::OwnName()))
        co_await engine::WaitForSecondsRealtime(OwnWinWaitSeconds);

    // The raw name, set before Picture because the fetch compares against it.
    BroadcastMessage_Name = entry->params.empty() ? std::string() : entry->params[0];
    co_await Picture(headIma, entry->avatar, BroadcastMessage_Name);

    if (bgIma != nullptr && !bgIma->gameObject()->activeSelf()) bgIma->gameObject()->SetActive(true);
    Slide(ItemRect, SlideFromX, 0.0f, true);
    Report(ShownAt, BroadcastTexts::Plain(text));
    // Counted from the start of the slide-in: of the 5 s, 0.6 s is movement and about 4.4 s
    // standing still.
    co_await engine::WaitForSecondsRealtime(BroadcastMessageStayDelaySet);
    Slide(ItemRect, 0.0f, SlideOutX, false);
    // Lets the slide-out finish before the panel is hidden.
    co_await engine::WaitForSecondsRealtime(SlideSeconds);

    if (ItemRect != nullptr) ItemRect->gameObject()->SetActive(false);
    IsBroadcasting = false;
    broadcastMessageDetectDelay = 0.0f;
    StartCoroutine(OnBroadcastMessageEffectEnd());
}

engine::Routine TopBarBroadcastMessage::OnBroadcastMessageEffectEnd() {
    co_await engine::WaitForSecondsRealtime(BackgroundHoldSeconds);
    // Another show may have started during the hold; its flag is set from its first step, even
    // while it still waits for a picture, so the background stays for it.
    if (!IsBroadcasting && bgIma != nullptr) bgIma->gameObject()->SetActive(false);
}
