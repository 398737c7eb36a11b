// A scatter win played through the real client against the local game server, on every machine the assets define:
// a forced window whose only win is its scatters, and the coins the server credits for it equal the amount the
// client's scatter tip shows (the scatter row's pay times the whole bet). A machine whose scatters have no pay rows
// awards free spins with them and never pays them coins.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/MachineServices.h"
#include "tests/gameserver/MachineDefinitions.h"
#include "tests/slots/MachineServerTestSupport.h"
#include "tests/slots/PresentationTestSupport.h"
#include "tools/gameserver/maths/engine/MachineDefinition.h"
#include "tools/gameserver/maths/engine/MachineFiles.h"
#include "tools/gameserver/maths/engine/SlotMachine.h"

namespace {

constexpr std::int32_t kBet = 100;
constexpr std::int32_t kLines = 25;
constexpr std::uint64_t kSeed = 20261228;
// Random windows tried for one whose only win is a paying scatter count (a few in a thousand are).
constexpr int kSearchWindows = 400'000;
// Some machines settle a window with a random draw of their own (a symbol standing for another, a reel turned
// wild): a window is taken for a scatter win alone when these draws leave it one.
constexpr int kSettleDraws = 8;
// Frames (at 45 a second) the win presentation is watched for after the spin's end, unless the next spin starts.
constexpr int kTipFrames = 45 * 8;

// Forced stops of a base spin whose window pays its scatters: the first found that pays them alone however the
// machine settles it; else (a machine whose scatters are wild on the lines nearly always pays a line too) the first
// that pays them. Empty when none was found.
std::vector<std::int32_t> FindScatterWindow(const std::string& definitionText) {
    const auto played = slotmaths::MachineFiles::FromText(definitionText);
    const slotmaths::SlotMachine& machine = *played;
    const auto& reels = machine.Definition().Reels;
    slotmaths::SpinRandom pick(kSeed);
    slotmaths::SpinOutcome outcome;
    std::vector<std::int32_t> stops(reels.size()), paying;
    for (int tried = 0; tried < kSearchWindows; ++tried) {
        for (std::size_t reel = 0; reel < reels.size(); ++reel)
            stops[reel] = static_cast<std::int32_t>(pick.Below(static_cast<std::uint32_t>(reels[reel].Strip.size())));
        bool alone = true;
        for (int draw = 0; draw < kSettleDraws && alone; ++draw) {
            slotmaths::SeriesState state;
            slotmaths::SpinRandom settle(kSeed + static_cast<std::uint64_t>(draw));
            machine.Play(state, kBet, settle, outcome, stops.data());
            const auto& pays = outcome.Pays;
            if (draw == 0 && pays.ScatterPay > 0 && paying.empty()) paying = stops;
            alone = pays.ScatterPay > 0 && pays.Lines.empty() && pays.Ways.empty() && pays.Anywhere.empty() &&
                    pays.GiftPay == 0;
        }
        if (alone) return stops;
    }
    return paying;
}

class ScatterWinAgainstServerTest : public slottest::MachineServerTest, public testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        MachineServerTest::SetUp();
        ServiceSlot<ISlotMachineStage>::Install(&tips);
        MachineServices::SpinTestData = true;
        game->Game().MachineSide().Seed(kSeed);
        game->Game().MachineSide().AllowTestStops(true);
    }
    void TearDown() override {
        MachineServices::SpinTestData = false;
        MachineServerTest::TearDown();
    }

    // The amounts the line tips (of one icon or of three) showed since `from`, in order: a tip's text after its
    // count.
    std::vector<std::string> TipAmounts(std::size_t from) const {
        std::vector<std::string> amounts;
        for (std::size_t i = from; i < tips.log.size(); ++i) {
            const auto& entry = tips.log[i];
            const bool tip = entry.rfind("line:", 0) == 0 || entry.rfind("line3:", 0) == 0;
            if (!tip || entry == "line:over") continue;
            const auto count = entry.find(':');
            amounts.push_back(entry.substr(entry.find(':', count + 1) + 1));
        }
        return amounts;
    }

    slottest::PresentationStage tips;
};

TEST_P(ScatterWinAgainstServerTest, TheCoinsCreditedForAScatterWinAreTheTipsAmount) {
    const int code = GetParam();
    ASSERT_NO_FATAL_FAILURE(LoadBundle(code));
    const auto stops = FindScatterWindow(bundle.text);
    const auto definition = slotmaths::MachineDefinition::Parse(bundle.text);
    const auto* scatter = definition.ScatterSymbol();
    if (scatter == nullptr || scatter->Rows.empty()) {
        // Scatters with no pay rows award free spins only: no window may pay them coins.
        EXPECT_TRUE(stops.empty()) << "machine " << code << ": scatters without pay rows paid coins";
        return;
    }
    ASSERT_FALSE(stops.empty()) << "machine " << code << ": no window pays its scatters";
    ASSERT_NO_FATAL_FAILURE(GuestLogin());
    Enter(code, kBet, kLines);
    const std::size_t from = tips.log.size();
    const auto played = Spin(stops);
    ASSERT_TRUE(played && played->Spin && played->Coins) << "machine " << code;
    const auto& reply = *played->Spin;
    ASSERT_GT(reply.scatter_win, 0) << "machine " << code;
    const std::int64_t credited = played->Coins->changeChips + kBet;
    EXPECT_EQ(credited, reply.win_sum) << "machine " << code;
    // The tips of this spin's win presentation: those shown before the client asks for its next spin.
    const auto requests = game->Named("spin").size();
    for (int frame = 0; frame < kTipFrames && game->Named("spin").size() == requests; ++frame) Frames(1);
    const auto amounts = TipAmounts(from);
    std::string tipsShown;
    for (const auto& amount : amounts) tipsShown += " " + amount;
    if (reply.win_sum == reply.scatter_win) {
        // The scatters alone: every tip shows their coins (a machine may show the win twice, as a gift too).
        ASSERT_FALSE(amounts.empty()) << "machine " << code << ": no scatter tip";
        for (const auto& amount : amounts) EXPECT_EQ(amount, std::to_string(credited)) << "machine " << code;
    } else {
        // Beside line wins: one of the tips shows the scatters' coins.
        const std::string scatterCoins = std::to_string(reply.scatter_win);
        EXPECT_NE(std::find(amounts.begin(), amounts.end(), scatterCoins), amounts.end())
            << "machine " << code << ": the scatters credited " << scatterCoins << ", tips:" << tipsShown;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryMachine, ScatterWinAgainstServerTest, testing::ValuesIn(machinetest::DefinitionCodes()),
                         [](const testing::TestParamInfo<int>& info) {
                             return "Machine" + std::to_string(info.param);
                         });

}  // namespace
