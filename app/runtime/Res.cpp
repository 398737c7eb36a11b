/*
 * Reads the sound list and the text files under the asset root into tables keyed by file name
 * without extension. The first call of any table accessor loads all the tables together, and later
 * calls use the same copy until Reload drops it. Sounds are stored as paths, texts with their
 * whole content.
 */
#include "app/runtime/Res.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string_view>

#include "app/locale/CurrentLanguage.h"
#include "app/text/LowerCase.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/resources/Resources.h"

namespace {

struct Tables {
    std::map<std::string, std::string> audioClips;
    std::map<std::string, std::string> data;
    std::map<std::string, std::string> dataNet;
};

// An empty optional means not loaded yet, which differs from loaded tables that happen to be
// empty.
std::optional<Tables>& Loaded() {
    static std::optional<Tables> tables;
    return tables;
}

// Only the file's extension is lower-cased, so the list must be in lower case with its dot:
// "A.WAV" matches ".wav".
bool HasExtension(const std::filesystem::path& file, std::initializer_list<std::string_view> extensions) {
    const std::string extension = LowerCase(file.extension().string());
    return std::find(extensions.begin(), extensions.end(), extension) != extensions.end();
}

// Every regular file of the folder with one of the extensions, in name order (the first of two same-named
// files wins and the second is logged).
template <class Add>
void List(std::string_view folder, std::initializer_list<std::string_view> extensions, Add add) {
    const std::filesystem::path directory = std::filesystem::path(engine::Resources::assetsRoot()) / folder;
    std::error_code ec;
    // A missing folder is not logged; its table simply stays empty.
    if (!std::filesystem::is_directory(directory, ec)) return;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(directory, ec)) {
        if (entry.is_regular_file(ec) && HasExtension(entry.path(), extensions)) files.push_back(entry.path());
    }
    // Directory iteration has no defined order. Sorting makes the winner among equal names the
    // same on each run: "a.json" comes before "a.txt".
    std::sort(files.begin(), files.end());
    for (const auto& file : files) add(file);
}

Tables Load() {
    Tables tables;
    List("AudiosCommon", {".wav", ".ogg", ".mp3", ".aif", ".aiff"}, [&](const std::filesystem::path& file) {
        const std::string name = file.stem().string();
        // "click.wav" is entered as "click" with the value "AudiosCommon/click.wav", relative to
        // the asset root.
        if (!tables.audioClips.emplace(name, "AudiosCommon/" + file.filename().string()).second)
            engine::Debug::LogWarning("Res: two sounds are named " + name);
    });
    auto texts = [](std::string_view folder, std::map<std::string, std::string>& into) {
        List(folder, {".txt", ".xml", ".json", ".csv", ".bytes"}, [&](const std::filesystem::path& file) {
            // Binary mode keeps the bytes as they are, without line-end conversion.
            std::ifstream in(file, std::ios::binary);
            if (!in) {
                engine::Debug::LogError("Res: cannot read " + file.string());
                // An unreadable file takes no name, so a later file with the same stem can still
                // supply the text.
                return;
            }
            std::ostringstream text;
            text << in.rdbuf();
            const std::string name = file.stem().string();
            if (!into.emplace(name, text.str()).second)
                engine::Debug::LogWarning("Res: two texts are named " + name + " in " + std::string(folder));
        });
    };
    texts("Data", tables.data);
    texts("DataNet", tables.dataNet);
    return tables;
}

const Tables& Get() {
    if (!Loaded()) Loaded() = Load();
    return *Loaded();
}

}  // namespace

const std::map<std::string, std::string>& Res::AudioClips() { return Get().audioClips; }
const std::map<std::string, std::string>& Res::Data() { return Get().data; }
const std::map<std::string, std::string>& Res::DataNet() { return Get().dataNet; }

// Takes the language as it is at the time of the call and leaves the tables alone.
void Res::Intial() { Language = CurrentLanguage::Language(); }

// Only drops the tables; the next accessor reads the disk again. References returned earlier
// dangle after this, so callers must fetch them anew.
void Res::Reload() { Loaded().reset(); }
