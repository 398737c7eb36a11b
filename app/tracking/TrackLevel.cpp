/*
 * Binds three XML attributes to fields; Enable starts false, the two texts start unset.
 */
#include "app/tracking/TrackLevel.h"

std::vector<SerializerField> TrackLevel::Describe() {
    using F = SerializerFields<TrackLevel>;
    return {
        F::Attribute("Enable", &TrackLevel::Enable),
        F::Attribute("Name", &TrackLevel::Name),
        F::Attribute("Values", &TrackLevel::Values),
    };
}
