/*
 * Pairs the attributes `MinLevel` and `LevelSpace` with the integer fields of the same names.
 */
#include "app/configrecords/FacebookLoginGuide.h"

std::vector<SerializerField> FacebookLoginGuide::Describe() {
    using F = SerializerFields<FacebookLoginGuide>;
    return {
        F::Attribute("MinLevel", &FacebookLoginGuide::MinLevel),
        F::Attribute("LevelSpace", &FacebookLoginGuide::LevelSpace),
    };
}
