/*
 * Runs the pick that chooses the free spins: the player turns tiles, each lights dots on the type
 * counters, and the server says when a type has won. Build makes the tiles and counters once, and
 * Show must then accept a board before a pick can work. A click goes through Selected to the
 * server, its answer returns through OnFeature, and FeatureProcess reveals the tile and either
 * reopens the board or dispatches EndEvent. SelectedIndex and waiting_ tie a click to its answer
 * and keep it to one pick at a time.
 */
#include "machines/wheel/FreeSpinLayer_Select_Davevu.h"

#include <algorithm>
#include <utility>

#include "app/bus/Dispatcher.h"
#include "app/log/Debugger.h"
#include "app/payloads/FeatureGameEventData.h"
#include "app/payloads/SpinEventData.h"
#include "net/ClientBase.h"
#include "net/ClientGameSlot.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/objects/Transform.h"
#include "slotdef/wheel/Rules_Davevu.h"

namespace {

using Self = FreeSpinLayer_Select_Davevu;
using Shared = slotdef::Rules_Davevu;

void Report(const std::string& text) { engine::ScreenListener::Get().Shown(Self::ShownPick, text); }

// Tiles are numbered from 1 in the text: index 4 with type 2 reads "tile 5 shows type 2".
std::string TileText(std::int32_t index, std::int32_t type) {
    return "tile " + std::to_string(index + 1) +
           (type == Shared::WildTile ? " shows the wild" : " shows type " + std::to_string(type));
}

}  // namespace

void FreeSpinLayer_Select_Davevu::Awake() {
    if (!machine_.Seated()) machine_.TakeRows(*this, {{ReplyEvent, &Self::OnFeature}});
}

void FreeSpinLayer_Select_Davevu::OnDestroy() { machine_.DropRows(this); }

// Each list is filled only while empty, so another call adds no second set and cannot change the
// counts. The click handler copies its index, as the loop variable is gone by the time of a click.
void FreeSpinLayer_Select_Davevu::Build(std::size_t tiles, std::size_t types) {
    if (ChooseItems.empty()) {
        for (std::size_t i = 0; i < tiles; ++i) {
            auto* tile = engine::GameObject::Create("Tile_" + std::to_string(i + 1));
            tile->transform()->SetParent(transform(), false);
            auto* button = tile->AddComponent<engine::Button>();
            const auto index = static_cast<std::int32_t>(i);
            button->onClick.AddListener([this, index] { Selected(index); });
            ChooseItems.push_back({index, 0, false, button});
        }
    }
    if (StatisticsItems.empty()) {
        for (std::size_t i = 0; i < types; ++i) StatisticsItems.push_back({static_cast<std::int32_t>(i), 0, false});
    }
}

// On a board of the wrong size it returns false before touching any state, so the previous pick
// stays as it was.
bool FreeSpinLayer_Select_Davevu::Show(const SpinEventData& spin) {
    const std::vector<std::int32_t> board = spin.WildReels.value_or(std::vector<std::int32_t>{});
    if (board.size() != ChooseItems.size() || (Reels.size() != Ways.size() && Reels.size() != StatisticsItems.size())) {
        AppUtilities::Debugger::Warn("The free-spin pick's board of {0} tiles does not fit its {1} tiles",
                                     static_cast<std::int64_t>(board.size()),
                                     static_cast<std::int64_t>(ChooseItems.size()));
        return false;
    }
    SelectedIndex = -1;
    waiting_ = false;
    for (std::size_t i = 0; i < ChooseItems.size(); ++i) {
        auto& tile = ChooseItems[i];
        tile.Index = static_cast<std::int32_t>(i);
        tile.Type = board[i];
        tile.IsSelected = false;
        if (tile.Btn) tile.Btn->interactable = true;
    }
    // Cleared before the resumed tiles are replayed, because DotOn adds to whatever the counters
    // hold.
    for (auto& counter : StatisticsItems) counter.Counter = 0, counter.Won = false;
    // A resumed pick: the tiles picked before, revealed without effect, with their dots.
    for (const auto index : spin.WildReels_Normal.value_or(std::vector<std::int32_t>{})) {
        // Indices off the board are dropped, and a repeated one is skipped below so that it lights
        // its dot only once.
        if (index < 0 || static_cast<std::size_t>(index) >= ChooseItems.size()) continue;
        auto& tile = ChooseItems[static_cast<std::size_t>(index)];
        if (tile.IsSelected) continue;
        tile.IsSelected = true;
        if (tile.Btn) tile.Btn->interactable = false;
        DotOn(tile.Type);
        Report(TileText(index, tile.Type) + " (picked before)");
    }
    Report("the pick opens: " + std::to_string(ChooseItems.size()) + " tiles, three of a type choose the free spins");
    return true;
}

