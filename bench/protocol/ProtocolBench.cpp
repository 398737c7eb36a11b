// Decode and encode speed of representative replies by our codec and by the stock Protocol Buffers library's
// generated classes for the same schema, side by side; after the run a table gives stock time / our time
// (above 1: ours is faster). With --benchmark_repetitions the table uses the medians.
// Decoding is measured in three pairs: a new message each time on both sides (decode/ours, decode/stock); ours
// into one message read again and again (decode/ours-reuse) against the stock library's parse into one
// message (decode/stock-reuse); and ours new each time against the stock library's parse into an arena whose
// first block is a buffer kept across runs (decode/stock-arena), so that neither side's best mode is missing.

#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <google/protobuf/arena.h>

#include "StockGlue.h"
#include "StockProto.pb.h"
#include "protocol/ProtoLoader.h"
#include "protocol/ProtoMessages.h"

using namespace ProtoMessage;

namespace {

// Builds a three-level reply: the message, its line pays, and one wild multiplier inside each pay.
// The elements run through 1 to 12 without a repeat before starting again, because 7 and 12 share
// no factor: 1, 8, 3, 10 and so on, with the thirteenth equal to the first.
std::shared_ptr<SpinResp> MakeSpinResp() {
    auto m = std::make_shared<SpinResp>();
    for (int i = 0; i < 15; ++i) m->element.push_back((i * 7) % 12 + 1);
    for (int l = 0; l < 5; ++l) {
        auto pay = std::make_shared<LinePay>();
        pay->type = 3 + l;
        pay->value = 250 * (l + 1);
        pay->index = l * 4;
        pay->multipliers = {2, 1, 1};
        pay->multiplier = 2;
        auto wild = std::make_shared<WildMultiplier>();
        wild->multiplier = 3;
        wild->index = 7;
        pay->wild_multipliers.push_back(wild);
        m->line_pay.push_back(pay);
    }
    // Equals the sum of the line pays above, 250 + 500 + 750 + 1000 + 1250, so a change to the
    // loop's values needs a change here to stay consistent.
    m->win_sum = 3750;
    m->scatter_win = 500;
    m->free_spin_num = 10;
    m->big_win = 1;
    m->strip_start_indexes = {12, 40, 7, 33, 21};
    m->feature_mode = 2;
    m->bonus = 120;
    auto jackpot = std::make_shared<JackpotResult>();
    jackpot->type = 3;
    jackpot->value = 125000;
    jackpot->index = 6;
    m->jackpot_result.push_back(jackpot);
    m->jackpot_list = {50000, 250000, 1000000, 10000000};
    m->sticky_list = {1, 6, 11};
    m->re_spin_num = 3;
    m->free_spin_count = 4;
    return m;
}

// Builds the reply dominated by a long list of small submessages with strings: 80 machines,
// followed by bonus lists and a block of single fields.
std::shared_ptr<JoinZoneResp> MakeJoinZoneResp() {
    auto m = std::make_shared<JoinZoneResp>();
    for (int i = 0; i < 80; ++i) {
        auto info = std::make_shared<MachineInfo>();
        info->id = 1000 + i;
        info->name = "Machine " + std::to_string(i) + " Deluxe";
        info->code = i + 1;
        // Every fifth machine, 16 of the 80, gets a jackpot with type 3 and a time left, such as
        // 3600005 for i = 5. The other 64 carry false and zeros, so default values are part of the
        // measured mix.
        info->is_jackpot_available = i % 5 == 0;
        info->jackpot_type = i % 5 == 0 ? 3 : 0;
        info->jackpot_left_time = i % 5 == 0 ? 3600000 + i : 0;
        m->machine_info.push_back(info);
    }
    m->daily_bonus_multiplier = {1.0, 1.2, 1.5, 2.0, 2.5, 3.0, 4.0};
    for (int i = 0; i < 15; ++i) {
        m->daily_bonus.push_back(10000 * (i + 1));
        m->hourly_bonus_list.push_back(2000 * (i + 1));
        m->daily_bonus2.push_back(50000 * (i + 1));
    }
    m->hourly_bonus_cycle = 2;
    m->hourly_bonus_left_time = 5400000;
    m->hourly_bonus = 5000;
    // The submessage has to exist before the two assignments through the pointer that follow.
    m->user_info = std::make_shared<UserInfo>();
    m->user_info->name = "Player 31337";
    m->user_info->avatar = "https://example.invalid/avatar?type=normal";
    m->daily_bonus_available = true;
    // Does not fit in 32 bits, so the sample also holds a genuinely 64-bit number.
    m->chips = 12345678901;
    m->exp = 4500;
    m->need_exp = 10000;
    m->game_level = 42;
    m->hourly_bonus_count = 2;
    m->vedio_bonus_left_count = 5;
    m->bankrupt_bonus_left_count = 2;
    m->facebook_binding_bonus = 100000;
    m->bankrupt_bonus = 20000;
    m->email = "player@example.invalid";
    m->login_days = 17;
    m->pay_times = 3;
    m->total_pay = 14.97;
    m->session_id = "0f3c9a8e-5d2b-4a61-9b7e-2c4d6e8f0a1b";
    m->day_age = 120;
    m->server_time = "2024-06-11 12:00:00";
    m->top_bar_activity = 2;
    m->spin_collect_rank = 15;
    return m;
}

// Makes 60 numbers from 1 to 13 joined by dots; seed 0 starts 1.5.9.13.4. The seed only shifts the
// starting point modulo 13, so seeds 13 apart give the same text. A negative seed could give
// numbers below 1.
std::string Strip(int seed) {
    std::string s;
    for (int i = 0; i < 60; ++i) {
        if (i) s += '.';
        s += std::to_string((seed * 31 + i * 17) % 13 + 1);
    }
    return s;
}

// Builds the reply that mixes long strings (the strips) with nested lists of small numeric
// messages.
std::shared_ptr<JoinRoomResp> MakeJoinRoomResp() {
    auto m = std::make_shared<JoinRoomResp>();
    m->bet_config = std::make_shared<BetConfig>();
    for (int i = 0; i < 20; ++i) {
        auto step = std::make_shared<BetOption>();
        step->bet = 5000 * (i + 1);
        // The first four steps have level 0, then the levels rise by 3 from 12 (i = 4) to 57 (i =
        // 19).
        step->level = i < 4 ? 0 : i * 3;
        m->bet_config->bet_option.push_back(step);
    }
    m->bet_config->default_bet = 3;
    for (int set = 0; set < 3; ++set) {
        auto strips = std::make_shared<StripInfo>();
        // Seeds run from 0 to 14 over the three sets, so the last two strips repeat the first two.
        for (int reel = 0; reel < 5; ++reel) strips->strip.push_back(Strip(set * 5 + reel));
        m->strip_info.push_back(strips);
    }
    m->left_free_spin_number = 4;
    m->win_sum = 150000;
    m->already_free_spin_number = 6;
    m->bet_index = 5;
    m->line = 50;
    m->feature_mode = 1;
    m->sticky_list = {2, 7, 12};
    m->jackpot_info = std::make_shared<JackpotInfo>();
    m->jackpot_info->type = 3;
    m->jackpot_info->left_time = 86400000;
    for (int i = 0; i < 4; ++i) {
        auto detail = std::make_shared<JackpotDetail>();
        // Both amounts double with each entry: base goes from 100000 to 800000 and max from
        // 1000000 to 8000000.
        detail->base = 100000 << i;
        detail->max = 1000000 << i;
        m->jackpot_info->jackpot_details.push_back(detail);
    }
    for (int i = 0; i < 20; ++i) {
        auto option = std::make_shared<BetInfo>();
        option->bet = 5000 * (i + 1);
        // Gives 0, 0, 2.0, 2.5 and so on up to 10.5 for i = 19.
        option->multiplier = i < 2 ? 0.0 : 1.0 + i * 0.5;
        m->jackpot_info->bet_options.push_back(option);
    }
    m->respin_left_count = 0;
    m->mini_game_bet = 25000;
    m->average_bet = 30000;
    m->bonus = 2;
    m->free_spin_count = 1;
    return m;
}

// One message in three forms: the encode runs read the two objects, the decode runs read the
// bytes, and the throughput figures use the size of the bytes.
struct Sample {
    std::shared_ptr<Message> ours;
    std::unique_ptr<google::protobuf::Message> stock;
    std::vector<std::uint8_t> bytes;
};

// Encodes the message with our codec, converts it to the stock class and ends the process unless
// both encoders agree, so no timing starts on samples that differ.
Sample MakeSample(std::shared_ptr<Message> ours) {
    Sample s;
    s.bytes = ProtoLoader::SerializeObject(*ours);
    s.stock = StockGlue::ToStock(*ours);
    // Compares byte for byte, so field order and the handling of default values must agree as well
    // as the values. This is what lets both sides decode the same input and share one byte count.
    if (s.stock->SerializeAsString() != std::string(s.bytes.begin(), s.bytes.end())) {
        std::fprintf(stderr, "stock and our bytes differ for key %d\n", ours->MessageKey());
        std::abort();
    }
    // Moved last, because the steps above still read through the pointer.
    s.ours = std::move(ours);
    return s;
}

// The stock arena's first block: larger than any sample's decoded message, so that a parse takes no memory
// from the heap beyond it.
constexpr std::size_t kArenaBlockSize = 256u << 10;

// Registers seven benchmarks for one sample; they run later, from main. The closures keep only the
// pointer, so the sample must outlive the run. Ours and Stock must be the actual types of the
// sample's two objects, since the encode runs cast to them unchecked. PrintRatios looks the
// results up by these name suffixes, so a suffix changed only here makes its table row vanish
// without an error.
template <class Ours, class Stock>
void Register(const char* name, Sample* sample) {
    const std::string n = name;
    benchmark::RegisterBenchmark((n + "/decode/ours").c_str(), [sample](benchmark::State& state) {
        for (auto _ : state) {
            // The message is created and dropped inside the loop, so allocation and release count
            // towards the time, as they do for the stock message in the next benchmark.
            auto m = ProtoLoader::DeserializeObject<Ours>(sample->bytes);
            benchmark::DoNotOptimize(m.get());
        }
        state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * sample->bytes.size()));
    });
    benchmark::RegisterBenchmark((n + "/decode/stock").c_str(), [sample](benchmark::State& state) {
        for (auto _ : state) {
            Stock m;
            if (!m.ParseFromArray(sample->bytes.data(), static_cast<int>(sample->bytes.size())))
                state.SkipWithError("parse");
            benchmark::DoNotOptimize(&m);
        }
        state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * sample->bytes.size()));
    });
    benchmark::RegisterBenchmark((n + "/decode/ours-reuse").c_str(), [sample](benchmark::State& state) {
        // Declared outside the loop, so only the first pass starts from a newly made message.
        Ours m;
        for (auto _ : state) {
            ProtoLoader::DeserializeInto(m, sample->bytes);
            benchmark::DoNotOptimize(&m);
        }
        state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * sample->bytes.size()));
    });
    benchmark::RegisterBenchmark((n + "/decode/stock-reuse").c_str(), [sample](benchmark::State& state) {
        // ParseFromArray clears the message before reading, and clearing keeps memory already
        // obtained for strings and submessages, which later passes use again.
        Stock m;
        for (auto _ : state) {
            if (!m.ParseFromArray(sample->bytes.data(), static_cast<int>(sample->bytes.size())))
                state.SkipWithError("parse");
            benchmark::DoNotOptimize(&m);
        }
        state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * sample->bytes.size()));
    });
    benchmark::RegisterBenchmark((n + "/decode/stock-arena").c_str(), [sample](benchmark::State& state) {
        // Allocated once, outside the timed loop. The arena does not own this block, so the block
        // has to outlive every arena built on it.
        std::vector<char> block(kArenaBlockSize);
        google::protobuf::ArenaOptions options;
        options.initial_block = block.data();
        options.initial_block_size = block.size();
        for (auto _ : state) {
            // A new arena for each pass starts again at the beginning of the block; a single arena
            // kept across passes would keep growing. Its destruction is part of the measured time.
            google::protobuf::Arena arena(options);
            // The arena owns the message, so there is no delete.
            auto* m = google::protobuf::Arena::CreateMessage<Stock>(&arena);
            if (!m->ParseFromArray(sample->bytes.data(), static_cast<int>(sample->bytes.size())))
                state.SkipWithError("parse");
            benchmark::DoNotOptimize(m);
        }
        state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * sample->bytes.size()));
    });
    benchmark::RegisterBenchmark((n + "/encode/ours").c_str(), [sample](benchmark::State& state) {
        const auto& m = static_cast<const Ours&>(*sample->ours);
        for (auto _ : state) {
            auto bytes = ProtoLoader::SerializeObject(m);
            benchmark::DoNotOptimize(bytes.data());
        }
        state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * sample->bytes.size()));
    });
    benchmark::RegisterBenchmark((n + "/encode/stock").c_str(), [sample](benchmark::State& state) {
        const auto& m = static_cast<const Stock&>(*sample->stock);
        for (auto _ : state) {
            // A new string each time, to match the new buffer that SerializeObject returns on our
            // side.
            std::string bytes;
            m.SerializeToString(&bytes);
            benchmark::DoNotOptimize(bytes.data());
        }
        state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * sample->bytes.size()));
    });
}

