// Fuzzes the reading of a response head: the input is cut into lines as libcurl hands them (each with its line
// end). A header of the last response is found by its name in any letter case, and its value has no surrounding
// white space.

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/device/WebRequest.h"

namespace {

bool Trimmed(std::string_view text) {
    return text.empty() || (!std::isspace(static_cast<unsigned char>(text.front())) &&
                            !std::isspace(static_cast<unsigned char>(text.back())));
}

std::string Upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view head(reinterpret_cast<const char*>(data), size);
    const auto request = engine::WebRequest::Get("https://127.0.0.1/");
    std::vector<std::string_view> names;  // the header names of the last response, as written
    std::size_t start = 0;
    while (start < head.size()) {
        const std::size_t end = head.find('\n', start);
        const std::string_view line = head.substr(start, end == std::string_view::npos ? end : end + 1 - start);
        request->TakeResponseHeaderLine(line);
        if (line.rfind("HTTP/", 0) == 0) {
            names.clear();
        } else if (const auto colon = line.find(':'); colon != std::string_view::npos) {
            names.push_back(line.substr(0, colon));
        }
        start += line.size();
    }
    for (const std::string_view written : names) {
        std::string_view name = written;
        while (!name.empty() && std::isspace(static_cast<unsigned char>(name.front()))) name.remove_prefix(1);
        while (!name.empty() && std::isspace(static_cast<unsigned char>(name.back()))) name.remove_suffix(1);
        const auto value = request->GetResponseHeader(Upper(name));
        if (!value || !Trimmed(*value)) std::abort();
    }
    (void)request->GetResponseHeader("Content-Length");
    return 0;
}
