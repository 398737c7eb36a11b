#pragma once
// Clips among the built-in resources (engine::Resources). A clip resource is a small JSON record, its name
// the last part of its path:
//
//   assets/Audios/btn.json        {"length": 0.25}
//
// A missing resource is no error (sound is best effort: the caller gets no clip); a malformed one is logged.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/AudioClip.h"

namespace audio {

class ClipResources {
public:
    // The clip at `path` ("Audios/btn"), or null.
    static std::shared_ptr<AudioClip> Load(std::string_view path);
    // Every clip record of a folder ("AudiosCommon"), by name; empty for a missing folder. A folder path that is
    // absolute or climbs out of the assets ("..") is refused (logged).
    static std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> LoadAll(std::string_view folder);
};

}  // namespace audio
