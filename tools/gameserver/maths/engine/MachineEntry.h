#pragma once
// A machine's one entry on the server, kept at the end of the machine's own file (MachineRules_<Name>.cpp): its
// code, its rules (none for a machine that plays its definition as it is), the band its return to player is
// certified in, and its pool command with the reply that lists the pools (PoolReplies.h; the command and the
// number of pools are the machine's pool record's, PoolCommand::Of); its feature commands
// are its rules' (MachineRules::FeatureCommands), played in its room alone. Each MachineRules_<Name>.cpp defines
// `MachineEntry MachineEntry_<Name>()`; the build lists every such file and generates the one function that calls
// them all (this folder's CMakeLists.txt), so no entry depends on a static initialiser the linker may leave out, and
// a file without its entry does not link. A machine without an entry (the built-in machine) plays its definition with
// the default band.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "protocol/ProtoMessages.h"
#include "tools/gameserver/maths/engine/PoolReplies.h"

namespace slotmaths {

class MachineRules;
class SeriesState;

// The return to player a machine is certified in: the 99 % interval of a run of Spins paid spins lies inside
// (Low, High). A machine whose spins spread widely (a rare, large series) certifies on a longer run.
struct RtpBand {
    // A run for a spin whose return spreads by about nine bets and more.
    static constexpr std::int64_t Spread = 2'000'000;
    double Low = 0.85;
    double High = 0.98;
    std::int64_t Spins = 400'000;
};

struct MachineEntry {
    // Where the line and way pays a spin's reply lists are the definition's pays for the window it lists, so that
    // a check may reckon them from the definition alone: in every spin but a re-spin series' own (the default), in
    // base spins only (a series' state changes what its free spins pay), or never (the rules pay a window's lines
    // by more than its symbols: multipliers on cells or runs, symbols that pay groups of others).
    enum class ListedPays { Definition, BaseSpins, Own };
    // What a broadcast of a player's spin on the machine carries beside its cells (the still picture's chips,
    // wild reels, codes by cell), read from the spin's reply; `betIndex` the spin's bet step.
    using BroadcastParts = std::function<void(const ProtoMessage::SpinResp& reply, std::int32_t betIndex,
                                              ProtoMessage::BroadcastMessage& message)>;
    // Sets the broadcast's params[at], the params before it filled with empty texts where the message lacks them.
    static void SetParam(ProtoMessage::BroadcastMessage& message, std::size_t at, std::string text) {
        if (message.params.size() <= at) message.params.resize(at + 1);
        message.params[at] = std::move(text);
    }
    // Makes the machine's rules; rules that read more of the definition than it holds (a chip table) read its text.
    using MakeRules = std::function<std::shared_ptr<const MachineRules>(std::string_view definitionText)>;

    int Code = 0;
    // Empty for a machine that plays its definition as it is.
    MakeRules Rules{};
    RtpBand Band{};
    // None for a machine without pools of its own.
    PoolCommand Pools{};
    ListedPays Pays = ListedPays::Definition;
    // None for a machine whose broadcasts carry its cells alone.
    BroadcastParts Broadcast{};
    // What a broadcast carries beside those that the series' state holds and the reply does not (the borders a
    // spin's scatters found full, a wheel drawn with the spin): the spin's reply, the series before and after it
    // and the machine's rules (null for a machine without); none for a machine without such parts.
    struct SeriesSpin {
        const ProtoMessage::SpinResp& Reply;
        const SeriesState& Before;
        const SeriesState& After;
        const MachineRules* Rules = nullptr;
    };
    using SeriesBroadcastParts = std::function<void(const SeriesSpin& spin, ProtoMessage::BroadcastMessage& message)>;
    SeriesBroadcastParts SeriesBroadcast{};

    // The entry of a variant: `base`, a machine's entry, under another code that plays a definition and bundle of
    // its own on the same class. It keeps the base's rules, band, pools, pays and broadcast parts, so the variant
    // plays by the rules and not by its number.
    static MachineEntry Variant(MachineEntry base, int code);
    // Every entry, by ascending code. Throws std::logic_error when two name one code.
    static const std::vector<MachineEntry>& All();
    // The entry of a machine code; null for a code without one.
    static const MachineEntry* Find(int code);
    // The pools of a pool command: a built machine's (machines may share one, alike in every entry) or else a
    // staged one (StagedPools); null for a command that names none. Throws std::logic_error when two entries
    // name one command with other pools.
    static const PoolCommand* FindPools(std::string_view command);
    // The share of every paid bet a machine's pools grow by (PoolCommand::Share; the default for a code without
    // an entry).
    static std::int64_t PoolShare(int code);

private:
    // Each file's entry, in the order the build lists the files (generated).
    static std::vector<MachineEntry> Listed();
};

// The MakeRules of a rules class: built from the definition's text when it takes one, else by default.
template <class Rules>
std::shared_ptr<const MachineRules> Made(std::string_view definitionText) {
    if constexpr (std::is_constructible_v<Rules, std::string_view>) {
        return std::make_shared<Rules>(definitionText);
    } else {
        return std::make_shared<Rules>();
    }
}

}  // namespace slotmaths
