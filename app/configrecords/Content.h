/*
 * Carries five optional texts for one message, each able to be unset rather than empty;
 * NotificationConfig holds a list of these records under its `Content` element.
 */
#pragma once
// One message variant of a local notification.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/player/XmlRecord.h"

class Content : public XmlRecord<Content> {
public:
    static constexpr std::string_view XmlClassName = "Content";

    std::optional<std::string> Emoji;
    std::optional<std::string> Tex;
    std::optional<std::string> EmojiTittle;
    std::optional<std::string> Tittle;
    std::optional<std::string> SubTittle;

    static std::vector<SerializerField> Describe();
};
