#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/Log.h"
#include "platform/securestore/SecureStore.h"

using securestore::SecureStore;

namespace {

class SecureStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("lumora-securestore-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        file = dir / "inner" / "credentials";
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    static unsigned Mode(const std::filesystem::path& path) {
        struct stat info {};
        ::stat(path.c_str(), &info);
        return info.st_mode & 0777;
    }

    std::filesystem::path dir;
    std::filesystem::path file;
};

}  // namespace

TEST_F(SecureStoreTest, ValuesPersistInAnOwnerOnlyFile) {
    {
        SecureStore store(file);
        EXPECT_FALSE(store.Get("credential").has_value());
        ASSERT_TRUE(store.Set("credential", "s3cret\n\t\x01"));
        ASSERT_TRUE(store.Set("other", ""));
    }
    EXPECT_EQ(Mode(file), 0600u);
    EXPECT_EQ(Mode(file.parent_path()), 0700u);
    SecureStore again(file);
    EXPECT_EQ(again.Get("credential"), "s3cret\n\t\x01");
    EXPECT_EQ(again.Get("other"), "");
    ASSERT_TRUE(again.Remove("credential"));
    EXPECT_FALSE(SecureStore(file).Get("credential").has_value());
    // No temporary files are left beside the store.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()), {}), 1);
}

TEST_F(SecureStoreTest, BadKeysAndDamagedFilesAreLoggedNotFatal) {
    std::vector<std::string> errors;
    engine::Debug::SetListener([&](engine::LogType type, std::string_view line) {
        if (type == engine::LogType::Error) errors.emplace_back(line);
    });
    SecureStore store(file);
    EXPECT_FALSE(store.Set("bad key", "value"));
    EXPECT_FALSE(store.Set("", "value"));
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << "lumora-securestore 1\ncredential\tzz\n";
    SecureStore damaged(file);
    EXPECT_FALSE(damaged.Get("credential").has_value());
    engine::Debug::SetListener(nullptr);
    ASSERT_EQ(errors.size(), 3u);
    for (const auto& line : errors) EXPECT_EQ(line.find("value"), std::string::npos) << line;
}

TEST_F(SecureStoreTest, AFileOthersCouldReadIsNarrowed) {
    {
        SecureStore store(file);
        ASSERT_TRUE(store.Set("credential", "x"));
    }
    ::chmod(file.c_str(), 0644);
    SecureStore again(file);
    EXPECT_EQ(again.Get("credential"), "x");
    EXPECT_EQ(Mode(file), 0600u);
}
