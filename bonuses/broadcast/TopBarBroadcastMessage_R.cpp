/*
 * Runs the in-machine ticker, which serves two queues with two panels: wins for the current
 * machine, and jackpots. Update picks the branch: IsJackpotBoradcast says that jackpots are
 * waiting and puts them before wins, while IsBroadcasting and IsJackpotBoradcasting mark the show
 * that is running. A win already on screen is finished before a jackpot starts. Each show ends by
 * resetting its flag and the countdown, which hands control back to Update. When the player has
 * broadcasts switched off, no new show starts and arriving messages empty both queues.
 */
#include "bonuses/broadcast/TopBarBroadcastMessage_R.h"

#include "app/config/ConfigSettingModel.h"
#include "app/configrecords/SlotMachineConfig.h"
#include "app/payloads/JackpotBroadcastEventData.h"
#include "app/payloads/SpinEventData.h"
#include "app/player/UserModel.h"
#include "app/scenes/ConfigSceneModel.h"
#include "app/text/StringFormat.h"
#include "app/text/UIExtension.h"
#include "bonuses/broadcast/BroadcastMessageItemBe.h"
#include "bonuses/broadcast/BroadcastTexts.h"
#include "events/RichTextEscape.h"
#include "net/ClientBase.h"
#include "net/NetEvents.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/time/Time.h"
#include "protocol/ProtoMessages.h"
#include "slotdef/MachineTraits.h"
#include "slots/engine/SlotMachineController.h"
#include "slots/scene/GamePlayControllers.h"
#include "ui/audio/AudioManager.h"
#include "ui/topbar/TopBar.h"

namespace {

// A jackpot of this type waits for no panel of the top bar.
constexpr std::int32_t kNoPanelType = 4;

}  // namespace

std::string TopBarBroadcastMessage_R::TierWord(std::int32_t machineCode, std::int32_t type) {
    // The word depends on the machine's traits, so one type number can read differently from
    // machine to machine.
    return slotdef::MachineTraits::Of(machineCode)->TierWord(type);
}

void TopBarBroadcastMessage_R::Awake() {
    Instance = this;
    // Entries that arrived before this ticker woke are dropped from both queues.
    EmptyQueues();
    if (ContainerRect != nullptr) {
        const float half = ConfigSceneModel::ReferenceResolutionX() / 2.0f;
        const float ratio = ConfigSceneModel::RatioScreenOriginal();
        // The position grows as the screen ratio falls and stops growing at 0.8. With a half width
        // of 640, a ratio of 1 or more gives 640, 0.9 gives about 711, and 0.8 or less gives 800.
        // The lower limit also keeps a tiny or zero ratio out of the division.
        const float x = ratio >= 1.0f ? half : ratio > 0.8f ? half / ratio : half / 0.8f;
        ContainerRect->anchoredPosition = {x, ContainerY};
    }
    Dispatcher::Register(NetEvents::BroadcastMessage,
                         Dispatcher::DispatchEventHandler(this, &TopBarBroadcastMessage_R::OnBroadcastMessage));
    Dispatcher::Register(NetEvents::JackpotBroadcastMessage,
                         Dispatcher::DispatchEventHandler(this, &TopBarBroadcastMessage_R::OnJackpotBroadcastMessage));
}

void TopBarBroadcastMessage_R::OnDestroy() {
    Dispatcher::Unregister(NetEvents::BroadcastMessage,
                           Dispatcher::DispatchEventHandler(this, &TopBarBroadcastMessage_R::OnBroadcastMessage));
    Dispatcher::Unregister(
        NetEvents::JackpotBroadcastMessage,
        Dispatcher::DispatchEventHandler(this, &TopBarBroadcastMessage_R::OnJackpotBroadcastMessage));
    // A newer ticker may already have put itself here; it must not be cleared by the old one.
    if (Instance.get() == this) Instance = nullptr;
}

