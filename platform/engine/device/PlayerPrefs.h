#pragma once
// The device's preferences store: string values by key, kept in memory and written to one file of the data
// folder by Save. A save is atomic (temporary file, flush, sync, rename): a crash at any point leaves either the
// previous store or the new one, never a mix. Each entry line carries a check value, so damage stays with the
// lines it touches.
//
// Backup: the store file a Save replaces is kept beside it as FileName + ".bak", when that file had read back
// whole (a damaged file never replaces the last good backup). Reading a damaged store keeps every entry that still
// reads and takes the missing ones from the backup; a store file above the size limit is not read at all and the
// backup stands in. What was dropped is logged (line numbers, never values). The damaged file is left on disk
// untouched until the next Save replaces it. The data folder, when made here, is readable by its owner only.

#include <string>
#include <string_view>

namespace engine {

class PlayerPrefs {
public:
    static constexpr const char* FileName = "PlayerPrefs.txt";

    // Opens the store of `folder` (created when missing): what is in memory is dropped and the file is read.
    // An empty folder keeps the store in memory only.
    static void SetDataFolder(const std::string& folder);
    static const std::string& dataFolder();

    static void SetString(const std::string& key, const std::string& value);
    // The stored value, or `defaultValue` when the key is absent.
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Writes the store to disk. False (logged) when it could not: the previous file is then still in place, and what
    // is in memory stays for the next Save to try again.
    static bool Save();

    // Test control: the next saves stop after the temporary file is written and synced, before the rename, as if
    // the process died there.
    static void SetInterruptBeforeRenameForTest(bool interrupt);
};

}  // namespace engine
