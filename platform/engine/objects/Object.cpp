/*
 * Gives each object its id and life token, and passes Destroy on to the object's own
 * RequestDestroy.
 */
#include "platform/engine/objects/Object.h"

namespace engine {
namespace {

int NextInstanceId() {
    static int next = 1;
    return next++;
}

}  // namespace

Object::Object() : token_(std::make_shared<LifeToken>()), instanceId_(NextInstanceId()) {}

Object::Object(const Object&) : Object() {}

// Handles share the token, so they can still read it afterwards.
Object::~Object() { token_->alive = false; }

void Object::Destroy(Object* object) {
    if (object == nullptr || !object->IsAlive()) return;
    object->RequestDestroy();
}

}  // namespace engine
