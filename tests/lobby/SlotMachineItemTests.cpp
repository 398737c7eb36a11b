// The machine tile: the download badge, the download with its progress display and the limit of two, the tips,
// the client-version gate and the entry with the portrait flag.

#include <gtest/gtest.h>

#include "LobbyTestSupport.h"
#include "app/player/SlotMachineData.h"
#include "tests/app/BusEvents.h"

using namespace lobbytest;

namespace {

// Taps machine tiles on a built strip and reads back their badges, masks, progress texts and bus
// events, and the game entry they ask for. Machines are added or cached before MainStrip builds
// the tiles. A download stays open until the test transport finishes it, so a test can look at the
// tile midway. The download list, the entry flag and the game's settings are static and shared by
// the tiles, which is why one tile's state can hold back another.
class TileTest : public LobbyTest {
protected:
    // The progress texts the tile showed, without the share downloaded.
    std::vector<std::string> ProgressTexts(std::int32_t code) const {
        std::vector<std::string> texts;
        for (const std::string& shown : screen.ShownAt("SlotMachineItem_" + std::to_string(code) + "/Download")) {
            // The cut is at the last space, and a text without a space is left out of the result.
            const auto space = shown.rfind(' ');
            if (space != std::string::npos) texts.push_back(shown.substr(0, space));
        }
        return texts;
    }
    // This reads the shared list and not a tile's own IsDownloading, so the two can be checked
    // apart.
    static bool Downloading(std::int32_t code) {
        const auto& list = SlotMachineItem::SlotMachineDownloadServerList;
        return std::find(list.begin(), list.end(), code) != list.end();
    }
};

}  // namespace

TEST_F(TileTest, BadgeShowsOnlyForADownloadableMachineNotCachedAtItsConfiguredVersion) {
    CacheMachine(3);
    MainStrip();
    EXPECT_FALSE(BadgeShown(Tile(1))) << "machine 1 is built in";
    EXPECT_TRUE(BadgeShown(Tile(2)));
    EXPECT_FALSE(BadgeShown(Tile(3))) << "cached at version 1";
    // Raising the configured version makes the cached machine download again.
    ConfigSettingModel::SlotMachineConfigGet(3)->MachineDownloadVersion = 2;
    // The tile is set up again so that it compares the configured version 2 with the cached
    // version 1.
    Tile(3).Intial();
    EXPECT_TRUE(BadgeShown(Tile(3)));
}

TEST_F(TileTest, DownloadCyclesItsProgressTextThenHidesTheBadgeAndTheNextTapEnters) {
    bus.Watch(std::vector<std::string>{"MachineDownload", "UnloadAndGC"});
    MainStrip();
    Tile(2).OnClick();
    Frames(1);
    EXPECT_TRUE(Tile(2).IsDownloading);
    EXPECT_FALSE(BadgeShown(Tile(2)));
    EXPECT_TRUE(Tile(2).DownloadMask->gameObject()->activeSelf());
    ASSERT_NE(bus.Last<MachinesDownloadEventData>("MachineDownload"), nullptr);
    EXPECT_EQ(bus.Last<MachinesDownloadEventData>("MachineDownload")->code, 2);
    Seconds(0.3f);
    EXPECT_TRUE(Downloading(2));

    // The word has 11 characters, so three dots make 14 and a fourth would make 15, where the text
    // starts over without a dot. The transfer is still open, so the 4.8 seconds since the tap give
    // five texts.
    Seconds(4.5f);
    // A dot more each second, and back to the word at 15 characters.
    const std::vector<std::string> cycle = {"DOWNLOADING.", "DOWNLOADING..", "DOWNLOADING...", "DOWNLOADING",
                                            "DOWNLOADING."};
    EXPECT_EQ(ProgressTexts(2), cycle);

    // The bundle has to be in place before FinishAll, which ends an open transfer with whatever is
    // served at that moment; a machine that is not served fails.
    ServeMachine(2);
    transport->FinishAll();
    Seconds(0.5f);
    EXPECT_FALSE(Downloading(2));
    EXPECT_FALSE(Tile(2).DownloadMask->gameObject()->activeSelf());
    EXPECT_FALSE(BadgeShown(Tile(2)));
    EXPECT_TRUE(Tile(2).SlotMachineData_N->IsMachineDownloadComplete);
    EXPECT_EQ(Tile(2).SlotMachineData_N->MachineDownloadVersion, 1);
    EXPECT_GE(bus.Count("UnloadAndGC"), 1);

    // The same tap that started the download now enters the game, because the data holds the
    // configured version.
    Tile(2).OnClick();
    Frames(2);
    ASSERT_TRUE(ServiceSlot<IGameScreen>::Get().GameStart().has_value());
    EXPECT_EQ(ServiceSlot<IGameScreen>::Get().GameStart()->GameRommCode, 2);
    EXPECT_EQ(GamePlayControllers::SlotMachineBundleName, "slotmachine_2");
    EXPECT_EQ(GamePlayControllers::SlotMachineAssetName, "SlotMachine_2");
    EXPECT_FALSE(GamePlayControllers::IsSlotMachineInLocal);
    EXPECT_EQ(ClientBase::CurrentRoom_RoomCode, 2);
}

