// Fuzzes the local server's user-log upload: any body is answered, and only a form with the four fields and
// plain names (no "/", no "..") is kept, in memory only here.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "tools/gameserver/UserLogUploads.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string body(reinterpret_cast<const char*>(data), size);
    gameserver::UserLogUploads uploads;
    const gameserver::HttpReply reply = uploads.Accept(body);
    const auto kept = uploads.Uploads();
    if ((reply.Status == 200) != (kept.size() == 1)) std::abort();
    for (const auto& upload : kept) {
        for (const std::string* name : {&upload.Bucket, &upload.Folder, &upload.Name}) {
            if (!gameserver::UserLogUploads::IsSafeName(*name) || name->find('/') != std::string::npos || *name == "..")
                std::abort();
        }
    }
    return 0;
}
