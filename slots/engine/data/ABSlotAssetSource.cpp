/*
 * Turns a text of the form "field=name,name;field=name" into loaded assets for a holder's fields.
 * Load parses it through Entries, asks the holder what kind each field takes and makes one request
 * per name. Without a bundle name LoadBuiltIn serves the requests at once; otherwise
 * LoadFromBundle serves them as a coroutine. Both ways pass each result, null included, to the
 * same fill callback and set `loaded` at the end. The closing functions turn a loaded asset into
 * the clip, sprite or object that a holder works with.
 */
#include "slots/engine/data/ABSlotAssetSource.h"

#include "app/log/Debugger.h"
#include "app/services/IBundleService.h"
#include "app/services/ServiceSlot.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/ClipResources.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/templates/ObjectTemplate.h"
#include "slots/engine/data/NameText.h"

namespace {

using name_text::Split;
using name_text::Trim;

}  // namespace

std::vector<ABSlotAssetEntry> ABSlotAssetSource::Entries(std::string_view holder) const {
    std::vector<ABSlotAssetEntry> entries;
    for (const std::string_view raw : Split(Assets, ';')) {
        const std::string_view part = Trim(raw);
        if (part.empty()) continue;
        // The first '=' divides the field from its names, so "Icon=a=b" gives the field Icon and
        // the name "a=b".
        const std::size_t equals = part.find('=');
        if (equals == std::string_view::npos || Trim(part.substr(0, equals)).empty()) {
            AppUtilities::Debugger::Error("{0}: malformed asset entry '{1}'", std::string(holder), std::string(part));
            continue;
        }
        ABSlotAssetEntry entry{std::string(Trim(part.substr(0, equals))), {}};
        for (const std::string_view name : Split(part.substr(equals + 1), ',')) {
            // An empty name is not dropped here, so that the names after it keep their list
            // positions.
            entry.names.emplace_back(Trim(name));
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::shared_ptr<engine::BundleAsset> ABSlotAssetSource::LoadBuiltIn(const std::string& name,
                                                                    engine::BundleAssetKind kind) const {
    const std::string path = Resources + "/" + name;
    switch (kind) {
    case engine::BundleAssetKind::Text: {
        auto text = engine::Resources::LoadText(path);
        if (!text) return nullptr;
        auto asset = std::make_shared<engine::TextAsset>();
        asset->text = std::move(*text);
        asset->name = name;
        return asset;
    }
    case engine::BundleAssetKind::Template: {
        auto objectTemplate = engine::ObjectTemplate::Load(path);
        if (!objectTemplate) return nullptr;
        auto asset = std::make_shared<engine::TemplateAsset>();
        asset->objectTemplate = std::move(objectTemplate);
        asset->name = name;
        return asset;
    }
    case engine::BundleAssetKind::Clip: {
        // The clip is loaded to prove that it exists and to learn its length; ClipOf later builds
        // the clip in use from the name and that length.
        auto clip = audio::ClipResources::Load(path);
        if (!clip) return nullptr;
        auto asset = std::make_shared<engine::ClipAsset>();
        asset->length = clip->length();
        asset->name = name;
        return asset;
    }
    case engine::BundleAssetKind::Sprite: {
        // No file is looked up for a sprite: the placeholder carries the name, and this kind is
        // never reported as missing.
        auto asset = std::make_shared<engine::SpriteAsset>();
        asset->sprite = engine::Sprite::Placeholder(name, 0.0f, 0.0f);
        asset->name = name;
        return asset;
    }
    }
    return nullptr;
}

void ABSlotAssetSource::Load(engine::Component& owner, std::string_view holder, const KindOf& kindOf, Fill fill) {
    // Stays false until the last fill, which tells a load under way from a finished one.
    loaded = false;
    std::vector<Request> requests;
    for (const ABSlotAssetEntry& entry : Entries(holder)) {
        const std::optional<engine::BundleAssetKind> kind = kindOf(entry.field);
        if (!kind) {
            AppUtilities::Debugger::Error("{0}: no asset field '{1}'", std::string(holder), entry.field);
            continue;
        }
        // The index is the name's place in its entry: "BgSprite=a,b" makes request 0 for a and
        // request 1 for b.
        for (std::size_t i = 0; i < entry.names.size(); ++i)
            requests.push_back({entry.field, i, entry.names[i], *kind});
    }
    if (Bundle.empty()) {
        for (const Request& request : requests) {
            // An empty name fills its place with null silently; a named asset that cannot be
            // loaded does the same but is logged.
            auto asset = request.name.empty() ? nullptr : LoadBuiltIn(request.name, request.kind);
            if (asset == nullptr && !request.name.empty()) {
                AppUtilities::Debugger::Error("{0}: built-in asset '{1}/{2}' is missing", std::string(holder),
                                              Resources, request.name);
            }
            fill(request.field, request.index, asset);
        }
        loaded = true;
        return;
    }
    // Load can return before the assets are there. The requests and the callback are moved along
    // because this call's locals are gone when the routine resumes.
    owner.StartCoroutine(LoadFromBundle(this, std::move(requests), std::move(fill)));
}

// The parameters are taken by value so that the coroutine owns them across its waits. `source` is
// a plain pointer: that holder has to outlive the routine, even when another component runs it.
engine::Routine ABSlotAssetSource::LoadFromBundle(ABSlotAssetSource* source, std::vector<Request> requests, Fill fill) {
    std::vector<std::shared_ptr<IBundleLoad>> loads;
    // Each load is started before the first wait, so none has to wait for another to begin. The
    // results are still filled in request order, whichever finishes first.
    for (const Request& request : requests) {
        loads.push_back(ServiceSlot<IBundleService>::Get().LoadAssetAsync("", source->Bundle, source->BundleVersion,
                                                                          request.name, request.kind));
    }
    for (std::size_t i = 0; i < loads.size(); ++i) {
        // `loads` keeps the load alive while the routine is suspended, so the raw pointer in the
        // lambda stays valid.
        IBundleLoad* load = loads[i].get();
        if (load == nullptr) {
            fill(requests[i].field, requests[i].index, nullptr);
            continue;
        }
        engine::WaitUntil done([load] { return load->IsDone(); });
        co_await done;
        fill(requests[i].field, requests[i].index, load->Asset());
    }
    source->loaded = true;
}

std::shared_ptr<audio::AudioClip> ClipOf(const std::shared_ptr<engine::BundleAsset>& asset) {
    // An asset of another kind casts to null and is answered like an absent one.
    auto clip = std::dynamic_pointer_cast<engine::ClipAsset>(asset);
    if (clip == nullptr) return nullptr;
    return audio::MakeClip(clip->name, clip->length);
}

std::shared_ptr<engine::Sprite> SpriteOf(const std::shared_ptr<engine::BundleAsset>& asset) {
    auto sprite = std::dynamic_pointer_cast<engine::SpriteAsset>(asset);
    if (sprite == nullptr || sprite->sprite == nullptr) return nullptr;
    // Name lookups compare this name, so an unnamed sprite takes its asset's name. One that
    // already has a name keeps it and is found under that.
    if (sprite->sprite->name.empty()) sprite->sprite->name = sprite->name;
    return sprite->sprite;
}

engine::GameObject* TemplateOf(const std::shared_ptr<engine::BundleAsset>& asset, engine::Transform* holder,
                               TemplateNaming naming) {
    auto objectTemplate = std::dynamic_pointer_cast<engine::TemplateAsset>(asset);
    if (objectTemplate == nullptr) return nullptr;
    engine::GameObject* object = objectTemplate->Instantiate(holder);
    if (object == nullptr) return nullptr;
    constexpr std::string_view copy = "(Clone)";
    std::string own = object->name();
    // "Coin(Clone)" becomes "Coin". An object named just "(Clone)" ends up empty and takes the
    // asset's name below.
    if (own.ends_with(copy)) own.resize(own.size() - copy.size());
    object->SetName(naming == TemplateNaming::Template && !own.empty() ? own : objectTemplate->name);
    // The object is handed out inactive, so the caller has to activate it to show it.
    object->SetActive(false);
    return object;
}
