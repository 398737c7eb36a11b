/*
 * Pins down how player records travel through the preferences store: Set writes a value under root
 * and key and lists the key in memory, Save writes the key list, and Get goes by that list. The
 * list is one text joined with bars, kept beside the values under its own key. Records are encoded
 * XML, while byte streams are kept as plain text. The tests often write to the preferences
 * directly to imitate damage or another writer, and use Restart with a new Storage to see what a
 * later run would find.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "StorageTestSupport.h"
#include "app/player/Security.h"
#include "app/player/Storage.h"
#include "app/player/UserModel.h"

namespace {

using storagetest::ModelTest;

class StorageTest : public ModelTest {
protected:
    std::shared_ptr<PromoteData> Promote(const std::string& name, int version) {
        auto record = std::make_shared<PromoteData>();
        record->PromoteName = name;
        record->PromoteVersion = version;
        return record;
    }
};

TEST_F(StorageTest, EncodingRoundTripsAndKeepsToSafeCharacters) {
    // Lengths 1, 2 and 3 exercise the different paddings. The last text is built with an explicit
    // length of 5, without which it would end at its leading zero byte.
    for (const std::string& text : {std::string(), std::string("a"), std::string("ab"), std::string("abc"),
                                    std::string("<?xml version=\"1.0\"?>\n<UserModel>\xC3\xA9\xE4\xB8\xAD</UserModel>"),
                                    std::string("\0\x01\xFF|/", 5)}) {
        const std::string encoded = Security::Encrypt(text);
        EXPECT_EQ(encoded.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
                  std::string::npos);
        EXPECT_EQ(Security::Decrypt(encoded), text);
    }
    // Apart from the empty text and the bare XML, each sample breaks one thing: three characters
    // after "L1" instead of four, padding in the middle, a character outside the alphabet, or a
    // different opening.
    for (const char* damaged : {"", "<UserModel/>", "L1abc", "L1ab=c", "L1a*==", "X1YWJj"}) {
        EXPECT_FALSE(Security::Decrypt(damaged).has_value()) << damaged;
    }
}

TEST_F(StorageTest, FirstRunHasNoKeys) {
    Storage storage("__data");
    EXPECT_EQ(storage.KeyPath(), "__data/__k__");
    EXPECT_TRUE(storage.KeyList().empty());
    EXPECT_FALSE(storage.Get<UserModel>("__UserModel"));
    const auto fallback = Promote("Default", 1);
    // Compares pointers: an unlisted key gives back the caller's own fallback object, not a copy.
    EXPECT_EQ(storage.Get<PromoteData>("Promote", fallback), fallback);
}

TEST_F(StorageTest, KeyListTextIsSplitAtEveryBar) {
    struct Case {
        const char* stored;
        std::vector<std::string> keys;
    };
    // Empty parts are kept, so "a||b" gives three keys. A stored empty text gives one empty key,
    // unlike an absent list, which gives none.
    for (const Case& c : {Case{"a||b", {"a", "", "b"}}, Case{"", {""}}, Case{"|", {"", ""}}, Case{"x", {"x"}}}) {
        engine::PlayerPrefs::SetString("__data/__k__", c.stored);
        EXPECT_EQ(Storage("__data").KeyList(), c.keys) << c.stored;
    }
}

TEST_F(StorageTest, ValuesAreStoredEncodedUnderRootAndKey) {
    Storage storage("__data");
    storage.Set("Promote", Promote("WelcomeOffer", 3));
    const std::string stored = engine::PlayerPrefs::GetString("__data/Promote");
    EXPECT_EQ(stored.find("WelcomeOffer"), std::string::npos);
    const auto xml = Security::Decrypt(stored);
    ASSERT_TRUE(xml);
    EXPECT_NE(xml->find("<PromoteData PromoteName=\"WelcomeOffer\" PromoteVersion=\"3\" />"), std::string::npos);
    // Listed in memory at once, on disk only after Save.
    EXPECT_TRUE(storage.Contains("Promote"));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("__data/__k__"));
    storage.Save();
    EXPECT_EQ(engine::PlayerPrefs::GetString("__data/__k__"), "Promote");

    Restart();
    const auto back = Storage("__data").Get<PromoteData>("Promote");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->PromoteName, "WelcomeOffer");
    EXPECT_EQ(back->PromoteVersion, 3);
}

TEST_F(StorageTest, AValueWhoseKeyWasNeverSavedIsLostAfterRestart) {
    {
        Storage storage("__data");
        storage.Set("First", Promote("A", 1));
        // The list written here holds "First" alone; "Second" joins it in memory and is dropped
        // with this Storage.
        storage.Save();
        storage.Set("Second", Promote("B", 2));
        // A later save of the store alone (another writer) puts the value on disk, but not its key.
        engine::PlayerPrefs::Save();
    }
    Restart();
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("__data/Second"));
    Storage storage("__data");
    EXPECT_EQ(storage.KeyList(), std::vector<std::string>{"First"});
    EXPECT_TRUE(storage.Get<PromoteData>("First"));
    EXPECT_FALSE(storage.Get<PromoteData>("Second"));
}

TEST_F(StorageTest, DamagedOrForeignValuesReadAsNull) {
    Storage storage("__data");
    storage.Set("Promote", Promote("A", 1));
    storage.Set("User", std::make_shared<UserModel>());
    storage.Save();
    EXPECT_FALSE(storage.Get<UserModel>("Promote"));  // another record's text
    // From here on the values are changed behind the Storage's back while "User" stays listed.
    // This one has the right opening but characters that cannot be decoded; the next one decodes
    // well but holds XML that is never closed.
    engine::PlayerPrefs::SetString("__data/User", "L1" + std::string(40, '!'));
    EXPECT_FALSE(storage.Get<UserModel>("User"));
    engine::PlayerPrefs::SetString("__data/User", Security::Encrypt("<UserModel><Level>"));
    EXPECT_FALSE(storage.Get<UserModel>("User"));
    engine::PlayerPrefs::DeleteKey("__data/User");  // listed but gone from the store
    EXPECT_FALSE(storage.Get<UserModel>("User"));
}

TEST_F(StorageTest, NullValueIsListedButNotStored) {
    Storage storage("__data");
    storage.Set("Empty", std::shared_ptr<PromoteData>());
    EXPECT_TRUE(storage.Contains("Empty"));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("__data/Empty"));
    // The fallback is for unlisted keys. This key is listed without a value, so the result is null
    // although a fallback is given.
    EXPECT_FALSE(storage.Get<PromoteData>("Empty", Promote("Default", 1)));
    // The bar separates keys in the list, so "a|b" would be read back as the two keys "a" and "b".
    EXPECT_THROW(storage.Set("a|b", Promote("A", 1)), std::invalid_argument);
}

TEST_F(StorageTest, ByteStreamsAreStoredAsTheirText) {
    Storage storage("__data");
    std::string big(10000, 'x');
    // The tail marker shows whether the end of the 10003 characters was cut off.
    big += "end";
    auto stream = std::make_shared<std::istringstream>(big);
    stream->seekg(5000);  // rewound before it is read
    storage.Set("Blob", stream);
    EXPECT_EQ(engine::PlayerPrefs::GetString("__data/Blob"), big);
    const auto back = storage.Get<std::istream>("Blob");
    ASSERT_TRUE(back);
    std::ostringstream read;
    read << back->rdbuf();
    EXPECT_EQ(read.str(), big);
}

TEST_F(StorageTest, RemoveAndClearDeleteListedValues) {
    Storage storage("__data");
    storage.Set("A", Promote("A", 1));
    storage.Set("B", Promote("B", 2));
    storage.Set("C", Promote("C", 3));
    storage.Remove("B");
    // Removing a key that is not listed changes nothing and does not throw.
    storage.Remove("Unlisted");
    EXPECT_EQ(storage.KeyList(), (std::vector<std::string>{"A", "C"}));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("__data/B"));
    storage.Clear();
    EXPECT_TRUE(storage.KeyList().empty());
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("__data/A"));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("__data/C"));
}

}  // namespace
