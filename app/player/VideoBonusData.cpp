/*
 * Both counters are XML attributes, written as decimal text under the quoted names, which are the
 * stored form.
 */
#include "app/player/VideoBonusData.h"

std::vector<SerializerField> VideoBonusData::Describe() {
    using F = SerializerFields<VideoBonusData>;
    return {
        F::Attribute("PopCount", &VideoBonusData::PopCount),
        F::Attribute("PopPageDownloadVersion", &VideoBonusData::PopPageDownloadVersion),
    };
}
