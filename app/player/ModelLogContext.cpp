/*
 * Answers the logger from the live models at each call and keeps no copy.
 */
#include "app/player/ModelLogContext.h"

#include "app/config/ConfigSettingModel.h"
#include "app/player/ISerializable.h"
#include "app/player/SerializerHelper.h"
#include "app/player/UserModel.h"

bool ModelLogContext::IsUpload() const {
    const auto& tree = ConfigSettingModel::instance;
    return tree && tree->S3Config_UserLog && tree->S3Config_UserLog->IsUpload;
}

std::string ModelLogContext::UserId() const {
    const auto& record = UserModel::instance;
    // A record without a user id gives an empty text; no record gives "0".
    return record ? record->UserID.value_or("") : std::string("0");
}

std::optional<std::string> ModelLogContext::Serialize(const AppUtilities::ILogObject& object) const {
    // Only objects with a field table pass this cast.
    if (const auto* record = dynamic_cast<const ISerializable*>(&object)) return SerializerHelper::Serialize(*record);
    return std::nullopt;
}
