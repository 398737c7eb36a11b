#pragma once
// An inbox message's `resource` names the bundle of its row template: the text before the last "_" is the bundle
// (and asset) name, the text after it the bundle's cache version. The name becomes part of a download path, so it
// is taken only when it is made of letters, digits and "_" alone; the version only when it is decimal digits that
// fit a 32-bit integer. Anything else names no template (the message is not shown).

#include <cstdint>
#include <optional>
#include <string>

class InboxResource {
public:
    std::string BundleName;
    std::int32_t Version = 0;

    static std::optional<InboxResource> Parse(const std::string& resource);
};
