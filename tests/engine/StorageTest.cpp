#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"
#include "tests/engine/EngineFixture.h"

namespace fs = std::filesystem;
using engine::PlayerPrefs;

namespace {

class StorageTest : public engine_test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        folder = fs::temp_directory_path() / ("lumora-engine-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        PlayerPrefs::SetInterruptBeforeRenameForTest(false);
        PlayerPrefs::SetDataFolder(folder.string());
    }
    void TearDown() override {
        PlayerPrefs::SetInterruptBeforeRenameForTest(false);
        PlayerPrefs::SetDataFolder("");
        fs::remove_all(folder);
        EngineFixture::TearDown();
    }
    // What a new process would see.
    void Restart() { PlayerPrefs::SetDataFolder(folder.string()); }
    fs::path StoreFile() const { return folder / PlayerPrefs::FileName; }
    std::string ReadStoreFile() const {
        std::ifstream in(StoreFile(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path folder;
};

}  // namespace

TEST_F(StorageTest, ValuesSurviveARestart) {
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
    PlayerPrefs::SetInterruptBeforeRenameForTest(true);
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_TRUE(fs::exists(folder / (std::string(PlayerPrefs::FileName) + ".tmp")));
    EXPECT_EQ(ReadStoreFile(), before);

    PlayerPrefs::SetInterruptBeforeRenameForTest(false);
    Restart();
    EXPECT_EQ(PlayerPrefs::GetString("coins"), "100");
    EXPECT_TRUE(problems.empty());

    // The leftover temporary file does not get in the way of the next save.
    PlayerPrefs::SetString("coins", "200");
    ASSERT_TRUE(PlayerPrefs::Save());
    Restart();
    EXPECT_EQ(PlayerPrefs::GetString("coins"), "200");
}

TEST_F(StorageTest, ADamagedStoreReadsEmptyAndStaysUntilTheNextSave) {
    PlayerPrefs::SetString("a", "1");
    PlayerPrefs::SetString("b", "2");
    ASSERT_TRUE(PlayerPrefs::Save());
    const std::string good = ReadStoreFile();

    const std::vector<std::string> damaged = {
        good.substr(0, good.size() / 2),     // cut short
        "garbage\n",                         // no header
        good.substr(0, good.find("end ")),   // no end line
        "lumora-prefs 1\na\\q\t1\nend 1\n",  // bad escape
        "lumora-prefs 1\nno tab\nend 1\n",   // not a key and a value
        "lumora-prefs 1\na\t1\nend 2\n",     // wrong count
    };
    for (const std::string& text : damaged) {
        { std::ofstream(StoreFile(), std::ios::binary | std::ios::trunc) << text; }
        problems.clear();
        Restart();
        EXPECT_FALSE(PlayerPrefs::HasKey("a")) << text;
        EXPECT_EQ(problems.size(), 1u) << text;
        EXPECT_EQ(ReadStoreFile(), text);  // reading never rewrites the file
    }
    PlayerPrefs::SetString("c", "3");
    ASSERT_TRUE(PlayerPrefs::Save());
    Restart();
    EXPECT_EQ(PlayerPrefs::GetString("c"), "3");
}

TEST_F(StorageTest, ApplicationDataPathOpensTheStore) {
    PlayerPrefs::SetString("k", "v");
    ASSERT_TRUE(PlayerPrefs::Save());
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
    const std::string defaultRoot = engine::Resources::assetsRoot();
    engine::Resources::SetAssetsRoot(root.string());

    EXPECT_EQ(engine::Resources::LoadText("Data/ConfigSetting"), "<Config/>");
    EXPECT_EQ(engine::Resources::LoadText("Data/ConfigSetting.xml"), "<Config/>");
    EXPECT_EQ(engine::Resources::LoadText("Localization/English/Lobby"), "{}");
    EXPECT_EQ(engine::Resources::LoadText("LocalizationConfig"), "English");
    EXPECT_EQ(engine::Resources::LoadText("Data/Missing"), std::nullopt);
    EXPECT_TRUE(problems.empty());
    for (const char* unsafe : {"../secret", "Data/../../x", "/etc/passwd"}) {
        EXPECT_EQ(engine::Resources::LoadText(unsafe), std::nullopt) << unsafe;
    }
    EXPECT_EQ(problems.size(), 3u);
    engine::Resources::SetAssetsRoot(defaultRoot);
}

TEST(ResourcesDefault, RootIsTheSourceTreeAssetsFolder) {
    EXPECT_EQ(fs::path(engine::Resources::assetsRoot()), fs::path(LUMORA_SOURCE_DIR) / "assets");
}
