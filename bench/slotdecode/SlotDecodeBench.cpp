// Cost of decoding one spin reply (SpinResultDecoding::Decode: the deal, the scatters, the strip window and the
// wins with their runs and groups) on a 5x3 grid, once for a machine paying 20 lines and once for one paying 243
// ways. The replies are busy ones: every line or every way of one symbol pays, so the runs and groups are walked
// in full. The time per spin is also shown as a share of one 45 fps frame ("frame_percent").

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "protocol/ProtoMessages.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/SpinResultDecoding.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 45.0;
constexpr int kReels = 5;
constexpr int kRows = 3;
// A strip of the usual length; the window reads 4 of its symbols per reel.
constexpr int kStripLength = 30;

const char* const kLines[] = {"2.2.2.2.2", "1.1.1.1.1", "3.3.3.3.3", "1.2.3.2.1", "3.2.1.2.3", "1.1.2.3.3", "3.3.2.1.1",
                              "2.1.2.3.2", "2.3.2.1.2", "1.2.2.2.1", "3.2.2.2.3", "2.1.1.1.2", "2.3.3.3.2", "1.2.1.2.1",
                              "3.2.3.2.3", "2.2.1.2.2", "2.2.3.2.2", "1.3.1.3.1", "3.1.3.1.3", "1.3.3.3.1"};

std::shared_ptr<SlotData> Definition(bool ways) {
    std::string text =
        "<SlotData Version=\"1\" Name=\"Bench\"><Config ReelSymbolCount=\"8\" GroupSymbolCount=\"4\" />"
        "<BetData BaseBet=\"1\" BetLineDefault=\"20\" /><SymbolsData>";
    for (int id = 1; id <= 10; ++id) {
        const int type = id == 9 ? 1 : id == 10 ? 2 : 0;
        text += "<SymbolData Id=\"" + std::to_string(id) + "\" Type=\"" + std::to_string(type) + "\"" +
                (id == 8 ? " EffectBig=\"Big\" EffectBigNeedCount=\"5\"" : "") +
                "><SymbolRewardData Count=\"3\" BonusAmount=\"5\" /></SymbolData>";
    }
    text += "</SymbolsData><ScatersData MinCount=\"3\" /><ReelsData SymbolHeight=\"150\">";
    std::string strip;
    for (int i = 0; i < kStripLength; ++i) strip += (i ? "." : "") + std::to_string(i % 10 + 1);
    for (int r = 0; r < kReels; ++r) text += "<ReelData Count=\"3\" Value=\"" + strip + "\" />";
    text += std::string("</ReelsData><RewardsData AllLine=\"") + (ways ? "true" : "false") + "\">";
    if (!ways) {
        for (int i = 0; i < 20; ++i)
            text += "<RewardData Id=\"" + std::to_string(i + 1) + "\" Line=\"" + kLines[i] + "\" />";
    }
    text += "</RewardsData></SlotData>";
    return SlotData::Read(text, "bench");
}

// A grid of 8s with wilds on the second reel, every line (or way) paying 8.
ProtoMessage::SpinResp Reply(bool ways) {
    ProtoMessage::SpinResp reply;
    for (int row = 0; row < kRows; ++row)
        for (int reel = 0; reel < kReels; ++reel) reply.element.push_back(reel == 1 ? 9 : 8);
    const int wins = ways ? 243 : 20;
    for (int i = 0; i < wins; ++i) {
        auto pay = std::make_shared<ProtoMessage::LinePay>();
        pay->type = 8;
        pay->value = 5;
        pay->index = i;
        reply.line_pay.push_back(pay);
    }
    reply.strip_start_indexes = {3, 7, 11, 19, 29};
    reply.win_sum = 100 * wins;
    return reply;
}

void DecodeReply(benchmark::State& state, bool ways) {
    const auto definition = Definition(ways);
    if (!definition) {
        state.SkipWithError("the bench definition does not read");
        return;
    }
    const auto reply = Reply(ways);
    std::vector<SpinResultDecoding::SymbolList> strips;
    std::vector<const SpinResultDecoding::SymbolList*> stripPointers;
    for (const auto& reel : definition->Definition->Reels)
        strips.push_back(SpinResultDecoding::StoredStrip(*definition, reel.Strip));
    for (const auto& strip : strips) stripPointers.push_back(&strip);
    const std::vector<std::int32_t> rows(kReels, kRows);
    SpinResultDecoding::Decoded out;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        SpinResultDecoding::Decode(*definition, reply, rows, stripPointers, out);
        benchmark::DoNotOptimize(out.Records.Count());
    }
    state.counters["wins"] = static_cast<double>(out.Records.Count());
    const double secondsPerSpin = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                                  static_cast<double>(state.iterations());
    state.counters["frame_percent"] = 100.0 * secondsPerSpin / kFrameSeconds;
}

void BM_Decode5x3Lines(benchmark::State& state) { DecodeReply(state, false); }
void BM_Decode243Ways(benchmark::State& state) { DecodeReply(state, true); }

BENCHMARK(BM_Decode5x3Lines);
BENCHMARK(BM_Decode243Ways);

}  // namespace
