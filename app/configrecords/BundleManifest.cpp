/*
 * Ties the `Version` XML attribute to the integer field that holds it.
 */
#include "app/configrecords/BundleManifest.h"

std::vector<SerializerField> BundleManifest::Describe() {
    using F = SerializerFields<BundleManifest>;
    return {
        F::Attribute("Version", &BundleManifest::Version),
    };
}
