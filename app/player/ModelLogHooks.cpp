/*
 * Plugs three lambdas into the Debugger's static provider slots and clears them again. The lambdas
 * capture nothing and look up the current models on each call, so a configuration or player loaded
 * after Install is still picked up.
 */
#include "app/player/ModelLogHooks.h"

#include "app/config/ConfigSettingModel.h"
#include "app/log/Debugger.h"
#include "app/player/ISerializable.h"
#include "app/player/SerializerHelper.h"
#include "app/player/UserModel.h"

void ModelLogHooks::Install() {
    using AppUtilities::Debugger;
    Debugger::IsUploadProvider = [] {
        const auto& tree = ConfigSettingModel::instance;
        return tree && tree->S3Config_UserLog && tree->S3Config_UserLog->IsUpload;
    };
    Debugger::UserIdProvider = [] {
        const auto& record = UserModel::instance;
        return record ? record->UserID.value_or("") : std::string("0");
    };
    Debugger::SerializerProvider = [](const AppUtilities::ILogObject& object) -> std::optional<std::string> {
        if (const auto* record = dynamic_cast<const ISerializable*>(&object)) return SerializerHelper::Serialize(*record);
        // A log object that is not a serialisable record has no XML form.
        return std::nullopt;
    };
}

void ModelLogHooks::Remove() {
    using AppUtilities::Debugger;
    Debugger::IsUploadProvider = nullptr;
    Debugger::UserIdProvider = nullptr;
    Debugger::SerializerProvider = nullptr;
}
