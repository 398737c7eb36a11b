/*
 * Both members are XML attributes on the record's own element: the flag as "true" or "false", the
 * version as decimal text.
 */
#include "app/player/WinnerChallengeData_NewEvent.h"

std::vector<SerializerField> WinnerChallengeData_NewEvent::Describe() {
    using F = SerializerFields<WinnerChallengeData_NewEvent>;
    return {
        F::Attribute("IsOpened", &WinnerChallengeData_NewEvent::IsOpened),
        F::Attribute("DownloadVersion", &WinnerChallengeData_NewEvent::DownloadVersion),
    };
}
