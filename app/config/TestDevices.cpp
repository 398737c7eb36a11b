/*
 * Maps the TestDevice elements of the document to the device list.
 */
#include "app/config/TestDevices.h"

std::vector<SerializerField> TestDevices::Describe() {
    using F = SerializerFields<TestDevices>;
    return {
        F::Element("TestDevice", &TestDevices::TestDevice),
    };
}
