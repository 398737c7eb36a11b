/*
 * Collects value chips on a card kept for each bet and pays the card when cells of it are
 * completed, with a wheel draw when the centre is among them. ResolveWindow turns placeholders
 * into chips, and AfterSpin then marks them on the bet's card, has Pay settle a completed one and
 * starts it anew. Cards and the last bingo live in the series' extension, which Kept reads and
 * writes as a flat list of numbers. The reply writers work from that stored form, so a bingo stays
 * there until the next spin clears it.
 */
#include "tools/gameserver/maths/cell_value/MachineRules_VaraVaviv.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "tools/gameserver/maths/engine/ChipJackpots.h"
#include "tools/gameserver/maths/features/HoldAndSpin.h"
#include "tools/gameserver/maths/engine/SlotMachine.h"

namespace slotmaths {

namespace {

using Rules = MachineRules_VaraVaviv;
using Shared = slotdef::Rules_VaraVaviv;
// Leads the stored numbers; Kept::Of refuses another tag, so a changed layout under the same tag
// would be misread.
constexpr std::int64_t FormatTag = 1;

// Writes the bet, the cell values and then the tier marks, the order in which ReadCard takes them.
void WriteCard(const Rules::Card& card, std::vector<std::int64_t>& out) {
    out.push_back(card.Bet);
    out.insert(out.end(), card.Values.begin(), card.Values.end());
    out.insert(out.end(), card.TierMarks.begin(), card.TierMarks.end());
}

// Reads one card from `in` at `at`, moving `at` past it; false when the numbers run out or a tier is out of range.
bool ReadCard(const std::vector<std::int64_t>& in, std::size_t& at, Rules::Card& card) {
    // One check covers the whole card: the bet and two numbers for each cell. The reads below rely
    // on it.
    if (in.size() < at + 1 + 2 * Shared::Cells) return false;
    card.Bet = in[at++];
    for (auto& value : card.Values) value = std::max<std::int64_t>(0, in[at++]);
    for (auto& tier : card.TierMarks) {
        // Compared at 64 bits before narrowing, so a huge stored number cannot wrap into the valid
        // range.
        const std::int64_t read = in[at++];
        if (read < Shared::NoTier || read >= Shared::Tiers) return false;
        tier = static_cast<std::int32_t>(read);
    }
    return true;
}

// The whole text must be a number: "500" gives 500, "500x" gives none. Pay tells coin prizes from
// pool names on the wheel this way.
std::optional<std::int64_t> Number(std::string_view text) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

// An empty extension is a valid start without cards, while none means the numbers can't be read.
// The shortest written form is {1, 0, 0}: the tag, no cards, no bingo.
std::optional<Rules::Kept> Rules::Kept::Of(const std::vector<std::int64_t>& extension) {
    Kept kept;
    if (extension.empty()) return kept;
    if (extension.size() < 2 || extension[0] != FormatTag) return std::nullopt;
    std::size_t at = 1;
    const std::int64_t count = extension[at++];
    // The count is bounded before the loop trusts it.
    if (count < 0 || static_cast<std::size_t>(count) > MaxCards) return std::nullopt;
    for (std::int64_t i = 0; i < count; ++i) {
        Card card;
        if (!ReadCard(extension, at, card)) return std::nullopt;
        kept.Cards.push_back(card);
    }
    if (at >= extension.size()) return std::nullopt;
    if (extension[at++] == 0) return kept;
    Bingo bingo;
    if (!ReadCard(extension, at, bingo.Done) || at >= extension.size()) return std::nullopt;
    const std::int64_t cells = extension[at++];
    // The 3 stands for the total, the wheel's win and the jackpot count that follow the cells.
    if (cells < 0 || cells > Shared::Cells || extension.size() < at + static_cast<std::size_t>(cells) + 3)
        return std::nullopt;
    for (std::int64_t i = 0; i < cells; ++i) bingo.Cells.push_back(static_cast<int>(extension[at++]));
    bingo.Total = extension[at++];
    bingo.WheelWin = extension[at++];
    const std::int64_t jackpots = extension[at++];
    // At most one jackpot for each cell and one from the wheel. The list must end exactly with the
    // last of them, three numbers each; leftover numbers make it unreadable.
    if (jackpots < 0 || jackpots > Shared::Cells + 1 || extension.size() != at + 3 * static_cast<std::size_t>(jackpots))
        return std::nullopt;
    for (std::int64_t i = 0; i < jackpots; ++i) {
        ProtoMessage::JackpotResult& won = bingo.Jackpots.emplace_back();
        won.type = static_cast<std::int32_t>(extension[at++]);
        won.value = extension[at++];
        won.index = static_cast<std::int32_t>(extension[at++]);
    }
    kept.Last = std::move(bingo);
    return kept;
}

// The mirror of Of: a field added or moved here must be added or moved there too.
std::vector<std::int64_t> Rules::Kept::Write() const {
    std::vector<std::int64_t> out = {FormatTag, static_cast<std::int64_t>(Cards.size())};
    for (const auto& card : Cards) WriteCard(card, out);
    out.push_back(Last ? 1 : 0);
    if (!Last) return out;
    WriteCard(Last->Done, out);
    out.push_back(static_cast<std::int64_t>(Last->Cells.size()));
    out.insert(out.end(), Last->Cells.begin(), Last->Cells.end());
    out.push_back(Last->Total);
    out.push_back(Last->WheelWin);
    out.push_back(static_cast<std::int64_t>(Last->Jackpots.size()));
    for (const auto& won : Last->Jackpots) out.insert(out.end(), {won.type, won.value, won.index});
    return out;
}

// Makes the card when the bet has none, dropping the one made earliest if the list is full,
// however recently it was played. The reference points into the list, so it holds just until cards
// are added or removed.
Rules::Card& Rules::Kept::CardOf(std::int64_t bet) {
    const auto found = std::find_if(Cards.begin(), Cards.end(), [bet](const Card& card) { return card.Bet == bet; });
    if (found != Cards.end()) return *found;
    if (Cards.size() >= MaxCards) Cards.erase(Cards.begin());
    Card& made = Cards.emplace_back();
    made.Bet = bet;
    return made;
}

// Unlike CardOf it leaves the list alone and returns null for a bet without a card.
const Rules::Card* Rules::Kept::Find(std::int64_t bet) const {
    const auto found = std::find_if(Cards.begin(), Cards.end(), [bet](const Card& card) { return card.Bet == bet; });
    return found == Cards.end() ? nullptr : &*found;
}

// ResolveWindow draws by the weights of this table and Mark takes the chips' multipliers from it.
MachineRules_VaraVaviv::MachineRules_VaraVaviv(std::string_view definitionText)
    : chips_(HoldAndSpin::ReadChips(definitionText, Shared::FirstChip, Shared::LastChip, HoldAndSpin::Weights::First,
                                    Shared::Code)) {}

// For the replies an unreadable extension is the same as no cards; AfterSpin calls Of itself
// because it must tell the two apart.
Rules::Kept MachineRules_VaraVaviv::CardsOf(const SeriesState& state) {
    return Kept::Of(state.Extension).value_or(Kept{});
}

void MachineRules_VaraVaviv::ResolveWindow(const MachineDefinition&, Grid& window, SpinRandom& random) const {
    const auto sum = chips_.Sum();
    for (auto& cell : window.Cells) {
        if (cell != Shared::ChipPlaceholder) continue;
        // Each placeholder gets a draw of its own; without weights no random number is used.
        const std::int64_t r = sum > 0 ? random.Below(static_cast<std::uint32_t>(sum)) : 0;
        if (const auto* chip = chips_.Pick(r)) cell = chip->Id;
    }
    // Set after the chips, so the centre is wild whatever was drawn there.
    if (window.CellCount() > Shared::Centre) window.Cells[Shared::Centre] = Shared::WildId;
}

// Brings the card up to date with the window's chips and tells whether a value or tier changed, on
// which AfterSpin decides whether to look for a completed card.
bool MachineRules_VaraVaviv::Mark(const Grid& window, std::int64_t bet, Card& card) const {
    bool changed = false;
    const int cells = std::min(window.CellCount(), Shared::Cells);
    for (int i = 0; i < cells; ++i) {
        const std::int32_t id = window.Cells[static_cast<std::size_t>(i)];
        const auto* chip = i == Shared::Centre || !Shared::IsChip(id) ? nullptr : chips_.Of(id);
        if (!chip) continue;
        auto& value = card.Values[static_cast<std::size_t>(i)];
        auto& tier = card.TierMarks[static_cast<std::size_t>(i)];
        const std::int32_t chipTier = Shared::TierOfChip(id);
        // A chip of multiplier 5 at a bet of 200 is worth 1000; a tier chip offers a value of 0,
        // as its coins come from the pool when the card pays.
        const std::int64_t chipValue = chipTier == Shared::NoTier ? chip->Multiplier * bet : 0;
        if (Shared::ValueNewer(value, chipValue)) {
            value = chipValue;
            changed = true;
        }
        if (Shared::TierNewer(tier, chipTier)) {
            tier = chipTier;
            changed = true;
        }
    }
    return changed;
}

Rules::Bingo MachineRules_VaraVaviv::Pay(const Card& card, const std::vector<int>& cells, std::int64_t bet,
                                         SpinRandom& random, ChipJackpots& pools) const {
    Bingo bingo;
    // A copy, because AfterSpin clears the card afterwards while the reply still shows it
    // completed.
    bingo.Done = card;
    bingo.Cells = cells;
    for (const int cell : cells) {
        // The centre has no value of its own; it brings the wheel further down.
        if (cell == Shared::Centre) continue;
        // A cell's value is added whether or not it also has a tier, whose pool comes on top.
        bingo.Total += card.Values[static_cast<std::size_t>(cell)];
        const std::int32_t tier = card.TierMarks[static_cast<std::size_t>(cell)];
        if (tier == Shared::NoTier) continue;
        ProtoMessage::JackpotResult& won = bingo.Jackpots.emplace_back();
        won.type = tier;
        won.value = pools.Pay(Shared::PoolOfTier(tier), bet);
        won.index = cell;
        bingo.Total += won.value;
    }
    if (std::find(cells.begin(), cells.end(), Shared::Centre) == cells.end()) return bingo;
    const auto& prizes = Shared::WheelPrizes();
    std::int64_t sum = 0;
    for (const auto& prize : prizes) sum += prize.Weight;
    // The draw lies below the weights' sum, so the walk stops at a prize; the first one is a mere
    // fallback.
    std::int64_t r = random.Below(static_cast<std::uint32_t>(sum));
    const auto* drawn = &prizes.front();
    for (const auto& prize : prizes) {
        if (r < prize.Weight) {
            drawn = &prize;
            break;
        }
        r -= prize.Weight;
    }
    // A prize's coins at the bet; and whether they are a pool's.
    const auto coins = [&](const Shared::WheelPrize& prize) -> std::pair<std::int64_t, bool> {
        // A prize text of "50" at a bet of 200 gives 10000 coins; other texts name a pool.
        if (const auto multiple = Number(prize.Text)) return {*multiple * bet, false};
        return {pools.Pay(Shared::PoolOfTier(Shared::TierOfWheelName(prize.Text)), bet), true};
    };
    const auto [wheelWin, pool] = coins(*drawn);
    bingo.WheelWin = wheelWin;
    if (pool) {
        ProtoMessage::JackpotResult& won = bingo.Jackpots.emplace_back();
        won.type = Shared::TierOfWheelName(drawn->Text);
        won.value = wheelWin;
        // Sets the wheel's jackpot apart from those of the cells, which have their cell as index.
        won.index = -1;
    }
    bingo.Total += bingo.WheelWin;
    // The wheel's prize changes nothing but the pay.
    if (pools.ExpectsChips()) {
        std::vector<std::int32_t> weights;
        // Kept in the order of the prizes, since the reckoning uses one index for both.
        for (const auto& prize : prizes) weights.push_back(prize.Weight);
        pools.ReckonDrawn(
            weights, 0, [&](std::size_t k) { return coins(prizes[k]).first; },
            [&](std::size_t k) { return coins(prizes[k]).second; }, wheelWin, pool);
    }
    return bingo;
}

// With weights of 60, 30 and 10, a draw of 65 leaves 5 after the first entry and takes the second.
std::int32_t MachineRules_VaraVaviv::DrawCentreMultiplier(SpinRandom& random) {
    std::uint32_t sum = 0;
    for (const auto& entry : Shared::CentreMultipliers) sum += static_cast<std::uint32_t>(entry.Weight);
    std::int64_t r = random.Below(sum);
    for (const auto& entry : Shared::CentreMultipliers) {
        if (r < entry.Weight) return entry.Times;
        r -= entry.Weight;
    }
    return 1;
}

// Gives pay units, not coins; AfterSpin multiplies them. Wins without a valid pay line are left
// out, as are lines that end before the centre reel.
std::int64_t MachineRules_VaraVaviv::CentreUnits(const MachineDefinition& definition, const Evaluation& pays) {
    std::int64_t units = 0;
    const auto centreReel = static_cast<std::size_t>(Shared::ReelOf(Shared::Centre));
    for (const auto& win : pays.Lines) {
        if (win.Line < 0 || static_cast<std::size_t>(win.Line) >= definition.Lines.size()) continue;
        const auto& line = definition.Lines[static_cast<std::size_t>(win.Line)];
        if (line.size() > centreReel && Shared::CountsCentre(win.Count, line[centreReel])) units += win.Pay;
    }
    return units;
}

void MachineRules_VaraVaviv::AfterSpin(const MachineDefinition& definition, SeriesState& state, SpinRandom& random,
                                       ChipJackpots& pools, SpinOutcome& out) const {
    // The centre wild's multiplier: the wins through the centre pay it, the reply names it.
    const std::int32_t times = DrawCentreMultiplier(random);
    if (times > 1) {
        // These wins are already in the total once, so times - 1 is added: 40 units at times 3 and
        // a spin multiplier of 2 add 160 to the 80 already there.
        out.Win += (times - 1) * CentreUnits(definition, out.Pays) * out.Multiplier;
        out.ShownMode = times;
    }
    auto read = Kept::Of(state.Extension);
    // The extension is written again only when the spin changed what it holds (an unreadable one starts afresh).
    bool changed = !read || read->Last.has_value() || read->Find(out.Bet) == nullptr;
    // Moves out of `read`, which is why `changed` is worked out first.
    Kept kept = std::move(read).value_or(Kept{});
    // The bingo belongs to the spin before; left in place, this spin's reply would list it again.
    kept.Last.reset();
    Card& card = kept.CardOf(out.Bet);
    if (Mark(out.Window, out.Bet, card)) {
        changed = true;
        // Looked for after a change alone: a completed card is replaced at once, so an unchanged
        // one has nothing new to pay.
        const auto cells = Shared::Completed(card);
        if (!cells.empty()) {
            kept.Last = Pay(card, cells, out.Bet, random, pools);
            // Added after the centre wild's share, so the card's coins are not multiplied by it.
            out.Win += kept.Last->Total;
            // The reply lists the pools paid in their order of payment, by pool (0 mini), as every machine's does.
            for (auto won : kept.Last->Jackpots) {
                // Changes the loop's copy; the stored bingo keeps its tiers for WriteSpinState.
                won.type = Shared::PoolOfTier(won.type);
                out.Jackpots.push_back(won);
            }
            // Cleared in place, so the bet's card keeps its position in the order of removal.
            card = Card{};
            card.Bet = out.Bet;
        }
    }
    if (changed) state.Extension = kept.Write();
}

// Fills the card's own fields; WriteSpinState adds those of a bingo.
std::shared_ptr<ProtoMessage::VuzadOredeInfoMsg> MachineRules_VaraVaviv::CardMessage(const Card& card) {
    auto message = std::make_shared<ProtoMessage::VuzadOredeInfoMsg>();
    message->bet = static_cast<std::int32_t>(card.Bet);
    message->chipsWin.assign(card.Values.begin(), card.Values.end());
    message->jackPotIndex.assign(card.TierMarks.begin(), card.TierMarks.end());
    return message;
}

void MachineRules_VaraVaviv::WriteSpinState(const SeriesState& after, ProtoMessage::SpinResp& reply) const {
    const Kept kept = CardsOf(after);
    const Card* current = kept.Find(after.Bet);
    if (!kept.Last) {
        // Without a bingo the message is the bet's card as it now stands.
        if (current) reply.vuzadOredeInfoMsg = CardMessage(*current);
        return;
    }
    const Bingo& bingo = *kept.Last;
    reply.vuzadOredeInfoMsg = CardMessage(bingo.Done);
    reply.vuzadOredeInfoMsg->index_list = bingo.Cells;
    reply.vuzadOredeInfoMsg->total_win = bingo.Total;
    reply.vuzadOredeInfoMsg->wheel_win = bingo.WheelWin;
    for (const auto& won : bingo.Jackpots)
        reply.vuzadOredeInfoMsg->jackpot_result.push_back(std::make_shared<ProtoMessage::JackpotResult>(won));
    // After a bingo the first message shows the completed card, and this one the fresh card that
    // took its place.
    if (current) reply.newVuzadOredeInfoMsg = CardMessage(*current);
}

void MachineRules_VaraVaviv::WriteRoom(const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const {
    for (const auto& card : CardsOf(state).Cards) reply.vuzadOredeInfoMsg.push_back(CardMessage(card));
    // The wheel's prizes are the third strip set; the first two are the reels' (a second set even when the
    // definition has no free-spin strips of its own, so that the wheel's stays third).
    while (reply.strip_info.size() < 2) reply.strip_info.push_back(std::make_shared<ProtoMessage::StripInfo>());
    auto wheel = std::make_shared<ProtoMessage::StripInfo>();
    wheel->strip.push_back(Shared::WheelStrip());
    reply.strip_info.push_back(wheel);
}

}  // namespace slotmaths

// The machine's entry among the server's machines (MachineEntry.h).
#include "tools/gameserver/maths/engine/MachineEntry.h"

namespace slotmaths {
MachineEntry MachineEntry_VaraVaviv() {
    return {
        .Code = slotdef::Rules_VaraVaviv::Code,
        .Rules = Made<MachineRules_VaraVaviv>,
        .Band = {.Spins = 4 * RtpBand::Spread},
        .Pools = PoolCommand::Of(slotdef::Rules_VaraVaviv::JackpotPools, PoolReplies::Machine),
        // The picture of a free-spin win shows the centre wild's multiplier (params[5]) on its face.
        .Broadcast = [](const ProtoMessage::SpinResp& reply, std::int32_t, ProtoMessage::BroadcastMessage& message) {
            // The size is tested first because params[4] is read right after; a multiplier of 1
            // leaves the message as it is.
            if (message.params.size() > 4 && message.params[4] == "2" && reply.feature_mode > 1)
                MachineEntry::SetParam(message, 5, std::to_string(reply.feature_mode));
        }};
}
}  // namespace slotmaths
