/*
 * Runs the encrypted store against real files in a scratch folder and checks what reaches the
 * disk: values, file modes, the key file, the backup and the set-aside copy. A test usually writes
 * through one store object and reads through a new one on the same two paths, so the answer must
 * come from the files and not from memory. Failures that give no value are also watched through
 * the engine's log listener, which is shared by the whole process and is put back to null before
 * the captured list goes away.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/engine/core/Log.h"
#include "platform/securestore/DeviceKey.h"
#include "platform/securestore/SecureStore.h"

using securestore::SecureStore;

namespace {

class SecureStoreTest : public ::testing::Test {
protected:
    // The process id keeps test processes running side by side out of each other's folder, and the
    // removal clears what an earlier run with the same id left. Neither "inner" nor "keystore" is
    // made here, so the store has to create both on its first write.
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("lumora-securestore-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        file = dir / "inner" / "credentials";
        keyFile = dir / "keystore" / "device.key";
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // The mask drops the file-type bits, leaving the nine permission bits that compare with octal
    // values such as 0600. The struct starts zeroed, so a path that does not exist gives 0 and
    // fails the comparison.
    static unsigned Mode(const std::filesystem::path& path) {
        struct stat info {};
        ::stat(path.c_str(), &info);
        return info.st_mode & 0777;
    }

    std::filesystem::path dir;
    std::filesystem::path file;
    std::filesystem::path keyFile;
};

// Stream-buffer iterators copy raw bytes without skipping whitespace, so offsets into the string
// are offsets into the file. A file that cannot be opened gives an empty string.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST_F(SecureStoreTest, ValuesPersistInAnOwnerOnlyFile) {
    {
        SecureStore store(file, keyFile);
        EXPECT_FALSE(store.Get("credential").has_value());
        // Newline and tab separate records and fields in the clear-text format used further down,
        // so a value holding them shows that content cannot break the layout.
        ASSERT_TRUE(store.Set("credential", "s3cret\n\t\x01"));
        // An empty value is still a stored value: it must come back as an empty string, not as the
        // missing result an unknown name gives.
        ASSERT_TRUE(store.Set("other", ""));
    }
    EXPECT_EQ(Mode(file), 0600u);
    EXPECT_EQ(Mode(file.parent_path()), 0700u);
    SecureStore again(file, keyFile);
    EXPECT_EQ(again.Get("credential"), "s3cret\n\t\x01");
    EXPECT_EQ(again.Get("other"), "");
    ASSERT_TRUE(again.Remove("credential"));
    EXPECT_FALSE(SecureStore(file, keyFile).Get("credential").has_value());
    // No temporary files are left beside the store and its backup.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()), {}), 2);
}

TEST_F(SecureStoreTest, BadKeysAndDamagedFilesAreLoggedNotFatal) {
    std::vector<std::string> errors;
    // The lambda holds a reference to the local list, so the listener has to be reset before the
    // test returns. The line arrives as a view and is copied into a string of its own.
    engine::Debug::SetListener([&](engine::LogType type, std::string_view line) {
        if (type == engine::LogType::Error) errors.emplace_back(line);
    });
    SecureStore store(file, keyFile);
    EXPECT_FALSE(store.Set("bad key", "value"));
    EXPECT_FALSE(store.Set("", "value"));
    std::filesystem::create_directories(file.parent_path());
    // The header is well formed but "zz" is not hex. Both earlier writes were refused, so there is
    // no backup to answer instead.
    std::ofstream(file) << "lumora-securestore 1\ncredential\tzz\n";
    SecureStore damaged(file, keyFile);
    EXPECT_FALSE(damaged.Get("credential").has_value());
    engine::Debug::SetListener(nullptr);
    // One error for the name with a space, one for the empty name and one for the damaged file.
    ASSERT_EQ(errors.size(), 3u);
    // The refused writes carried the text "value"; a log line may tell of the refusal but must not
    // quote what was to be stored.
    for (const auto& line : errors) EXPECT_EQ(line.find("value"), std::string::npos) << line;
}

TEST_F(SecureStoreTest, AFileOthersCouldReadIsNarrowed) {
    {
        SecureStore store(file, keyFile);
        ASSERT_TRUE(store.Set("credential", "x"));
    }
    ::chmod(file.c_str(), 0644);
    SecureStore again(file, keyFile);
    // No write follows the change to 0644, so opening and reading alone must bring the mode back
    // to 0600.
    EXPECT_EQ(again.Get("credential"), "x");
    EXPECT_EQ(Mode(file), 0600u);
}

// At rest the value is sealed under a key kept in a file of its own, outside the store's folder.
TEST_F(SecureStoreTest, ValuesAreSealedUnderAKeyKeptApart) {
    ASSERT_TRUE(SecureStore(file, keyFile).Set("credential", "plain-credential"));
    const std::string content = ReadAll(file);
    EXPECT_EQ(content.find("plain-credential"), std::string::npos);
    // These digits spell the five bytes of "plain", enough to catch the value in the hex form the
    // clear-text version used.
    EXPECT_EQ(content.find("706c61696e"), std::string::npos);  // nor its hex
    EXPECT_EQ(Mode(keyFile), 0600u);
    EXPECT_EQ(Mode(keyFile.parent_path()), 0700u);
    // The key file is the bare key: a header or a trailing newline would make it longer than this.
    EXPECT_EQ(std::filesystem::file_size(keyFile), securestore::DeviceKey::Bytes);

    // Another device's key opens nothing; the file is kept aside, not overwritten, at the next write.
    const auto otherKey = dir / "other" / "device.key";
    SecureStore foreign(file, otherKey);
    EXPECT_FALSE(foreign.Get("credential").has_value());
    // The write succeeds with a key path that did not exist before, so the store makes a new key
    // there.
    ASSERT_TRUE(foreign.Set("credential", "new"));
    EXPECT_EQ(ReadAll(file.string() + ".unreadable"), content);
    // The set-aside copy opens under its first key although its name has changed, so the sealing
    // must not depend on the file's path.
    EXPECT_EQ(SecureStore(file.string() + ".unreadable", keyFile).Get("credential"), "plain-credential");
}

// One bad byte in the store costs nothing: the backup written beside it still holds the value.
TEST_F(SecureStoreTest, ADamagedFileFallsBackToItsBackup) {
    ASSERT_TRUE(SecureStore(file, keyFile).Set("credential", "kept"));
    std::vector<std::string> errors;
    engine::Debug::SetListener([&](engine::LogType type, std::string_view line) {
        if (type == engine::LogType::Error) errors.emplace_back(line);
    });
    // The offsets are worked out once, before any damage. They stay valid because a byte is
    // replaced, never added or removed.
    for (const std::size_t at : {std::size_t{3}, std::size_t{40}, std::filesystem::file_size(file) - 2}) {
        std::string content = ReadAll(file);
        // The byte is sure to change: an 'a' becomes 'b', anything else becomes 'a'.
        content[at] = content[at] == 'a' ? 'b' : 'a';
        std::ofstream(file, std::ios::binary | std::ios::trunc) << content;
        errors.clear();
        EXPECT_EQ(SecureStore(file, keyFile).Get("credential"), "kept") << at;
        // The fallback must not be silent: the value is served, yet the damage is logged exactly
        // once per opening.
        EXPECT_EQ(errors.size(), 1u) << at;
    }
    engine::Debug::SetListener(nullptr);
}

// A store of the clear-text version is read once and rewritten sealed.
TEST_F(SecureStoreTest, AClearTextStoreIsMigrated) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << "lumora-securestore 1\ncredential\t6f6c64\n";  // "old"
    EXPECT_EQ(SecureStore(file, keyFile).Get("credential"), "old");
    // Nothing has called Set, so the read itself must have rewritten the file. The next read then
    // goes through the sealed form.
    EXPECT_EQ(ReadAll(file).find("6f6c64"), std::string::npos);
    EXPECT_EQ(SecureStore(file, keyFile).Get("credential"), "old");
}

// Every write draws a fresh nonce: the same value sealed twice under one key never gives the same file.
TEST_F(SecureStoreTest, EachWriteSealsUnderAFreshNonce) {
    SecureStore store(file, keyFile);
    ASSERT_TRUE(store.Set("credential", "same"));
    const std::string first = ReadAll(file);
    ASSERT_TRUE(store.Set("credential", "same"));
    const std::string second = ReadAll(file);
    // The nonce starts right after the header line's newline. Its 24 hex digits stand for 12
    // bytes.
    const std::size_t nonceAt = first.find('\n') + 1;
    constexpr std::size_t NonceHexDigits = 24;
    EXPECT_NE(first.substr(nonceAt, NonceHexDigits), second.substr(nonceAt, NonceHexDigits));
    // Two differing nonces would still pass the check above if the first had been left unfilled at
    // zero; this rules that out.
    EXPECT_NE(first.substr(nonceAt, NonceHexDigits), std::string(NonceHexDigits, '0'));
    EXPECT_EQ(SecureStore(file, keyFile).Get("credential"), "same");
}

// A key file that does not hold a key of the cipher's size seals nothing and opens nothing.
TEST_F(SecureStoreTest, AKeyFileOfTheWrongSizeIsNotUsed) {
    ASSERT_TRUE(SecureStore(file, keyFile).Set("credential", "kept"));
    const std::string sealed = ReadAll(file);
    const std::string key = ReadAll(keyFile);
    struct Case {
        const char* sentence;
        std::string keyBytes;
    };
    // Lengths of 0, one less and one more than the real key: a longer file must not be cut down to
    // fit.
    const std::vector<Case> cases = {
        {"an empty key file", ""},
        {"a key one byte short", key.substr(0, key.size() - 1)},
        {"a key with one byte too many", key + "x"},
    };
    const auto otherFile = dir / "other" / "credentials";
    const auto otherKey = dir / "other-keystore" / "device.key";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sentence);
        // The previous round left a sealed file here, which would make the check that no file was
        // written fail. The key sits in another folder and is overwritten instead.
        std::filesystem::remove_all(otherFile.parent_path());
        std::filesystem::create_directories(otherKey.parent_path());
        { std::ofstream(otherKey, std::ios::binary | std::ios::trunc) << c.keyBytes; }
        ::chmod(otherKey.c_str(), 0600);
        // The inner block above has closed its stream, so the key bytes are on disk before the
        // store looks for them.
        SecureStore store(otherFile, otherKey);
        EXPECT_FALSE(store.Set("credential", "new"));
        EXPECT_FALSE(std::filesystem::exists(otherFile));
        // The real key's store, opened with the wrong-sized key, reads as nothing.
        std::filesystem::create_directories(otherFile.parent_path());
        { std::ofstream(otherFile, std::ios::binary | std::ios::trunc) << sealed; }
        EXPECT_FALSE(SecureStore(otherFile, otherKey).Get("credential").has_value());
    }
}
