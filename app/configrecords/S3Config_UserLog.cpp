/*
 * Describes the upload settings to the serializer as six attributes: the `IsUpload` switch, three
 * optional texts for the destination, and two integer limits.
 */
#include "app/configrecords/S3Config_UserLog.h"

std::vector<SerializerField> S3Config_UserLog::Describe() {
    using F = SerializerFields<S3Config_UserLog>;
    return {
        F::Attribute("IsUpload", &S3Config_UserLog::IsUpload),   F::Attribute("Url", &S3Config_UserLog::Url),
        F::Attribute("Bucket", &S3Config_UserLog::Bucket),       F::Attribute("Path", &S3Config_UserLog::Path),
        F::Attribute("LengthMax", &S3Config_UserLog::LengthMax), F::Attribute("Timeout", &S3Config_UserLog::Timeout),
    };
}
