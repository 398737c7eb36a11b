#pragma once
// The device's secret key for what SecureStore keeps: 32 random bytes in a file of their own, outside the app's
// data folder, as a device keystore holds a key apart from the data it protects. A copy of the data folder alone
// therefore does not give up its secrets.
//
// Where the key lives: the folder named by the environment variable LUMORA_KEYSTORE_DIR; without it
// $XDG_STATE_HOME/lumora/keystore, or $HOME/.local/state/lumora/keystore. The key file is DefaultFile()'s
// name in that folder, mode 0600 in a folder of mode 0700 when the folder is made here. The key is made at its
// first use; two processes making it at once end with the same key (the first file put in place wins).

#include <filesystem>
#include <optional>
#include <string>

namespace securestore {

class DeviceKey {
public:
    static constexpr std::size_t Bytes = 32;  // an AES-256 key
    static constexpr const char* FileName = "device.key";

    // The key file by the rules above; empty when neither the variables nor HOME name a folder.
    static std::filesystem::path DefaultFile();

    // The key in `file`: read when it exists, made when it does not (and `create` is true). Nothing, with the
    // reason in `why`, when it cannot be read or made, or when the file holds no key of the right size.
    static std::optional<std::string> Load(const std::filesystem::path& file, bool create, std::string& why);
};

}  // namespace securestore
