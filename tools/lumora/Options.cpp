#include "tools/lumora/Options.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace {

template <class T>
bool ParseNumber(const std::string& text, T& value) {
    const char* first = text.data();
    const char* last = text.data() + text.size();
    auto [end, ec] = std::from_chars(first, last, value);
    return ec == std::errc() && end == last;
}

}  // namespace

const char* Options::Usage() {
    return "usage: lumora play [--frames N] [--speed X] [--data-dir DIR]\n"
           "  --frames N     frames to run (45 a second; default 135)\n"
           "  --speed X      times faster than real time; 0 runs as fast as possible (default 1)\n"
           "  --data-dir DIR folder of the player record and settings (default ./data)\n";
}

std::optional<std::string> Options::Parse(const std::vector<std::string>& args, Options& out) {
    if (args.empty()) return std::string("no command given");
    out.command = args[0];
    if (out.command != "play") return "unknown command \"" + out.command + "\"";
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& flag = args[i];
        if (i + 1 >= args.size()) return "missing value after " + flag;
        const std::string& value = args[++i];
        if (flag == "--frames") {
            if (!ParseNumber(value, out.frames) || out.frames < 0) return "--frames takes a whole number >= 0";
        } else if (flag == "--speed") {
            if (!ParseNumber(value, out.speed) || !std::isfinite(out.speed) || out.speed < 0)
                return "--speed takes a number >= 0";
        } else if (flag == "--data-dir") {
            if (value.empty()) return std::string("--data-dir takes a folder");
            out.dataDir = value;
        } else {
            return "unknown option " + flag;
        }
    }
    return std::nullopt;
}
