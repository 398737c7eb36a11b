#pragma once
// The player's seat at the live machine. It holds the machine's one table of bus handlers (the base's, the
// machine's and its kit parts' rows, each registered when it is taken and all removed together when the seat
// closes) and hands the machine what it plays with: net's records of the player's room, zone and machine, the spin
// reply the last "Svr_SpinResult" carried, the player's record and the game's configuration, and the parts of the
// screen around it (the game-server client, the bottom bar, the scene's controllers, the music, the bundle's effects
// and sounds, the background). A machine asks its seat for these; it reads no static of net's and no screen
// singleton of its own.
//
// Only the player's machine has a seat of its own. A grid of a multi-grid host is handed its host's seat; a machine
// that is not the player's sits at the empty seat (Empty), which takes no handler and hands out nothing, so that
// neither takes an event or a record of the player's (a broadcast replay's copy has no controller at all). Main
// thread only.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "app/bus/Dispatcher.h"
#include "app/player/SlotMachineData.h"

namespace ProtoMessage {
class JoinRoomResp;
class JoinZoneResp;
}  // namespace ProtoMessage

class ABSlotEffectPrefab;
class ABSlotSound;
class BottomBar;
class ClientGameSlot;
class ConfigSetting;
class GamePlayControllers;
class MusicManager;
class SlotBgController;
class Svr_ChipsUpdateEventData;
class Svr_SpinEventData;
class Svr_ExpsLevelUpEventData;
class TopTip;
class UserModel;

// How a coin update a machine shows is made and shown (MachineSession::ShowCoins).
struct ShownCoins {
    // Raised on the coin display at once ("Svr_ChipsUpdate"), else kept in the update for the step that shows
    // it later (the spin's or the series' end).
    bool Now = true;
    // The update ends at the player's balance as the zone keeps it now (none without a zone).
    bool AtBalance = false;
    // Coins more the update ends at (a jackpot won with it; less for a jackpot not shown yet), and its change:
    // `Change` when given, else the change grows by `Added` too.
    std::int64_t Added = 0;
    std::optional<std::int64_t> Change = std::nullopt;
};

class MachineSession {
public:
    using Handler = Dispatcher::DispatchEventHandler;
    using EventResult = std::shared_ptr<IEventData>;
    using EventArg = std::shared_ptr<IEventData>;
    // Rows of event names and handlers (a kit part's bus glue).
    using Rows = std::vector<std::pair<std::string, Handler>>;

    MachineSession();
    ~MachineSession();
    MachineSession(const MachineSession&) = delete;
    MachineSession& operator=(const MachineSession&) = delete;

    // The seat of a machine that is not the player's: it takes no handler and every value it hands out is none.
    static MachineSession& Empty();

    // ---- the bus table
    // Registers the handler of `event` at once and keeps it in the table; the empty seat drops it.
    void Take(std::string_view event, const Handler& handler);
    // The rows of a table of (event name, member function of `owner`) pairs or BusHandler rows, in table order:
    // among several
    // handlers of one name, that order decides who runs first.
    template <class T, class Table>
        requires std::is_class_v<T>
    void Take(T* owner, const Table& rows) {
        for (const auto& [name, member] : rows) Take(name, Handler(owner, member));
    }
    void Take(const Rows& rows) {
        for (const auto& [name, handler] : rows) Take(name, handler);
    }
    // Removes the handlers of `owner` (a part that leaves before its machine).
    void Drop(const void* owner);
    // Removes every handler of the table.
    void Close();
    std::size_t HandlerCount() const { return rows_.size(); }

    // ---- the records of the player's seat (none at the empty seat, and none before the seat is handed them)
    struct Records {
        std::shared_ptr<ProtoMessage::JoinRoomResp> Room;
        std::shared_ptr<ProtoMessage::JoinZoneResp> Zone;
        // The player's record of the open machine (its last stops, its bet).
        std::shared_ptr<SlotMachineData> Record;
        // Net's records as it keeps them now: the room last joined, the zone, the record of the machine the lobby
        // opened. The player's machine is handed them when it takes its seat, and the game screen hands them again
        // when the room is joined anew while the machine stands.
        static Records OfNet();
    };
    // The seat's one setter of its records; the empty seat keeps none (refused, logged).
    void Hand(Records records);
    const std::shared_ptr<ProtoMessage::JoinRoomResp>& Room() const { return records_.Room; }
    const std::shared_ptr<ProtoMessage::JoinZoneResp>& Zone() const { return records_.Zone; }
    // The player's record of the machine, to read; what the machine keeps in it goes through the writes below.
    std::shared_ptr<const SlotMachineData> Record() const { return records_.Record; }
    // ---- what the machine keeps in the player's record of it: one write each (the record is made when the seat has
    // none, net's too when net has none; at the empty seat what is written goes to a scratch record nobody reads)
    // The player's last stops, one per reel (none: no stops kept): the stops a build reads back.
    void StoreLastStops(std::optional<std::vector<std::int32_t>> stops);
    // One more thing the machine keeps there, written whole: its own window or values (LastResult_ServerData),
    // its texts (GameDatas), its chips, the bet before an average bet, its openings counted
    // (`Keep(&SlotMachineData::GameDatas, texts)`).
    template <class Field, class Value>
    void Keep(Field SlotMachineData::*field, Value&& value) {
        RecordToWrite().*field = std::forward<Value>(value);
    }
    // The spin reply the last "Svr_SpinResult" handed the seat (none before the machine's first); the reply router
    // fills the one record anew for each reply. The result handler reads the reply its event carries; this is
    // for the steps that come after it and show what the reply holds: the coin update at the spin's or the
    // series' end, a feature's award shown once its pop-up closes, the stops and texts a later presentation step
    // reads.
    const std::shared_ptr<Svr_SpinEventData>& StoredSpin() const;
    const std::shared_ptr<Svr_ExpsLevelUpEventData>& StoredLevelUp() const;
    // Drops the spin reply the seat was handed; at the player's seat net's stored reply goes with it, so that no
    // reply of a machine that leaves is left for the next one (the empty seat has none to drop).
    void DropStoredSpin();
    // The seat's first row: takes the spin reply a "Svr_SpinResult" carries, before the machine's own rows.
    EventResult OnSpinReply(EventArg data);

    // ---- the coins the machine shows: every coin update of a machine goes through ShowCoins
    using Coins = ShownCoins;
    // The update made as `how` says and, when `how.Now`, shown. At the empty seat nothing is shown (a machine that is
    // not the player's moves no coins of the player's).
    void ShowCoins(const std::shared_ptr<Svr_ChipsUpdateEventData>& update, Coins how = {}) const;

    // ---- the player and the game's configuration (none at the empty seat): the player's record (their id, their
    // settings) and the configuration the server last sent
    std::shared_ptr<UserModel> Player() const;
    std::shared_ptr<ConfigSetting> Settings() const;

    // ---- the screen around the machine (none at the empty seat, or while the part is not awake)
    ClientGameSlot* Server() const;
    BottomBar* Bar() const;
    GamePlayControllers* GamePlay() const;
    MusicManager* Music() const;
    ABSlotEffectPrefab* Effects() const;
    ABSlotSound* Sounds() const;
    SlotBgController* Background() const;
    TopTip* Tips() const;

private:
    // The record the writes above change.
    SlotMachineData& RecordToWrite();
    struct EmptyTag {};
    explicit MachineSession(EmptyTag);

    std::vector<std::pair<std::string, Handler>> rows_;
    std::shared_ptr<Svr_SpinEventData> spin_;
    Records records_;
    std::shared_ptr<SlotMachineData> ownRecord_;
    bool empty_ = false;
};
