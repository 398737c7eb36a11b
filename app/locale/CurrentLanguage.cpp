#include "app/locale/CurrentLanguage.h"

#include "app/runtime/IDevice.h"
#include "app/runtime/ServiceSlot.h"

const std::string& CurrentLanguage::Language() {
    if (language.empty()) language = ServiceSlot<IDevice>::Get().SystemLanguage();
    return language;
}