// Passes every run on to the console and keeps the time per iteration for the ratio table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // May be called many times during a run, so results build up in the members until PrintRatios
    // reads them.
    void ReportRuns(const std::vector<Run>& runs) override {
        // With repetitions the median counts; otherwise the single run.
        for (const auto& run : runs) {
            // A run that failed leaves no time behind, and its table row is then left out.
            if (run.error_occurred) continue;
            // This name carries no aggregate suffix, so the median and the single repetitions
            // share one key, such as SpinResp/decode/ours.
            const std::string name = run.run_name.str();
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                // The time is in the run's own unit. Register sets none, so the default of
                // nanoseconds applies, which the table's headings rely on.
                times_[name] = run.GetAdjustedRealTime();
                // Remembered so that a single repetition reported later cannot overwrite the
                // median.
                medians_.insert(name);
            } else if (run.run_type == Run::RT_Iteration && !medians_.count(name)) {
                times_[name] = run.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // The names must be those given to Register, since they form the first part of each lookup
    // key.
    void PrintRatios(const std::vector<std::string>& names) const {
        // Each row: our run against the stock run it is compared with.
        static constexpr const char* kPairs[][3] = {
            {"decode", "decode/ours", "decode/stock"},
            {"reuse", "decode/ours-reuse", "decode/stock-reuse"},
            {"vs arena", "decode/ours", "decode/stock-arena"},
            {"encode", "encode/ours", "encode/stock"},
        };
        std::printf("\n%-14s %-9s %12s %12s %14s\n", "message", "op", "ours (ns)", "stock (ns)", "stock / ours");
        for (const auto& name : names) {
            for (const auto& pair : kPairs) {
                const auto ours = times_.find(name + "/" + pair[1]);
                const auto stock = times_.find(name + "/" + pair[2]);
                // Either side can be absent, for example when --benchmark_filter selected only
                // some benchmarks.
                if (ours == times_.end() || stock == times_.end()) continue;
                // With ours at 400 ns and stock at 1000 ns the last column shows 2.50.
                std::printf("%-14s %-9s %12.1f %12.1f %14.2f\n", name.c_str(), pair[0], ours->second, stock->second,
                            stock->second / ours->second);
            }
        }
    }

private:
    std::map<std::string, double> times_;
    std::set<std::string> medians_;
};

}  // namespace

int main(int argc, char** argv) {
    // The samples live in main until the end because the registered benchmarks hold their
    // addresses.
    Sample spin = MakeSample(MakeSpinResp());
    Sample zone = MakeSample(MakeJoinZoneResp());
    Sample room = MakeSample(MakeJoinRoomResp());
    std::printf("sample sizes: SpinResp %zu bytes, JoinZoneResp %zu bytes, JoinRoomResp %zu bytes\n", spin.bytes.size(),
                zone.bytes.size(), room.bytes.size());
    Register<SpinResp, StockProto::SpinResp>("SpinResp", &spin);
    Register<JoinZoneResp, StockProto::JoinZoneResp>("JoinZoneResp", &zone);
    Register<JoinRoomResp, StockProto::JoinRoomResp>("JoinRoomResp", &room);

    // Takes the library's own flags out of argv, so whatever remains is unknown and ends the
    // program before anything is measured.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Must follow the run on the same reporter object, which holds the collected times.
    reporter.PrintRatios({"SpinResp", "JoinZoneResp", "JoinRoomResp"});
    benchmark::Shutdown();
    return 0;
}
