#pragma once
// Configuration section: the user-log upload (switch, address, bucket, folder, kept length, timeout).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/player/XmlRecord.h"

class S3Config_UserLog : public XmlRecord<S3Config_UserLog> {
public:
    static constexpr std::string_view XmlClassName = "S3Config_UserLog";

    bool IsUpload = false;
    std::optional<std::string> Url;
    std::optional<std::string> Bucket;
    std::optional<std::string> Path;
    std::int32_t LengthMax = 0;
    std::int32_t Timeout = 0;

    static std::vector<SerializerField> Describe();
};
