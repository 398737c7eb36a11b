// Fuzzes the import of the JSON player state. Any input must either be read or fail with std::runtime_error;
// what is read must hold only players the store can take: an id written as the store writes ids, a credential
// hash of 64 hexadecimal digits, each id once, and a next id inside the account id range.

#include <cstdint>
#include <cstdlib>
#include <set>
#include <stdexcept>
#include <string_view>

#include "tools/gameserver/store/PlayerStateImport.h"

using gameserver::PlayerStateImport;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    PlayerStateImport state;
    try {
        state = PlayerStateImport::Read(text);
    } catch (const std::runtime_error&) {
        return 0;
    }
    if (state.NextId && (*state.NextId <= 0 || *state.NextId > PlayerStateImport::MaxAccountId)) std::abort();
    std::set<std::string> ids;
    for (const auto& p : state.Players) {
        const auto number = PlayerStateImport::AccountNumber(p.Id);
        if (!number || std::to_string(*number) != p.Id || !ids.insert(p.Id).second) std::abort();
        if (p.CredentialHash.size() != PlayerStateImport::CredentialHashChars) std::abort();
        for (char c : p.CredentialHash) {
            if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) std::abort();
        }
    }
    return 0;
}
