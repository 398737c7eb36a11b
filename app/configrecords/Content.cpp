/*
 * Pairs five text attributes with their fields; the XML names carry the spelling of the fields,
 * `Tittle` and `EmojiTittle` included.
 */
#include "app/configrecords/Content.h"

std::vector<SerializerField> Content::Describe() {
    using F = SerializerFields<Content>;
    return {
        F::Attribute("Emoji", &Content::Emoji),
        F::Attribute("Tex", &Content::Tex),
        F::Attribute("EmojiTittle", &Content::EmojiTittle),
        F::Attribute("Tittle", &Content::Tittle),
        F::Attribute("SubTittle", &Content::SubTittle),
    };
}
