/*
 * Plays a hold-and-spin machine's steps by handing them to the parts its parameters switch on: box
 * pick, charged re-spins, blocks, meters, wheels and an own part. Several of them share
 * SeriesState::Extension, where the own part's numbers stand in front, then those of the meters or
 * the wheel, then the feature's. A step therefore takes numbers off from the front, runs the
 * feature on the rest and puts them back in reverse. AfterSpin leads to the opening of a series,
 * PlayReSpin plays it, and both pay the extras of a series that has ended.
 */
#include "tools/gameserver/maths/features/HoldAndSpinRules.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/core/Log.h"
#include "protocol/ProtoLoader.h"
#include "tools/gameserver/maths/features/FreeSpinSets.h"

namespace slotmaths {

namespace {

// The own part's numbers taken off the front of a state's extension while the steps under it play, and set back
// in front after them; nothing for a machine without an own part.
class OwnTaken {
public:
    OwnTaken(const HoldAndSpinOwnPart* own, SeriesState& state) : own_(own), state_(state) {
        if (own_ != nullptr) kept = own_->TakeOff(state);
    }
    // Runs on an exception too, so a step that throws does not lose the own part's numbers. A step
    // declares this object before it takes meters or a wheel off and puts those back in its body,
    // so the own numbers land in front of them again.
    ~OwnTaken() {
        if (own_ != nullptr) own_->PutBack(state_, kept);
    }
    // A copy would put the same numbers back a second time.
    OwnTaken(const OwnTaken&) = delete;
    OwnTaken& operator=(const OwnTaken&) = delete;

