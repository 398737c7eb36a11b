#pragma once
// A weak handle to an engine object. It compares equal to nullptr once the object is destroyed (from the end of
// the frame of its destruction), so code can keep a handle across frames and write `if (ref == nullptr)`.

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <type_traits>

#include "platform/engine/core/LifeToken.h"

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : object_(object), token_(object != nullptr ? object->lifeToken() : nullptr) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    // The object, or nullptr when it was never set or has been destroyed.
    T* get() const { return (token_ != nullptr && token_->alive) ? object_ : nullptr; }
    operator T*() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

    // Using a destroyed object is a programming fault: stop with a clear message instead of touching freed memory.
    T* operator->() const {
        T* object = get();
        if (object == nullptr) {
            std::fputs("engine::Ref: use of a missing or destroyed object\n", stderr);
            std::abort();
        }
        return object;
    }
    T& operator*() const { return *operator->(); }

    void reset() {
        object_ = nullptr;
        token_.reset();
    }

    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    template <class U>
    friend bool operator==(const Ref& a, const Ref<U>& b) {
        return a.get() == b.get();
    }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    T* object_ = nullptr;
    std::shared_ptr<LifeToken> token_;
};

}  // namespace engine
