#pragma once
// The one place where the socket library is included: standalone asio (no Boost) with its TLS layer.
// Only source files include this header; public headers of the realtime library never do.

#ifndef ASIO_STANDALONE
#define ASIO_STANDALONE
#endif
#ifndef ASIO_NO_DEPRECATED
#define ASIO_NO_DEPRECATED
#endif

#include <asio.hpp>
#include <asio/ssl.hpp>
