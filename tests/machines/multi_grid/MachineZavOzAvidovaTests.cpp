// ZavOzAvidova at 45 frames per second with scripted replies on its own definition: the room's four intrusion
// records make the first spin four-up, the covers of the grids that play open about a second apart before any reel
// stops, a grid's clover wilds fly in before its reels stop, the grids stop in order and the spin ends once; the
// reply's single record brings the next spin back to one grid in full view.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "machines/multi_grid/SlotMachineController_ZavOzAvidova.h"
#include "machines/multi_grid/SlotMachineController_ZavOzAvidova_S.h"
#include "slotdef/multi_grid/Rules_ZavOzAvidova.h"
#include "slots/scene/tips/LineRewardTip.h"
#include "tests/machines/ClassicMachineTestSupport.h"
#include "tests/slots/MultiGridTestSupport.h"

namespace {

using Machine = SlotMachineController_ZavOzAvidova;
constexpr std::int32_t Clover = slotdef::Rules_ZavOzAvidova::CloverWild;

std::vector<std::shared_ptr<ProtoMessage::RudevIntusionResultResp>> Records(std::size_t count) {
    std::vector<std::shared_ptr<ProtoMessage::RudevIntusionResultResp>> records;
    for (std::size_t i = 0; i < count; ++i) records.push_back(std::make_shared<ProtoMessage::RudevIntusionResultResp>());
    return records;
}

// A losing window (cells top row first) with the clover wild at each of `clovers` (cell numbers).
std::vector<std::int32_t> Window(const std::vector<int>& clovers) {
    std::vector<std::int32_t> cells = {1, 2, 3, 4, 5, 2, 3, 4, 5, 1, 3, 4, 5, 1, 2};
    for (const int cell : clovers) cells[static_cast<std::size_t>(cell)] = Clover;
    return cells;
}

class MachineZavOzAvidovaTest : public classictest::ClassicMachineTest {
protected:
    // Steps until the spin has ended (at most 30 s), noting for each grid the frame its first reel began to stop
    // and the frame each screen line was reported.
    void Land(Machine& host) {
        starts.assign(host.Grids.size(), -1);
        stops.assign(host.Grids.size(), -1);
        int frame = 0;
        auto* watch = engine::GameObject::Create("Watch")->AddComponent<slottest::EachFrame>();
        watch->Run = [&] {
            for (std::size_t i = 0; i < host.Grids.size(); ++i) {
                if (starts[i] < 0 && host.Grids[i]->Grid().CurReelStopIndex >= 0) starts[i] = frame;
                if (stops[i] < 0 && host.Grids[i]->Grid().IsReelStopComplete) stops[i] = frame;
            }
            while (shownAt.size() < lines.shown.size()) shownAt.push_back(frame);
            ++frame;
        };
        const int ended = Count("SpinEnd");
        for (int f = 0; f < 45 * 30 && Count("SpinEnd") == ended; ++f) slottest::MachineFixture::Frames(1);
        slottest::MachineFixture::Frames(45);
        watch->Run = nullptr;
    }
    int FrameOf(const std::string& line) const {
        for (std::size_t i = 0; i < lines.shown.size() && i < shownAt.size(); ++i)
            if (lines.shown[i] == line) return shownAt[i];
        return -1;
    }

