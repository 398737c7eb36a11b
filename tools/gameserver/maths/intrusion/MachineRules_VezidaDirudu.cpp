/*
 * Carries one symbol from the end of a spin to the window of the next through two slots of the
 * series' extension. AfterSpin overwrites both slots, and ResolveSeriesWindow reads them back for
 * the following window. The two reply writers report the same value, so the theme a client is told
 * is the one its next window will use. These reads go through ThemeOf, which also answers for a
 * state with no usable theme.
 */
#include "tools/gameserver/maths/intrusion/MachineRules_VezidaDirudu.h"

#include <array>
#include <memory>

#include "slotdef/intrusion/Rules_VezidaDirudu.h"
#include "tools/gameserver/maths/engine/SlotMachine.h"

namespace slotmaths {

namespace {

using Shared = slotdef::Rules_VezidaDirudu;

// The series' extension: a kept flag, then the kept theme.
enum Field : std::size_t { KeptFlag, KeptTheme, Fields };

// The themes' weights, symbol 1 first: the low symbols often, the high ones rarely.
constexpr std::array<std::uint32_t, Shared::LastPlain - Shared::FirstPlain + 1> ThemeWeights = {
    {12, 12, 11, 11, 10, 10, 8, 6, 5, 3, 2}};

std::shared_ptr<ProtoMessage::RudevIntusionResultResp> ThemeReply(std::int32_t theme) {
    auto reply = std::make_shared<ProtoMessage::RudevIntusionResultResp>();
    reply->first_theme = theme;
    return reply;
}

}  // namespace

// Puts the mystery symbol's themes on its windows.
MachineRules_VezidaDirudu::MachineRules_VezidaDirudu()
    : MachineRules(PlayParts::Placing(PlayParts::Ids(Shared::FirstPlain, Shared::LastPlain))) {}

std::optional<std::int32_t> MachineRules_VezidaDirudu::Kept(const SeriesState& state) {
    // The size test must come first: indexing an extension that is still empty would read out of
    // bounds.
    if (state.Extension.size() < Fields || state.Extension[KeptFlag] == 0) return std::nullopt;
    const auto theme = static_cast<std::int32_t>(state.Extension[KeptTheme]);
    // A stored value outside the plain symbols counts as none, so ThemeOf then answers FirstTheme,
    // 1.
    if (theme < Shared::FirstPlain || theme > Shared::LastPlain) return std::nullopt;
    return theme;
}

std::int32_t MachineRules_VezidaDirudu::ThemeOf(const SeriesState& state) { return Kept(state).value_or(FirstTheme); }

std::int32_t MachineRules_VezidaDirudu::Draw(SpinRandom& random) {
    // The drawn index is an offset, so 0 gives FirstPlain. The weights add up to 90, so the last
    // one, 2, comes up about once in 45 draws.
    return Shared::FirstPlain + static_cast<std::int32_t>(random.Weighted(ThemeWeights));
}

void MachineRules_VezidaDirudu::ResolveSeriesWindow(const MachineDefinition&, const SeriesState& state, Grid& window,
                                                    bool inFree, SpinRandom&) const {
    Shared::Resolve(window, ThemeOf(state), inFree);
}

void MachineRules_VezidaDirudu::AfterSpin(const MachineDefinition&, SeriesState& state, SpinRandom& random,
                                          ChipJackpots&, SpinOutcome&) const {
    // Only a short extension grows, and what it already holds stays; both writes below need their
    // slots to exist.
    if (state.Extension.size() < Fields) state.Extension.resize(Fields, 0);
    state.Extension[KeptFlag] = 1;
    // This replaces the theme the finished spin used, so that spin's window has to be resolved
    // before this runs.
    state.Extension[KeptTheme] = Draw(random);
}

void MachineRules_VezidaDirudu::WriteSpinState(const SeriesState& after, ProtoMessage::SpinResp& reply) const {
    reply.rudev_intrusion_result = ThemeReply(ThemeOf(after));
}

// For a series with nothing stored this reports 1, the theme ResolveSeriesWindow will use for its
// first window.
void MachineRules_VezidaDirudu::WriteRoom(const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const {
    reply.rudev_intrusion_result = ThemeReply(ThemeOf(state));
}

}  // namespace slotmaths

// The machine's entry among the server's machines (MachineEntry.h).
#include "tools/gameserver/maths/engine/MachineEntry.h"

namespace slotmaths {
MachineEntry MachineEntry_VezidaDirudu() {
    return {.Code = slotdef::Rules_VezidaDirudu::Code,
            .Rules = Made<MachineRules_VezidaDirudu>,
            .Band = {.Spins = 4 * RtpBand::Spread}};
}
}  // namespace slotmaths
