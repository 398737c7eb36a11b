#pragma once
// The base of everything that lives in a scene (objects and components). Each engine object owns a life token
// that outlives it: handles (engine::Ref) read it to compare equal to null once the object is destroyed.

#include <memory>

#include "platform/engine/core/LifeToken.h"

namespace engine {

class Object {
public:
    virtual ~Object();

    int GetInstanceID() const { return instanceId_; }
    // False from the end of the frame in which the object was destroyed.
    bool IsAlive() const { return token_->alive; }
    const std::shared_ptr<LifeToken>& lifeToken() const { return token_; }

    // Destroys a scene object (with its children) or a component at the end of the current frame; called between
    // frames, at the end of the next one. Null or already destroyed objects are ignored.
    static void Destroy(Object* object);

protected:
    Object();
    // A copy is a new object: it gets its own identity and life token.
    Object(const Object&);
    Object& operator=(const Object&) { return *this; }

    virtual void RequestDestroy() = 0;
    void MarkDead() { token_->alive = false; }

private:
    std::shared_ptr<LifeToken> token_;
    int instanceId_;
};

}  // namespace engine
