/*
 * Checks the bundle engine from the bottom up: the file format, the bundle opened from it, the
 * cache on disk and the download that joins them. Format tests write a good file, damage chosen
 * bytes and look for the matching refusal. Cache tests replace the clock, so expiry is reached by
 * adding seconds and not by waiting. Download tests plant files in a transport and end the
 * transfers by hand, which lets them tell a cached answer from a fetched one by the number of
 * transfers started.
 */
#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>

#include <openssl/evp.h>

#include "BundleTestSupport.h"
#include "platform/engine/bundles/AssetBundle.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/objects/GameObject.h"

using namespace bundles_test;

namespace {

// Writes the body's checksum again after a test changed the body, so that only the change itself is judged.
void Reseal(std::vector<std::uint8_t>& bytes) {
    // The SHA-256 digest lies in the header from byte 24 and covers only what follows the header,
    // so writing it does not change its own input. The bytes must hold at least a whole header, or
    // the unsigned subtraction wraps.
    unsigned int length = 0;
    EVP_Digest(bytes.data() + engine::BundleFormat::HeaderSize, bytes.size() - engine::BundleFormat::HeaderSize,
               bytes.data() + 24, &length, EVP_sha256(), nullptr);
}

void PutU32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    // Lowest byte first, whatever the machine's own order: 2 becomes 02 00 00 00. The four bytes
    // from `at` must already exist, as nothing is appended.
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

void PutU64(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint64_t value) {
    for (int i = 0; i < 8; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Where the first table entry's offset field lies: header, kind, name length, name "A".
constexpr std::size_t kFirstOffset = engine::BundleFormat::HeaderSize + 1 + 2 + 1;

// An empty result means the file was read without complaint. The cases below look for a non-empty
// piece of text, so a damaged file that is accepted fails them.
std::string ErrorOf(const std::vector<std::uint8_t>& bytes) {
    try {
        engine::BundleFile::Read(bytes);
    } catch (const engine::BundleError& e) {
        return e.what();
    }
    return "";
}

}  // namespace

TEST(BundleFormat, EveryKindReadsBackAsWritten) {
    const auto file = engine::BundleFile::Read(SmallBundle("SlotMachine_1"));
    ASSERT_EQ(file.entries().size(), 4u);
    EXPECT_EQ(file.entries()[0].kind, engine::BundleAssetKind::Template);
    const auto* text = file.Find("SlotData");
    ASSERT_NE(text, nullptr);
    const auto bytes = file.Bytes(*text);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "<SlotData />");
    EXPECT_EQ(file.Find("slotdata"), nullptr) << "asset names are exact";
}

TEST(BundleFormat, RefusesDamagedOrHostileFiles) {
    // The first name is exactly one letter because kFirstOffset counts on it; a longer name would
    // shift all the positions patched below.
    const auto good = engine::BundleWriter().AddText("A", "hello").AddText("B", "world").Finish();
    struct Case {
        const char* sentence;
        std::function<void(std::vector<std::uint8_t>&)> damage;
        const char* expected;
    };
    // The checksum does not cover the header, so changes to magic, version or count need no
    // Reseal. Changes to the table do, unless the checksum itself is under test. A wrong file
    // length is reported as such and not as a bad checksum, so the length is compared first.
    // "asset 2" counts from zero and means the third entry, which does not exist.
    const std::vector<Case> cases = {
        {"a file cut short does not match its table of contents", [](auto& b) { b.pop_back(); }, "does not match"},
        {"a file with bytes added does not match either", [](auto& b) { b.push_back(0); }, "does not match"},
        {"a changed content byte fails the checksum", [](auto& b) { b.back() ^= 1; }, "checksum"},
        {"a changed table entry fails the checksum", [](auto& b) { b[kFirstOffset] = 1; }, "checksum"},
        {"another magic is not a bundle", [](auto& b) { b[0] = 'X'; }, "magic"},
        {"an unknown format version is refused", [](auto& b) { PutU32(b, 8, 2); }, "version"},
        {"an asset count over the limit is refused before anything is read",
         [](auto& b) { PutU32(b, 12, engine::BundleFormat::MaxAssets + 1); }, "too many"},
        {"more assets than the table holds end early", [](auto& b) { PutU32(b, 12, 3); }, "asset 2"},
        {"an offset past the data is refused",
         [](auto& b) {
             // Only the lowest byte of the offset changes, yet 200 is far beyond the ten bytes
             // that "hello" and "world" take together. With the checksum made right again, only
             // the range check can refuse it.
             b[kFirstOffset] = 200;
             Reseal(b);
         },
         "outside"},
        {"an offset so large that offset and length wrap past zero is refused",
         [](auto& b) {
             // The largest 64-bit value plus a length of 1 wraps to 0, so a check that simply adds
             // the two and compares with the size would accept it. The length field follows eight
             // bytes after the offset.
             PutU64(b, kFirstOffset, ~std::uint64_t{0});
             PutU64(b, kFirstOffset + 8, 1);
             Reseal(b);
         },
         "outside"},
        {"a name with a separator is refused",
         [](auto& b) {
             // The byte just before the offset field is the whole name of the first asset, so "A"
             // becomes "/".
             b[kFirstOffset - 1] = '/';
             Reseal(b);
         },
         "not plain"},
        {"an unknown kind is refused",
         [](auto& b) {
             // The table begins right after the header, and its first byte is the first asset's
             // kind.
             b[engine::BundleFormat::HeaderSize] = 9;
             Reseal(b);
         },
         "unknown kind"},
        {"an empty file is refused", [](auto& b) { b.clear(); }, "ends early"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sentence);
        // Each case damages a fresh copy, so the changes do not add up.
        auto bytes = good;
        c.damage(bytes);
        EXPECT_NE(ErrorOf(bytes).find(c.expected), std::string::npos) << ErrorOf(bytes);
    }
}

TEST(BundleFormat, PlainNamesCannotNameAnotherFolder) {
    for (const char* name : {"slotmachine_1", "SlotMachineItem_12", "welcomeoffer", "a.b-c"})
        EXPECT_TRUE(engine::BundleFormat::IsPlainName(name)) << name;
    // Beyond path separators and dot names, this also refuses the empty name, a leading dot,
    // spaces and line breaks. A dot inside a name is fine, as "a.b-c" above shows.
    for (const char* name : {"", ".", "..", "../x", "a/b", "a\\b", "/etc/passwd", ".hidden", "a b", "a\nb"})
        EXPECT_FALSE(engine::BundleFormat::IsPlainName(name)) << name;
    EXPECT_FALSE(engine::BundleFormat::IsPlainName(std::string(engine::BundleFormat::MaxNameLength + 1, 'a')));
    // The writer applies the same rule when the asset is added, before any file is finished.
    EXPECT_THROW(engine::BundleWriter().AddText("../x", "t"), engine::BundleError);
}

class AssetBundleTest : public BundleFixture {};

TEST_F(AssetBundleTest, LoadsEachKindOnTheNextFrameAndRefusesTheWrongKind) {
    auto bundle = engine::AssetBundle::Create("slotmachine_1", engine::BundleFile::Read(SmallBundle("SlotMachine_1")));
    auto machine = bundle->LoadAssetAsync("SlotMachine_1", engine::BundleAssetKind::Template);
    auto wrongKind = bundle->LoadAssetAsync("SlotData", engine::BundleAssetKind::Sprite);
    auto missing = bundle->LoadAssetAsync("Nothing", engine::BundleAssetKind::Text);
    // Even with the whole file in memory, a load is not done in the frame that asked for it, so
    // callers have to wait at least one.
    EXPECT_FALSE(machine->isDone());
    Frames(1);
    ASSERT_TRUE(machine->isDone());
    const auto held = machine->As<engine::TemplateAsset>();
    ASSERT_NE(held, nullptr);
    engine::GameObject* copy = held->Instantiate();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "SlotMachine_1(Clone)");
    // Asking for a text as a sprite ends like asking for a missing name: the load completes and
    // its asset is null. Being done does not mean that something was found.
    EXPECT_TRUE(wrongKind->isDone());
    EXPECT_EQ(wrongKind->asset(), nullptr);
    EXPECT_EQ(missing->asset(), nullptr);

