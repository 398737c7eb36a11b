/*
 * Maps a device entry's Id to an XML attribute, not an element.
 */
#include "app/config/TestDevice.h"

std::vector<SerializerField> TestDevice::Describe() {
    using F = SerializerFields<TestDevice>;
    return {
        F::Attribute("Id", &TestDevice::Id),
    };
}
