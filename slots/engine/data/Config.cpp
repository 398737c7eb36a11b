/*
 * Ties both grid counts to XML attributes of the same names.
 */
#include "slots/engine/data/Config.h"

std::vector<SerializerField> Config::Describe() {
    using F = SerializerFields<Config>;
    return {F::Attribute("ReelSymbolCount", &Config::ReelSymbolCount),
            F::Attribute("GroupSymbolCount", &Config::GroupSymbolCount)};
}
