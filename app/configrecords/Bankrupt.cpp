/*
 * Maps the `MinChip` XML attribute to its integer field, which starts at 0.
 */
#include "app/configrecords/Bankrupt.h"

std::vector<SerializerField> Bankrupt::Describe() {
    using F = SerializerFields<Bankrupt>;
    return {
        F::Attribute("MinChip", &Bankrupt::MinChip),
    };
}
