/*
 * Keeps a feather count and a theme in the series' extension and lets both steer the next spin.
 * Before a free spin the count picks the rows and the strip set, and on any spin the kept theme
 * replaces the mystery symbols. AfterSpin then updates the count from the finished window and
 * draws the following theme, so replies written from that state describe the coming spin. The pick
 * game keeps its numbers behind these in the same extension.
 */
#include "tools/gameserver/maths/pick/MachineRules_VozudIzArivi.h"

#include <algorithm>
#include <array>
#include <memory>

#include "slotdef/pick/Rules_VozudIzArivi.h"
#include "tools/gameserver/maths/features/FreeSpinSets.h"
#include "tools/gameserver/maths/engine/SlotMachine.h"

namespace slotmaths {

namespace {

using Shared = slotdef::Rules_VozudIzArivi;

// The machine's own numbers of the extension, before the pick game.
enum Field : std::size_t { FeatherCount, KeptFlag, KeptTheme };
// The pick game's numbers start at OwnNumbers, so a field added after KeptTheme without raising
// that constant has to stop the build instead of overlapping them.
static_assert(KeptTheme + 1 == MachineRules_VozudIzArivi::OwnNumbers);

// The themes' weights, symbol 1 first: the low symbols often, the high ones rarely.
constexpr std::array<std::uint32_t, Shared::LastPlain - Shared::FirstPlain + 1> ThemeWeights = {
    {3, 4, 5, 6, 7, 10, 10, 11, 11, 12, 12}};

// The weighted index counts from 0, so FirstPlain is added to reach a symbol id. The weights sum
// to 91, which gives the first symbol 3 chances in 91 and the last one 12.
std::int32_t DrawTheme(SpinRandom& random) {
    return Shared::FirstPlain + static_cast<std::int32_t>(random.Weighted(ThemeWeights));
}

// Only grows the extension: a longer one already holds the pick game's numbers and must not be
// cut.
void MakeOwn(SeriesState& state) {
    if (state.Extension.size() < MachineRules_VozudIzArivi::OwnNumbers)
        state.Extension.resize(MachineRules_VozudIzArivi::OwnNumbers, 0);
}

std::shared_ptr<ProtoMessage::RudevIntusionResultResp> ThemeReply(std::int32_t theme) {
    auto reply = std::make_shared<ProtoMessage::RudevIntusionResultResp>();
    reply->first_theme = theme;
    return reply;
}

}  // namespace

PickGame::Settings MachineRules_VozudIzArivi::Settings() {
    PickGame::Settings s;
    s.Items = 12;
    s.Matches = 3;
    // The weights sum to 100: the first prize has 1 chance in 100, the last one 75.
    s.PrizeWeights = {{1, 4, 20, 75}};
    s.Offset = OwnNumbers;
    return s;
}

MachineRules_VozudIzArivi::MachineRules_VozudIzArivi(std::string_view definitionText)
    : PickMachineRules(Settings(), {PickOdds, PickCommand, PoolCommand},
                       PlayParts::Placing(PlayParts::Ids(Shared::FirstPlain, Shared::LastPlain))),
      thirdStrips_(FreeSpinSets::ReadExtra(definitionText, Shared::Code, "its free spins of 5 to 7 rows")),
      eightStrips_(
          FreeSpinSets::Read(definitionText, Shared::EightRowMode, Shared::EightRowMode, Shared::Code).front()) {}

// A short extension or a negative count reads as 0, and the cap of 1048576 keeps the narrowing to
// 32 bits from overflowing.
std::int32_t MachineRules_VozudIzArivi::Feathers(const SeriesState& state) {
    if (state.Extension.size() < OwnNumbers) return 0;
    const auto feathers = state.Extension[FeatherCount];
    return feathers < 0 ? 0 : static_cast<std::int32_t>(std::min<std::int64_t>(feathers, 1 << 20));
}

// The flag tells a drawn theme from the zeros of a freshly grown extension. A kept value outside
// the plain symbols also falls back to FirstTheme, so no special symbol can replace a mystery
// cell.
std::int32_t MachineRules_VozudIzArivi::ThemeOf(const SeriesState& state) {
    if (state.Extension.size() < OwnNumbers || state.Extension[KeptFlag] == 0) return FirstTheme;
    const auto theme = state.Extension[KeptTheme];
    if (theme < Shared::FirstPlain || theme > Shared::LastPlain) return FirstTheme;
    return static_cast<std::int32_t>(theme);
}

// Gives a number only when the feathers yield more than Shared::Rows; 0 means the window does not
// grow.
int MachineRules_VozudIzArivi::RowsShown(const SeriesState& state, bool inFree) const {
    if (!inFree) return 0;
    const int rows = Shared::RowsFor(Feathers(state));
    return rows > Shared::Rows ? rows : 0;
}

std::vector<int> MachineRules_VozudIzArivi::GrownRows() const {
    std::vector<int> rows;
    for (int count = Shared::Rows + 1; count <= Shared::MaxRows; ++count) rows.push_back(count);
    return rows;
}

// Uses the same feathers and RowsFor as RowsShown, so strips and window height agree. On false,
// `strips` is left untouched.
bool MachineRules_VozudIzArivi::SpinStrips(const MachineDefinition&, const SeriesState& state, bool inFree, bool,
                                           Strips& strips) const {
    switch (Shared::StripSetFor(inFree, Shared::RowsFor(inFree ? Feathers(state) : 0))) {
        case 2: strips = thirdStrips_; return true;
        case 3: strips = eightStrips_; return true;
        default: return false;
    }
}

void MachineRules_VozudIzArivi::ResolveSeriesWindow(const MachineDefinition&, const SeriesState& state, Grid& window,
                                                    bool, SpinRandom&) const {
    const std::int32_t theme = ThemeOf(state);
    for (auto& cell : window.Cells) {
        if (cell == Shared::MysterySymbol) cell = theme;
    }
}

void MachineRules_VozudIzArivi::AfterSpin(const MachineDefinition& definition, SeriesState& state, SpinRandom& random,
                                          ChipJackpots& pools, SpinOutcome& out) const {
    PickMachineRules::AfterSpin(definition, state, random, pools, out);
    MakeOwn(state);
    if (out.Played == SpinOutcome::Kind::Free) {
        std::int64_t landed = 0;
        for (const auto cell : out.Window.Cells) landed += cell == Shared::FeatherSymbol ? 1 : 0;
        // Adds to the clamped count: 4 kept and 2 landed give 6, which sets the rows of the next
        // free spin, not of this one.
        state.Extension[FeatherCount] = Feathers(state) + landed;
    } else {
        // A base spin that triggers free spins also leaves 0, so the series' first free spin
        // starts without feathers.
        state.Extension[FeatherCount] = 0;
    }
    state.Extension[KeptFlag] = 1;
    // Drawn only now because this spin's window was resolved with the previous theme, the one
    // already announced to the client.
    state.Extension[KeptTheme] = DrawTheme(random);
}

void MachineRules_VozudIzArivi::WriteSpinState(const SeriesState& after, ProtoMessage::SpinResp& reply) const {
    reply.bonus = Feathers(after);
    reply.rudev_intrusion_result = ThemeReply(ThemeOf(after));
}

void MachineRules_VozudIzArivi::WriteRoom(const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const {
    PickMachineRules::WriteRoom(state, reply);
    // The third and the eight-row sets follow the normal and the free-spin strips.
    if (reply.strip_info.size() == 2) FreeSpinSets::WriteRoom({thirdStrips_, eightStrips_}, reply);
    // The last free spin leaves its count in the extension until a spin outside free spins clears
    // it, so a finished series has to be masked here.
    reply.pepper_count = state.FreeLeft > 0 ? Feathers(state) : 0;
    reply.rudev_intrusion_result = ThemeReply(ThemeOf(state));
}

}  // namespace slotmaths

// The machine's entry among the server's machines (MachineEntry.h).
#include "tools/gameserver/maths/engine/MachineEntry.h"

namespace slotmaths {
MachineEntry MachineEntry_VozudIzArivi() {
    return {.Code = slotdef::Rules_VozudIzArivi::Code,
            .Rules = Made<MachineRules_VozudIzArivi>,
            .Band = {.Spins = 4 * RtpBand::Spread},
            .Pools = PoolCommand::Of(slotdef::Rules_VozudIzArivi::JackpotPools,
                                     PoolReplies::Plain<ProtoMessage::BlessingJackpot>)};
}
}  // namespace slotmaths
