// The server's evaluation of a window against a minimal kernel on the same windows: per ways symbol the matches of
// each reel counted up to the first reel without one, per pay line its run walked cell by cell, and the scatters
// counted, all from tables made once per definition. Every window is checked first: the kernel's pays, scatter
// count and free spins must equal the server's, spin for spin, or the bench stops with the spin that differs.
// Each benchmark times both on one thread in turn, round after round, so that the ratio (server_ratio: the
// server's spins per CPU-second over the kernel's) holds whatever the load on the machine.
//
// Evaluate/<machine>: windows drawn beforehand from the normal strips, evaluated by SlotEvaluator::Evaluate and by
// the kernel. Spin/<machine>: whole paid spins, SlotMachine::Play against the kernel drawing the same stops from the
// same random source (a machine without rules, whose spin draws nothing else); a series a spin opens is closed
// again, so that every spin is a paid one on the normal strips. Spin/Lines1Fixed and Spin/Ways1Fixed: the same
// against kernels written for machine 1's lines and for its 243 ways (FixedLinesSpins, FixedWaysSpins: its reels,
// rows and lines constants), the anchors a spin of that machine is measured against; the general kernel's ratios
// flatter the server.

#include <benchmark/benchmark.h>
#include <time.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/gameserver/maths/engine/MachineDefinition.h"
#include "tools/gameserver/maths/engine/SlotMachine.h"

namespace {

using namespace slotmaths;

std::string MachineText(int code) {
    std::ifstream in(std::string(LUMORA_SOURCE_DIR) + "/assets/SlotMachines/SlotMachine_" + std::to_string(code) +
                     "_SlotData.xml");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Machine 1 with its pays turned to 243 ways.
std::string MachineOneWays() {
    std::string text = MachineText(1);
    text.replace(text.find("AllLine=\"false\""), 15, "AllLine=\"true\"");
    return text;
}

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "slotkernel_bench: %s\n", what.c_str());
    std::exit(1);
}

double CpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

// What the kernel finds on a window.
struct KernelPays {
    std::int64_t Total = 0;  // units
    int ScatterCount = 0;
    std::int64_t ScatterPay = 0;
    int FreeSpins = 0;
    int ReSpins = 0;
};

// Per symbol slot (its id; every id outside the range shares the last): wild or not, its scatter weight, the symbol
// it pays as, its pays by count on a line (none for a scatter) and its own (a run of wilds); made once per definition.
struct PayTables {
    static constexpr std::size_t Slots = PlayBounds::MaxSymbolId + 2;
    static constexpr int PayRoom = DefinitionLimits::MaxReels + 1;

    static std::size_t Slot(std::int32_t id) {
        return static_cast<std::uint32_t>(id) <= PlayBounds::MaxSymbolId ? static_cast<std::size_t>(id) : Slots - 1;
    }

    PayTables(const MachineDefinition& d, const SymbolPays& pays) {
        for (std::size_t id = 0; id + 1 < Slots; ++id) {
            const auto type = d.TypeOf(static_cast<std::int32_t>(id));
            wild_[id] = type == Wild || type == WildScatter;
            scatterWeight_[id] = type == Scatter || type == WildScatter ? pays.ScatterWeight[id] : 0;
            as_[id] = pays.PaysAs[id];
            if (const auto* symbol = d.SymbolOf(static_cast<std::int32_t>(id))) {
                for (int count = 0; count < PayRoom; ++count) {
                    own_[id][count] = symbol->PayFor(count);
                    if (symbol->Type != Scatter) line_[id][count] = symbol->PayFor(count);
                }
            }
        }
        as_[Slots - 1] = -2;
    }

    bool wild_[Slots]{};
    std::int32_t scatterWeight_[Slots]{};
    std::int32_t as_[Slots]{};
    std::int32_t line_[Slots][PayRoom]{};
    std::int32_t own_[Slots][PayRoom]{};
};

class Kernel : PayTables {
public:
    using PayTables::Slot;
    using PayTables::Slots;

