// Fuzzes the preferences file as the app opens it: the input is the whole file. Opening the data folder never
// throws; a damaged file leaves the store empty. The player storage over it then reads its key list and the
// player record, which either gives nothing or a record.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/player/Storage.h"
#include "app/player/UserModel.h"
#include "fuzz/TempFolder.h"
#include "platform/engine/device/PlayerPrefs.h"

namespace {

// The player storage's root name in the app (MainController).
constexpr const char* kStorageRoot = "__data";

const std::filesystem::path& Folder() {
    static const fuzzsupport::TempFolder folder("playerprefs-fuzz");
    return folder.Path();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        std::ofstream out(Folder() / engine::PlayerPrefs::FileName, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    engine::PlayerPrefs::SetDataFolder(Folder().string());
    const Storage storage(kStorageRoot);
    for (const std::string& key : storage.KeyList()) {
        if (!storage.Contains(key)) std::abort();
    }
    (void)storage.Get<UserModel>(UserModel::StorageKey);
    return 0;
}