    const auto sprite =
        std::dynamic_pointer_cast<engine::SpriteAsset>(bundle->LoadAsset("Bg", engine::BundleAssetKind::Sprite));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->sprite->rect.width, 1280.0f);
    const auto clip =
        std::dynamic_pointer_cast<engine::ClipAsset>(bundle->LoadAsset("BgAu", engine::BundleAssetKind::Clip));
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->length, 30.0f);
    EXPECT_EQ(clip->frequency, 44100u);
    EXPECT_EQ(clip->channels, 2);
}

TEST_F(AssetBundleTest, UnloadKeepsOrDropsTheLoadedAssets) {
    for (const bool withObjects : {false, true}) {
        SCOPED_TRACE(withObjects ? "with loaded objects" : "without loaded objects");
        const int before = engine::AssetBundle::LiveCount();
        auto bundle = engine::AssetBundle::Create("b", engine::BundleFile::Read(SmallBundle("M")));
        EXPECT_EQ(engine::AssetBundle::LiveCount(), before + 1);
        const auto text =
            std::dynamic_pointer_cast<engine::TextAsset>(bundle->LoadAsset("SlotData", engine::BundleAssetKind::Text));
        bundle->Unload(withObjects);
        EXPECT_EQ(engine::AssetBundle::LiveCount(), before);
        // The pointer held by the test stays usable either way. Unloading with objects marks the
        // asset and empties its text; without, the content stays. In both cases the bundle itself
        // gives out nothing afterwards.
        EXPECT_EQ(text->isUnloaded(), withObjects);
        EXPECT_EQ(text->text.empty(), withObjects);
        EXPECT_EQ(bundle->LoadAsset("SlotData", engine::BundleAssetKind::Text), nullptr);
    }
}

