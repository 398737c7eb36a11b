#pragma once
// One transfer of Http: what to fetch, how, and whom to tell.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Texture2D;
class WebRequest;
}  // namespace engine

class HttpRequest {
public:
    // Null on success, else the transfer's error message.
    using Error = std::optional<std::string>;
    using StringCallback = std::function<void(const Error& error, const std::optional<std::string>& content)>;
    using ImageCallback = std::function<void(const Error& error, const std::shared_ptr<engine::Texture2D>& image)>;

    static constexpr std::int32_t DefaultTimeout = 30000;

    HttpRequest();

    // A new random GUID in its 36-character text form.
    std::string Id;
    std::string Url;
    std::optional<std::vector<std::uint8_t>> PostData;
    std::optional<std::map<std::string, std::string>> Header;
    StringCallback StringCompleted;
    ImageCallback ImageCompleted;
    // Milliseconds the whole transfer may take.
    std::int32_t Timeout = DefaultTimeout;
    std::shared_ptr<engine::WebRequest> Www;

    static std::string NewGuid();
};
