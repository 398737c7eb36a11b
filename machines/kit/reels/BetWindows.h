#pragma once
// The last window a player saw at each bet, kept in the machine's player record (SlotMachineData::GameDatas) so
// that a bet the player comes back to shows its last symbols: one text per bet, "{bet};{id}.{id}. ..." with the
// window's ids from the top row, left to right (the spin reply's order), each followed by a full stop. Plain
// functions over the record's list; main thread.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class MachineSession;
class SlotMachineController;

class BetWindows {
public:
    // The ids, each followed by a full stop.
    static std::string Text(const std::vector<std::int32_t>& ids);
    // The first `cells` ids of the entry of `bet`; empty when there is none, it is not a bet, a ';' and the ids,
    // or it holds fewer than `cells` parts. A part that is not an id above 0 reads as 0 (its cell stays as it is).
    static std::vector<std::int32_t> Read(const std::vector<std::string>& gameDatas, std::int64_t bet,
                                          std::size_t cells);
    // Keeps `ids` as the window of `bet`: replaces the bet's entry, or adds one.
    static void Keep(std::vector<std::string>& gameDatas, std::int64_t bet, const std::vector<std::int32_t>& ids);
    // The same, on the game data the seat's record keeps (kept anew through the seat).
    static void KeepIn(MachineSession& seat, std::int64_t bet, const std::vector<std::int32_t>& ids);
    // Keeps the machine's stored spin reply's window as the window of `bet` in the machine's record (made when
    // missing); an unknown cell (0) first becomes a random ordinary symbol of 1 to lastOrdinary, which the reels
    // then show too. Nothing without a reply or a window.
    static void KeepReply(SlotMachineController& machine, std::int64_t bet, std::int32_t lastOrdinary);
};
