#pragma once
// Command line of the lumora program.

#include <optional>
#include <string>
#include <vector>

struct Options {
    std::string command;   // "play"
    int frames = 135;      // three seconds at 45 frames per second
    double speed = 1.0;    // 1 = real time, 2 = twice as fast, 0 = as fast as possible
    std::string dataDir = "data";

    // Parses argv; returns the error text when the line is not understood.
    static std::optional<std::string> Parse(const std::vector<std::string>& args, Options& out);
    static const char* Usage();
};
