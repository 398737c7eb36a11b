// Fuzzes the secure store's file: the input is the whole file, written as only its owner may read it. Opening it
// never throws, and the keys the client asks for are read from whatever it gave.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <sys/stat.h>

#include "fuzz/TempFolder.h"
#include "platform/securestore/SecureStore.h"

namespace {

const std::filesystem::path& File() {
    static const fuzzsupport::TempFolder folder("securestore-fuzz");
    static const std::filesystem::path file = [] {
        umask(077);  // as PrivateFile makes it, so that opening it does not narrow it each time
        return folder.Path() / "secure.store";
    }();
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        std::ofstream out(File(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const securestore::SecureStore store(File());
    for (const char* key : {"credential", "device.id", "player_id"}) (void)store.Get(key);
    return 0;
}
