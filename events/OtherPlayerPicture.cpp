/*
 * Turns a server-sent picture address into a sprite. Fetch rewrites the address first and checks
 * the rewritten form, so what is checked is exactly what is requested. `done` runs only on
 * success: a refused address gives a null request, and a failed download or decode is just logged.
 */
#include "events/OtherPlayerPicture.h"

#include <chrono>

#include "app/log/Debugger.h"
#include "net/NetSettings.h"
#include "platform/engine/device/WebRequest.h"
#include "platform/engine/resources/Sprite.h"

using AppUtilities::Debugger;

std::string OtherPlayerPicture::SmallUrl(const std::string& url) {
    static const std::string normal = "type=normal";
    std::string small = url;
    // Replaces every occurrence. The search can go on from `at + 1` because "type=small" does not
    // contain the searched text.
    for (auto at = small.find(normal); at != std::string::npos; at = small.find(normal, at + 1)) {
        small.replace(at, normal.size(), "type=small");
    }
    return small;
}

bool OtherPlayerPicture::IsAllowed(const std::string& url) {
    const std::string& host = NetSettings::SocialGraphHost;
    if (!host.starts_with("https://") || !url.starts_with(host)) return false;
    // The host must end where the configured one does: "https://graph.example.com.evil" is another host.
    if (url.size() == host.size()) return false;
    // The index is in range: the prefix test and the size test above leave only addresses longer
    // than the host.
    const char next = url[host.size()];
    return next == '/' || next == '?';
}

std::shared_ptr<engine::WebRequest> OtherPlayerPicture::Fetch(
    const std::string& url, std::function<void(std::shared_ptr<engine::Sprite>)> done) {
    const std::string small = SmallUrl(url);
    if (small.empty()) return nullptr;
    if (!IsAllowed(small)) {
        Debugger::Warn("OtherPlayerPicture: not a picture address of the social network, not fetched: {0}", small);
        return nullptr;
    }
    auto request = engine::WebRequest::Get(small);
    request->SetTimeout(std::chrono::milliseconds(TimeoutMs));
    request->SetMaxBytes(MaxBytes);
    request->SetHttpsOnly(true);
    request->SendWebRequest([done = std::move(done)](engine::WebRequest& finished) {
        if (finished.error()) {
            Debugger::Warn("OtherPlayerPicture: no picture: {0}", *finished.error());
            return;
        }
        auto texture = std::make_shared<engine::Texture2D>(2, 2);
        if (!texture->LoadImage(finished.data())) {
            Debugger::Warn("OtherPlayerPicture: the answer is not a picture: {0}", finished.url());
            return;
        }
        // Measured after LoadImage, because the 2 by 2 size is only the texture's starting size.
        const engine::Rect whole{0.0f, 0.0f, static_cast<float>(texture->width()),
                                 static_cast<float>(texture->height())};
        if (done) done(engine::Sprite::Create(texture, whole, {0.5f, 0.5f}));
    });
    return request;
}
