/*
 * Plays the inbox visit as a chain of steps, with Observe doing at most one step's work a frame
 * and Go moving to the next. Two clocks restart on each move: frames_ paces the player's looks,
 * and since_ bounds some of the waits in real time. Read writes the rows once the list is built,
 * then CollectNext presses one gift's button at a time until none is left. The broadcast list is
 * read last, after the inbox is closed.
 */
#include "tools/lumora/InboxPlayer.h"

#include "app/scenes/ConfigSceneModel.h"
#include "app/text/NumberFormatter.h"
#include "bonuses/broadcast/BroadcastMessageControllers.h"
#include "bonuses/broadcast/BroadcastMessageItemBe.h"
#include "bonuses/broadcast/BroadcastMessageItemManageBe.h"
#include "bonuses/broadcast/BroadcastTexts.h"
#include "bonuses/inbox/InboxControllers.h"
#include "bonuses/inbox/InboxItemBe.h"
#include "bonuses/inbox/InboxItemManageBe.h"
#include "lobby/home/HomeControllers.h"
#include "net/ClientBase.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/SceneManager.h"
#include "platform/engine/ui/Button.h"
#include "protocol/ProtoMessages.h"
#include "tools/lumora/Transcript.h"
#include "ui/effects/numbers/NumberStep.h"
#include "ui/topbar/TopBar.h"

namespace {

const char* KindName(int type) {
    switch (type) {
    case 1: return "notice";
    case 2: return "store page";
    case 3: return "coin gift";
    case 4: return "offer";
    case 5: return "offer group";
    default: return "message";
    }
}

// The top bar's coin counter shows its target (or there is no counter to wait for).
bool CounterSettled() {
    const TopBar* bar = TopBar::Instance.get();
    const NumberStep* counter = bar != nullptr ? bar->CoinNumberStep.get() : nullptr;
    return counter == nullptr || counter->CurNumber == counter->TarNumber;
}

std::string OneLine(std::string text) {
    for (char& c : text)
        if (c == '\n') c = ' ';
    return text;
}

// Looked up afresh on each call, so no pointer to the list is kept between frames. Null while the
// inbox has no instance.
InboxItemManageBe* List() {
    if (InboxControllers::Instance == nullptr) return nullptr;
    return InboxControllers::Instance->gameObject()->GetComponentInChildren<InboxItemManageBe>(true);
}

}  // namespace

// Going to the step already running is meaningful too: Collecting does so after each gift to
// restart both clocks.
void InboxPlayer::Go(Step step) {
    step_ = step;
    frames_ = 0;
    since_ = std::chrono::steady_clock::now();
}

