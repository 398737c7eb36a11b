#pragma once
// Shared set-up for the storage, record and configuration tests: a private data folder for the preferences
// store, a capture of the logging facade's lines, and a reset of the models' process-wide state.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/config/ConfigSettingModel.h"
#include "app/config/ZTestDeviceSetting.h"
#include "app/locale/CurrentLanguage.h"
#include "app/locale/LanguageService.h"
#include "app/log/Debugger.h"
#include "app/log/ILogContext.h"
#include "app/log/IUserLogCollector.h"
#include "app/player/IPlayerStorage.h"
#include "app/player/ModelLogContext.h"
#include "app/player/UserModel.h"
#include "app/services/AppServices.h"
#include "app/services/IClientState.h"
#include "app/services/IDevice.h"
#include "app/services/IInterstitialAds.h"
#include "app/services/ServiceSlot.h"
#include "app/text/LocalDateTime.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/device/PlayerPrefs.h"
#include "platform/engine/resources/Resources.h"

namespace storagetest {

inline void ResetModels() {
    UserModel::instance = nullptr;
    ConfigSettingModel::instance = nullptr;
    ConfigSettingModel::IsInterstitialBan = false;
    ZTestDeviceSetting::instance = nullptr;
    CurrentLanguage::language.clear();
    Language::LanguageService::Reset();
    ServiceSlot<IPlayerStorage>::Reset();
    ServiceSlot<IDevice>::Reset();
    ServiceSlot<IClientState>::Reset();
    ServiceSlot<IInterstitialAds>::Reset();
}

// The logging facade with the user-log upload on and nothing else of the models.
class UploadingLogContext : public ILogContext {
public:
    bool IsUpload() const override { return true; }
};

// The models' own log context with the user-log upload forced on.
class UploadingModelLogContext : public ModelLogContext {
public:
    bool IsUpload() const override { return true; }
};

// The application root's storage as a test opens it.
class TestStorage : public IPlayerStorage {
public:
    Storage* PlayerStorage() const override { return storage; }
    Storage* storage = nullptr;
};

// The game-server client's side of the configuration and the interstitial decision: the marks and clears are
// counted into the test's counters and the zone reply is the test's (none while zone is null).
class CountingClient : public IClientState {
public:
    CountingClient(int& marked, int& cleared) : marked_(marked), cleared_(cleared) {}
    void MarkSetFromNet() override { ++marked_; }
    void ClearDebugLog() override { ++cleared_; }
    std::shared_ptr<ProtoMessage::JoinZoneResp> JoinZoneResp_N() const override { return zone ? *zone : nullptr; }
    const std::shared_ptr<ProtoMessage::JoinZoneResp>* zone = nullptr;

private:
    int& marked_;
    int& cleared_;
};

// A user-log sink that keeps the lines.
class LineSink : public IUserLogCollector {
public:
    explicit LineSink(std::vector<std::string>& lines) : lines_(lines) {}
    void Action_UserLog(const std::string& line) override { lines_.push_back(line); }

private:
    std::vector<std::string>& lines_;
};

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
        ServiceSlot<ILogContext>::Install(&uploading);
        ServiceSlot<IUserLogCollector>::Install(&sink);
        engine::Debug::SetListener([this](engine::LogType type, std::string_view text) {
            if (type != engine::LogType::Log) engineLines.emplace_back(text);
        });
    }

    void TearDown() override {
        engine::Debug::SetListener(nullptr);
        engine::PlayerPrefs::SetInterruptBeforeRenameForTest(false);
        engine::PlayerPrefs::SetDataFolder("");
        engine::PlayerPrefs::DeleteAll();
        engine::Resources::SetAssetsRoot(defaultAssets);
        ResetModels();
        AppServices::ResetAll();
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
    UploadingLogContext uploading;
    LineSink sink{lines};
};

}  // namespace storagetest
