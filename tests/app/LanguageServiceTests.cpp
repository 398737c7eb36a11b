/*
 * Checks which language the localization service selects, how it looks strings up and how text
 * widgets take them over, against JSON files that the tests write into a temporary asset folder.
 * The service reads its config and string files when Instance() first builds it, so a test writes
 * its files and sets the device language before that call. Failed lookups return the caller's
 * fallback and leave a line in the engine log, and the tests compare those lines as well as the
 * returned strings. The widget test also steps the engine, because a label fills in its text when
 * it starts.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "StorageTestSupport.h"
#include "app/locale/CurrentLanguage.h"
#include "app/locale/LanguageService.h"
#include "app/locale/LanguageText.h"
#include "platform/engine/Engine.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/ui/Text.h"
#include "tests/app/FakeDevice.h"

namespace {

using Language::LanguageInfo;
using Language::LanguageService;
using storagetest::ModelTest;
using storagetest::TempFolder;

class LanguageServiceTest : public ModelTest {
protected:
    // The base set-up runs first, so the empty temporary folder is the asset root in force when
    // the test body begins.
    void SetUp() override {
        ModelTest::SetUp();
        engine::Resources::SetAssetsRoot(assets.str());
    }

    void Write(const std::string& path, const std::string& text) {
        const auto file = assets.path() / path;
        // The language folders do not exist yet in the new temporary folder, and opening the
        // stream would not create them.
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    // The slot is given the address of the fixture's own fake, so a later call changes the
    // language of the same device.
    void Device(const std::string& language) {
        device.systemLanguage = language;
        ServiceSlot<IDevice>::Install(&device);
    }

    TempFolder assets;
    testdevice::FakeDevice device;
};

// The order is device language if available, then "Default", then English. Case two: Spanish is
// not listed, so "Default" gives German, although it stands after the numbered entry. Case three
// has no default and ends at English. Case four shows that English counts as available without
// being listed: the device's English beats the German default. A config that cannot be parsed
// lists nothing, so French is not selected even though its string file exists.
TEST_F(LanguageServiceTest, SelectsTheDeviceLanguageThenTheDefaultThenEnglish) {
    Write("Localization/English/Common.json", R"({"Ok": "OK"})");
    Write("Localization/French/Common.json", R"({"Ok": "D'accord"})");
    Write("Localization/German/Common.json", R"({"Ok": "Gut"})");
    struct Case {
        const char* config;
        const char* device;
        const char* selected;
    };
    for (const Case& c :
         {Case{R"({"Default": "English", "1": "French"})", "French", "French"},
          Case{R"({"1": "French", "Default": "German"})", "Spanish", "German"},
          Case{R"({"1": "French", "2": "German"})", "Spanish", "English"},
          Case{R"({"Default": "German"})", "English", "English"}, Case{"not json", "French", "English"}}) {
        Write("LocalizationConfig.json", c.config);
        // Dropping the models makes the next Instance() call read the new config; without it the
        // first case's selection would stay.
        storagetest::ResetModels();
        Device(c.device);
        const LanguageService& service = LanguageService::Instance();
        EXPECT_EQ(service.Language().Name, c.selected) << c.config << " / " << c.device;
        // The three files give "Ok" different texts, so this proves that the selected language's
        // file was loaded, not just that its name was set.
        EXPECT_EQ(service.GetFromFile("Common", "Ok", "?"), std::string(c.selected) == "French"   ? "D'accord"
                                                            : std::string(c.selected) == "German" ? "Gut"
                                                                                                  : "OK");
    }
    // The service is still the one from the last case, the unreadable config: English is the
    // single language left and no names were read.
    EXPECT_EQ(LanguageService::Instance().Languages, std::vector<LanguageInfo>{LanguageInfo::English});
    EXPECT_TRUE(LanguageService::Instance().LanguageNames.empty());
}

TEST_F(LanguageServiceTest, GroupsKeepTheirOwnStringsAndTheFirstLoadedWinsOverall) {
    Write("LocalizationConfig.json", R"({"Default": "English"})");
    Write("Localization/English/Alpha.json", R"({"Ok": "Alpha OK", "Hello": "Hi {0}, {1}"})");
    Write("Localization/English/Beta.json", R"({"Ok": "Beta OK", "Count": 3})");
    const LanguageService& service = LanguageService::Instance();
    EXPECT_EQ(service.Files, (std::vector<std::string>{"Alpha", "Beta"}));
    EXPECT_EQ(service.GetFromFile("Alpha", "Ok", "?"), "Alpha OK");
    EXPECT_EQ(service.GetFromFile("Beta", "Ok", "?"), "Beta OK");
    // A lookup without a file name searches across the groups. Both have "Ok", and Alpha comes
    // first in Files, so its text is returned and Beta's is logged as the duplicate.
    EXPECT_EQ(service.GetStringByKey("Ok", "?"), "Alpha OK");
    EXPECT_EQ(std::count(engineLines.begin(), engineLines.end(), "Duplicate string : Beta : Ok"), 1);
    EXPECT_EQ(service.GetFromFile("Alpha", "Hello", "?", {"Ann", 3}), "Hi Ann, 3");
    // Without arguments the placeholders stay in the text as they are.
    EXPECT_EQ(service.GetFromFile("Alpha", "Hello", "?"), "Hi {0}, {1}");

    // Drops the lines written while loading, so the exact comparison below sees the four failed
    // lookups alone.
    engineLines.clear();
    // The fallback comes back unformatted: "{0}" remains although an argument was passed.
    EXPECT_EQ(service.GetFromFile("Alpha", "Missing", "Fallback {0}", {"x"}), "Fallback {0}");
    EXPECT_EQ(service.GetFromFile("Gamma", "Ok", "Fallback"), "Fallback");
    EXPECT_EQ(service.GetStringByKey("Missing", "Other"), "Other");
    // Beta does hold "Count", but as the number 3. A value that is not text is treated like a
    // missing key.
    EXPECT_EQ(service.GetFromFile("Beta", "Count", "non-text value"), "non-text value");
    EXPECT_EQ(engineLines, (std::vector<std::string>{
                               "Localization Key Not Found : Missing", "Localization File Not Found : Gamma",
                               "Localization Key Not Found English : Missing ", "Localization Key Not Found : Count"}));
}

TEST_F(LanguageServiceTest, MissingResourcesFallBack) {
    const LanguageService& service = LanguageService::Instance();
    EXPECT_EQ(service.Language().Name, "English");
    EXPECT_TRUE(service.Files.empty());
    EXPECT_EQ(service.GetFromFile("Common", "Support", "Support"), "Support");
    EXPECT_NE(std::find(engineLines.begin(), engineLines.end(), "Localization Files Not Found : English"),
              engineLines.end());
    // An unlisted language is still selected; the error shows only while debug logging is on.
    struct DebugLogOn : storagetest::UploadingLogContext {
        bool IsDebugLog() const override { return true; }
    } debugLogOn;
    // The local context must be swapped out again before it leaves scope, or the slot would keep a
    // pointer to a dead object.
    ServiceSlot<ILogContext>::Install(&debugLogOn);
    LanguageService::Instance().SetLanguage(LanguageInfo("Klingon"));
    ServiceSlot<ILogContext>::Install(&uploading);
    EXPECT_EQ(LanguageService::Instance().Language().Name, "Klingon");
    EXPECT_NE(std::find(engineLines.begin(), engineLines.end(), "Invalid Language Klingon"), engineLines.end());
}

TEST_F(LanguageServiceTest, BuiltInTablesHoldTheSupportTexts) {
    // Replaces the temporary folder before the first Instance() call, which would otherwise load
    // from the empty one.
    engine::Resources::SetAssetsRoot(defaultAssets);
    const LanguageService& service = LanguageService::Instance();
    EXPECT_EQ(service.Language().Name, "English");
    for (const char* key : {"Support", "SupportTitle", "Version", "UserID", "FBInfo", "Phone", "Region", "Language"}) {
        // The fallback is a marker that is returned when the lookup fails, so any other result
        // proves that the key exists.
        EXPECT_NE(service.GetFromFile("Common", key, "<missing>"), "<missing>") << key;
    }
}

TEST_F(LanguageServiceTest, TextWidgetsShowTheirStringWhenTheyStart) {
    Write("LocalizationConfig.json", R"({"Default": "English"})");
    Write("Localization/English/Common.json", R"({"Ok": "OK", "Twice": "{0} and {0}"})");
    engine::Engine::Reset();
    // File and Key are filled in before the first engine step, because the label looks them up at
    // its start.
    const auto widget = [](const char* name, const char* layout, const char* key) {
        auto* object = engine::GameObject::Create(name);
        object->AddComponent<engine::Text>()->text = layout;
        auto* label = object->AddComponent<Language::LanguageText>();
        label->File = "Common";
        label->Key = key;
        return object;
    };
    auto* ok = widget("Ok", "layout", "Ok");
    auto* missing = widget("Missing", "layout text", "Nope");
    auto* coded = widget("Coded", "layout", "Ok");
    // Called before the label has started, so the start that follows must not replace this text
    // with the one for its own key "Ok".
    EXPECT_EQ(coded->GetComponent<Language::LanguageText>()->SetText("Common", "Twice", {"set"}), "set and set");
    engine::Engine::Step(1.0f / 45.0f);
    EXPECT_EQ(ok->GetComponent<engine::Text>()->text, "OK");
    EXPECT_EQ(missing->GetComponent<engine::Text>()->text, "layout text");
    EXPECT_EQ(coded->GetComponent<engine::Text>()->text, "set and set");  // set by code: left alone at start
    // Three labels are alive but the count is 2. It falls to 1 once the first widget is destroyed
    // and to 0 on an engine reset.
    EXPECT_EQ(LanguageService::ChangedCount(), 2u);

    // The pattern uses "{0}" twice, so "first" appears twice and "second" is not used.
    LanguageService::Instance().UpdateText(ok, "Twice", {"first", "second"});
    EXPECT_EQ(ok->GetComponent<engine::Text>()->text, "first and first");

    engine::Object::Destroy(ok);
    engine::Engine::Step(1.0f / 45.0f);
    EXPECT_EQ(LanguageService::ChangedCount(), 1u);
    engine::Engine::Reset();
    EXPECT_EQ(LanguageService::ChangedCount(), 0u);
}

}  // namespace
