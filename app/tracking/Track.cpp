/*
 * Maps the XML element AF to the nested TrackSDK record.
 */
#include "app/tracking/Track.h"

std::vector<SerializerField> Track::Describe() {
    using F = SerializerFields<Track>;
    return {
        F::Element("AF", &Track::AF),
    };
}