    // Open to the steps, because the own part changes its numbers here and the destructor stores
    // what they have become.
    HoldAndSpinOwnPart::Kept kept{};

private:
    const HoldAndSpinOwnPart* own_;
    SeriesState& state_;
};

}  // namespace

HoldAndSpinRules::Parameters HoldAndSpinRules::Parameters::Of(int code, int cells, std::int32_t firstChip,
                                                              std::int32_t lastChip, HoldAndSpin::Settings hold,
                                                              int tiers, std::string poolCommand) {
    // Sets what the arguments name; the other parameters keep their declared defaults until the
    // machine sets them.
    Parameters p;
    p.Code = code;
    p.Cells = cells;
    p.FirstChip = firstChip;
    p.LastChip = lastChip;
    p.Hold = std::move(hold);
    p.Tiers = tiers;
    p.PoolCommand = std::move(poolCommand);
    return p;
}

PlayParts HoldAndSpinRules::StepParts(const Parameters& parameters) {
    PlayParts parts;
    parts.RepliesReSpinsLeft = true;
    parts.ReSpinsPayAlong = static_cast<bool>(parameters.Hold.ClearsRows);
    parts.TotalOpensWithTrigger = parameters.TotalOpensWithTrigger;
    if (parameters.Window.Wilds) parts.PlacedSymbols.push_back(parameters.Window.Wilds->Wild);
    if (parameters.OpensOnStripChips) {
        // Works out the exact chance that a spin shows at least TriggerChips chips, treating the
        // reels as independent. The lambda holds its own copy of the parameters, because it is
        // kept in the parts after this call has returned.
        parts.OpeningChance = [parameters](const MachineDefinition& definition) -> std::optional<double> {
            const auto chip = [&](std::int32_t id) {
                return id == parameters.Hold.ChipSymbol || (id >= parameters.FirstChip && id <= parameters.LastChip);
            };
            // The chances of each count of chips, reel by reel, every stop of a reel as likely.
            std::vector<double> counts{1.0};
            for (const auto& reel : definition.Reels) {
                const auto& strip = reel.Strip;
                // A reel without a strip gives no chance to compute, so there is no answer rather
                // than a wrong one; it also keeps the modulo below from dividing by zero.
                if (strip.empty()) return std::nullopt;
                // Indexed by the number of chips the reel shows, from 0 to Rows.
                std::vector<double> onReel(static_cast<std::size_t>(reel.Rows) + 1, 0.0);
                for (std::size_t stop = 0; stop < strip.size(); ++stop) {
                    std::size_t shown = 0;
                    // The strip is a ring: a stop near its end shows its lower rows from the
                    // strip's start.
                    for (int row = 0; row < reel.Rows; ++row)
                        shown += chip(strip[(stop + static_cast<std::size_t>(row)) % strip.size()]) ? 1 : 0;
                    onReel[shown] += 1.0 / static_cast<double>(strip.size());
                }
                // Joins the reel to those before it: a chips so far and b on this reel make a + b.
                // Two one-row reels that each show a chip half the time take counts from {1} to
                // {0.5, 0.5} and then to {0.25, 0.5, 0.25}.
                std::vector<double> next(counts.size() + onReel.size() - 1, 0.0);
                for (std::size_t a = 0; a < counts.size(); ++a) {
                    for (std::size_t b = 0; b < onReel.size(); ++b) next[a + b] += counts[a] * onReel[b];
                }
                counts = std::move(next);
            }
            double opens = 0.0;
            // Adds up the counts that reach the trigger: 0.25 in the example above for a trigger
            // of 2. A trigger beyond the possible number of chips gives 0.
            for (std::size_t n = static_cast<std::size_t>(std::max(0, parameters.Hold.TriggerChips)); n < counts.size();
                 ++n)
                opens += counts[n];
            return opens;
        };
    }
    if (parameters.Own) parameters.Own->Plug(parts);
    // Charged re-spins wait for their count pick when they run out.
    if (parameters.Charged) {
        // The lambda carries a ChargedReSpins of its own, since the parts are built before the
        // charged_ member exists. Being set after Plug, it replaces a ReSpinsWait that the own
        // part may have put there.
        parts.ReSpinsWait = [charged = ChargedReSpins(*parameters.Charged)](const SeriesState& state) {
            return charged.PickWaits(state);
        };
    }
    return parts;
}

// The base class is built first and still reads `parameters` before the next initializer moves it
// away. The members after that read parameters_, so they depend on it being declared ahead of them
// in the class.
HoldAndSpinRules::HoldAndSpinRules(Parameters parameters, std::string_view definitionText)
    : MachineRules(StepParts(parameters)),
      parameters_(std::move(parameters)),
      feature_(parameters_.Hold, HoldAndSpin::ReadChips(definitionText, parameters_.FirstChip, parameters_.LastChip,
                                                        parameters_.TableWeights, parameters_.Code)),
      window_(parameters_.Window) {
    if (const auto& box = parameters_.BoxPick) {
        pick_.emplace(box->Pick);
        // Read as one strip set per mode from FirstMode to LastMode; ModeStrips relies on that
        // order.
        modeStrips_ = FreeSpinSets::Read(definitionText, box->FirstMode, box->LastMode, parameters_.Code);
    }
    if (parameters_.Charged) charged_.emplace(*parameters_.Charged);
    if (parameters_.Blocks) blocks_.emplace(*parameters_.Blocks);
    if (parameters_.Meters) meters_.emplace(*parameters_.Meters);
    if (parameters_.Wheels) wheels_.emplace(*parameters_.Wheels, feature_);
}

const MachineRules::Strips* HoldAndSpinRules::ModeStrips(std::int32_t mode) const {
    const auto& box = parameters_.BoxPick;
    if (!box || mode < box->FirstMode || mode > box->LastMode) return nullptr;
    // The sets start at FirstMode, so with modes 2 to 4 mode 3 is at index 1. The range test above
    // keeps a mode that has no set, such as one below FirstMode, from indexing outside them. The
    // pointer is into this object.
    return &modeStrips_[static_cast<std::size_t>(mode - box->FirstMode)];
}

bool HoldAndSpinRules::SpinStrips(const MachineDefinition&, const SeriesState& state, bool inFree, bool,
                                  Strips& strips) const {
    // Outside the free spins, or in a mode without a set of its own, the answer is false and
    // `strips` is left as it came.
    const Strips* mode = inFree ? ModeStrips(state.FeatureMode) : nullptr;
    if (mode == nullptr) return false;
    strips = *mode;
    return true;
}

void HoldAndSpinRules::ResolveWindow(const MachineDefinition& definition, Grid& window, SpinRandom& random) const {
    ResolveWindow(definition, window, false, random);
}

void HoldAndSpinRules::ResolveWindow(const MachineDefinition&, Grid& window, bool inFree, SpinRandom& random) const {
    // The window is shaped before the chips are drawn, so the draw works on the symbols the
    // shaping has left.
    window_.Shape(window, inFree, feature_, random);
    feature_.DrawChips(window, random);
}

void HoldAndSpinRules::ResolveSeriesWindow(const MachineDefinition& definition, const SeriesState& state,
                                           Grid& window, bool inFree, SpinRandom& random) const {
    ResolveWindow(definition, window, inFree, random);
    if (parameters_.Own) parameters_.Own->LaySeriesWindow(state, inFree, window);
}

void HoldAndSpinRules::ShapeWindow(const MachineDefinition&, Grid& window, SeriesState& state, bool inFree) const {
    if (parameters_.Own) parameters_.Own->ShapeWindow(window, state, inFree);
}

void HoldAndSpinRules::LogUnread(std::string_view what) const {
    engine::Debug::LogError("Machine " + std::to_string(parameters_.Code) + ": the stored re-spins hold no " +
                            std::string(what) + " that read; they play as plain re-spins");
}

bool HoldAndSpinRules::PlayReSpin(const SlotMachine& machine, SeriesState& state, SpinRandom& random,
                                  ChipJackpots& pools, SpinOutcome& out) const {
    // Declared first so that it is destroyed last, after the meters or the wheel are back in the
    // extension.
    const OwnTaken taken(parameters_.Own.get(), state);
    if (wheels_) return PlayReSpinWithWheels(machine, state, random, pools, out);
    if (!meters_) return PlayHeldReSpin(machine, state, random, pools, out);
    auto meters = HoldAndSpinReelMeters::Take(state);
    const bool played = PlayHeldReSpin(machine, state, random, pools, out);
    // The series ended with this re-spin: its reels' multipliers pay.
    if (played && state.ReSpinLeft <= 0) meters_->Collected(meters, feature_.Chips(), out.Bet, state, out);
    // Put back whether or not the re-spin played, since Take has already removed the meters from
    // the state.
    HoldAndSpinReelMeters::Put(state, meters);
    return played;
}

bool HoldAndSpinRules::PlayReSpinWithWheels(const SlotMachine& machine, SeriesState& state, SpinRandom& random,
                                            ChipJackpots& pools, SpinOutcome& out) const {
    // Take and Reveal change the state before it is known whether the re-spin can play, so a
    // refusal has to restore this copy, wheel included.
    const SeriesState before = state;
    // A re-spin asked for before the unknown wheel was answered plays the chip the wheel holds.
    wheels_->Reveal(HoldAndSpinWheels::Take(state), state);
    // Read after Reveal, so that Collected is given what this re-spin alone has won: a total going
    // from 500 to 800 passes 300.
    const std::int64_t won = state.ReSpinWon;
    if (!PlayHeldReSpin(machine, state, random, pools, out)) {
        state = before;
        return false;
    }
    // While re-spins are left no wheel goes back: the one the state held was taken off and
    // revealed above.
    if (state.ReSpinLeft <= 0)
        HoldAndSpinWheels::Put(wheels_->Collected(feature_, state.ReSpinWon - won, state, random, pools, out), state);
    return true;
}

bool HoldAndSpinRules::PlayHeldReSpin(const SlotMachine& machine, SeriesState& state, SpinRandom& random,
                                      ChipJackpots& pools, SpinOutcome& out) const {
    // Charged re-spins play by their own rules from here on; the blocks, the level and the random
    // symbol below don't apply to them.
    if (charged_) return charged_->PlayReSpin(feature_, machine, state, random, pools, out);
    if (!feature_.PlayReSpin(machine, state, random, pools, out)) {
        LogUnread("chips");
        return false;
    }
    // The series ended with this re-spin: its chips pay by blocks.
    if (blocks_ && state.ReSpinLeft <= 0) blocks_->Collect(out.Bet, random, pools, state, out);
    // The level is read from the chips still held, so a series that has just ended shows 0
    // instead.
    if (parameters_.ShowsLevel) out.ShownMode = state.ReSpinLeft > 0 ? feature_.Level(state, parameters_.Cells) : 0;
    // The re-spin's own cells show the random symbol's face too.
    window_.ShowRandom(out.Window);
    if (const auto face = window_.RandomFace(out.Window)) out.WheelStops = {*face};
    return true;
}

void HoldAndSpinRules::AfterSpin(const MachineDefinition&, SeriesState& state, SpinRandom& random, ChipJackpots& pools,
                                 SpinOutcome& out) const {
    OwnTaken taken(parameters_.Own.get(), state);
    // The own part is asked on every spin, re-spins included, and before the feature acts, as its
    // answer decides whether the feature acts at all.
    const bool holdsNothing =
        parameters_.Own && parameters_.Own->AfterSpin(taken.kept, state, feature_.ChipCount(out.Window), out);
    // The reply lists the wilds the window step laid.
    if (parameters_.Window.Wilds && out.Played != SpinOutcome::Kind::ReSpin)
        out.StickyListed = window_.LaidWildCells(out.Window);
    // The meters have not been taken off at this point, so leaving here loses nothing from the
    // extension.
    if (holdsNothing) return;
    if (!meters_ || out.Played == SpinOutcome::Kind::ReSpin) {
        AfterHeldSpin(state, random, pools, out);
        return;
    }
    // The order matters. The meters come off first so that the feature finds its own numbers in
    // front. Landed then reads the chips before AfterHeldSpin may change the window by locking
    // tiers, and its steps already count if the same spin fills the grid and is collected.
    auto meters = HoldAndSpinReelMeters::Take(state);
    const auto lucky = meters_->Landed(meters, feature_.Chips(), random, out);
    AfterHeldSpin(state, random, pools, out);
    // A full grid was collected at once.
    if (feature_.ChipCount(out.Window) >= parameters_.Cells && state.ReSpinLeft <= 0)
        meters_->Collected(meters, feature_.Chips(), out.Bet, state, out);
    // Marked last, because the marking overwrites the chip values that the feature and Collected
    // read from the window.
    HoldAndSpinReelMeters::ShowLucky(lucky, out);
    HoldAndSpinReelMeters::Put(state, meters);
}

void HoldAndSpinRules::AfterHeldSpin(SeriesState& state, SpinRandom& random, ChipJackpots& pools,
                                     SpinOutcome& out) const {
    // A tier locked at the spin's bet shows no chip of its own.
    feature_.LockChips(out.Window, out.Bet, random);
    // The reply names the random symbol's face (rand_element).
    if (const auto face = window_.RandomFace(out.Window)) out.WheelStops = {*face};
    // A charged machine handles the spin entirely by itself; the middle row, the wheels and the
    // blocks below are passed over.
    if (charged_) {
        charged_->AfterSpin(feature_, state, random, pools, out);
        return;
    }
    // Comes ahead of the OpensInFree test, so a free spin is paid for its middle row even where it
    // can't open a series.
    if (parameters_.Hold.MiddleRowPaysInFree && out.Played == SpinOutcome::Kind::Free)
        feature_.PayMiddleRow(pools, out);
    // A machine whose paid spins alone open a series: the free spins' chips show but hold nothing.
    if (!parameters_.OpensInFree && out.Played != SpinOutcome::Kind::Base) return;

    if (wheels_) {
        // An all-chips wheel left unanswered is over with the spin that follows.
        HoldAndSpinWheels::Take(state);
        feature_.AfterSpin(state, pools, out);
        if (state.ReSpinLeft > 0) {
            // Opened sets up the wheel from the state the feature has just written, so it has to
            // follow the feature's step.
            HoldAndSpinWheels::Put(wheels_->Opened(feature_, state, random), state);
        } else {
            // A full grid opened and collected its series at once.
            HoldAndSpinWheels::Put(wheels_->Collected(feature_, state.ReSpinWon, state, random, pools, out), state);
        }
        return;
    }
    feature_.AfterSpin(state, pools, out);
    // A spin that opened a series on a full grid collected it at once.
    if (blocks_ && out.ReSpinsLeft == 0) blocks_->Collect(out.Bet, random, pools, state, out);
}

// True says that a waiting box was opened, not that free spins follow. When the draw gives the
// re-spins, Open sets FreeLeft to 0 and opens a series instead, so a caller has to read the state
// again.
bool HoldAndSpinRules::StartFreeSpins(const MachineDefinition&, std::int32_t, SeriesState& state,
                                      SpinRandom& random) const {
    // The box was not opened before the spin: the server opens it, as it would have for the pick.
    return pick_ && pick_->Open(state, random, feature_, parameters_.Cells).has_value();
}

std::int32_t HoldAndSpinRules::OpenFreeSpins(const MachineDefinition& definition, const Grid& window,
                                             SeriesState& state) const {
    // The spin's chips opened a series too, which plays first.
    if (parameters_.TotalOpensAtZeroAfterReSpins && state.ReSpinLeft > 0) state.FreeWon = 0;
    return MachineRules::OpenFreeSpins(definition, window, state);
}

void HoldAndSpinRules::WriteSpinState(const SeriesState& stored, ProtoMessage::SpinResp& reply) const {
    // Worked on a copy, because reading the numbers means taking them off, and writing a reply
    // must not change the stored state.
    SeriesState after = stored;
    const OwnTaken taken(parameters_.Own.get(), after);
    if (parameters_.Own) parameters_.Own->WriteSpinState(taken.kept, reply);
    if (charged_) charged_->WriteSpinState(after, reply);
    if (meters_) HoldAndSpinReelMeters::WriteSpinState(HoldAndSpinReelMeters::Take(after), reply);
}

void HoldAndSpinRules::WriteRoom(const SeriesState& stored, ProtoMessage::JoinRoomResp& reply) const {
    // The feature reads its own numbers; the meters go in their records.
    SeriesState state = stored;
    // Own part first, then the wheel and the meters: each is read from the front, and the
    // feature's own numbers lie bare only once those before them are gone. That is why WriteSeries
    // comes after the takes.
    const OwnTaken taken(parameters_.Own.get(), state);
    if (parameters_.Own) parameters_.Own->WriteRoom(taken.kept, state, reply);
    if (wheels_) {
        // An all-chips wheel still to turn shows on its full board.
        const auto wheel = HoldAndSpinWheels::Take(state);
        if (wheel.Of == HoldAndSpinWheels::Kind::AllChips && state.ReSpinLeft <= 0 && !wheel.Board.empty())
            reply.sticky_list = wheel.Board;
    }
    if (meters_) HoldAndSpinReelMeters::WriteRoom(HoldAndSpinReelMeters::Take(state), reply);
    if (parameters_.Tiers > 0 && parameters_.ListsPoolRecord) HoldAndSpin::WritePools(reply, parameters_.Hold.MinBets);
    // A charged machine writes its room state whether or not a series runs; a plain one writes a
    // series just while re-spins are left.
    if (charged_) {
        charged_->WriteRoom(feature_, state, reply);
    } else if (state.ReSpinLeft > 0) {
        feature_.WriteSeries(state, parameters_.Cells, reply);
        if (parameters_.ShowsLevel) reply.feature_mode = feature_.Level(state, parameters_.Cells);
    }
    // The modes' strip sets follow the normal strips (the definition has no free-spin strips of its own).
    if (pick_) FreeSpinSets::WriteRoom(modeStrips_, reply);
}

// Lists the same parameter strings that Feature compares with, so a part added to one has to be
// added to the other.
std::vector<std::string> HoldAndSpinRules::FeatureCommands() const {
    std::vector<std::string> commands;
    if (parameters_.BoxPick) commands.push_back(parameters_.BoxPick->Command);
    if (parameters_.Charged) commands.push_back(parameters_.Charged->PickCommand);
    if (parameters_.Wheels) commands.push_back(parameters_.Wheels->Command);
    if (parameters_.Own) commands.push_back(parameters_.Own->Command());
    return commands;
}

// Finds the part whose command was called and lets it act on the state. The first match wins, so
// two parts must not share a command. A command without a part is refused before the state is
// touched.
MachineRules::FeatureAnswer HoldAndSpinRules::Feature(const FeatureCall& call, const MachineDefinition&,
                                                      SeriesState& state) const {
    if (pick_ && call.Command == parameters_.BoxPick->Command) {
        auto answer = pick_->Open(state, call.Random, feature_, parameters_.Cells);
        // Open leaves the state as it was when no pick waits, so nothing has to be undone before
        // refusing.
        if (!answer) throw FeatureRefused("no box pick waits");
        FeatureAnswer out;
        out.Reply = std::make_shared<ProtoMessage::ZorediMiniGameResp>(*answer);
        return out;
    }
    if (charged_ && call.Command == parameters_.Charged->PickCommand) return charged_->Feature(call, state);
    if (parameters_.Own && call.Command == parameters_.Own->Command()) {
        // The numbers the part changes go back into the state when `taken` is destroyed, also when
        // Feature refuses by throwing.
        OwnTaken taken(parameters_.Own.get(), state);
        return parameters_.Own->Feature(taken.kept, call, state);
    }
    if (wheels_ && call.Command == parameters_.Wheels->Command) {
        auto wheel = HoldAndSpinWheels::Take(state);
        // Copied after Take, so it lacks the wheel's numbers. A failed call restores it and then
        // puts the wheel back in front; a copy made before Take would end up with the wheel twice.
        const SeriesState before = state;
        try {
            auto answer = wheels_->Feature(feature_, call, wheel, state);
            HoldAndSpinWheels::Put(wheel, state);
            return answer;
        } catch (...) {
            state = before;
            HoldAndSpinWheels::Put(wheel, state);
            throw;
        }
    }
    throw FeatureRefused("not a feature of this machine: " + call.Command);
}

void HoldAndSpinRules::SimulateChoice(const MachineDefinition&, SeriesState& state, SpinRandom& random) const {
    // Without a waiting pick Open does nothing, so the empty result needs no check.
    if (pick_) pick_->Open(state, random, feature_, parameters_.Cells);
}

std::int64_t HoldAndSpinRules::SimulateFeatureGame(const MachineDefinition&, SeriesState& state, SpinRandom& random,
                                                   ChipJackpots&) const {
    if (charged_) charged_->SimulatePick(state, random);
    // The own part expects its numbers still in front of the extension here, so they are not taken
    // off as they are for the other steps.
    if (parameters_.Own) parameters_.Own->SimulateChoice(state, random);
    // The choices act through the state alone; no win is reported for them here.
    return 0;
}

}  // namespace slotmaths
