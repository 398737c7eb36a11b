/*
 * Writes what the profile page, the favourites strip and the favourites editor show, and passes
 * taps on to the editor's tiles. The observers compare each screen with what was last written and
 * add a line only on a difference, so they can run each frame without repeating themselves. When a
 * screen goes, its remembered state is dropped, and the next opening is written anew. The editor's
 * part also keeps a copy of the chosen codes, from which it works out what changed.
 */
#include "tools/lumora/LobbyPagesPlayer.h"

#include <algorithm>
#include <charconv>

#include "app/replies/Svr_FavoMachinesEventData.h"
#include "app/scenes/BaseSceneController.h"
#include "app/scenes/ConfigSceneModel.h"
#include "app/scenes/MainController.h"
#include "app/text/NumberFormatter.h"
#include "lobby/favourites/FavoMachinesEditControllers.h"
#include "lobby/favourites/SlotMachineItem_FavoMachineEdit.h"
#include "lobby/home/BottomBarHome.h"
#include "lobby/pages/ProfileControllers.h"
#include "lobby/tiles/SlotMachineItem.h"
#include "lobby/tiles/SlotMachineItemManager_FavoMachines.h"
#include "net/ClientBase.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/ui/Text.h"
#include "protocol/ProtoMessages.h"
#include "tools/lumora/Transcript.h"

namespace {

// The look at the profile page before its name and level are read: its opening effect (0.45 s) is over.
constexpr int kProfileLookFrames = 23;

std::string TextOf(const engine::Ref<engine::Text>& text) { return text != nullptr ? text->text : std::string(); }

// Null both before the server's event has come and when the event carries no list; ObserveEditor
// writes the two alike.
const ProtoMessage::FavouriteMachines* StoredFavourites() {
    const auto& stored = ClientBase::Svr_FavoMachinesEventData_N;
    return stored && stored->FavouriteMachines_N ? stored->FavouriteMachines_N.get() : nullptr;
}

std::string Favourites(const std::vector<std::int32_t>& codes) {
    return std::to_string(codes.size()) + (codes.size() == 1 ? " favourite" : " favourites");
}

}  // namespace

// Accepts the prefix followed by a plain positive decimal number and nothing else. With the prefix
// "Tile", "Tile12" gives 12, while "Tile", "Tile012", "Tile-3" and "Tile12a" give none, as does a
// number too large for 32 bits. Refusing a leading zero leaves one spelling for each code. The
// length test guarantees a first digit to look at.
std::optional<std::int32_t> LobbyPagesPlayer::CodeIn(const std::string& name, const std::string& prefix) {
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
    std::int32_t code = 0;
    const char* first = name.data() + prefix.size();
    const char* last = name.data() + name.size();
    const auto [end, ec] = std::from_chars(first, last, code);
    if (ec != std::errc() || end != last || code <= 0 || *first == '0') return std::nullopt;
    return code;
}

// Looks only at the current scene, and only when it is a pop-up, so a page covered by another
// scene does not count.
bool LobbyPagesPlayer::OwnPageOpen() {
    const MainController* root = MainController::Instance;
    if (root == nullptr || root->CurrentScene == nullptr || !root->CurrentScene->IsPopup) return false;
    const std::string& name = root->CurrentScene->gameObject()->name();
    return name == ConfigSceneModel::Profile || name == ConfigSceneModel::FavoMachinesEdit;
}

// The result tells whether the name has the form of an editor tile, not whether a tile took the
// tap. A closed editor or an unknown code still returns true, after a line saying why nothing
// happened.
bool LobbyPagesPlayer::Tap(const std::string& name) {
    const auto code = CodeIn(name, EditTilePrefix);
    if (!code) return false;
    const FavoMachinesEditControllers* editor = FavoMachinesEditControllers::Instance;
    SlotMachineItem_FavoMachineEdit* tile = nullptr;
    if (editor != nullptr)
        for (const auto& item : editor->SlotMachineItem_FavoMachineEditList)
            if (item != nullptr && item->MachineInfo_N != nullptr && item->MachineInfo_N->code == *code) tile = item;
    if (tile == nullptr) {
        transcript_.Line(editor == nullptr ? "the favourites editor is not open: nothing takes the tap"
                                           : "the favourites editor has no " + Transcript::MachineName(*code));
        return true;
    }
    tile->OnFavoMachineSelect();
    return true;
}

// Keeps the order of the codes, since a new order is a change worth writing: 12 and 7 give "12 ",
// the first name, ", 7 " and the second name.
std::string LobbyPagesPlayer::List(const std::vector<std::int32_t>& codes) {
    std::string list;
    for (const std::int32_t code : codes)
        list += (list.empty() ? "" : ", ") + std::to_string(code) + " " + Transcript::RegistryName(code);
    return list.empty() ? "none" : list;
}

void LobbyPagesPlayer::Observe() {
    ObserveProfile();
    ObserveStrip();
    ObserveEditor();
}

