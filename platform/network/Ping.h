#pragma once
// One echo request to an address. It runs on its own once started; callers only poll it from the main thread.

#include <string>

namespace network {

class Ping {
public:
    virtual ~Ping() = default;
    // The address the echo request was sent to.
    virtual const std::string& ip() const = 0;
    // True once the reply has arrived.
    virtual bool isDone() const = 0;
    // The round trip in whole milliseconds once done; -1 before.
    virtual int time() const = 0;
};

}  // namespace network
