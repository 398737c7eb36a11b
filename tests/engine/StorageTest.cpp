/*
 * Checks the stored preferences and the loading of built-in texts against real files in a
 * temporary folder. Most tests set values, save, perhaps damage the store file, and then open the
 * folder again to see what a new process would read. A save goes through a temporary file that is
 * renamed into place, and the previous store serves as the backup. The data folder and the assets
 * root are global, so they are put back after use.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/device/Application.h"
#include "platform/engine/device/PlayerPrefs.h"
#include "platform/engine/resources/Resources.h"
#include "tests/TestPaths.h"
#include "tests/engine/EngineFixture.h"

namespace fs = std::filesystem;
using engine::PlayerPrefs;

namespace {

class StorageTest : public engine_test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The process id and test name make the folder unique, so test processes running side by
        // side do not touch each other's files.
        folder = fs::temp_directory_path() / ("lumora-engine-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        // Reset here too, because the switch is global; the folder is emptied before SetDataFolder
        // so that the store opens without old values.
        PlayerPrefs::SetInterruptBeforeRenameForTest(false);
        PlayerPrefs::SetDataFolder(folder.string());
    }
    void TearDown() override {
        PlayerPrefs::SetInterruptBeforeRenameForTest(false);
        // Moves the store off the folder before the folder is deleted.
        PlayerPrefs::SetDataFolder("");
        fs::remove_all(folder);
        EngineFixture::TearDown();
    }
    // What a new process would see.
    void Restart() { PlayerPrefs::SetDataFolder(folder.string()); }
    fs::path StoreFile() const { return folder / PlayerPrefs::FileName; }
    std::string ReadStoreFile() const {
        // Binary mode keeps the bytes as they are on disk, which the exact comparisons depend on.
        std::ifstream in(StoreFile(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path folder;
};

}  // namespace

TEST_F(StorageTest, ValuesSurviveARestart) {
    // Tabs, line breaks and backslashes are what the file uses to separate and escape its entries,
    // so they must come back unchanged in keys and values. An empty key and an empty value are
    // valid as well.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"__data/__UserModel", "<UserModel chips=\"100\"/>"},
        {"__data/__k__", "__UserModel||"},
        {"tabs\tand\nlines", "back\\slash\r\n\tend"},
        {"empty", ""},
        {"", "empty key"},
        {"utf8", "\xe4\xb8\xad\xe6\x96\x87"},
    };
    for (const auto& [key, value] : cases) PlayerPrefs::SetString(key, value);
    PlayerPrefs::SetString("gone", "x");
    PlayerPrefs::DeleteKey("gone");
    ASSERT_TRUE(PlayerPrefs::Save());

    // Set after the save, so it exists in memory alone and the restart loses it.
    PlayerPrefs::SetString("unsaved", "lost on restart");
    Restart();
    for (const auto& [key, value] : cases) {
        EXPECT_TRUE(PlayerPrefs::HasKey(key)) << key;
        EXPECT_EQ(PlayerPrefs::GetString(key), value) << key;
    }
    EXPECT_FALSE(PlayerPrefs::HasKey("gone"));
    EXPECT_FALSE(PlayerPrefs::HasKey("unsaved"));
    EXPECT_EQ(PlayerPrefs::GetString("unsaved", "default"), "default");

    PlayerPrefs::DeleteAll();
    ASSERT_TRUE(PlayerPrefs::Save());
    Restart();
    EXPECT_FALSE(PlayerPrefs::HasKey("empty"));
    EXPECT_TRUE(problems.empty());
}

TEST_F(StorageTest, ASaveInterruptedBeforeItsRenameLeavesTheOldStore) {
    PlayerPrefs::SetString("coins", "100");
    ASSERT_TRUE(PlayerPrefs::Save());
    const std::string before = ReadStoreFile();

    PlayerPrefs::SetString("coins", "999");
    // Makes Save stop after writing the temporary file, so it returns false and the real store
    // keeps its old bytes.
    PlayerPrefs::SetInterruptBeforeRenameForTest(true);
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_TRUE(fs::exists(folder / (std::string(PlayerPrefs::FileName) + ".tmp")));
    EXPECT_EQ(ReadStoreFile(), before);

    PlayerPrefs::SetInterruptBeforeRenameForTest(false);
    // Reading from disk again drops the 999 still held in memory, so the 100 below comes from the
    // old store.
    Restart();
    EXPECT_EQ(PlayerPrefs::GetString("coins"), "100");
    EXPECT_TRUE(problems.empty());

    // The leftover temporary file does not get in the way of the next save.
    PlayerPrefs::SetString("coins", "200");
    ASSERT_TRUE(PlayerPrefs::Save());
    Restart();
    EXPECT_EQ(PlayerPrefs::GetString("coins"), "200");
}

// A store whose entries "a", "b", "c" were saved twice: the backup holds the first values, the store the second.
// Each case damages the store file and says which entries still read from it; the others come back from the backup.
TEST_F(StorageTest, ADamagedStoreKeepsWhatStillReadsAndFallsBackToTheBackup) {
    struct Case {
        const char* what;
        std::function<std::string(const std::string&)> damage;
        std::string a, b, c;  // what each entry reads back as
    };
    const auto line = [](const std::string& text, int index) {  // the index-th line, 0 being the header
        std::size_t start = 0;
        for (int i = 0; i < index; ++i) start = text.find('\n', start) + 1;
        return std::pair{start, text.find('\n', start) - start};
    };
    const std::vector<Case> cases = {
        {"a bad escape in b's line",
         [&](std::string t) {
             // Goes in right after the key's single letter, so b's line can no longer be read
             // while its neighbours can.
             t.insert(line(t, 2).first + 1, "\\q");
             return t;
         },
         "a2", "b1", "c2"},
        {"a junk byte in a's value",
         [&](std::string t) {
             // Offset 3 in a line of key, tab and value "a2" is the digit, so the line keeps its
             // shape and it is the entry's check that no longer matches.
             t[line(t, 1).first + 3] = '\x7f';
             return t;
         },
         "a1", "b2", "c2"},
        {"a line break inside c's line",
         [&](std::string t) {
             // Offset 2 is the first character of c's value, so the entry is split into two lines,
             // neither of them whole.
             t[line(t, 3).first + 2] = '\n';
             return t;
         },
         "a2", "b2", "c1"},
        {"cut short inside c's line", [&](std::string t) { return t.substr(0, line(t, 3).first + 4); }, "a2", "b2",
         "c1"},
        {"cut short before the end line", [&](std::string t) { return t.substr(0, line(t, 4).first); }, "a2", "b2",
         "c2"},
        {"junk over the header",
         [&](std::string t) {
             // Only the header is spoiled; the entries keep their own checks and are still read.
             t[2] = '#';
             return t;
         },
         "a2", "b2", "c2"},
        {"junk over everything", [](const std::string&) { return std::string("\x01\x02garbage\n"); }, "a1", "b1", "c1"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // Each case starts from an empty folder, otherwise the backup of the previous case could
        // supply the values.
        fs::remove_all(folder);
        Restart();
        for (const char* key : {"a", "b", "c"}) PlayerPrefs::SetString(key, std::string(key) + "1");
        ASSERT_TRUE(PlayerPrefs::Save());
        // The second save turns the store with a1, b1, c1 into the backup and writes a2, b2, c2.
        for (const char* key : {"a", "b", "c"}) PlayerPrefs::SetString(key, std::string(key) + "2");
        ASSERT_TRUE(PlayerPrefs::Save());
        const std::string damaged = test.damage(ReadStoreFile());
        { std::ofstream(StoreFile(), std::ios::binary | std::ios::trunc) << damaged; }

        // Cleared after the saves so that the count below covers the reading alone: one problem
        // per opening, however many entries are damaged.
        problems.clear();
        Restart();
        EXPECT_EQ(PlayerPrefs::GetString("a"), test.a);
        EXPECT_EQ(PlayerPrefs::GetString("b"), test.b);
        EXPECT_EQ(PlayerPrefs::GetString("c"), test.c);
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_NE(problems[0].find("damaged"), std::string::npos) << problems[0];
        EXPECT_EQ(problems[0].find("a2"), std::string::npos) << "values are never logged";
        EXPECT_EQ(ReadStoreFile(), damaged);  // reading never rewrites the file

        // The damaged file does not become the backup: saving now and damaging the store again still finds the
        // first values.
        ASSERT_TRUE(PlayerPrefs::Save());
        { std::ofstream(StoreFile(), std::ios::binary | std::ios::trunc) << "garbage\n"; }
        Restart();
        EXPECT_EQ(PlayerPrefs::GetString("a"), "a1");
    }
}

TEST_F(StorageTest, AStoreFileAboveTheLimitIsNotReadAndTheBackupStandsIn) {
    PlayerPrefs::SetString("user", "first");
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::SetString("user", "second");
    ASSERT_TRUE(PlayerPrefs::Save());
    // Growing the file leaves the saved entries at its start and fills the rest with zero bytes.
    // Getting "first" therefore shows that the file was set aside for its size and not read in
    // part.
    fs::resize_file(StoreFile(), 64u * 1024u * 1024u);

    problems.clear();
    Restart();
    EXPECT_EQ(PlayerPrefs::GetString("user"), "first");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("above the limit"), std::string::npos) << problems[0];
}

// Files written by earlier builds, byte for byte: each still reads whole, and today's build writes the current
// version's file exactly as it stands here (its checks are the standard CRC-32 of each entry as written).
TEST_F(StorageTest, StoresOfEachFileVersionStillRead) {
    // Each entry line is key, value and check, with tabs and line breaks inside them escaped, and
    // the last line gives the number of entries.
    const std::string current = "lumora-prefs 2\ntab\\tbed\tx\\ny\t0cae90be\nuser\t42\t4242564f\nend 2\n";
    // The first version's text lists user before the other key, yet the save below must produce
    // the current order, so what is written does not depend on the order that was read.
    const std::vector<std::pair<const char*, std::string>> files = {
        {"the first version has no checks", "lumora-prefs 1\nuser\t42\ntab\\tbed\tx\\ny\nend 2\n"},
        {"the current version checks each entry", current},
    };
    for (const auto& [sentence, text] : files) {
        SCOPED_TRACE(sentence);
        fs::remove_all(folder);
        // The file is written directly, without a save, so the folder just removed has to be made
        // first.
        fs::create_directories(folder);
        { std::ofstream(StoreFile(), std::ios::binary) << text; }
        problems.clear();
        Restart();
        EXPECT_EQ(PlayerPrefs::GetString("user"), "42");
        EXPECT_EQ(PlayerPrefs::GetString("tab\tbed"), "x\ny");
        // front() is evaluated only when the check fails, and then the list is not empty.
        EXPECT_TRUE(problems.empty()) << problems.front();
        ASSERT_TRUE(PlayerPrefs::Save());
        EXPECT_EQ(ReadStoreFile(), current);
    }
}

TEST_F(StorageTest, TheDataFolderIsMadeForItsOwnerOnly) {
    const fs::path made = folder / "made";
    PlayerPrefs::SetDataFolder(made.string());
    // The mask leaves the read, write and execute bits, so this asks for full rights for the owner
    // and none for group or others.
    EXPECT_EQ(fs::status(made).permissions() & fs::perms::all, fs::perms::owner_all);
}

TEST_F(StorageTest, ApplicationDataPathOpensTheStore) {
    PlayerPrefs::SetString("k", "v");
    ASSERT_TRUE(PlayerPrefs::Save());
    // Leaves the folder, so the saved key is no longer visible and its return below can only come
    // from opening the store through Application.
    PlayerPrefs::SetDataFolder("");
    EXPECT_FALSE(PlayerPrefs::HasKey("k"));
    engine::Application::SetPersistentDataPath(folder.string());
    EXPECT_EQ(PlayerPrefs::GetString("k"), "v");
    EXPECT_EQ(engine::Application::persistentDataPath(), folder.string());
}

TEST_F(StorageTest, BuiltInTextsLoadByPathWithOrWithoutExtension) {
    const fs::path root = folder / "assets";
    fs::create_directories(root / "Data");
    fs::create_directories(root / "Localization" / "English");
    { std::ofstream(root / "Data" / "ConfigSetting.xml") << "<Config/>"; }
    { std::ofstream(root / "Localization" / "English" / "Lobby.json") << "{}"; }
    { std::ofstream(root / "LocalizationConfig.txt") << "English"; }
    // The root is global and this test does not otherwise restore it, so the old value is kept for
    // the last line; ResourcesDefault relies on the default.
    const std::string defaultRoot = engine::Resources::assetsRoot();
    engine::Resources::SetAssetsRoot(root.string());

    EXPECT_EQ(engine::Resources::LoadText("Data/ConfigSetting"), "<Config/>");
    EXPECT_EQ(engine::Resources::LoadText("Data/ConfigSetting.xml"), "<Config/>");
    EXPECT_EQ(engine::Resources::LoadText("Localization/English/Lobby"), "{}");
    EXPECT_EQ(engine::Resources::LoadText("LocalizationConfig"), "English");
    EXPECT_EQ(engine::Resources::LoadText("Data/Missing"), std::nullopt);
    EXPECT_TRUE(problems.empty());
    // Paths that climb out of the root or start at the file system's root give nothing and log a
    // problem each, whereas the missing text above gave nothing without a problem.
    for (const char* unsafe : {"../secret", "Data/../../x", "/etc/passwd"}) {
        EXPECT_EQ(engine::Resources::LoadText(unsafe), std::nullopt) << unsafe;
    }
    EXPECT_EQ(problems.size(), 3u);
    engine::Resources::SetAssetsRoot(defaultRoot);
}

// Needs no fixture, since it only reads the root in force when no test has replaced it.
TEST(ResourcesDefault, RootIsTheSourceTreeAssetsFolder) {
    EXPECT_EQ(fs::path(engine::Resources::assetsRoot()), fs::path(testpaths::SourceDir()) / "assets");
}
