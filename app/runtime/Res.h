#pragma once
// The sounds and texts that come with the app, listed on first use from the built-in resource folders:
// "AudiosCommon" (sound clips), "Data" and "DataNet" (text files), each keyed by the asset's own name (its file
// name without the extension). A sound clip is known by its resource path ("AudiosCommon/<file>"), which the
// sound layer loads; a text file by its text.

#include <map>
#include <string>

class Res {
public:
    static const std::map<std::string, std::string>& AudioClips();
    static const std::map<std::string, std::string>& Data();
    static const std::map<std::string, std::string>& DataNet();
    static inline std::string Language;

    // Res::Language = the current language.
    static void Intial();
    // Lists the folders again on the next use (tests and a changed assets root).
    static void Reload();
};
