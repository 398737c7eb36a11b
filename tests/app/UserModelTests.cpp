/*
 * Checks the player record over its whole life: creation once storage is open, saving, reading
 * back after a restart, and recovery from a damaged or unwritten file. A fixture plays the part of
 * the application root and can end one run and begin the next on the same stored data. The record
 * is reached through a shared static instance, so a test that wants to see what was really stored
 * must restart before it looks. Other tests build a record of their own to check its lookups and
 * counters, and the last one reads service identifiers from a settings file.
 */
#include <gtest/gtest.h>

#include "StorageTestSupport.h"
#include "app/player/Storage.h"
#include "app/player/UserModel.h"
#include "tests/app/FakeDevice.h"

namespace {

using storagetest::ModelTest;

// The application root's storage, as the root opens it when it wakes.
class UserModelTest : public ModelTest {
protected:
    // Until this has run, UserModel::Instance returns null. The service holds a plain pointer to
    // the storage, so it has to be set again each time a new Storage is made. The device supplies
    // the id and country that a new record takes over.
    void OpenRootStorage() {
        storage = std::make_unique<Storage>("__data");
        rootStorage.storage = storage.get();
        ServiceSlot<IPlayerStorage>::Install(&rootStorage);
        device.deviceId = "device-42";
        device.country = "US";
        ServiceSlot<IDevice>::Install(&device);
    }
    // The old storage is destroyed before the restart and a new one opened after it, so that what
    // follows is read from the stored data and not from objects left in memory.
    void RestartApp() {
        storage.reset();
        Restart();
        OpenRootStorage();
    }

