#pragma once
// The assets a bundle holds, as the engine hands them out once loaded: one class per asset kind of BundleFormat.
// An asset stays usable after its bundle is unloaded without its objects; unloading the bundle with its objects
// unloads every asset loaded from it (isUnloaded turns true and its contents are dropped), and code still holding
// one finds it empty.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/bundles/BundleFormat.h"
#include "platform/engine/resources/Sprite.h"
#include "platform/engine/templates/ObjectTemplate.h"

namespace engine {

class BundleAsset {
public:
    virtual ~BundleAsset() = default;
    virtual BundleAssetKind kind() const = 0;

    std::string name;
    bool isUnloaded() const { return unloaded_; }
    // Drops the contents (the bundle's unload with its objects).
    void Unload() {
        unloaded_ = true;
        Drop();
    }

protected:
    virtual void Drop() = 0;

private:
    bool unloaded_ = false;
};

class TextAsset : public BundleAsset {
public:
    BundleAssetKind kind() const override { return BundleAssetKind::Text; }
    std::string text;

private:
    void Drop() override { text.clear(); }
};

// An object template (a machine, a tile, an effect); Instantiate builds a copy in the scene.
class TemplateAsset : public BundleAsset {
public:
    BundleAssetKind kind() const override { return BundleAssetKind::Template; }
    std::optional<ObjectTemplate> objectTemplate;
    // Null when unloaded (or for a bad template, logged).
    GameObject* Instantiate(Transform* parent = nullptr) const {
        return objectTemplate ? objectTemplate->Instantiate(parent) : nullptr;
    }

private:
    void Drop() override { objectTemplate.reset(); }
};

class SpriteAsset : public BundleAsset {
public:
    BundleAssetKind kind() const override { return BundleAssetKind::Sprite; }
    std::shared_ptr<Sprite> sprite;

private:
    void Drop() override { sprite.reset(); }
};

// A sound clip's record: headless sound keeps only its length and format.
class ClipAsset : public BundleAsset {
public:
    BundleAssetKind kind() const override { return BundleAssetKind::Clip; }
    float length = 0.0f;
    std::uint32_t frequency = 0;
    std::uint16_t channels = 0;

private:
    void Drop() override { length = 0.0f; }
};

}  // namespace engine