class CachingTest : public BundleFixture {};

TEST_F(CachingTest, KeepsOneEntryPerAddressAndVersionUntilItExpires) {
    std::int64_t now = 1'000'000;
    engine::Caching::SetClock([&now] { return now; });
    EXPECT_EQ(engine::Caching::expirationDelay(), 1'296'000);
    const std::string url = "https://store/Android_1/ASTC/slotmachine_1";
    ASSERT_TRUE(engine::Caching::Store(url, 1, SmallBundle("SlotMachine_1")));
    EXPECT_TRUE(engine::Caching::IsVersionCached(url, 1));
    EXPECT_FALSE(engine::Caching::IsVersionCached(url, 2));
    EXPECT_FALSE(engine::Caching::IsVersionCached(url + "x", 1));

    // Stops ten seconds short of expiry, so the entry is still there to be marked.
    now += 1'296'000 - 10;
    EXPECT_TRUE(engine::Caching::MarkAsUsed(url, 1));  // the clock starts again here
    now += 1'296'000;
    // The age since the mark is exactly the delay, and that still counts as cached. Eleven seconds
    // later it does not, which also shows that merely asking is not a use: otherwise this query
    // would have started the time again.
    EXPECT_TRUE(engine::Caching::IsVersionCached(url, 1));
    now += 11;
    EXPECT_FALSE(engine::Caching::IsVersionCached(url, 1)) << "unused longer than the delay";
    // An expired entry cannot be brought back by marking it.
    EXPECT_FALSE(engine::Caching::MarkAsUsed(url, 1));
    // The entry files are named after a digest: nothing of the address reaches the folder.
    ASSERT_TRUE(engine::Caching::Store("https://store/../../x", 1, {1, 2}));
    for (const auto& entry : std::filesystem::directory_iterator(engine::Caching::cacheFolder()))
        EXPECT_EQ(entry.path().filename().string().find(".."), std::string::npos);
}

TEST_F(CachingTest, AUseInTheSecondOfTheLastWritesNothing) {
    std::int64_t now = 1'000'000;
    engine::Caching::SetClock([&now] { return now; });
    const std::string url = "https://store/Android_1/ASTC/slotmachine_1";
    ASSERT_TRUE(engine::Caching::Store(url, 1, SmallBundle("SlotMachine_1")));
    std::filesystem::path used;
    for (const auto& entry : std::filesystem::directory_iterator(engine::Caching::cacheFolder()))
        if (entry.path().extension() == ".used") used = entry.path();
    ASSERT_FALSE(used.empty());
    // Sets the file an hour back in the file system's own time, so that any write to it would
    // show. This is separate from the cache's clock above.
    const auto stamped = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    std::filesystem::last_write_time(used, stamped);
    const auto text = [&used] {
        std::ifstream in(used);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };

    // Store has already recorded second 1,000,000 and the clock has not moved, so neither the mark
    // nor the load has anything new to write.
    EXPECT_TRUE(engine::Caching::MarkAsUsed(url, 1));
    EXPECT_TRUE(engine::Caching::Load(url, 1).has_value());
    EXPECT_EQ(std::filesystem::last_write_time(used), stamped) << "the file holds this second already";
    now += 1;
    EXPECT_TRUE(engine::Caching::MarkAsUsed(url, 1));
    EXPECT_EQ(text(), "1000001");
    now += 1;
    // Loading counts as a use just as marking does, so it writes the new second too.
    EXPECT_TRUE(engine::Caching::Load(url, 1).has_value());
    EXPECT_EQ(text(), "1000002");
}

TEST_F(CachingTest, ACacheThatCannotBeWrittenIsSaidOnceAndItsBundlesAreUsedFromMemory) {
    // A file where the cache folder belongs: nothing can be written there, as on a full disk.
    const auto blocked = folder / "blocked";
    // A folder cannot be created beneath a regular file, whatever rights the user running the test
    // has.
    std::ofstream(blocked) << "x";
    engine::Caching::SetCacheFolder(blocked / "BundleCache");
    std::vector<std::string> errors, warnings;
    engine::Debug::SetListener([&](engine::LogType type, std::string_view line) {
        (type == engine::LogType::Error ? errors : warnings).emplace_back(line);
    });
    for (const char* name : {"slotmachine_1", "slotmachine_2", "slotmachine_3"})
        EXPECT_FALSE(engine::Caching::Store(std::string("https://store/") + name, 1, SmallBundle(name)));
    // The listener holds references to the local vectors, so it is removed before they go out of
    // scope.
    engine::Debug::SetListener({});
    // Three stores fail, but only one raises the error about the folder; the other two leave a
    // warning for their own bundle.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("the bundle cache in " + (blocked / "BundleCache").string() + " cannot be written"),
              std::string::npos)
        << errors[0];
    EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                            [](const std::string& line) { return line.find("cannot keep the bundle of") != std::string::npos; }),
              2);
}