bool TopBarBroadcastMessage_R::BroadcastsOff() {
    const auto user = UserModel::Instance();
    // Without a user model broadcasts count as switched on.
    return user != nullptr && user->IsNoBroadcastMessage;
}

void TopBarBroadcastMessage_R::EmptyQueues() {
    // The queues are static and the win queue is the one the lobby ticker reads too, so clearing
    // it removes the entries for both.
    if (ClientBase::BroadcastMessages_Show) ClientBase::BroadcastMessages_Show->clear();
    if (ClientBase::JackpotBroadcastMessages_N) ClientBase::JackpotBroadcastMessages_N->clear();
}

Dispatcher::DispatchEventHandler::Result TopBarBroadcastMessage_R::OnBroadcastMessage(std::shared_ptr<IEventData>) {
    if (BroadcastsOff()) {
        EmptyQueues();
    } else {
        broadcastMessageDetectDelay = 0.0f;
    }
    return nullptr;
}

Dispatcher::DispatchEventHandler::Result TopBarBroadcastMessage_R::OnJackpotBroadcastMessage(
    std::shared_ptr<IEventData>) {
    if (BroadcastsOff()) {
        EmptyQueues();
    } else {
        // Only the flag is raised here; the entry itself is taken from the queue by the routine.
        // If a win is on screen, Update leaves the flag waiting until that show ends.
        IsJackpotBoradcast = true;
        broadcastMessageDetectDelay = 0.0f;
    }
    return nullptr;
}

void TopBarBroadcastMessage_R::Update() { OnBroadcastMessageUpdate(); }

void TopBarBroadcastMessage_R::ShowCutOff() {
    // The base resets the win show and the shared countdown; the rest does the same for the
    // jackpot panel.
    BroadcastTicker::ShowCutOff();
    if (ItemRectJackpot != nullptr) ItemRectJackpot->gameObject()->SetActive(false);
    // Jackpots still queued go first again.
    IsJackpotBoradcasting = false;
    const auto& queue = ClientBase::JackpotBroadcastMessages_N;
    // Recomputed from the queue, because the routine that would have updated the flag at its end
    // was stopped.
    IsJackpotBoradcast = queue && !queue->empty();
}

void TopBarBroadcastMessage_R::OnBroadcastMessageUpdate() {
    // Switching broadcasts off keeps new shows from starting but does not end one that is already
    // running.
    if (BroadcastsOff() || IsBroadcasting) return;
    // While jackpots wait, the win countdown stands still.
    if (!IsJackpotBoradcast) {
        if (broadcastMessageDetectDelay >= 0.0f) {
            broadcastMessageDetectDelay -= engine::Time::unscaledDeltaTime();
        } else {
            // Set first: a dropped entry sets it to 0 so that the next one is looked at within two frames.
            broadcastMessageDetectDelay = BroadcastMessageDetectDelaySet;
            StartCoroutine(OnBroadcastMessageEffect());
        }
    } else if (!IsJackpotBoradcasting) {
        // Set before the routine starts, since it can wait a long time before its panel appears
        // and Update would otherwise start another one each frame.
        IsJackpotBoradcasting = true;
        StartCoroutine(OnJackpotBroadcastMessageEffect());
    }
}