TEST_F(TileTest, AThirdDownloadIsRefusedWithTheWaitTipUntilOneEnds) {
    MainStrip();
    Tile(2).OnClick();
    Tile(3).OnClick();
    Seconds(0.3f);
    // Both places must be taken before the third tap, or that tap would simply start a download.
    ASSERT_EQ(SlotMachineItem::SlotMachineDownloadServerList.size(), 2u);

    Tile(4).OnClick();
    Seconds(0.3f);
    EXPECT_FALSE(Tile(4).IsDownloading);
    EXPECT_TRUE(BadgeShown(Tile(4)));
    EXPECT_TRUE(Tile(4).DownloadWaitTipMask->activeSelf());
    EXPECT_FALSE(Downloading(4));

    // Machine 2 arrives, machine 3 fails: 3 shows its badge again, and 4 may start now.
    ServeMachine(2);
    transport->FinishAll();
    Seconds(0.5f);
    EXPECT_FALSE(Tile(3).IsDownloading);
    EXPECT_TRUE(BadgeShown(Tile(3)));
    // A failed download has to leave the list as well. If machine 3 stayed in it, one of the two
    // places would be lost.
    EXPECT_TRUE(SlotMachineItem::SlotMachineDownloadServerList.empty());
    Seconds(3.5f);  // the wait tip has gone
    EXPECT_FALSE(Tile(4).DownloadWaitTipMask->activeSelf());
    Tile(4).OnClick();
    Seconds(0.3f);
    EXPECT_TRUE(Downloading(4));
}

TEST_F(TileTest, ATapDuringTheDownloadPlaysTheDownloadTipOnce) {
    MainStrip();
    Tile(2).OnClick();
    Seconds(0.3f);
    Tile(2).OnClick();
    Seconds(0.3f);
    EXPECT_TRUE(Tile(2).DownloadTipMask->activeSelf());
    ASSERT_EQ(screen.opened.size(), 1u);
    Tile(2).OnClick();
    Seconds(0.3f);
    // The mask would be active with or without a replay, so the count of opened animations is what
    // tells them apart.
    EXPECT_EQ(screen.opened.size(), 1u) << "a second tap while the tip shows does nothing";
    Seconds(3.5f);
    EXPECT_FALSE(Tile(2).DownloadTipMask->activeSelf());
}

TEST_F(TileTest, ARebuiltStripShowsAMachineStillDownloadingAtOnce) {
    MainStrip();
    Tile(2).OnClick();
    Seconds(0.3f);
    // The tiles go with the strip while the transfer is still open, so the new tile 2 must learn
    // of the download from state that outlives them, such as the static list.
    engine::Object::Destroy(SlotMachineItemManager::Instance->gameObject());
    Frames(1);
    MainStrip();
    EXPECT_TRUE(Tile(2).IsDownloading);
    EXPECT_FALSE(BadgeShown(Tile(2)));
    EXPECT_TRUE(Tile(2).DownloadMask->gameObject()->activeSelf());
}

TEST_F(TileTest, AMachineNeedingANewerClientAsksForTheUpdate) {
    // The second argument is the lowest client version the machine accepts. This client is 4470,
    // so 4471 asks for the update and 4470 enters.
    AddMachine(7, 4471);
    AddMachine(8, 4470);
    // Machine 8 is cached so that its tap reaches the entry and does not start a download.
    CacheMachine(8);
    bus.Watch("ClientUpdateTip");
    MainStrip();
    Tile(7).OnClick();
    Frames(1);
    EXPECT_EQ(bus.Count("ClientUpdateTip"), 1);
    EXPECT_FALSE(Tile(7).IsDownloading);
    Tile(8).OnClick();
    Frames(2);
    EXPECT_EQ(bus.Count("ClientUpdateTip"), 1);
    EXPECT_EQ(ServiceSlot<IGameScreen>::Get().GameStart()->GameRommCode, 8);
}

TEST_F(TileTest, PortraitMachinesEnterWithThePortraitFlag) {
    // The order matters: 1 and 55 come after the portrait machines, so a flag that was set but not
    // cleared again would fail there. 55 beside 56 shows that neighbouring codes are told apart.
    const std::vector<std::pair<std::int32_t, bool>> cases = {{46, true}, {56, true}, {64, true}, {71, true},
                                                              {76, true}, {81, true}, {1, false}, {55, false}};
    for (const auto& [code, portrait] : cases) {
        if (code != 1) {
            AddMachine(code);
            CacheMachine(code);
        }
    }
    MainStrip();
    for (const auto& [code, portrait] : cases) {
        Tile(code).OnClick();
        Frames(2);
        EXPECT_EQ(ServiceSlot<IGameScreen>::Get().GameStart()->GameRommCode, code);
        EXPECT_EQ(GamePlayControllers::IsGameVertical, portrait) << "machine " << code;
        EXPECT_EQ(GamePlayControllers::IsSlotMachineInLocal, code == 1) << "machine " << code;
    }
}

TEST_F(TileTest, OneEntryAtATime) {
    CacheMachine(2);
    MainStrip();
    // The flag stands for an entry already under way. Machine 2 is cached, so without the flag
    // this tap would start the game.
    SlotMachineItem::IsToGame = true;
    Tile(2).OnClick();
    Frames(2);
    EXPECT_FALSE(ServiceSlot<IGameScreen>::Get().GameStart().has_value());
}
