/*
 * Caches the device language in `language`, where an empty text means not yet known.
 */
#include "app/locale/CurrentLanguage.h"

#include "app/services/IDevice.h"
#include "app/services/ServiceSlot.h"

const std::string& CurrentLanguage::Language() {
    if (language.empty()) language = ServiceSlot<IDevice>::Get().SystemLanguage();
    return language;
}