    std::unique_ptr<Storage> storage;
    storagetest::TestStorage rootStorage;
    testdevice::FakeDevice device;
};

// Asking too early returns null and leaves the static instance empty, so a later call can still
// succeed. Once made, the same record is returned each time.
TEST_F(UserModelTest, InstanceWaitsForTheRootStorageThenMakesANewRecord) {
    EXPECT_FALSE(UserModel::Instance());
    EXPECT_FALSE(UserModel::instance);
    OpenRootStorage();
    const auto user = UserModel::Instance();
    ASSERT_TRUE(user);
    EXPECT_EQ(UserModel::Instance(), user);
    EXPECT_EQ(user->UserID, "");
    EXPECT_EQ(user->DeviceID, "device-42");
    EXPECT_EQ(user->Country, "US");
    EXPECT_EQ(user->Level, 1);
    EXPECT_TRUE(user->NeedNewUserGuide);
    EXPECT_TRUE(user->IsMusic && user->IsSound && user->IsTurbo);
    EXPECT_FALSE(user->FacebookEmail.has_value());
    EXPECT_FALSE(user->Language.has_value());
    // A new record comes with some of its parts already made, such as the empty machine list,
    // while other event parts stay null until their refresh method is called.
    ASSERT_TRUE(user->SlotMachinesData && user->SlotMachinesData->SlotMachineData);
    EXPECT_TRUE(user->SlotMachinesData->SlotMachineData->empty());
    ASSERT_TRUE(user->LumoraEventData_NewSlot && user->WinnerChallengeData_NewEvent && user->VideoBonusData);
    EXPECT_FALSE(user->LumoraEventData_SpinCollectChallenge);
    EXPECT_FALSE(user->LumoraEventData_Jackpot);
    EXPECT_EQ(user->InterstitialShowTime, LocalDateTime::MinValue());
    EXPECT_EQ(LinesWith("DeviceID device-42").size(), 1u);
    // Nothing is written until a save.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("__data/__UserModel"));
}

// The access token is left out when the record is stored, so it is absent after a restart, while
// the user id and the machine data come back.
TEST_F(UserModelTest, RecordWithThreeMachinesSurvivesARestartWithoutItsToken) {
    OpenRootStorage();
    auto user = UserModel::Instance();
    user->UserID = "4711";
    user->FacebookAccessToken = "EAAB-secret-token";
    user->SlotMachineDataGet(1, "Classic")->MachineDownloadVersion = 3;
    user->SlotMachineDataGet(9, "Panda")->LastResultindex = std::vector<std::int32_t>{0, 4, 2};
    user->SlotMachineDataGet(5, "Cats")->LastBetindex = 2;
    UserModel::Save(true);
    // The storage keeps a list of its keys under this name. A record is found after a restart only
    // if it is listed there.
    EXPECT_EQ(engine::PlayerPrefs::GetString("__data/__k__"), "__UserModel");

    RestartApp();
    const auto back = UserModel::Instance();
    ASSERT_TRUE(back);
    EXPECT_NE(back, user);
    EXPECT_EQ(back->UserID, "4711");
    EXPECT_EQ(back->FacebookAccessToken, std::nullopt);
    // Machines come back in the order in which they were added, 1, 9 and 5, and are not sorted by
    // number.
    const auto& machines = *back->SlotMachinesData->SlotMachineData;
    ASSERT_EQ(machines.size(), 3u);
    EXPECT_EQ(machines[0]->MachineDownloadVersion, 3);
    EXPECT_EQ(machines[1]->LastResultindex, (std::vector<std::int32_t>{0, 4, 2}));
    EXPECT_EQ(machines[2]->LastBetindex, 2);
    EXPECT_TRUE(LinesWith("DeviceID").size() == 1u);  // the stored record was read, not made anew
}

// A save goes to a temporary file that is then renamed over the real one. Stopping before the
// rename must leave the earlier file complete, so the stored value is 100 and not 200.
TEST_F(UserModelTest, ASaveKilledBeforeItsRenameLeavesThePreviousRecord) {
    OpenRootStorage();
    UserModel::Instance()->Chip = 100;
    UserModel::Save(true);

    UserModel::Instance()->Chip = 200;
    engine::PlayerPrefs::SetInterruptBeforeRenameForTest(true);
    UserModel::Save(true);
    engine::PlayerPrefs::SetInterruptBeforeRenameForTest(false);

    RestartApp();
    ASSERT_TRUE(UserModel::Instance());
    EXPECT_EQ(UserModel::Instance()->Chip, 100);

    // A first save killed the same way leaves no record and no key: the next run starts anew.
    engine::PlayerPrefs::DeleteAll();
    // Makes the deletion permanent, so the restart finds no record and the interrupted save that
    // follows is a first one.
    engine::PlayerPrefs::Save();
    RestartApp();
    UserModel::Instance()->Chip = 300;
    engine::PlayerPrefs::SetInterruptBeforeRenameForTest(true);
    UserModel::Save(true);
    engine::PlayerPrefs::SetInterruptBeforeRenameForTest(false);
    RestartApp();
    ASSERT_TRUE(UserModel::Instance());
    // 0 and 1 are the starting values of a new record; 300 was not stored.
    EXPECT_EQ(UserModel::Instance()->Chip, 0);
    EXPECT_EQ(UserModel::Instance()->Level, 1);
}

// Saving with false writes the record but not the storage's key list. The 5 is therefore lost even
// though the preferences are saved, whereas the 6 survives because StorageSave writes the list
// too.
TEST_F(UserModelTest, SaveWithoutStorageSaveLeavesTheKeyUnlisted) {
    OpenRootStorage();
    UserModel::Instance()->Chip = 5;
    UserModel::Save(false);
    engine::PlayerPrefs::Save();
    RestartApp();
    EXPECT_EQ(UserModel::Instance()->Chip, 0);
    UserModel::Instance()->Chip = 6;
    UserModel::Save(false);
    UserModel::StorageSave();
    RestartApp();
    EXPECT_EQ(UserModel::Instance()->Chip, 6);
}

// A stored record that cannot be parsed must not stop the game. A new one takes its place, the
// reason is logged, and the user id returns because KeepUserId stores it apart from the record.
TEST_F(UserModelTest, DamagedStoredRecordGivesANewOneSaysWhyAndKeepsTheUserId) {
    OpenRootStorage();
    UserModel::Instance()->Chip = 9;
    ASSERT_TRUE(UserModel::KeepUserId("user-7"));
    engine::PlayerPrefs::SetString("__data/__UserModel", "L1PFVzZXJNb2RlbD4=");  // "<UserModel>" cut short
    engine::PlayerPrefs::Save();
    RestartApp();
    // Cleared after the restart, so the count below covers only what reading the damaged record
    // logs.
    lines.clear();
    ASSERT_TRUE(UserModel::Instance());
    EXPECT_EQ(UserModel::Instance()->Chip, 0);
    EXPECT_EQ(UserModel::Instance()->DeviceID, "device-42");
    EXPECT_EQ(UserModel::Instance()->UserID, "user-7");
    ASSERT_EQ(LinesWith("does not read").size(), 1u);
    EXPECT_NE(LinesWith("does not read")[0].find("not well-formed XML"), std::string::npos);
}

// A full disk or a read-only data folder: the save says it failed, the record stays, the next save writes it.
TEST_F(UserModelTest, ASaveThatCannotReachTheDiskIsReportedAndRetried) {
    // Stores a good state first, so the failed save has something to leave intact.
    OpenRootStorage();
    UserModel::Instance()->Chip = 1;
    ASSERT_TRUE(UserModel::KeepUserId("user-8"));
    // The temporary file's name taken by a folder: the write fails even for a privileged user.
    const auto blocker = folder.path() / (std::string(engine::PlayerPrefs::FileName) + ".tmp");
    std::filesystem::create_directory(blocker);
    UserModel::Instance()->Chip = 2;
    // Both logs are emptied so that the checks see just the messages of the failed save.
    lines.clear();
    engineLines.clear();
    UserModel::Save(false);
    // Save(false) by itself does not report a result here; the storage's own save returns whether
    // the data reached the disk.
    EXPECT_FALSE(storage->Save());
    EXPECT_EQ(LinesWith("could not be written").size(), 1u);
    EXPECT_FALSE(engineLines.empty());
    EXPECT_EQ(UserModel::Instance()->Chip, 2);

    std::filesystem::remove(blocker);
    // With the folder out of the way, the same calls succeed. The record in memory still held 2,
    // so nothing had to be entered again.
    UserModel::Save(false);
    EXPECT_TRUE(storage->Save());
    RestartApp();
    EXPECT_EQ(UserModel::Instance()->Chip, 2);
    EXPECT_EQ(UserModel::Instance()->UserID, "user-8");
}

// The number alone identifies a machine. A lookup with another name returns the existing entry and
// leaves its name as it was; a number not yet known appends a new entry.
TEST_F(UserModelTest, SlotMachineDataGetFindsOrAppends) {
    UserModel user;
    const auto five = user.SlotMachineDataGet(5, "Cats");
    EXPECT_EQ(five->Version, 5);
    EXPECT_EQ(five->Name, "Cats");
    EXPECT_EQ(five->LastBetindex, -1);
    EXPECT_FALSE(five->IsLocal) << "only machine 1 is built in";
    const auto seven = user.SlotMachineDataGet(7, "Panda");
    EXPECT_FALSE(seven->IsLocal);
    EXPECT_EQ(user.SlotMachineDataGet(5, "Other"), five);
    EXPECT_EQ(five->Name, "Cats");
    EXPECT_TRUE(user.SlotMachineDataGet(1, "One")->IsLocal);
    // IsLocal follows the code even on a stored record that says otherwise.
    seven->IsLocal = true;
    EXPECT_FALSE(user.SlotMachineDataGet(7, std::nullopt)->IsLocal);
    // Five calls used the numbers 5, 7 and 1, so there are three entries.
    EXPECT_EQ(user.SlotMachinesData->SlotMachineData->size(), 3u);
}

TEST_F(UserModelTest, PromotionAndEventRecords) {
    UserModel user;
    const auto offer = user.PromoteDataGet("WelcomeOffer");
    EXPECT_EQ(offer->PromoteVersion, 0);
    offer->PromoteVersion = 4;
    EXPECT_EQ(user.PromoteDataGet("WelcomeOffer")->PromoteVersion, 4);
    // Names are compared with regard to case, so this spelling gets a record of its own.
    EXPECT_NE(user.PromoteDataGet("welcomeoffer"), offer);

    user.LumoraEventData_NewSlot = std::make_shared<LumoraEventData_NewSlot>();
    user.LumoraEventData_NewSlot->Version = 9;
    user.LumoraEventData_NewSlot->PopCount = 3;
    user.LumoraEventData_NewSlot->IsPlayed = true;
    // The same version keeps its progress. Get with a different version returns null and replaces
    // nothing, whereas GetRefresh with 12 puts a fresh record in place of the one for 9.
    EXPECT_EQ(user.LumoraEventData_NewSlot_GetRefresh(9)->PopCount, 3);
    EXPECT_EQ(user.LumoraEventData_NewSlot_Get(12), nullptr);
    const auto refreshed = user.LumoraEventData_NewSlot_GetRefresh(12);
    EXPECT_EQ(refreshed->Version, 12);
    EXPECT_EQ(refreshed->PopCount, 0);
    EXPECT_FALSE(refreshed->IsPlayed);
    EXPECT_EQ(user.LumoraEventData_NewSlot_Get(12), refreshed);

    EXPECT_FALSE(user.LumoraEventData_Jackpot);
    const auto jackpot = user.LumoraEventData_Jackpot_GetRefresh();
    EXPECT_EQ(jackpot->DownloadVersion, 0);
    // The first call created the record and the second returns that same one, so repeated calls
    // lose no progress.
    EXPECT_EQ(user.LumoraEventData_Jackpot_GetRefresh(), jackpot);
    EXPECT_TRUE(user.LumoraEventData_SpinCollectChallenge_GetRefresh());
    EXPECT_TRUE(user.LumoraEventData_LuckyEggsChallenge_GetRefresh());
    EXPECT_TRUE(user.LumoraEventData_LumoraChallenge_GetRefresh());
    EXPECT_TRUE(user.WinnerChallengeData_NewEvent_GetRefresh());
    EXPECT_TRUE(user.VideoBonusData_GetRefresh());
}

// The counter depends on the calendar date and not on elapsed time. It keeps its 2 at 23:59:59 and
// drops to 0 two seconds later, when the date has changed.
TEST_F(UserModelTest, InterstitialCounterRestartsOnANewLocalDay) {
    UserModel user;
    LocalDateTime now = LocalDateTime::FromParts(2024, 3, 7, 23, 59, 0);
    testdevice::FakeDevice clock;
    // The clock reads the local variable through this pointer, so assigning to it moves the time
    // without installing the device again.
    clock.localNowFrom = &now;
    ScopedService<IDevice> installed(&clock);
    user.InterstitialTimesEveryday = 5;
    user.RefreshInterstitialCounter();  // never refreshed before
    EXPECT_EQ(user.InterstitialTimesEveryday, 0);
    EXPECT_EQ(user.InterstitialRefreshTime, now);
    user.InterstitialTimesEveryday = 2;
    now = LocalDateTime::FromParts(2024, 3, 7, 23, 59, 59);
    user.RefreshInterstitialCounter();
    EXPECT_EQ(user.InterstitialTimesEveryday, 2);
    now = LocalDateTime::FromParts(2024, 3, 8, 0, 0, 1);
    user.RefreshInterstitialCounter();
    EXPECT_EQ(user.InterstitialTimesEveryday, 0);
}

TEST_F(UserModelTest, SocialLoginIsForgotten) {
    UserModel user;
    user.FacebookUserId = "fb";
    user.FacebookAccessToken = "token";
    user.FacebookEmail = "a@b.c";
    // The fields become empty strings and not absent values, unlike the email of a new record,
    // which holds no value.
    user.FacebookLoginInitial();
    EXPECT_EQ(user.FacebookUserId, "");
    EXPECT_EQ(user.FacebookAccessToken, "");
    EXPECT_EQ(user.FacebookEmail, "");
}

// Log lines carry the user id of the current record. The first line is written before storage is
// open and shows 0, the second shows the id that was just set.
TEST_F(UserModelTest, LogHooksReadTheLiveRecordOnly) {
    storagetest::UploadingModelLogContext context;
    ScopedService<ILogContext> installed(&context);
    AppUtilities::Debugger::Warn("before");
    OpenRootStorage();
    UserModel::Instance()->UserID = "u1";
    AppUtilities::Debugger::Warn("after");
    ASSERT_EQ(LinesWith("before").size(), 1u);
    EXPECT_NE(LinesWith("before")[0].find("   0  before"), std::string::npos);
    EXPECT_NE(LinesWith("after")[0].find("   u1  after"), std::string::npos);
}

}  // namespace