void LobbyPagesPlayer::ObserveProfile() {
    const ProfileControllers* page = ProfileControllers::Instance;
    if (page == nullptr) {
        profileOpen_ = false;
        profileFrames_ = 0;
        profileStatistics_.clear();
        return;
    }
    // The frames count only until the page is marked open, so this line is written once per
    // opening, on the 23rd frame the page exists.
    if (!profileOpen_ && ++profileFrames_ >= kProfileLookFrames) {
        profileOpen_ = true;
        // The level and its experience as the server gave them (the bar rolls towards their ratio).
        transcript_.Line("profile: " + TextOf(page->NameTex) + ", level " + std::to_string(page->TarLevel) + ", exp " +
                         NumberFormatter::Format(page->TarExp, "N0") + " of " +
                         NumberFormatter::Format(page->TotalExp, "N0"));
    }
    if (!profileOpen_) return;
    const std::string coins = TextOf(page->CoinTex);
    const std::string win = TextOf(page->WinTex);
    const std::string favourite = TextOf(page->FavoGameTex);
    const std::string spins = TextOf(page->SpinTimesTex);
    const std::string since = TextOf(page->StartDataTex);
    // Five empty texts mean that no statistics have been filled in yet. One filled text is enough
    // to write the line.
    if (coins.empty() && win.empty() && favourite.empty() && spins.empty() && since.empty()) return;
    const std::string statistics = "profile statistics: best balance " + coins + ", biggest win " + win +
                                   ", favourite machine " + (favourite.empty() ? "none" : favourite) + ", " + spins +
                                   " spins, playing since " + since;
    // The whole line is compared, so statistics that arrive or change later are written again, but
    // the same text is not.
    if (statistics == profileStatistics_) return;
    profileStatistics_ = statistics;
    transcript_.Line(statistics);
}

void LobbyPagesPlayer::ObserveStrip() {
    const bool favo = BottomBarHome::Instance != nullptr && BottomBarHome::IsFavo;
    if (BottomBarHome::Instance == nullptr) {
        favo_.reset();
        stripShown_.reset();
        return;
    }
    // Written only on the change from favourites to all machines. On the first look favo_ is
    // empty, so a lobby that opens on all machines writes nothing.
    if (favo_ && *favo_ && !favo) transcript_.Line("the lobby shows all machines");
    favo_ = favo;
    if (!favo) {
        // Forgotten here so that a return to the favourites writes the strip again, even with the
        // same codes.
        stripShown_.reset();
        return;
    }
    const SlotMachineItemManager_FavoMachines* strip = SlotMachineItemManager_FavoMachines::Instance;
    // Without this wait a strip still being set up would be written as "none".
    if (strip == nullptr || !strip->IsIntial) return;
    std::vector<std::int32_t> codes;
    for (const auto& tile : strip->SlotMachineItemList)
        if (tile != nullptr && !tile->IsComingSoon() && tile->Code() != 0) codes.push_back(tile->Code());
    // An empty optional equals no vector, not even an empty one, so a strip without machines is
    // still written once.
    if (stripShown_ == codes) return;
    stripShown_ = codes;
    transcript_.Line("lobby favourites: " + List(codes));
}

void LobbyPagesPlayer::ObserveEditor() {
    const FavoMachinesEditControllers* editor = FavoMachinesEditControllers::Instance;
    // The editor may go before its cleared change flag was ever seen. The list is then written
    // from the copy, as the page can no longer be asked.
    if (editor == nullptr || !editor->gameObject()->activeInHierarchy()) {
        if (editorOpen_ && editorChanged_)
            transcript_.Line("the favourites editor sends " + Favourites(editorList_) + ": " + List(editorList_));
        editorOpen_ = editorChanged_ = false;
        return;
    }
    const ProtoMessage::FavouriteMachines* stored = StoredFavourites();
    if (!editorOpen_) {
        // No tiles means the page is not built yet; the opening line waits, or it would count 0
        // machines.
        if (editor->SlotMachineItem_FavoMachineEditList.empty()) return;
        editorOpen_ = true;
        editorChanged_ = false;
        // The starting point for the comparisons below.
        editorList_ = editor->CurrentFavoMachineCodeList;
        const std::size_t machines = editor->SlotMachineItem_FavoMachineEditList.size();
        std::string line = "favourites editor: " + std::to_string(machines) + " machines in " +
                           std::to_string(editor->PageCount) + (editor->PageCount == 1 ? " page" : " pages");
        if (stored == nullptr) {
            line += "; no favourites list from the server";
        } else {
            line += "; " + Favourites(editorList_) + " of at most " + std::to_string(stored->max_machines) + ": " +
                    List(editorList_);
        }
        transcript_.Line(line);
        return;
    }
    // The close with changes sends the list and clears the page's flag before the page goes.
    if (editorChanged_ && !editor->IsFavoMachineChange) {
        transcript_.Line("the favourites editor sends " + Favourites(editorList_) + ": " + List(editorList_));
        // Cleared so that the branch for a closed page does not write the same list a second time.
        editorChanged_ = false;
    }
    const std::vector<std::int32_t>& now = editor->CurrentFavoMachineCodeList;
    if (now == editorList_) return;
    // Zero stands for "none found". From 12, 7 to 12, 7, 30 gives added 30; to 7 alone gives
    // removed 12; to 7, 12 gives neither, so the list was reordered. If several codes change
    // between two frames, the last one found is named, and an addition goes before a removal.
    std::int32_t added = 0, removed = 0;
    for (const std::int32_t code : now)
        if (std::find(editorList_.begin(), editorList_.end(), code) == editorList_.end()) added = code;
    for (const std::int32_t code : editorList_)
        if (std::find(now.begin(), now.end(), code) == now.end()) removed = code;
    // Replaced only after both searches, which need the old list.
    editorList_ = now;
    // Taken from the page and not from the comparison above, so the page decides whether a change
    // is still waiting to be sent.
    editorChanged_ = editor->IsFavoMachineChange;
    std::string what = added != 0     ? Transcript::MachineName(added) + " added"
                       : removed != 0 ? Transcript::MachineName(removed) + " removed"
                                      : std::string("the list reordered");
    transcript_.Line("favourites editor: " + what + "; " + Favourites(now) + ": " + List(now));
}
