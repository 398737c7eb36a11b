#pragma once
// Shared set-up for the storage, record and configuration tests: a private data folder for the preferences
// store, a capture of the logging facade's lines, and a reset of the models' process-wide state.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/config/ConfigSettingModel.h"
#include "app/locale/CurrentLanguage.h"
#include "app/log/Debugger.h"
#include "app/locale/LanguageService.h"
#include "app/text/LocalDateTime.h"
#include "app/player/ModelLogHooks.h"
#include "app/player/UserModel.h"
#include "app/config/ZTestDeviceSetting.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"

namespace storagetest {

inline void ResetModels() {
    UserModel::instance = nullptr;
    UserModel::StorageSource = nullptr;
    UserModel::DeviceIdSource = nullptr;
    UserModel::CountrySource = nullptr;
    ConfigSettingModel::instance = nullptr;
    ConfigSettingModel::IsInterstitialBan = false;
    ConfigSettingModel::MarkSetFromNet = nullptr;
    ConfigSettingModel::ClearDebugLog = nullptr;
    ConfigSettingModel::AdManager = {};
    ConfigSettingModel::JoinZoneRespSource = nullptr;
    ZTestDeviceSetting::instance = nullptr;
    LocalDateTime::NowSource = nullptr;
    LocalDateTime::UtcNowSource = nullptr;
    CurrentLanguage::language.clear();
    CurrentLanguage::SystemLanguageSource = nullptr;
    Language::LanguageService::Reset();
}

// A fresh folder under the test temporary directory, removed at the end.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "lumora-storage-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

// The preferences store opened on a private folder; Restart() reads it back from disk as a new run would.
class ModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetModels();
        engine::PlayerPrefs::SetInterruptBeforeRenameForTest(false);
        engine::PlayerPrefs::SetDataFolder(folder.str());
        using AppUtilities::Debugger;
        Debugger::IsUploadProvider = [] { return true; };
        Debugger::Action_UserLog = [this](const std::string& line) { lines.push_back(line); };
        engine::Debug::SetListener([this](engine::LogType type, std::string_view text) {
            if (type != engine::LogType::Log) engineLines.emplace_back(text);
        });
    }

    void TearDown() override {
        using AppUtilities::Debugger;
        Debugger::IsUploadProvider = nullptr;
        Debugger::Action_UserLog = nullptr;
        ModelLogHooks::Remove();
        engine::Debug::SetListener(nullptr);
        engine::PlayerPrefs::SetInterruptBeforeRenameForTest(false);
        engine::PlayerPrefs::SetDataFolder("");
        engine::PlayerPrefs::DeleteAll();
        engine::Resources::SetAssetsRoot(defaultAssets);
        ResetModels();
    }

    void Restart() {
        ResetModels();
        engine::PlayerPrefs::SetDataFolder(folder.str());
    }

    // Log lines that hold `part`.
    std::vector<std::string> LinesWith(const std::string& part) const {
        std::vector<std::string> found;
        for (const auto& line : lines) {
            if (line.find(part) != std::string::npos) found.push_back(line);
        }
        return found;
    }

    TempFolder folder;
    const std::string defaultAssets = engine::Resources::assetsRoot();
    std::vector<std::string> lines;
    std::vector<std::string> engineLines;
};

}  // namespace storagetest
