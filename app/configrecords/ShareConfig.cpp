/*
 * Maps five sharing switches to boolean attributes of their own; each XML name is a separate
 * string, so renaming a field does not by itself change the format.
 */
#include "app/configrecords/ShareConfig.h"

std::vector<SerializerField> ShareConfig::Describe() {
    using F = SerializerFields<ShareConfig>;
    return {
        F::Attribute("ShareEnable_Daily", &ShareConfig::ShareEnable_Daily),
        F::Attribute("ShareEnable_EpicWin", &ShareConfig::ShareEnable_EpicWin),
        F::Attribute("ShareEnable_SpinCChallenge", &ShareConfig::ShareEnable_SpinCChallenge),
        F::Attribute("ShareEnable_WinnerChallenge", &ShareConfig::ShareEnable_WinnerChallenge),
        F::Attribute("ShareEnable_LuckyEggs", &ShareConfig::ShareEnable_LuckyEggs),
    };
}