#include <fstream>

#include "app/config/IdsModel.h"

namespace {

TEST_F(UserModelTest, ServiceIdentifiersComeFromTheBuildSettings) {
    EXPECT_EQ(IdsModel::VersionInt, 4470);
    EXPECT_EQ(IdsModel::PackName, IdsModel::AppId);
    storagetest::TempFolder assets;
    // Opening a file for writing does not create its folder, so the folder has to exist first.
    std::filesystem::create_directories(assets.path() / "Data");
    // The stream is a temporary that is closed at the end of this statement, so the file is
    // complete before it is read.
    std::ofstream(assets.path() / "Data" / "IdsSetting.json")
        << R"({"FacebookAppId": "1234", "SupportUrl": "help@example.org", "PrivacyUrl": 7})";
    engine::Resources::SetAssetsRoot(assets.str());
    // Moving the assets root is followed by a reload, so that the identifiers are taken from the
    // new file.
    IdsModel::Reload();
    EXPECT_EQ(IdsModel::FacebookAppId(), "1234");
    EXPECT_EQ(IdsModel::SupportUrl(), "help@example.org");
    // The file gives a number where text is expected, which reads as empty, just like the key
    // below that the file does not contain.
    EXPECT_EQ(IdsModel::PrivacyUrl(), "");
    EXPECT_EQ(IdsModel::AppsFlyerDevKey(), "");
    // Puts the shared root and the identifiers back, so tests that run later do not see the values
    // of this one.
    engine::Resources::SetAssetsRoot(defaultAssets);
    IdsModel::Reload();
    EXPECT_EQ(IdsModel::FacebookAppId(), "");
    EXPECT_FALSE(IdsModel::SupportUrl().empty());
}

}  // namespace
