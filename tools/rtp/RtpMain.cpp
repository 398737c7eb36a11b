// lumora-rtp DEFINITION.xml [SPINS] [SEED]: plays SPINS paid spins (a million unless given) of the machine at a
// bet of 100 times its base bet, each with the free spins and re-spins it wins, and prints the return to player,
// the hit frequency and how often a series starts.

#include <charconv>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "tools/gameserver/maths/MachineDefinition.h"
#include "tools/gameserver/maths/ReturnToPlayer.h"
#include "tools/gameserver/maths/SlotMachine.h"

namespace {

std::int64_t Whole(const char* text, const char* what) {
    std::int64_t value = 0;
    const std::string s = text;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size() || value < 0) {
        throw std::runtime_error(std::string(what) + " must be a whole number, not \"" + s + "\"");
    }
    return value;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 4) {
        std::cerr << "usage: lumora-rtp DEFINITION.xml [SPINS] [SEED]\n";
        return 2;
    }
    try {
        std::ifstream in(argv[1], std::ios::binary);
        if (!in) throw std::runtime_error(std::string("cannot read ") + argv[1]);
        std::ostringstream text;
        text << in.rdbuf();
        const slotmaths::SlotMachine machine(slotmaths::MachineDefinition::Parse(text.str()));
        const std::int64_t spins = argc > 2 ? Whole(argv[2], "SPINS") : 1'000'000;
        const std::uint64_t seed = argc > 3 ? static_cast<std::uint64_t>(Whole(argv[3], "SEED")) : 1;
        const std::int64_t bet = 100LL * machine.Definition().BaseBet;
        const auto figures = slotmaths::ReturnToPlayer::Simulate(machine, bet, spins, seed);
        std::printf("machine %d %s\n", machine.Definition().Version, machine.Definition().Name.c_str());
        std::printf("spins %lld, bet %lld\n", static_cast<long long>(figures.Spins), static_cast<long long>(bet));
        std::printf("rtp %.2f %%\n", figures.Rtp() * 100.0);
        std::printf("hit frequency %.2f %%\n", figures.HitFrequency() * 100.0);
        std::printf(
            "series start 1 in %.1f spins (%lld series spins)\n",
            figures.Triggers > 0 ? static_cast<double>(figures.Spins) / static_cast<double>(figures.Triggers) : 0.0,
            static_cast<long long>(figures.SeriesSpins));
    } catch (const std::exception& e) {
        std::cerr << "lumora-rtp: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
