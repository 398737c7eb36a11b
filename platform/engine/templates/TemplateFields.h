#pragma once
// The fields a component class lets object templates set by name. A class is declared once at start, which also
// registers it with the ComponentRegistry under the same name:
//
//   engine::TemplateFields::Declare<Reel>("Reel", [](engine::FieldTable<Reel>& f) {
//       f.Field("speed", &Reel::speed).Field("label", &Reel::label);   // float, Ref<Text>
//   });
//
// Settable member types: float (any number), int (a whole number), bool, std::string, Color ([r, g, b(, a)]),
// Vector2 ([x, y]), Vector3 ([x, y, z]), Ref<GameObject> and Ref<SomeComponent> (references to an object or
// component of the same template). A declared name must not be registered again with another class's factory:
// setting a field on a component of another class stops the program.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "platform/engine/core/Color.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Vector2.h"
#include "platform/engine/core/Vector3.h"
#include "platform/engine/objects/ComponentRegistry.h"

namespace engine {

class Component;
class GameObject;

enum class FieldKind { Number, Integer, Bool, Text, Color, Vector2, Vector3, ObjectRef, ComponentRef };

using FieldValue = std::variant<float, int, bool, std::string, Color, Vector2, Vector3, GameObject*, Component*>;

struct TemplateField {
    FieldKind kind = FieldKind::Number;
    std::function<void(Component&, const FieldValue&)> set;
    // Component references only: whether a component of the class whose probe is given fits the field.
    bool (*fits)(void (*probe)()) = nullptr;
};

struct TemplateClass {
    // Throws a null pointer of the class; a handler for a base pointer catches it, which tells a reference field
    // whether the class fits before any object exists.
    void (*probe)() = nullptr;
    std::map<std::string, TemplateField, std::less<>> fields;
};

template <class T>
class FieldTable {
public:
    explicit FieldTable(TemplateClass& out) : out_(out) {}
    // A member of T or of a base class of T.
    template <class M, class Owner>
    FieldTable& Field(std::string name, M Owner::*member);

private:
    TemplateClass& out_;
};

class TemplateFields {
public:
    // Registers T with the ComponentRegistry under className and records its fields; replaces an earlier
    // declaration of the same name.
    template <class T>
    static void Declare(std::string className, const std::function<void(FieldTable<T>&)>& describe = {});
    // The declared class, or null.
    static const TemplateClass* Find(std::string_view className);
    // Grows with every declaration: what was looked up at one version holds while it stays.
    static std::uint64_t Version();

private:
    static void Store(std::string className, TemplateClass declared);
};

namespace template_detail {

template <class X>
struct RefTarget {
    using Type = void;
};
template <class U>
struct RefTarget<Ref<U>> {
    using Type = U;
};

template <class T>
T& As(Component& component) {
    T* typed = dynamic_cast<T*>(&component);
    if (typed == nullptr) {
        std::fputs("engine::TemplateFields: a declared class name creates components of another class\n", stderr);
        std::abort();
    }
    return *typed;
}

}  // namespace template_detail

template <class T>
template <class M, class Owner>
FieldTable<T>& FieldTable<T>::Field(std::string name, M Owner::*inherited) {
    static_assert(std::is_base_of_v<Owner, T>, "a field is a member of the declared class or of one of its bases");
    M T::*member = inherited;
    TemplateField field;
    using Target = typename template_detail::RefTarget<M>::Type;
    if constexpr (std::is_same_v<Target, GameObject>) {
        field.kind = FieldKind::ObjectRef;
        field.set = [member](Component& c, const FieldValue& v) {
            template_detail::As<T>(c).*member = std::get<GameObject*>(v);
        };
    } else if constexpr (!std::is_void_v<Target>) {
        static_assert(std::is_base_of_v<Component, Target>, "a reference field names an object or a component");
        field.kind = FieldKind::ComponentRef;
        field.set = [member](Component& c, const FieldValue& v) {
            template_detail::As<T>(c).*member = dynamic_cast<Target*>(std::get<Component*>(v));
        };
        field.fits = [](void (*probe)()) {
            try {
                probe();
            } catch (Target*) {
                return true;
            } catch (...) {}
            return false;
        };
    } else {
        if constexpr (std::is_same_v<M, float>) {
            field.kind = FieldKind::Number;
        } else if constexpr (std::is_same_v<M, int>) {
            field.kind = FieldKind::Integer;
        } else if constexpr (std::is_same_v<M, bool>) {
            field.kind = FieldKind::Bool;
        } else if constexpr (std::is_same_v<M, std::string>) {
            field.kind = FieldKind::Text;
        } else if constexpr (std::is_same_v<M, Color>) {
            field.kind = FieldKind::Color;
        } else if constexpr (std::is_same_v<M, Vector2>) {
            field.kind = FieldKind::Vector2;
        } else if constexpr (std::is_same_v<M, Vector3>) {
            field.kind = FieldKind::Vector3;
        } else {
            static_assert(!sizeof(M), "no template field kind for this member type");
        }
        field.set = [member](Component& c, const FieldValue& v) { template_detail::As<T>(c).*member = std::get<M>(v); };
    }
    out_.fields[std::move(name)] = std::move(field);
    return *this;
}

template <class T>
void TemplateFields::Declare(std::string className, const std::function<void(FieldTable<T>&)>& describe) {
    static_assert(std::is_base_of_v<Component, T>, "Declare needs a Component class");
    TemplateClass declared;
    declared.probe = [] { throw static_cast<T*>(nullptr); };
    FieldTable<T> table(declared);
    if (describe) describe(table);
    ComponentRegistry::Register<T>(className);
    Store(std::move(className), std::move(declared));
}

}  // namespace engine
