#pragma once
// A machine's feature command as the client sends it: a choice of the player (a free-spin type, a box, a card, a
// wheel turn, a jackpot pick, a re-spin count, a feature continued or collected) sent to the machine's room, whose
// outcome the server decides. The record gives the command, the message the request carries under "b" (by the name
// of its type in the protocol; none: the request has no "b"), the fields of that message the request fills (by
// their tags) and what fills each, and the request's log line. The screen waits on every feature command's answer:
// each raises the send notice, which waits for that command's own answer.
//
// A feature machine writes its records in its own rules header (slotdef/<family>/Rules_<Name>.h), as
//
//   static constexpr FeatureRecord CardPick{.Command = "card",
//                                           .Message = "CardReq",
//                                           .Fields = {FeatureField::Number(1)},
//                                           .Logged = FeatureRecord::Log::WithParams};
//
// at the start of a line inside its class Rules_<Name>; the build finds every such line (cmake/ListedRecords.cmake)
// and lists the records for All(), so that no shared file names a machine. The machine sends a command by its record
// and the values of the handed fields (ClientBase::SendFeature), and the server's rules take the command from it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace slotdef {

// One field of a feature command's message: its tag in the message and what fills it. Every field is a varint on
// the wire (a 32-bit number, a flag, or a list of numbers, one entry each, not packed).
struct FeatureField {
    enum class Source : std::uint8_t {
        // No field: an unused place of the record's list (the places after the last field).
        None,
        // A 32-bit number the sender is handed.
        Number,
        // True or false, handed as 1 or 0.
        Flag,
        // A list of numbers: every handed value from this field's place on (none is an empty list).
        Numbers,
        // Always the field's Value.
        Fixed,
        // The game screen's room id, only when the first handed value is above zero (else the field stays unset).
        GameRoom,
    };

    std::int32_t Tag = 0;
    Source From = Source::None;
    // With Source::Fixed: the value sent.
    std::int32_t Value = 0;

    static constexpr FeatureField Number(std::int32_t tag) { return {tag, Source::Number}; }
    static constexpr FeatureField Flag(std::int32_t tag) { return {tag, Source::Flag}; }
    static constexpr FeatureField Numbers(std::int32_t tag) { return {tag, Source::Numbers}; }
    static constexpr FeatureField Fixed(std::int32_t tag, std::int32_t value) { return {tag, Source::Fixed, value}; }
    static constexpr FeatureField GameRoom(std::int32_t tag) { return {tag, Source::GameRoom}; }

    // Filled from the values the sender is handed (a number, a flag or a list).
    constexpr bool Handed() const { return From == Source::Number || From == Source::Flag || From == Source::Numbers; }
};

struct FeatureRecord {
    // The request's log line: None, Short "<command> ExtensionRequest", WithText that followed by the masked XML of
    // the message (empty without one), WithParams that followed by "params" and the masked XML, Own the record's
    // OwnLine (as it stands, or with {0} the masked XML of the message).
    enum class Log : std::uint8_t { None, Short, WithText, WithParams, Own };
    static constexpr std::size_t MaxFields = 2;

    const char* Command = "";
    // The type of the message under "b", by its name in the protocol; empty: the request carries no "b". With a
    // message and no field filled, "b" holds zero bytes.
    const char* Message = "";
    // The fields the request fills, by rising tag; the places after the last are Source::None.
    std::array<FeatureField, MaxFields> Fields{};
    Log Logged = Log::None;
    const char* OwnLine = "";

    // Why `values` do not fit the record's handed fields (one value for each number and flag, a flag 0 or 1, and
    // any count for a list); empty when they fit.
    std::string Misfit(std::span<const std::int32_t> values) const;
    // Why the record is not well made (a field without a message, tags not rising, a list before another handed
    // field, a game room without a number before it, an own line without Log::Own or Log::Own without one); empty when
    // it is.
    std::string Fault() const;

    // Every machine's record, in the order of their headers' names, checked on first use (Check).
    static const std::vector<const FeatureRecord*>& All();
    // Throws std::logic_error when one of `records` is not well made (Fault) or two give one command.
    static void Check(const std::vector<const FeatureRecord*>& records);

private:
    // The records the build found, unchecked (generated).
    static std::vector<const FeatureRecord*> Listed();
};

}  // namespace slotdef