    slottest::ShownLines lines;
    std::vector<int> starts, stops, shownAt;
};

TEST_F(MachineZavOzAvidovaTest, FourRecordsPlayFourUpWithCoversOpeningInTurnWildsFlyingAndGridsStoppingInOrder) {
    room->rudev_intrusion_result_list = Records(4);
    auto* host = BuildClassic<Machine>(59);
    ASSERT_EQ(host->Grids.size(), 4u);
    EXPECT_FALSE(host->FourUp());
    for (std::int32_t i = 1; i < 4; ++i) EXPECT_TRUE(host->CoverClosed(i)) << "grid " << i << " waits covered";

    Dispatcher::Dispatch("Spin");
    slottest::MachineFixture::Frames(1);
    ASSERT_EQ(host->Round->Playing, (std::vector<std::int32_t>{0, 1, 2, 3}));
    EXPECT_TRUE(host->FourUp());
    auto stored = StoredSpinReply(Window({}));
    stored->SpinResp_N->pepper_results = {slottest::GridShare(Window({})), slottest::GridShare(Window({0, 7})),
                                          slottest::GridShare(Window({})), slottest::GridShare(Window({}))};
    stored->SpinResp_N->rudev_intrusion_result_list = Records(1);
    ClientBase::Svr_SpinEventData_N = stored;
    Dispatcher::Dispatch("Svr_SpinResult", ClientBase::Svr_SpinEventData_N);
    Land(*host);

    EXPECT_EQ(Count("SpinEnd"), 1);
    // The covers open one after another, about a second apart, before the first reel stops.
    const int opens[] = {FrameOf("ZavOzAvidovaLayout: grid 2 opens"), FrameOf("ZavOzAvidovaLayout: grid 3 opens"),
                         FrameOf("ZavOzAvidovaLayout: grid 4 opens")};
    for (int i = 0; i < 3; ++i) ASSERT_GE(opens[i], 0) << "grid " << i + 2 << " opened";
    for (int i = 1; i < 3; ++i) EXPECT_NEAR(opens[i] - opens[i - 1], 45, 2) << "covers about 1 s apart";
    for (std::int32_t i = 0; i < 4; ++i) EXPECT_FALSE(host->CoverClosed(i));
    ASSERT_GE(starts[0], 0);
    EXPECT_GT(starts[0], opens[2]);
    // Grid 2's two clovers fly in before its reels stop; the grids stop in order.
    const int wilds = FrameOf("ZavOzAvidovaWilds: grid 2: 2 clovers fly in");
    ASSERT_GE(wilds, 0);
    EXPECT_LT(wilds, starts[1]);
    for (std::size_t i = 1; i < 4; ++i) EXPECT_GE(starts[i], stops[i - 1]) << "grid " << i + 1;
    const auto* second = static_cast<const SlotMachineController_ZavOzAvidova_S*>(host->GridAt(1));
    EXPECT_EQ(second->CloverCells().size(), 2u);

    // The reply named one grid: the next spin is one-up, grid 1 in full view.
    Dispatcher::Dispatch("Spin");
    slottest::MachineFixture::Frames(1);
    EXPECT_EQ(host->Round->Playing, (std::vector<std::int32_t>{0}));
    EXPECT_FALSE(host->FourUp());
}

TEST_F(MachineZavOzAvidovaTest, EachGridShowsItsWinsInItsOwnWinBar) {
    auto* shared = engine::GameObject::Create("LineRewardTip")->AddComponent<LineRewardTip>();
    ASSERT_EQ(LineRewardTip::Instance, shared);
    room->rudev_intrusion_result_list = Records(4);
    auto* host = BuildClassic<Machine>(59);
    EXPECT_EQ(LineRewardTip::Instance, shared) << "the machine's bar stays the screen's";
    // Grid 1 shows its wins in the machine's bar; each other grid in one of its own, under its reels.
    EXPECT_EQ(host->GridAt(0)->Grid().LineRewardTip_N.get(), nullptr);
    std::vector<engine::GameObject*> bars;
    for (std::int32_t i = 1; i < 4; ++i) {
        engine::GameObject* bar = host->GridAt(i)->Grid().LineRewardTip_N.get();
        ASSERT_NE(bar, nullptr) << "grid " << i + 1;
        EXPECT_NE(bar->GetComponent<LineRewardTip>(), nullptr);
        EXPECT_EQ(bar->transform()->parent(), host->GridAt(i)->transform());
        EXPECT_EQ(std::count(bars.begin(), bars.end(), bar), 0);
        bars.push_back(bar);
    }

    // Grids 1 and 3 win: each group line goes to its own grid's bar.
    Dispatcher::Dispatch("Spin");
    slottest::MachineFixture::Frames(1);
    auto stored = StoredSpinReply(Window({}));
    auto winning = slottest::GridShare(Window({}));
    winning->line_pay = {slottest::Pay(0, 2, 5)};
    auto alsoWinning = slottest::GridShare(Window({}));
    alsoWinning->line_pay = {slottest::Pay(0, 2, 5)};
    for (auto* share : {winning.get(), alsoWinning.get()}) share->element[5] = share->element[6] = share->element[7] = 2;
    stored->SpinResp_N->pepper_results = {winning, slottest::GridShare(Window({})), alsoWinning, slottest::GridShare(Window({}))};
    ClientBase::Svr_SpinEventData_N = stored;
    Dispatcher::Dispatch("Svr_SpinResult", ClientBase::Svr_SpinEventData_N);
    Land(*host);
    for (int f = 0; f < 45 * 4; ++f) slottest::MachineFixture::Frames(1);
    const auto& owners = scene.lineOwners;
    EXPECT_NE(std::find(owners.begin(), owners.end(), nullptr), owners.end()) << "grid 1's win in the machine's bar";
    EXPECT_NE(std::find(owners.begin(), owners.end(), bars[1]), owners.end()) << "grid 3's win in its own bar";
    EXPECT_EQ(std::find(owners.begin(), owners.end(), bars[0]), owners.end()) << "grid 2 won nothing";
    engine::Object::Destroy(shared->gameObject());
}

}  // namespace