    Kernel(const MachineDefinition& d, const SymbolPays& pays) : PayTables(d, pays), d_(d) {
        if (d.Gift || !pays.Anywhere.empty())
            Fail("machine " + std::to_string(d.Version) +
                 " pays gifts or anywhere symbols, which the kernel leaves out");
        // Re-spin rules a window can reach (no more cells than it has).
        for (const auto& rule : d.Rules) {
            if (rule.Type != Scatter && rule.Type != WildScatter && rule.Count <= d.CellCount())
                reSpinRules_.push_back(rule);
        }
        for (const auto& symbol : d.Symbols()) {
            const auto id = static_cast<std::size_t>(symbol.Id);
            if (symbol.Type != Scatter && !wild_[id] && as_[id] == symbol.Id) waySymbols_.push_back(symbol.Id);
        }
        for (const auto& reel : d.Reels) rows_.push_back(reel.Rows);
        for (const auto& line : d.Lines) {
            for (std::size_t reel = 0; reel < d.Reels.size(); ++reel)
                lineCells_.push_back(static_cast<int>(reel) + d.ReelCount() * line[reel]);
        }
        scatter_ = d.ScatterSymbol();
    }

    KernelPays Evaluate(const std::int32_t* cells, int reels, bool inFree) const {
        KernelPays out;
        out.Total = d_.AllLine ? Ways(cells, reels) : Lines(cells, reels);
        for (int reel = 0; reel < reels; ++reel) {
            int onReel = 0;
            for (int row = 0; row < rows_[static_cast<std::size_t>(reel)]; ++row)
                onReel += scatterWeight_[Slot(cells[reel + reels * row])];
            if (onReel == 0 && d_.ScatterLeftToRight) break;
            out.ScatterCount += onReel;
        }
        if (out.ScatterCount > 0) {
            if (scatter_) out.ScatterPay = scatter_->RowPayFor(out.ScatterCount);
            out.FreeSpins = d_.ScatterFreeSpinsFor(out.ScatterCount, inFree);
        }
        int best = 0;
        for (const auto& rule : reSpinRules_) {
            if (rule.Count <= best) continue;
            int count = 0;
            for (int cell = 0; cell < reels * d_.MaxRowCount(); ++cell)
                count += cells[cell] >= 0 && d_.TypeOf(cells[cell]) == rule.Type;
            if (count >= rule.Count) {
                best = rule.Count;
                out.ReSpins = rule.Awarded;
            }
        }
        return out;
    }

private:
    std::int64_t Ways(const std::int32_t* cells, int reels) const {
        std::int64_t total = 0;
        for (const std::int32_t symbol : waySymbols_) {
            std::int64_t ways = 1;
            int reel = 0;
            for (; reel < reels; ++reel) {
                int matches = 0;
                for (int row = 0; row < rows_[static_cast<std::size_t>(reel)]; ++row) {
                    const std::size_t slot = Slot(cells[reel + reels * row]);
                    matches += wild_[slot] | (as_[slot] == symbol);
                }
                if (matches == 0) break;
                ways *= matches;
            }
            if (reel > 0) total += ways * line_[static_cast<std::size_t>(symbol)][reel];
        }
        return total;
    }

    std::int64_t Lines(const std::int32_t* cells, int reels) const {
        std::int64_t total = 0;
        const int* line = lineCells_.data();
        for (std::size_t index = 0; index < d_.Lines.size(); ++index, line += reels) {
            int wilds = 0;
            while (wilds < reels && wild_[Slot(cells[line[wilds]])]) ++wilds;
            const std::size_t first = Slot(cells[line[0]]);
            const std::int32_t wildPay = own_[first][wilds];
            if (wilds == reels) {
                total += wildPay;
                continue;
            }
            const std::int32_t paying = as_[Slot(cells[line[wilds]])];
            int count = wilds;
            while (count < reels) {
                const std::size_t slot = Slot(cells[line[count]]);
                if (!wild_[slot] && as_[slot] != paying) break;
                ++count;
            }
            const std::int32_t symbolPay = line_[Slot(paying)][count];
            total += wildPay > symbolPay ? wildPay : symbolPay;
        }
        return total;
    }