void InboxPlayer::Observe() {
    ++frames_;
    switch (step_) {
    case Step::Done: return;
    case Step::Waiting: {
        const HomeControllers* home = HomeControllers::Instance;
        const bool lobby = engine::SceneManager::IsLoaded(ConfigSceneModel::Home) &&
                           !engine::SceneManager::IsLoaded(ConfigSceneModel::GamePlay) && home != nullptr &&
                           ClientBase::JoinZoneResp_N != nullptr;
        // Entering or leaving the lobby restarts the wall clock, so GiveUp measures this stay in
        // the lobby and not the time spent logging in or in a machine.
        if (lobby != inLobby_) {
            inLobby_ = lobby;
            since_ = std::chrono::steady_clock::now();
        }
        // `lobby` is true only with a home instance, so testing it first guards the call to
        // IsBusy. Each frame that is not ready sets the count back: the inbox is tapped on the
        // 23rd ready frame in a row. A lobby that stays busy uses up GiveUp just as missing lists
        // do.
        if (!lobby || home->IsBusy() || !ClientBase::StoreItemsResp_N || !ClientBase::PromoteInfoResp_N) {
            frames_ = 0;
            if (lobby && std::chrono::steady_clock::now() - since_ > GiveUp) {
                transcript_.Line("the store's lists did not come; the player goes on without the inbox");
                inLobby_ = false;
                Go(Step::Done);
            }
            return;
        }
        if (frames_ < PauseFrames) return;
        transcript_.Line("the player opens the inbox");
        if (!engine::Button::Click("InboxBtn")) {
            transcript_.Line("the inbox button does not take the tap");
            Go(Step::Done);
            return;
        }
        Go(Step::Opening);
        return;
    }
    case Step::Opening: {
        const InboxItemManageBe* list = List();
        // The rows are read only after the list reports that it is built; an inbox without a list
        // and one with an unfinished list wait alike.
        if (list != nullptr && list->IsInitComplete) {
            Read();
            Go(Step::Collecting);
        } else if (std::chrono::steady_clock::now() - since_ > GiveUp) {
            transcript_.Line("the inbox shows no list; the player closes it");
            Go(Step::Closing);
        }
        return;
    }
    case Step::Collecting:
        // CollectNext sets this reference and only the give-up below clears it by hand; otherwise
        // it has to become null by itself when the row goes.
        if (collecting_ != nullptr) {
            // The frames count from the row's going: its coins land 0.2 s later and the counter rolls to them.
            frames_ = 0;
            if (std::chrono::steady_clock::now() - since_ > GiveUp) {
                transcript_.Line("the coin gift's row stays; the player stops collecting");
                collecting_ = nullptr;
            }
            return;
        }
        // Up to frame 44 the player waits in any case, from 45 to 674 only while the counter still
        // rolls, and at 675 goes on whatever it shows. The first gift waits in the same way,
        // counted from the reading of the rows.
        if (frames_ < LandFrames || (frames_ < RollFrames && !CounterSettled())) return;
        if (CollectNext()) {
            Go(Step::Collecting);
        } else {
            Go(Step::Closing);
        }
        return;
    case Step::Closing:
        if (frames_ < PauseFrames) return;
        transcript_.Line("the player closes the inbox");
        if (InboxControllers::Instance != nullptr) InboxControllers::Instance->OnClose();
        // The broadcast list is optional: if its button does not take the tap, the visit ends here
        // without a line.
        if (!engine::Button::Click("BroadcastMessageBtn")) {
            Go(Step::Done);
            return;
        }
        transcript_.Line("the player opens the broadcast list");
        Go(Step::Broadcasts);
        return;
    case Step::Broadcasts: {
        BroadcastMessageControllers* scene = BroadcastMessageControllers::Instance;
        // The frames run from the tap, so a scene that takes longer than the pause to appear is
        // read on the first frame it is there.
        if (scene == nullptr || frames_ < PauseFrames) return;
        const auto* list = scene->gameObject()->GetComponentInChildren<BroadcastMessageItemManageBe>(true);
        const std::size_t rows = list != nullptr ? list->BroadcastMessageItemBeList.size() : 0;
        transcript_.Line("broadcast list: " + std::to_string(rows) + (rows == 1 ? " win" : " wins"));
        if (list != nullptr)
            for (const auto& row : list->BroadcastMessageItemBeList)
                if (row != nullptr && row->MessageTex != nullptr)
                    transcript_.Line("  " + BroadcastTexts::Plain(row->MessageTex->text));
        transcript_.Line("the player closes the broadcast list");
        scene->OnClose();
        Go(Step::Done);
        return;
    }
    }
}

// Needs a list to exist, as the pointer is not tested here: Observe calls it in the same frame in
// which it found one. The count in the heading covers the rows the loop passes over as well.
void InboxPlayer::Read() {
    const InboxItemManageBe* list = List();
    const std::size_t rows = list->InboxItemBeList.size();
    transcript_.Line("inbox: " + std::to_string(rows) + (rows == 1 ? " message" : " messages"));
    for (const auto& row : list->InboxItemBeList) {
        if (row == nullptr || row->InboxMessage_N == nullptr) continue;
        const auto& message = *row->InboxMessage_N;
        std::string line = std::string("  ") + KindName(message.type) + ": ";
        // The text on the row is preferred, with its line breaks turned into spaces to keep one
        // row on one line; the message's own text stands in when the row has no text component.
        line += row->ContentMessageTex != nullptr ? OneLine(row->ContentMessageTex->text) : message.message;
        if (message.type == 3) line += " (" + NumberFormatter::Format(message.chips, "N0") + " coins)";
        if (message.type == 4 && row->ContentTexs.size() > 1 && row->ContentTexs[1] != nullptr)
            line += " (" + row->ContentTexs[1]->text + ")";
        if (message.type == 5) line += " (" + std::to_string(row->InboxMessage_PromoteInfoList.size()) + " packs)";
        transcript_.Line(line);
    }
}

// Presses at most one button and returns at once, so a list that changes through the press is not
// walked any further. The next call starts again from the first row. False means no gift can be
// collected, which sends Observe on to closing.
bool InboxPlayer::CollectNext() {
    const InboxItemManageBe* list = List();
    if (list == nullptr) return false;
    for (const auto& row : list->InboxItemBeList) {
        if (row == nullptr || row->InboxMessage_N == nullptr || row->InboxMessage_N->type != 3) continue;
        if (row->Btn_Right == nullptr || !row->Btn_Right->interactable) continue;
        transcript_.Line("the player collects " + NumberFormatter::Format(row->InboxMessage_N->chips, "N0") +
                         " coins from the inbox");
        // Noted before the press, since `row` refers into the list and the press may take that row
        // away.
        collecting_ = row.get();
        row->Btn_Right->Press();
        return true;
    }
    return false;
}
