#pragma once
// Command line of the lumora program.

#include <optional>
#include <string>
#include <vector>

struct Options {
    std::string command;  // "play"
    int frames = 135;     // three seconds at 45 frames per second
    double speed = 1.0;   // 1 = real time, 2 = twice as fast, 0 = as fast as possible
    std::string dataDir = "data";

    // Another game server instead of the embedded one: the address of its HTTPS side (HOST:PORT). The server
    // list and the configuration are fetched there, and HOST is the default game server.
    std::string server;
    // Addresses that override what --server implies.
    std::string serverList;
    std::string configHost;
    // PEM file of the authority to trust for that server (HTTPS and game connection); its keys become the pins.
    // Without it the system's authorities are trusted and the built-in pins apply.
    std::string caFile;

    // What the social network's client finds and how the player answers its dialog (SocialPlayer::Outcomes).
    std::string social = "none";
    // The install's media source as the attribution network reports it: "Organic" (the default) reports an
    // organic install, any other name a paid install from that source.
    std::string mediaSource = "Organic";
    // The player record counts as past the first machine's guide, so the app opens the lobby after the login.
    bool pastGuide = false;

    // Parses argv; returns the error text when the line is not understood.
    static std::optional<std::string> Parse(const std::vector<std::string>& args, Options& out);
    static const char* Usage();
};