    const MachineDefinition& d_;
    std::vector<std::int32_t> waySymbols_;
    std::vector<MachineDefinition::Rule> reSpinRules_;
    std::vector<int> rows_;
    std::vector<int> lineCells_;
    const MachineDefinition::Symbol* scatter_ = nullptr;
};

void Check(const KernelPays& kernel, const Evaluation& server, int code, std::size_t spin) {
    if (kernel.Total == server.Total && kernel.ScatterCount == server.ScatterCount &&
        kernel.ScatterPay == server.ScatterPay && kernel.FreeSpins == server.FreeSpins &&
        kernel.ReSpins == server.ReSpins)
        return;
    Fail("machine " + std::to_string(code) + " spin " + std::to_string(spin) + ": the kernel pays " +
         std::to_string(kernel.Total) + " units, " + std::to_string(kernel.ScatterCount) + " scatters paying " +
         std::to_string(kernel.ScatterPay) + " and " + std::to_string(kernel.FreeSpins) + " free spins, " +
         std::to_string(kernel.ReSpins) + " re-spins; the server " + std::to_string(server.Total) + ", " +
         std::to_string(server.ScatterCount) + ", " + std::to_string(server.ScatterPay) + ", " +
         std::to_string(server.FreeSpins) + ", " + std::to_string(server.ReSpins));
}

void Report(benchmark::State& run, double kernelSeconds, double serverSeconds, std::size_t spinsPerPass) {
    const double spins = static_cast<double>(run.iterations()) * static_cast<double>(spinsPerPass);
    run.counters["kernel_Mspins_per_cpu_s"] = spins / kernelSeconds * 1e-6;
    run.counters["server_Mspins_per_cpu_s"] = spins / serverSeconds * 1e-6;
    run.counters["server_ratio"] = kernelSeconds / serverSeconds;
}

constexpr std::size_t kWindows = 4096;

void Evaluate(benchmark::State& run, const std::string& text) {
    const SlotMachine machine(MachineDefinition::Parse(text));
    const MachineDefinition& d = machine.Definition();
    const SlotEvaluator& evaluator = machine.Evaluator();
    const Kernel kernel(d, evaluator.Pays());
    SpinRandom random(7);
    std::vector<Grid> windows(kWindows);
    for (auto& window : windows) machine.Draw(false, random, window);
    Evaluation server;
    for (std::size_t spin = 0; spin < kWindows; ++spin) {
        evaluator.Evaluate(windows[spin], false, server);
        Check(kernel.Evaluate(windows[spin].Cells.data(), windows[spin].Reels, false), server, d.Version, spin);
    }
    double kernelSeconds = 0, serverSeconds = 0;
    std::int64_t kernelWon = 0, serverWon = 0;
    for (auto _ : run) {
        const double start = CpuSeconds();
        for (const auto& window : windows) kernelWon += kernel.Evaluate(window.Cells.data(), window.Reels, false).Total;
        const double between = CpuSeconds();
        for (const auto& window : windows) {
            evaluator.Evaluate(window, false, server);
            serverWon += server.Total;
        }
        kernelSeconds += between - start;
        serverSeconds += CpuSeconds() - between;
    }
    if (kernelWon != serverWon) Fail("machine " + std::to_string(d.Version) + ": the timed passes paid differently");
    Report(run, kernelSeconds, serverSeconds, kWindows);
}

// The kernel's paid spin: the stops drawn as the server draws them, the window read off the strips, its pays.
class KernelSpins {
public:
    explicit KernelSpins(const MachineDefinition& d, const SymbolPays& pays) : d_(d), kernel_(d, pays) {
        for (const auto& reel : d.Reels) {
            std::vector<std::int32_t> strip = reel.Strip;
            for (int row = 0; row < reel.Rows; ++row) strip.push_back(reel.Strip[static_cast<std::size_t>(row)]);
            strips_.push_back(std::move(strip));
        }
        cells_.assign(static_cast<std::size_t>(d.CellCount()), Grid::NoSymbol);
    }

