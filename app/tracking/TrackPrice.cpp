/*
 * Lists the price record's XML attributes, each name paired with the member holding it.
 */
#include "app/tracking/TrackPrice.h"

std::vector<SerializerField> TrackPrice::Describe() {
    using F = SerializerFields<TrackPrice>;
    return {
        F::Attribute("Enable", &TrackPrice::Enable),
        F::Attribute("Name", &TrackPrice::Name),
        F::Attribute("Values", &TrackPrice::Values),
    };
}
