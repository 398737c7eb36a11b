/*
 * Binds the Price and Level child elements to their nested records.
 */
#include "app/tracking/TrackSDK.h"

std::vector<SerializerField> TrackSDK::Describe() {
    using F = SerializerFields<TrackSDK>;
    return {
        F::Element("Price", &TrackSDK::Price),
        F::Element("Level", &TrackSDK::Level),
    };
}
