#pragma once
// A log held to a rate by the kind of its lines, so that a peer that makes one line over and over (a wrong
// credential, a frame that does not decode, a request before encryption) cannot fill the disk the stores share:
// each kind writes at most LinesPerKind lines a window, and a note then tells how many more there were. A line's
// kind is its opening with the numbers and quoted texts taken out, so lines that differ only by a player, a
// connection or what the peer sent are one kind. Safe to use from any thread.

#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace gameserver {

class RepeatedLines {
public:
    using Clock = std::chrono::steady_clock;
    struct Limits {
        // Lines of one kind written in one window; the rest are counted.
        std::size_t LinesPerKind = 20;
        Clock::duration Window = std::chrono::seconds(10);
        // Kinds counted apart; the lines of any other kind share one count.
        std::size_t Kinds = 64;
    };

    explicit RepeatedLines(Limits limits) : limits_(limits) {}
    RepeatedLines() : RepeatedLines(Limits{}) {}

    // What to write for a line logged at `now`: first the notes of the kinds whose window has ended with lines
    // left out, then the line itself unless its kind has written its share of its window.
    struct Written {
        std::vector<std::string> notes;
        bool line = false;
    };
    Written Take(std::string_view line, Clock::time_point now);
    // The notes of every kind with lines left out so far (when the log ends).
    std::vector<std::string> Flush();

    // The first KindLength characters of the line, each run of digits as one '#' and each quoted text as "".
    static std::string KindOf(std::string_view line);
    static constexpr std::size_t KindLength = 48;

private:
    struct Kind {
        Clock::time_point from;
        std::size_t written = 0;
        std::size_t leftOut = 0;
        std::string first;  // the first line of its window, shown in the note
    };
    // The note of a kind's window, and the window closed.
    static std::string Note(Kind& kind);

    const Limits limits_;
    std::mutex mutex_;
    std::unordered_map<std::string, Kind> kinds_;
};

}  // namespace gameserver