    std::int64_t Spin(std::int64_t bet, SpinRandom& random) {
        const int reels = d_.ReelCount();
        for (int reel = 0; reel < reels; ++reel) {
            const auto& strip = strips_[static_cast<std::size_t>(reel)];
            const int rows = d_.Reels[static_cast<std::size_t>(reel)].Rows;
            const auto stop = random.Below(static_cast<std::uint32_t>(strip.size() - static_cast<std::size_t>(rows)));
            for (int row = 0; row < rows; ++row)
                cells_[static_cast<std::size_t>(reel + reels * row)] = strip[stop + static_cast<std::size_t>(row)];
        }
        const KernelPays pays = kernel_.Evaluate(cells_.data(), reels, false);
        return pays.Total * d_.BetMultiplier(bet) + pays.ScatterPay * bet;
    }

private:
    const MachineDefinition& d_;
    Kernel kernel_;
    std::vector<std::vector<std::int32_t>> strips_;
    std::vector<std::int32_t> cells_;
};

// A kernel written for one shape of machine 1: its reels and rows are constants, so that every loop has a count the
// compiler knows (and unrolls), the window is a local array and the draw reads the strips in place; the tables are
// the definition's, made once. A definition of another shape (or with re-spin rules a window can reach, gifts or
// anywhere symbols) stops the bench. FixedLinesSpins pays its lines, FixedWaysSpins its 243 ways.
template <int Reels, int Rows>
class FixedShapeSpins : protected PayTables {
protected:
    FixedShapeSpins(const MachineDefinition& d, const SymbolPays& pays, bool ways) : PayTables(d, pays), d_(d) {
        if (d.AllLine != ways || d.Gift || !pays.Anywhere.empty()) Refuse("lines or ways, gifts or anywhere symbols");
        if (d.ReelCount() != Reels) Refuse("reels");
        for (const auto& reel : d.Reels) {
            if (reel.Rows != Rows) Refuse("rows");
        }
        for (const auto& rule : d.Rules) {
            if (rule.Type != Scatter && rule.Type != WildScatter && rule.Count <= d.CellCount()) Refuse("re-spins");
        }
        for (int reel = 0; reel < Reels; ++reel) {
            const auto& strip = d.Reels[static_cast<std::size_t>(reel)].Strip;
            auto& slots = strips_[static_cast<std::size_t>(reel)];
            for (const std::int32_t id : strip) slots.push_back(static_cast<std::uint16_t>(Slot(id)));
            for (int row = 0; row < Rows; ++row)
                slots.push_back(static_cast<std::uint16_t>(Slot(strip[static_cast<std::size_t>(row)])));
            stops_[reel] = static_cast<std::uint32_t>(strip.size());
        }
        scatter_ = d.ScatterSymbol();
        leftToRight_ = d.ScatterLeftToRight;
    }

    [[noreturn]] void Refuse(const std::string& why) const {
        Fail("machine " + std::to_string(d_.Version) + " is not the kernel's shape: " + why);
    }

    // The stops drawn as the server draws them, the window (reel + Reels * row) read off the strips.
    void Draw(SpinRandom& random, std::uint16_t (&cells)[Reels * Rows]) const {
        for (int reel = 0; reel < Reels; ++reel) {
            const std::uint16_t* at = strips_[static_cast<std::size_t>(reel)].data() + random.Below(stops_[reel]);
            for (int row = 0; row < Rows; ++row) cells[reel + Reels * row] = at[row];
        }
    }

