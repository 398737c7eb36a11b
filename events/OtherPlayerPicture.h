#pragma once
// Pictures of other players (the leader board's rows): the address that the server sent is fetched only over https
// from the social network's picture host (NetSettings::SocialGraphHost), with "type=normal" asked as "type=small",
// within a time limit and a size cap; anything else keeps the default picture (logged). A fetched picture becomes
// a sprite of the whole texture, pivot at its centre, 100 pixels per unit. Main thread only.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace engine {
class Sprite;
class WebRequest;
}  // namespace engine

class OtherPlayerPicture {
public:
    static constexpr int TimeoutMs = 10000;
    static constexpr std::size_t MaxBytes = 512 * 1024;

    // The address with "type=normal" replaced by "type=small".
    static std::string SmallUrl(const std::string& url);
    // Whether the address may be fetched: https on the picture host (the host itself, not a look-alike).
    static bool IsAllowed(const std::string& url);
    // Starts the fetch of the small picture; `done` gets the sprite once it has arrived and decoded. None (and no
    // request) for an address that is empty or not allowed.
    static std::shared_ptr<engine::WebRequest> Fetch(const std::string& url,
                                                     std::function<void(std::shared_ptr<engine::Sprite>)> done);
};
