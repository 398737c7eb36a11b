#pragma once
// The realtime link offers the key-exchange groups every connection of the client offers (engine::KeyExchangeGroups).

#include "platform/engine/core/KeyExchangeGroups.h"

struct ssl_ctx_st;

namespace realtime {

using engine::KeyExchangeGroups;

// Sets KeyExchangeGroups on a context; false (and the library's own list kept) when the library refuses it.
bool UseKeyExchangeGroups(ssl_ctx_st* context);

}  // namespace realtime
