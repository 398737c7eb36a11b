/*
 * Applies the shared key-exchange list to a TLS context and, on refusal, logs OpenSSL's reason and
 * returns false.
 */
#include "platform/realtime/TlsGroups.h"

#include <openssl/err.h>
#include <openssl/ssl.h>

#include <string>

#include "platform/engine/core/Log.h"

namespace realtime {

bool UseKeyExchangeGroups(SSL_CTX* context) {
    if (SSL_CTX_set1_groups_list(context, KeyExchangeGroups) == 1) return true;
    char reason[256] = "unknown reason";
    if (const unsigned long code = ERR_get_error(); code != 0) ERR_error_string_n(code, reason, sizeof reason);
    // Errors left in this thread's queue could be taken for the failure of a later OpenSSL call.
    ERR_clear_error();
    engine::Debug::LogWarning(std::string("realtime: the key-exchange groups ") + KeyExchangeGroups +
                              " are refused (" + reason + "); the library's own are used");
    return false;
}

}  // namespace realtime
