#include "tools/gameserver/game/RoundServing.h"

#include <algorithm>
#include <optional>
#include <sstream>

#include "protocol/DecodeError.h"
#include "protocol/ProtoLoader.h"
#include "tools/gameserver/maths/engine/IdText.h"
#include "tools/gameserver/maths/engine/SpinReply.h"

namespace gameserver {

namespace {

// The run each LinePay of the reply was counted with, in the order SpinReply::Write lists them: the lines, then
// every way of each ways win, then the anywhere pays. A machine that counts a win's cells by rules of its own
// counts each listed line or way on the cells the client reads it from.
std::vector<std::int32_t> RunCounts(const slotmaths::SlotMachine& machine, const slotmaths::SpinOutcome& outcome,
                                    const ProtoMessage::SpinResp& reply) {
    const auto& pays = outcome.Pays;
    const std::size_t listed = reply.line_pay.size();
    std::vector<std::int32_t> counts;
    for (const auto& win : pays.Lines) counts.push_back(win.Count);
    for (const auto& win : pays.Ways) {
        for (std::int64_t way = 0; way < win.Ways && counts.size() < listed; ++way) counts.push_back(win.Count);
    }
    for (const auto& win : pays.Anywhere) counts.push_back(win.Count);
    counts.resize(listed);
    const auto* rules = machine.Rules();
    if (!rules) return counts;
    const auto& d = machine.Definition();
    const int reels = d.ReelCount();
    std::int32_t rows[slotmaths::DefinitionLimits::MaxReels] = {};
    for (std::size_t i = 0; i < listed; ++i) {
        const auto& pay = *reply.line_pay[i];
        if (d.AllLine) {
            // The way number: reel 0 the lowest digit, each digit the row in its reel's row count.
            std::int64_t index = pay.index;
            for (int reel = 0; reel < reels; ++reel) {
                const int height = std::max(1, d.Reels[static_cast<std::size_t>(reel)].Rows);
                rows[reel] = static_cast<std::int32_t>(index % height);
                index /= height;
            }
        } else if (pay.index >= 0 && static_cast<std::size_t>(pay.index) < d.Lines.size()) {
            const auto& line = d.Lines[static_cast<std::size_t>(pay.index)];
            for (int reel = 0; reel < reels; ++reel) rows[reel] = line[static_cast<std::size_t>(reel)];
        } else {
            // A scatter pay listed apart from the lines (index -1) counts the scatters the spin counted.
            const auto* scatter = d.ScatterSymbol();
            if (pay.index == -1 && scatter != nullptr && pay.type == scatter->Id) counts[i] = pays.ScatterCount;
            continue;
        }
        const int counted = rules->CountedCells(d, outcome.Window, pay.type, rows);
        if (counted >= 0) counts[i] = counted;
    }
    return counts;
}

std::string SeriesText(const slotmaths::SeriesState& s) {
    std::ostringstream out;
    out << "bet " << s.Bet << " free " << s.FreeLeft << "/" << s.FreeDone << " won " << s.FreeWon << " mode "
        << s.FeatureMode << " re-spins " << s.ReSpinLeft << "/" << s.ReSpinDone << " won " << s.ReSpinWon << " sticky ["
        << slotmaths::IdText::Join(s.Sticky) << "] queued " << s.QueuedFeatures << " extension ["
        << slotmaths::IdText::Join(s.Extension) << "]";
    return out.str();
}

std::string PaysText(const std::vector<RoundRecord::Pay>& pays) {
    std::ostringstream out;
    for (const auto& p : pays) {
        out << "[line " << p.Index << " symbol " << p.Symbol << " x" << p.Count << " " << p.Units << " units "
            << p.Amount << " coins]";
    }
    return pays.empty() ? "none" : out.str();
}

std::string PoolPaysText(const std::vector<RoundRecord::PoolPay>& pays) {
    std::ostringstream out;
    for (const auto& p : pays) out << "[pool " << p.Type << " " << p.Value << " coins]";
    return pays.empty() ? "none" : out.str();
}

// The pools of a stored round: each jackpot is worth what the round noted the pools paid (RoundRecord::PoolPays),
// in order; a round of an earlier version, which noted none, is paid what its reply lists, a listed jackpot naming
// its pool as the machine's rules read it. A jackpot asked for beyond them, or of another pool, is worth nothing
// (the replay then names the win that differs).
class RecordedPools final : public slotmaths::ChipJackpots {
public:
    RecordedPools(const RoundRecord& stored, const slotmaths::MachineRules* rules) : paid_(stored.PoolPays) {
        if (!paid_.empty()) return;
        try {
            ProtoMessage::SpinResp reply;
            ProtoLoader::DeserializeInto(reply, stored.Reply);
            for (const auto& listed : reply.jackpot_result) {
                if (!listed) continue;
                paid_.push_back({rules != nullptr ? rules->PoolOfJackpot(*listed) : listed->type, listed->value});
            }
        } catch (const ProtoMessage::DecodeError&) {
            // A reply that does not read lists no jackpot; the replay names what differs.
        }
    }
    std::int64_t Pay(std::int32_t type, std::int64_t) override {
        if (next_ >= paid_.size() || paid_[next_].Type != type) return 0;
        return paid_[next_++].Value;
    }
    // The noted value is what the jackpot paid at the round's bet, whichever way the machine reckons it.
    std::int64_t PayInWholeSteps(std::int32_t type, std::int64_t bet) override { return Pay(type, bet); }

private:
    std::vector<RoundRecord::PoolPay> paid_;
    std::size_t next_ = 0;
};

}  // namespace

RoundServing::Forcing RoundServing::Forcing::Of(const slotmaths::SlotMachine& machine,
                                                const std::vector<std::int32_t>& forced) {
    const auto reels = static_cast<std::size_t>(machine.Definition().ReelCount());
    Forcing forcing;
    if (forced.size() < reels) return forcing;
    const bool drawn = std::all_of(forced.begin(), forced.begin() + static_cast<std::ptrdiff_t>(reels),
                                   [](std::int32_t stop) { return stop == DrawnStop; });
    if (!drawn) forcing.Stops = forced.data();
    forcing.Answers = std::span<const std::int32_t>(forced).subspan(reels);
    return forcing;
}

std::string RoundServing::EndAnswers(slotmaths::SpinRandom& random, std::size_t named, std::string_view play) {
    const std::size_t answered = random.Answered();
    const std::size_t misfits = random.Misfits();
    random.Answer({});
    if (misfits == 0 && answered >= named) return "";
    return "the forced outcome names " + std::to_string(named) + " draws, " + std::string(play) + " made " +
           std::to_string(answered) + (misfits > 0 ? ", " + std::to_string(misfits) + " not fitting" : "");
}

std::string RoundServing::ForcedRefusal(const slotmaths::SlotMachine& machine,
                                        const std::vector<std::int32_t>& forced) {
    const auto reels = static_cast<std::size_t>(machine.Definition().ReelCount());
    if (forced.size() < reels)
        return std::to_string(forced.size()) + " forced stops for " + std::to_string(reels) + " reels";
    const auto stops = std::span<const std::int32_t>(forced).first(reels);
    if (std::all_of(stops.begin(), stops.end(), [](std::int32_t stop) { return stop == DrawnStop; })) return "";
    if (std::any_of(stops.begin(), stops.end(), [](std::int32_t stop) { return stop < 0; }))
        return "forced stops below 0";
    return "";
}

std::vector<ProtoMessage::JackpotResult> RoundServing::Serve(const slotmaths::SlotMachine& machine,
                                                             slotmaths::SpinRandom& random, RoundRecord& round,
                                                             ProtoMessage::SpinResp& reply,
                                                             slotmaths::ChipJackpots* pools, std::string* unfit) {
    slotmaths::SeriesState state = round.Before;
    slotmaths::SpinOutcome outcome;
    round.PoolPays.clear();
    // Without the server's pools the play pays their bases, noted alike, so that the round replays.
    std::optional<slotmaths::BasePools> bases;
    if (pools == nullptr) pools = &bases.emplace(machine.JackpotTiers());
    NotedPools noted(*pools, round.PoolPays);
    const auto forced = Forcing::Of(machine, round.Forced);
    random.Answer(forced.Answers);
    machine.Play(state, round.Bet, random, outcome, forced.Stops, &noted);
    const auto notFitting = EndAnswers(random, forced.Answers.size(), "the spin");
    if (unfit != nullptr) *unfit = notFitting;
    reply = ProtoMessage::SpinResp{};
    slotmaths::SpinReply::Write(machine, outcome, reply);
    if (const auto* rules = machine.Rules()) rules->WriteSpinState(state, reply);

    round.Played = outcome.Played == slotmaths::SpinOutcome::Kind::ReSpin ? RoundRecord::ReSpin
                   : outcome.Played == slotmaths::SpinOutcome::Kind::Free ? RoundRecord::Free
                                                                          : RoundRecord::Base;
    round.Reels = outcome.Window.Reels;
    round.Rows = outcome.Window.Rows;
    round.Grid = reply.element;
    round.Stops = reply.strip_start_indexes;
    const auto counts = RunCounts(machine, outcome, reply);
    round.Pays.clear();
    for (std::size_t i = 0; i < reply.line_pay.size(); ++i) {
        const auto& pay = *reply.line_pay[i];
        round.Pays.push_back({pay.type, counts[i], pay.value, pay.index, pay.value * outcome.Multiplier});
    }
    round.Multiplier = outcome.Multiplier;
    // The spin's win as its reply gives it (without the jackpots a machine pays by coin updates of their own); the
    // balance holds everything.
    round.Win = reply.win_sum;
    round.ScatterWin = reply.scatter_win;
    round.Bonus = reply.bonus;
    round.FreeSpins = reply.free_spin_num;
    round.ReSpins = reply.re_spin_num;
    round.After = state;
    round.BalanceAfter = round.BalanceBefore - outcome.Cost + outcome.Win + outcome.JackpotsApart;
    round.Reply = ProtoLoader::SerializeObject(reply);
    return outcome.Jackpots;
}

std::optional<std::string> RoundServing::PlayAgain(const slotmaths::SlotMachine& machine, const RoundRecord& stored,
                                                   RoundRecord& again, ProtoMessage::SpinResp& reply) {
    again = RoundRecord();
    again.Id = stored.Id;
    again.PlayerId = stored.PlayerId;
    again.MachineId = stored.MachineId;
    again.Bet = stored.Bet;
    again.Seed = stored.Seed;
    again.Draws = stored.Draws;
    again.Forced = stored.Forced;
    again.Before = stored.Before;
    again.BalanceBefore = stored.BalanceBefore;
    if (!again.Forced.empty()) {
        if (const auto refused = ForcedRefusal(machine, again.Forced); !refused.empty()) return refused;
    }
    auto random = slotmaths::SpinRandom::At(stored.Seed, stored.Draws);
    RecordedPools pools(stored, machine.Rules());
    std::string unfit;
    Serve(machine, random, again, reply, &pools, &unfit);
    if (!unfit.empty()) return unfit;
    // The pools the round left are the server's, beyond what one round replays.
    again.Pools = stored.Pools;
    // A round of an earlier version noted no pool pays: its win and balance hold what they paid.
    if (stored.PoolPays.empty()) again.PoolPays.clear();
    return std::nullopt;
}

std::string RoundServing::Replay(const slotmaths::SlotMachine& machine, const RoundRecord& stored) {
    RoundRecord again;
    ProtoMessage::SpinResp reply;
    if (const auto why = PlayAgain(machine, stored, again, reply))
        return "round " + std::to_string(stored.Id) + ": " + *why;
    return Differences(stored, again);
}

std::string RoundServing::Differences(const RoundRecord& stored, const RoundRecord& again) {
    if (again == stored) return "";

    std::ostringstream out;
    out << "round " << stored.Id << ":";
    const auto differ = [&](const char* what, const auto& was, const auto& is) {
        if (!(was == is)) out << " " << what << " stored " << was << " replayed " << is << ";";
    };
    const auto list = [](const std::vector<std::int32_t>& v) { return "[" + slotmaths::IdText::Join(v) + "]"; };
    differ("machine", stored.MachineId, again.MachineId);
    differ("kind", stored.Played, again.Played);
    differ("grid", list(stored.Grid), list(again.Grid));
    differ("stops", list(stored.Stops), list(again.Stops));
    differ("pays", PaysText(stored.Pays), PaysText(again.Pays));
    differ("multiplier", stored.Multiplier, again.Multiplier);
    differ("win", stored.Win, again.Win);
    differ("scatter win", stored.ScatterWin, again.ScatterWin);
    differ("bonus", stored.Bonus, again.Bonus);
    differ("free spins", stored.FreeSpins, again.FreeSpins);
    differ("re-spins", stored.ReSpins, again.ReSpins);
    differ("series after", SeriesText(stored.After), SeriesText(again.After));
    differ("balance after", stored.BalanceAfter, again.BalanceAfter);
    differ("pool pays", PoolPaysText(stored.PoolPays), PoolPaysText(again.PoolPays));
    if (stored.Reply != again.Reply) out << " reply bytes differ;";
    if (stored.Reels != again.Reels || stored.Rows != again.Rows) out << " window size differs;";
    return out.str();
}

}  // namespace gameserver