    // The spin's coins: the units at the bet's multiplier and the scatters' pay at the bet.
    std::int64_t Coins(std::int64_t units, const std::uint16_t (&cells)[Reels * Rows], std::int64_t bet) const {
        int scatters = 0;
        for (int reel = 0; reel < Reels; ++reel) {
            int onReel = 0;
            for (int row = 0; row < Rows; ++row) onReel += scatterWeight_[cells[reel + Reels * row]];
            if (onReel == 0 && leftToRight_) break;
            scatters += onReel;
        }
        const std::int64_t scatterPay = scatters > 0 && scatter_ ? scatter_->RowPayFor(scatters) : 0;
        return units * d_.BetMultiplier(bet) + scatterPay * bet;
    }

    const MachineDefinition& d_;

private:
    std::array<std::vector<std::uint16_t>, Reels> strips_;
    std::uint32_t stops_[Reels]{};
    const MachineDefinition::Symbol* scatter_ = nullptr;
    bool leftToRight_ = false;
};

template <int Reels, int Rows, int LineCount>
class FixedLinesSpins : FixedShapeSpins<Reels, Rows> {
    using Shape = FixedShapeSpins<Reels, Rows>;
    using Shape::as_;
    using Shape::line_;
    using Shape::own_;
    using Shape::wild_;

public:
    FixedLinesSpins(const MachineDefinition& d, const SymbolPays& pays) : Shape(d, pays, false) {
        if (d.Lines.size() != static_cast<std::size_t>(LineCount)) this->Refuse("lines");
        for (int line = 0; line < LineCount; ++line) {
            for (int reel = 0; reel < Reels; ++reel)
                lineCells_[line][reel] =
                    reel + Reels * d.Lines[static_cast<std::size_t>(line)][static_cast<std::size_t>(reel)];
        }
    }

    std::int64_t Spin(std::int64_t bet, SpinRandom& random) {
        std::uint16_t cells[Reels * Rows];
        this->Draw(random, cells);
        std::int64_t total = 0;
        for (int line = 0; line < LineCount; ++line) {
            const int* cell = lineCells_[line];
            int wilds = 0;
            while (wilds < Reels && wild_[cells[cell[wilds]]]) ++wilds;
            const std::int32_t wildPay = own_[cells[cell[0]]][wilds];
            if (wilds == Reels) {
                total += wildPay;
                continue;
            }
            const std::int32_t paying = as_[cells[cell[wilds]]];
            int count = wilds + 1;
            while (count < Reels && (wild_[cells[cell[count]]] || as_[cells[cell[count]]] == paying)) ++count;
            const std::int32_t symbolPay = line_[Shape::Slot(paying)][count];
            total += wildPay > symbolPay ? wildPay : symbolPay;
        }
        return this->Coins(total, cells, bet);
    }

private:
    int lineCells_[LineCount][Reels]{};
};

// Per way symbol (one that pays as itself, neither wild nor scatter) its matches on each reel multiplied up to the
// first reel without one, each reel's row count a constant.
template <int Reels, int Rows>
class FixedWaysSpins : FixedShapeSpins<Reels, Rows> {
    using Shape = FixedShapeSpins<Reels, Rows>;
    using Shape::as_;
    using Shape::line_;
    using Shape::wild_;

public:
    FixedWaysSpins(const MachineDefinition& d, const SymbolPays& pays) : Shape(d, pays, true) {
        for (const auto& symbol : d.Symbols()) {
            const auto id = static_cast<std::size_t>(symbol.Id);
            if (symbol.Type != Scatter && !wild_[id] && as_[id] == symbol.Id) waySymbols_.push_back(symbol.Id);
        }
    }

    std::int64_t Spin(std::int64_t bet, SpinRandom& random) {
        std::uint16_t cells[Reels * Rows];
        this->Draw(random, cells);
        std::int64_t total = 0;
        for (const std::int32_t symbol : waySymbols_) {
            std::int64_t ways = 1;
            int reel = 0;
            for (; reel < Reels; ++reel) {
                int matches = 0;
                for (int row = 0; row < Rows; ++row) {
                    const std::uint16_t slot = cells[reel + Reels * row];
                    matches += wild_[slot] | (as_[slot] == symbol);
                }
                if (matches == 0) break;
                ways *= matches;
            }
            if (reel > 0) total += ways * line_[static_cast<std::size_t>(symbol)][reel];
        }
        return this->Coins(total, cells, bet);
    }

private:
    std::vector<std::int32_t> waySymbols_;
};

