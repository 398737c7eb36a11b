#pragma once
// A machine's jackpot pools as the client asks for them and the server answers: the command that asks, what the
// request carries, the message the answer comes in and the lists of it that count, the event the client queues the
// answer under, the pool name the lobby's tiles give, and how many pools (tiers) there are. The words of the tiers
// are the machine's traits (MachineTraits::JackpotTiers, from its definition).
//
// A pool machine writes its record once, in its own rules header (slotdef/<family>/Rules_<Name>.h), as
//
//   static constexpr PoolRecord JackpotPools{.Name = "zoredi", .Command = "zorediJackpot",
//                                            .Event = "ZorediGetJackPot"};
//
// at the start of a line inside its class Rules_<Name>; the build finds every such line (cmake/ListedRecords.cmake)
// and lists the records for All(), so that no shared file names a machine. The game-server client asks and reads
// the answer by the record, the lobby's jackpot bar finds its tile's record by name, the machine asks by its own,
// and the server's entry takes its pool command and count from it.

#include <cstdint>
#include <string_view>
#include <vector>

namespace slotdef {

struct PoolRecord {
    // What the request carries under "b": the answer's message with no field set (zero bytes; the older
    // machines), or no payload at all (the newer ones).
    enum class Request { EmptyMessage, Nothing };
    // The message of the answer, by its fields: jackpot_list alone (every such message is alike on the wire);
    // DiamondJackpot (jackpot_list, init_list, init_list_1); MachineJackpot (jackpot_list, init_list,
    // jackpot_list_d); TreeJackpot (jackpot_list, jackpot_list_d).
    enum class Message { OneList, Diamond, Machine, Tree };

    // The lobby tile's pool name (JackpotConfig.Name), compared exactly; empty for pools no tile shows.
    const char* Name = "";
    const char* Command = "";
    Request Body = Request::EmptyMessage;
    Message Answer = Message::OneList;
    // The answer's lists beside jackpot_list that count: init_list as the base list, init_list_1 as the second
    // base list, jackpot_list_d as the values in doubles.
    bool BaseList = false;
    bool SecondBaseList = false;
    bool Doubles = false;
    // The machine code the answer's payload names (a machine whose bar reads its traits by it); 0 for none.
    std::int32_t AnswerCode = 0;
    // The event the answer is queued under.
    const char* Event = "";
    // The pools, smallest first in the answer.
    std::int32_t Tiers = 4;

    // Alike in everything but the tile's name: two machines that share one command.
    constexpr bool SameAnswer(const PoolRecord& other) const {
        using Text = std::string_view;
        return Text(Command) == other.Command && Body == other.Body && Answer == other.Answer &&
               BaseList == other.BaseList && SecondBaseList == other.SecondBaseList && Doubles == other.Doubles &&
               AnswerCode == other.AnswerCode && Text(Event) == other.Event && Tiers == other.Tiers;
    }

    // Every machine's record, in the order of their headers' names, checked on first use (Check).
    static const std::vector<const PoolRecord*>& All();
    // Throws std::logic_error when two of `records` share a command and differ in more than their names, or give
    // one pool name.
    static void Check(const std::vector<const PoolRecord*>& records);
    // The record of a pool command (the first listed of the machines that share it); null for another command.
    static const PoolRecord* ForCommand(std::string_view command);
    // The record of a tile's pool name; null for a name no record gives.
    static const PoolRecord* ForName(std::string_view name);

private:
    // The records the build found, unchecked (generated).
    static std::vector<const PoolRecord*> Listed();
};

}  // namespace slotdef
