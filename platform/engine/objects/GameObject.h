#pragma once
// A scene object: a name, a layer name, an active flag, a Transform (position in the tree) and components.
//
//   engine::GameObject* panel = engine::GameObject::Create("Panel", canvas);
//   auto* button = panel->AddComponent<MyButton>();
//   engine::Ref<engine::GameObject> kept = panel;      // compares equal to nullptr once destroyed
//   engine::Object::Destroy(panel);                     // at the end of the frame
//
// Objects live until destroyed (or until their scene is unloaded); the engine owns them.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/Object.h"

namespace engine {

class Transform;

class GameObject final : public Object {
public:
    // A new active object with a Transform, as the last child of `parent` (a root object when null).
    static GameObject* Create(std::string name = "New Game Object", GameObject* parent = nullptr);

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    // The display layer by name ("Default" unless set, "Pop" for pop-ups).
    const std::string& layer() const { return layer_; }
    void SetLayer(std::string layer) { layer_ = std::move(layer); }

    bool activeSelf() const { return activeSelf_; }
    // Active itself and all its ancestors (kept up to date as flags and parents change, so reading it is free).
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform* transform() const { return transform_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    // Creates a component by class name through the ComponentRegistry; null (logged) for an unknown name.
    Component* AddComponent(std::string_view className);

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // This object first, then its descendants depth first; inactive objects only with includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object first, then its ancestors.
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // An active object by name, or by path "a/b/c" (a leading "/" anchors the path at a root object).
    static GameObject* Find(std::string_view nameOrPath);

    // Clones an object with its children and components. The clone is named "<name>(Clone)"; its descendants keep
    // their names. Under `parent` the local position, rotation and scale are kept (or, with
    // instantiateInWorldSpace, the world ones). A component that cannot be copied is added fresh.
    static GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr,
                                   bool instantiateInWorldSpace = false);
    // Clones the component's object and returns the matching component of the clone.
    template <class T>
    static T* Instantiate(const T* component, Transform* parent = nullptr, bool instantiateInWorldSpace = false);

    // Keeps the object's whole tree (from its topmost ancestor) when its scene is unloaded.
    static void DontDestroyOnLoad(GameObject* object);
    bool keepAcrossSceneLoads() const;

    ~GameObject() override;

private:
    friend class World;
    friend class Transform;
    friend class Component;
    friend class SceneManager;
    GameObject(std::string name);

    void RequestDestroy() override;
    // `idleStages`: IdleStagesOf the component's class.
    void Attach(std::unique_ptr<Component> component, Component::Cloner cloner, unsigned char idleStages);
    template <class T>
    static std::unique_ptr<Component> CloneAs(const Component& source);
    static GameObject* CloneTree(const GameObject* source, GameObject* parent, std::string name, bool top);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;
    int ChildCount() const;
    GameObject* ChildObject(int index) const;
    GameObject* ParentObject() const;
    // Active by its own flag (not being built); active in the hierarchy when its ancestors are too.
    bool ActiveItself() const { return activeSelf_ && !building_; }
    // Recomputes the kept activeInHierarchy of this object and its descendants from its parent's; called by
    // whatever changes an active flag, the building flag or a parent, before any lifecycle call sees the change.
    void UpdateActiveTree();
    void SetBuilding(bool building);
    // Find's walks over the hierarchy (GameObject.cpp).
    struct Search;

    std::string name_;
    std::string layer_ = "Default";
    bool activeSelf_ = true;
    bool keepAcrossLoads_ = false;
    bool building_ = false;  // being built (scene load, clone): counts as inactive until complete
    bool destroyRequested_ = false;
    bool activeInHierarchy_ = true;  // ActiveItself here and up the parent chain
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
std::unique_ptr<Component> GameObject::CloneAs(const Component& source) {
    if constexpr (std::is_copy_constructible_v<T>) {
        return std::make_unique<T>(static_cast<const T&>(source));
    } else if constexpr (std::is_default_constructible_v<T>) {
        return std::make_unique<T>();
    } else {
        return nullptr;
    }
}

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component class");
    static_assert(!std::is_same_v<Transform, T>, "every object already has its Transform");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    Attach(std::move(component), &GameObject::CloneAs<T>, IdleStagesOf<T>());
    return raw;
}

// The component as a T, or null. A final class has no subclasses, so comparing the component's exact type answers
// as dynamic_cast would, without its walk through the class graph (several hundred instructions a miss).
template <class T>
T* ComponentAs(Component* c) {
    if constexpr (std::is_final_v<T>) {
        return c != nullptr && typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
    } else {
        return dynamic_cast<T*>(c);
    }
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_) {
        if (auto* hit = ComponentAs<T>(c.get()); hit != nullptr) return hit;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
        if (auto* hit = ComponentAs<T>(c.get()); hit != nullptr) out.push_back(hit);
    }
    return out;
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (const auto& c : components_) {
        if (auto* hit = ComponentAs<T>(c.get()); hit != nullptr) {
            out.push_back(hit);
            if (firstOnly) return;
        }
    }
    for (int i = 0; i < ChildCount(); ++i) {
        ChildObject(i)->CollectInChildren(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, true);
    return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, false);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* o = this; o != nullptr; o = o->ParentObject()) {
        if (T* hit = o->GetComponent<T>()) return hit;
    }
    return nullptr;
}

template <class T>
T* GameObject::Instantiate(const T* component, Transform* parent, bool instantiateInWorldSpace) {
    if (component == nullptr) return nullptr;
    const GameObject* original = component->gameObject();
    std::size_t index = 0;
    while (index < original->components_.size() && original->components_[index].get() != component) ++index;
    GameObject* clone = Instantiate(original, parent, instantiateInWorldSpace);
    if (clone == nullptr || index >= clone->components_.size()) return nullptr;
    return dynamic_cast<T*>(clone->components_[index].get());
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}

}  // namespace engine

// The Transform comes with every object.
#include "platform/engine/objects/Transform.h"
