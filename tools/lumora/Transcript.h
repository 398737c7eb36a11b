#pragma once
// The readable record of a session: what the player would see, one line per change, stamped with game time.

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

class Transcript {
public:
    explicit Transcript(std::FILE* out) : out_(out) {}

    void Line(std::string_view text);
    // Compares what is on screen now with the last frame and writes the changes.
    void Observe();

private:
    std::FILE* out_;
    std::vector<std::string> scenes_;
};