// Tiles already picked stay disabled even when the board is enabled.
void FreeSpinLayer_Select_Davevu::Toggle(bool enable) {
    for (auto& tile : ChooseItems)
        if (tile.Btn) tile.Btn->interactable = enable && !tile.IsSelected;
}

bool FreeSpinLayer_Select_Davevu::TakesPick() const {
    return !waiting_ && gameObject()->activeInHierarchy() &&
           std::any_of(ChooseItems.begin(), ChooseItems.end(),
                       [](const SelectItem& tile) { return !tile.IsSelected && tile.Btn && tile.Btn->interactable; });
}

// A click while an answer is pending, or on a turned tile, is ignored.
void FreeSpinLayer_Select_Davevu::Selected(std::int32_t selectedIndex) {
    if (waiting_ || selectedIndex < 0 || static_cast<std::size_t>(selectedIndex) >= ChooseItems.size() ||
        ChooseItems[static_cast<std::size_t>(selectedIndex)].IsSelected)
        return;
    SelectedIndex = selectedIndex;
    // Set before the request goes out, because OnFeature drops any answer that finds no pick
    // waiting.
    waiting_ = true;
    Toggle(false);
    if (ClientGameSlot* server = machine_.Seat(*this).Server())
        server->SendFeature(slotdef::Rules_Davevu::FreespinSelect, {selectedIndex});
}

void FreeSpinLayer_Select_Davevu::DotOn(std::int32_t type) {
    for (auto& counter : StatisticsItems) {
        // Types count from 1 and counters from 0, so type 2 lights counter 1. A wild lights a dot
        // on every counter, each stopping at DotsPerCounter.
        if (type != Shared::WildTile && counter.Index != type - 1) continue;
        if (counter.Counter < DotsPerCounter) ++counter.Counter;
    }
}

std::vector<std::int32_t> FreeSpinLayer_Select_Davevu::Dots() const {
    std::vector<std::int32_t> dots;
    for (const auto& counter : StatisticsItems) dots.push_back(counter.Counter);
    return dots;
}

std::shared_ptr<IEventData> FreeSpinLayer_Select_Davevu::OnFeature(std::shared_ptr<IEventData> data) {
    auto reply = std::dynamic_pointer_cast<FeatureGameEventData>(data);
    if (!reply || SelectedIndex < 0 || !waiting_) return nullptr;
    StartCoroutine(FeatureProcess(std::move(reply)));
    return nullptr;
}

// The reply is taken by value so that the coroutine keeps it alive across its waits.
engine::Routine FreeSpinLayer_Select_Davevu::FeatureProcess(std::shared_ptr<FeatureGameEventData> reply) {
    // This reference is held across the waits, so ChooseItems must not be resized while the
    // routine runs.
    auto& tile = ChooseItems[static_cast<std::size_t>(SelectedIndex)];
    tile.IsSelected = true;
    Report(TileText(tile.Index, tile.Type));
    co_await engine::WaitForSecondsRealtime(TurnWait);
    DotOn(tile.Type);
    // Zero means no type has won yet. waiting_ falls and the unturned tiles open for the next
    // pick, without EndEvent.
    if (reply->Amount1 == 0) {
        waiting_ = false;
        Toggle(true);
        co_return;
    }
    co_await engine::WaitForSecondsRealtime(WonWait);
    // Turns the type into a zero-based index and leaves it in the reply, so EndEvent's listeners
    // receive it as well. Amount1 = 3 gives 2, the third counter and the third entry of Reels and
    // Ways.
    reply->Amount2 = reply->Amount1 - 1;
    // A type beyond the counters marks none of them, but the pick still ends.
    if (reply->Amount1 >= 1 && static_cast<std::size_t>(reply->Amount1) <= StatisticsItems.size()) {
        auto& counter = StatisticsItems[static_cast<std::size_t>(reply->Amount2)];
        // The counter shows its win only with all its dots lit.
        counter.Won = counter.Counter >= DotsPerCounter;
    }
    // Clamped at zero because a negative value cast to size_t would become a huge index.
    const auto type = static_cast<std::size_t>(std::max(0, reply->Amount2));
    Report("type " + std::to_string(reply->Amount1) + " is chosen" +
           (type < Reels.size() && type < Ways.size() ? ": reels " + Reels[type] + ", " + Ways[type] + " ways" : ""));
    co_await engine::WaitForSecondsRealtime(ShownWait);
    for (auto& other : ChooseItems)
        if (!other.IsSelected && other.Btn) other.Btn->interactable = false;
    co_await engine::WaitForSecondsRealtime(EndWait);
    // The buttons remain disabled, so TakesPick still answers false after this until the board is
    // opened again.
    waiting_ = false;
    Dispatcher::Dispatch(EndEvent, reply);
}