class DownloadTest : public BundleFixture {
protected:
    // Ends the transfers at once, so it suits tests that care about the outcome. Tests that watch
    // a cached answer or a half-finished transfer call LoadFromCacheOrDownload themselves.
    std::shared_ptr<engine::CachedBundleDownload> Download(const std::string& url, std::uint32_t version) {
        auto download = engine::CachedBundleDownload::LoadFromCacheOrDownload(url, version);
        transport->FinishAll();
        EXPECT_TRUE(download->isDone());
        return download;
    }
    const std::string url = "https://store/Android_1/ASTC/slotmachine_1";
};

TEST_F(DownloadTest, FetchesOnceThenServesFromTheCacheUntilTheVersionRises) {
    transport->files[url] = SmallBundle("SlotMachine_1");
    auto first = Download(url, 1);
    ASSERT_NE(first->assetBundle(), nullptr);
    EXPECT_FALSE(first->fromCache());
    // The bundle's name is the last part of its address.
    EXPECT_EQ(first->assetBundle()->name(), "slotmachine_1");
    // Nothing is finished by hand here: a cached bundle is done as soon as it is asked for.
    auto second = engine::CachedBundleDownload::LoadFromCacheOrDownload(url, 1);
    EXPECT_TRUE(second->isDone());
    EXPECT_TRUE(second->fromCache());
    EXPECT_EQ(transport->started.size(), 1u);
    auto raised = Download(url, 2);
    EXPECT_FALSE(raised->fromCache());
    EXPECT_EQ(transport->started.size(), 2u);
}

TEST_F(DownloadTest, RefusesTruncatedAndTamperedFilesAndNeverCachesThem) {
    for (const bool truncate : {true, false}) {
        SCOPED_TRACE(truncate ? "truncated" : "tampered");
        auto bytes = SmallBundle("SlotMachine_1");
        if (truncate) {
            bytes.resize(bytes.size() - 3);
        } else {
            bytes[bytes.size() - 5] ^= 0x40;
        }
        transport->files[url] = bytes;
        const auto download = Download(url, 1);
        // The transfer itself went well, so there is no error text; the null bundle is the only
        // sign of the refusal. A caller that checks just the error would miss it.
        EXPECT_FALSE(download->error().has_value());
        EXPECT_EQ(download->assetBundle(), nullptr);
        EXPECT_FALSE(engine::Caching::IsVersionCached(url, 1));
    }
}

// A cached bundle that no longer reads (damaged on disk) is dropped from the cache, and the next load fetches it.
TEST_F(DownloadTest, ACachedBundleThatNoLongerReadsIsDroppedAndFetchedAgain) {
    auto damaged = SmallBundle("SlotMachine_1");
    damaged.back() ^= 1;
    // Store takes the bytes as they are, without checking them, which lets the test put a damaged
    // bundle in the cache.
    ASSERT_TRUE(engine::Caching::Store(url, 1, damaged));
    transport->files[url] = SmallBundle("SlotMachine_1");
    const auto fromCache = engine::CachedBundleDownload::LoadFromCacheOrDownload(url, 1);
    EXPECT_TRUE(fromCache->isDone());
    // The damaged copy ends this load without a bundle, although a good file is waiting at the
    // address. Only the next load fetches it, so the count of transfers at the end is one.
    EXPECT_EQ(fromCache->assetBundle(), nullptr);
    EXPECT_FALSE(engine::Caching::IsVersionCached(url, 1));
    const auto fetched = Download(url, 1);
    ASSERT_NE(fetched->assetBundle(), nullptr);
    EXPECT_FALSE(fetched->fromCache());
    EXPECT_EQ(transport->started.size(), 1u);
}

TEST_F(DownloadTest, ReportsProgressBetweenZeroAndOne) {
    transport->files[url] = SmallBundle("SlotMachine_1");
    auto download = engine::CachedBundleDownload::LoadFromCacheOrDownload(url, 1);
    EXPECT_EQ(download->progress(), 0.0f);
    transport->started[0]->share = 0.5f;
    EXPECT_EQ(download->progress(), 0.5f);
    transport->FinishAll();
    // The progress is read only after the download has been asked whether it is done, now that its
    // transfer has ended.
    download->isDone();
    EXPECT_EQ(download->progress(), 1.0f);
}