engine::Routine TopBarBroadcastMessage_R::OnBroadcastMessageEffect() {
    if (IsBroadcasting) co_return;
    const auto& queue = ClientBase::BroadcastMessages_Show;
    if (!queue || queue->empty()) {
        broadcastMessageDetectDelay = BroadcastMessageDetectDelaySet;
        co_return;
    }
    BroadcastMessage_N = TakeFirst();
    const auto entry = BroadcastMessage_N;
    const auto& machine = ClientBase::SlotMachineConfig_N;
    std::optional<BroadcastTexts::Win> win;
    // The count is tested first so that an empty result below can only mean an unreadable amount.
    if (entry != nullptr && entry->params.size() >= BroadcastTexts::WinParams)
        win = BroadcastTexts::WinOf(*entry, "TopBarBroadcastMessage_R");
    // Separates a win whose amounts do not read, which is dropped, from an entry with too few
    // parameters, which gives no win either but is still shown.
    const bool unreadable = entry != nullptr && entry->params.size() >= BroadcastTexts::WinParams && !win;
    // Only entries whose machine code equals the loaded machine's Version are shown; without a
    // loaded machine every entry taken is dropped. The null test on the entry must come first, as
    // the later tests read it.
    if (entry == nullptr || machine == nullptr || entry->machine_code != machine->Version || unreadable) {
        // Dropped: the next entry is looked at within two frames.
        broadcastMessageDetectDelay = 0.0f;
        co_return;
    }
    // Set after the last early return, so a dropped entry never leaves the ticker marked as busy.
    IsBroadcasting = true;
    std::string text = messageTex != nullptr ? messageTex->text : std::string();
    if (win) {
        text = win->FreeGame
                   ? StringFormat::Format(MessageTexFormat_FreeGame, win->Name, win->MachineName, win->FreeGames)
                   : StringFormat::Format(MessageTexFormat, win->Name, win->MachineName);
        if (messageTex != nullptr) messageTex->text = text;
        // Amount and bet have labels of their own here, so the formats take only the names and the
        // free games.
        if (AmountTex != nullptr) AmountTex->text = win->Won;
        if (BetTex != nullptr) BetTex->text = "BET: " + win->Bet;
        if (BroadcastTexts::IsOwn(*entry, BroadcastTexts::OwnName()))
            co_await engine::WaitForSecondsRealtime(OwnWinWaitSeconds);
    }

    // Decided anew for each entry, otherwise the button would keep the state of the previous win.
    if (DetailBtn != nullptr) DetailBtn->SetActive(BroadcastMessageItemBe::OffersPicture(*entry));
    // Must precede Picture, which accepts a fetched image only while this name is unchanged.
    BroadcastMessage_Name = entry->params.empty() ? std::string() : entry->params[0];
    co_await Picture(headIma, entry->avatar, BroadcastMessage_Name);

    Slide(ItemRect, SlideFromX, 0.0f, true);
    // The amount and the bet are added because they are not part of the text label; the reported
    // line covers all three.
    Report(ShownAt, BroadcastTexts::Plain(win ? text + " " + win->Won + " BET: " + win->Bet : text));
    co_await engine::WaitForSecondsRealtime(BroadcastMessageStayDelaySet);
    Slide(ItemRect, 0.0f, SlideOutX, false);
    // The panel is hidden only after its slide-out has had time to end.
    co_await engine::WaitForSecondsRealtime(SlideSeconds);
    if (ItemRect != nullptr) ItemRect->gameObject()->SetActive(false);
    IsBroadcasting = false;
    broadcastMessageDetectDelay = 0.0f;
}

bool TopBarBroadcastMessage_R::IsOwnJackpot(const JackpotBroadcastEventData& jackpot) {
    const auto user = UserModel::Instance();
    // The player's id is text and the jackpot's is a number, so 42 is compared as "42". A missing
    // user or id means the jackpot is not the player's own.
    return user != nullptr && user->UserID && *user->UserID == std::to_string(jackpot.UserID);
}

