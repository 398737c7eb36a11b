#pragma once
// What the player of a `lumora play` session sees of the lobby's own pages, and the taps on them that no button's
// name reaches. Player hands it the script's lobby taps and calls Observe once a frame while in the lobby.
//
// Lines: the profile page's name and level once it has read them ("profile: NAME, level L, exp X%"), and its
// statistics whenever the server's answer fills them ("profile statistics: ..."); the machines the lobby's
// favourites strip shows once built, each time that list changes while it shows ("lobby favourites: ..."), and
// "the lobby shows all machines" when it slides back; the favourites editor's machines and the list it starts from
// with the server's limit, each accepted edit ("favourites editor: machine 16 (NAME) added; ..."), and the list it
// sends when it closes with changes. The limit tip is the transcript's line.
//
// Taps: `FavoTileN` taps the heart of machine N in the open favourites editor (the editor's tiles all carry the
// same names). Main thread only.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class Transcript;

class LobbyPagesPlayer {
public:
    // The script's name of an editor tile: "FavoTile" and the machine's code.
    static constexpr const char* EditTilePrefix = "FavoTile";
    // The script's name of a lobby tile: "Tile" and the machine's code.
    static constexpr const char* TilePrefix = "Tile";

    explicit LobbyPagesPlayer(Transcript& transcript) : transcript_(transcript) {}

    // The machine code a name of `prefix` and digits stands for; none for any other name.
    static std::optional<std::int32_t> CodeIn(const std::string& name, const std::string& prefix);
    // The page open over the lobby is one the script plays (the profile page, the favourites editor).
    static bool OwnPageOpen();
    // Taps a name the pages resolve themselves (an editor tile); false when the name is not one of theirs or
    // nothing carries it now, with the line that says so written.
    bool Tap(const std::string& name);
    void Observe();

private:
    void ObserveProfile();
    void ObserveStrip();
    void ObserveEditor();
    // "1 Roverad, 16 NAME", or "none".
    static std::string List(const std::vector<std::int32_t>& codes);

    Transcript& transcript_;
    bool profileOpen_ = false;
    int profileFrames_ = 0;
    std::string profileStatistics_;
    std::optional<bool> favo_;  // the strip shown at the last look: the favourites or all machines
    std::optional<std::vector<std::int32_t>> stripShown_;
    bool editorOpen_ = false;
    bool editorChanged_ = false;
    std::vector<std::int32_t> editorList_;
};