template <typename Kernel>
void Spin(benchmark::State& run, const std::string& text) {
    const SlotMachine machine(MachineDefinition::Parse(text));
    const MachineDefinition& d = machine.Definition();
    if (machine.Rules())
        Fail("machine " + std::to_string(d.Version) + " has rules, whose spins the kernel does not play");
    Kernel kernel(d, machine.Evaluator().Pays());
    constexpr std::int64_t bet = 2500;
    SpinOutcome out;
    SeriesState state;
    const auto serverSpin = [&](SpinRandom& random) {
        machine.Play(state, bet, random, out);
        if (state.InSeries()) state = SeriesState{};
        return out.Win;
    };
    {
        SpinRandom kernelRandom(11), serverRandom(11);
        for (std::size_t spin = 0; spin < kWindows; ++spin) {
            const std::int64_t kernelWin = kernel.Spin(bet, kernelRandom), serverWin = serverSpin(serverRandom);
            if (kernelWin != serverWin || out.Played != SpinOutcome::Kind::Base)
                Fail("machine " + std::to_string(d.Version) + " spin " + std::to_string(spin) + ": the kernel wins " +
                     std::to_string(kernelWin) + ", the server " + std::to_string(serverWin));
        }
    }
    SpinRandom kernelRandom(13), serverRandom(13);
    double kernelSeconds = 0, serverSeconds = 0;
    std::int64_t kernelWon = 0, serverWon = 0;
    for (auto _ : run) {
        const double start = CpuSeconds();
        for (std::size_t spin = 0; spin < kWindows; ++spin) kernelWon += kernel.Spin(bet, kernelRandom);
        const double between = CpuSeconds();
        for (std::size_t spin = 0; spin < kWindows; ++spin) serverWon += serverSpin(serverRandom);
        kernelSeconds += between - start;
        serverSeconds += CpuSeconds() - between;
    }
    if (kernelWon != serverWon) Fail("machine " + std::to_string(d.Version) + ": the timed spins won differently");
    Report(run, kernelSeconds, serverSeconds, kWindows);
}

void EvaluateLines1(benchmark::State& run) { Evaluate(run, MachineText(1)); }
void EvaluateWays1(benchmark::State& run) { Evaluate(run, MachineOneWays()); }
void EvaluateWays12(benchmark::State& run) { Evaluate(run, MachineText(12)); }
void EvaluateWays15(benchmark::State& run) { Evaluate(run, MachineText(15)); }
void SpinLines1(benchmark::State& run) { Spin<KernelSpins>(run, MachineText(1)); }
void SpinWays1(benchmark::State& run) { Spin<KernelSpins>(run, MachineOneWays()); }
// Machine 1: five reels of three rows, 25 lines.
void SpinLines1Fixed(benchmark::State& run) { Spin<FixedLinesSpins<5, 3, 25>>(run, MachineText(1)); }
// Machine 1 turned to 243 ways: five reels of three rows.
void SpinWays1Fixed(benchmark::State& run) { Spin<FixedWaysSpins<5, 3>>(run, MachineOneWays()); }

BENCHMARK(EvaluateLines1)->Name("Evaluate/Lines1");
BENCHMARK(EvaluateWays1)->Name("Evaluate/Ways1");
BENCHMARK(EvaluateWays12)->Name("Evaluate/Ways12");
BENCHMARK(EvaluateWays15)->Name("Evaluate/Ways15");
BENCHMARK(SpinLines1)->Name("Spin/Lines1");
BENCHMARK(SpinWays1)->Name("Spin/Ways1");
BENCHMARK(SpinLines1Fixed)->Name("Spin/Lines1Fixed");
BENCHMARK(SpinWays1Fixed)->Name("Spin/Ways1Fixed");

}  // namespace