engine::Routine TopBarBroadcastMessage_R::OnJackpotBroadcastMessageEffect() {
    // A reference to the static queue, not a copy, so the check at the end also sees jackpots that
    // arrived during the waits.
    auto& queue = ClientBase::JackpotBroadcastMessages_N;
    if (queue && !queue->empty()) {
        JackpotBroadcast_N = queue->front();
        queue->erase(queue->begin());
    } else {
        JackpotBroadcast_N = nullptr;
    }
    if (JackpotBroadcast_N == nullptr) {
        // An empty queue ends the jackpot turn: both flags fall and Update goes back to wins.
        IsJackpotBoradcast = false;
        IsJackpotBoradcasting = false;
        broadcastMessageDetectDelay = 0.0f;
        co_return;
    }
    const auto jackpot = JackpotBroadcast_N;
    const std::int32_t code = GamePlayControllers::GameRommCode;
    // Either source is enough. The result decides which of the two waits below applies to the
    // player's own jackpot.
    const bool configured =
        ConfigSettingModel::JackpotConfigExist(code) || slotdef::MachineTraits::Of(code)->ConfiguredJackpot;
    const bool own = IsOwnJackpot(*jackpot);
    if (!configured && jackpot->Type != kNoPanelType) {
        // Holds back the player's own jackpot until the top bar's roll state reaches
        // OwnJackpotPanelState. Other players' jackpots pass at once, and the loop also ends when
        // the top bar is gone.
        while (own && TopBar::Instance != nullptr && TopBar::Instance->JackpotRollState < OwnJackpotPanelState)
            co_await engine::WaitForSecondsRealtime(OwnJackpotPanelSeconds);
    }
    if (configured && own) {
        co_await engine::WaitForSecondsRealtime(OwnJackpotMachineSeconds);
        // Looked up after the wait, because the machine may have gone in the meantime.
        SlotMachineController* machine = LiveMachine();
        if (machine != nullptr && machine->SpinRecord() != nullptr) {
            while (JackpotSelfWait > 0.0f) co_await engine::WaitForSecondsRealtime(JackpotSelfWait);
            // The machine and its spin record are fetched again on each pass for the same reason;
            // if either is missing, the wait ends and the jackpot is shown.
            while (LiveMachine() != nullptr && LiveMachine()->SpinRecord() != nullptr &&
                   LiveMachine()->SpinRecord()->IsGotJackpotResult) {
                co_await engine::WaitForSecondsRealtime(OwnJackpotMachineSeconds);
            }
        }
    }

    // The name is escaped because it goes into a rich-text format; a missing name becomes empty
    // text.
    const std::string text =
        StringFormat::Format(MessageTexFormat_Jackpot, RichTextEscape::Escape(jackpot->UserName.value_or("")),
                             TierWord(code, jackpot->Type));
    const std::string amount = UIExtension::CoinNumberString(jackpot->Jackpot);
    if (messageTexJackpot != nullptr) messageTexJackpot->text = text;
    if (AmountTexJackpot != nullptr) AmountTexJackpot->text = amount;
    // The unescaped name, since it only serves to match the picture fetch and is not drawn.
    BroadcastMessage_Name = jackpot->UserName.value_or("");
    co_await Picture(headImaJackpot, jackpot->Avatar.value_or(""), BroadcastMessage_Name);

    Slide(ItemRectJackpot, JackpotSlideX, 0.0f, true);
    Report(ShownAtJackpot, BroadcastTexts::Plain(text + " " + amount));
    co_await engine::WaitForSecondsRealtime(BroadcastMessageStayDelaySet);
    // Leaves to the same x it came from, unlike the win panel, which has separate start and end
    // positions.
    Slide(ItemRectJackpot, 0.0f, JackpotSlideX, false);
    co_await engine::WaitForSecondsRealtime(SlideSeconds);
    if (ItemRectJackpot != nullptr) ItemRectJackpot->gameObject()->SetActive(false);
    JackpotBroadcast_N = nullptr;
    IsJackpotBoradcasting = false;
    broadcastMessageDetectDelay = 0.0f;
    // Stays true while jackpots are left, so Update shows them one after another before it returns
    // to wins.
    IsJackpotBoradcast = queue && !queue->empty();
}

void TopBarBroadcastMessage_R::OnDetail() {
    // This is the win last taken from the queue. It is not replaced while its panel is up, because
    // IsBroadcasting keeps the next entry from being taken.
    BroadcastMessageItemBe::OpenDetail(BroadcastMessage_N);
    AudioManager::PlayOnShoot(AudioManager::ButtonClick, 1.0f);
}
