#pragma once
// A machine's shipped bundle manifest (assets/Bundles/Machines/<code>/Machine.json) for tests that dress a
// machine as play does: its named children as object templates made under the machine object, its own effects
// as an effect holder's templates in the lists they name, and its sounds as clips that a fixture bundle hands out
// by name.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "machines/groups/MachineGroups.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/templates/ObjectTemplate.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "slots/engine/symbols/ABSlotEffectPrefab.h"
#include "slots/engine/symbols/SymbolEffectController.h"
#include "tests/TestPaths.h"
#include "tests/slots/SlotMachineTestSupport.h"

namespace slottest {

// The fixture's definition and cell, with the manifest's sounds by name.
class ShippedSoundBundle : public FixtureBundle {
public:
    std::shared_ptr<audio::AudioClip> Sound(std::string_view name) const override {
        for (const auto& clip : clips) {
            if (clip->name() == name) return clip;
        }
        return nullptr;
    }
    std::vector<std::shared_ptr<audio::AudioClip>> clips;
};

struct ShippedManifest {
    using Templates = std::vector<std::pair<std::string, std::optional<engine::ObjectTemplate>>>;

    // Reads the manifest of machine `code`; a failure is the test's (ASSERT inside a void helper).
    void Load(int code) {
        // The engine layer's classes and the machines' own components (their dialogs).
        audio::DeclareTemplateClasses();
        skeleton::DeclareTemplateClasses();
        particles::DeclareTemplateClasses();
        MachineGroups::Declare();
        std::ifstream in(std::string(testpaths::SourceDir()) + "/assets/Bundles/Machines/" + std::to_string(code) +
                         "/Machine.json");
        ASSERT_TRUE(in.good()) << "no manifest for machine " << code;
        const auto manifest = nlohmann::json::parse(in);
        for (const auto& sound : manifest.value("sounds", nlohmann::json::array()))
            clips.push_back(std::make_shared<audio::AudioClip>(sound.at("name").get<std::string>(),
                                                               sound.value("seconds", 1.0f)));
        // A child { "part": name } stands for the shared part's objects (Bundles/Parts/<name>.json), all or those
        // it names, as the packer places them.
        const auto expand = [](const nlohmann::json& list) {
            nlohmann::json out = nlohmann::json::array();
            for (const auto& child : list) {
                if (!child.contains("part")) {
                    out.push_back(child);
                    continue;
                }
                std::ifstream part(std::string(testpaths::SourceDir()) + "/assets/Bundles/Parts/" +
                                   child.at("part").get<std::string>() + ".json");
                EXPECT_TRUE(part.good()) << "no part " << child.at("part");
                if (!part.good()) continue;
                const auto objects = nlohmann::json::parse(part);
                if (!child.contains("names")) {
                    for (const auto& object : objects) out.push_back(object);
                    continue;
                }
                for (const auto& name : child.at("names")) {
                    for (const auto& object : objects)
                        if (object.value("name", std::string()) == name) out.push_back(object);
                }
            }
            return out;
        };
        const auto read = [](const nlohmann::json& list, Templates& into) {
            for (const auto& child : list) {
                if (!child.contains("name")) continue;
                into.emplace_back(child.at("name").get<std::string>(),
                                  engine::ObjectTemplate::FromText("the part", child.dump()));
                ASSERT_TRUE(into.back().second.has_value()) << into.back().first;
            }
        };
        read(expand(manifest.value("children", nlohmann::json::array())), children);
        // An effect's "list" is the packer's: the holder's list it goes to (the symbol effects when absent).
        auto effectList = manifest.value("effects", nlohmann::json::array());
        for (auto& effect : effectList) {
            effectLists.push_back(effect.value("list", std::string("SymbolPrefabs")));
            effect.erase("list");
        }
        read(effectList, effects);
    }

    // Makes every named child under the machine object, named as the manifest names it.
    void Dress(engine::GameObject* machineObject) const {
        for (const auto& [name, part] : children) {
            engine::GameObject* made = part->Instantiate(machineObject->transform());
            ASSERT_NE(made, nullptr) << name;
            made->SetName(name);
        }
    }

    // Reads machine `code`'s manifest and makes its symbol effects the templates of a new effect holder, the
    // machine's symbol effects while it lives.
    void LoadWithEffects(int code) {
        ASSERT_NO_FATAL_FAILURE(Load(code));
        ASSERT_NO_FATAL_FAILURE(HoldEffects(*engine::GameObject::Create("Effects")->AddComponent<ABSlotEffectPrefab>()));
    }

    // Makes the manifest's effects under `holder`'s object as inactive templates of the lists they name.
    void HoldEffects(ABSlotEffectPrefab& holder) const {
        for (std::size_t i = 0; i < effects.size(); ++i) {
            const auto& [name, effect] = effects[i];
            engine::GameObject* made = effect->Instantiate(holder.transform());
            ASSERT_NE(made, nullptr) << name;
            made->SetName(name);
            made->SetActive(false);
            const std::string& list = effectLists[i];
            auto& into = list == "WildPrefabs"        ? holder.WildPrefabs
                         : list == "ScaterPrefabs"    ? holder.ScaterPrefabs
                         : list == "SymbolBigPrefabs" ? holder.SymbolBigPrefabs
                                                      : holder.SymbolPrefabs;
            into.emplace_back(made);
        }
    }

    Templates children, effects;
    std::vector<std::string> effectLists;
    std::vector<std::shared_ptr<audio::AudioClip>> clips;
};

// The one-shot effect a cell plays: "<effect> <animation of its first track>" of the last effect under `cell` that
// plays one ("-" for no track), "" when none does.
inline std::string EffectPlayingOn(const engine::GameObject* cell) {
    std::string effect;
    if (cell == nullptr) return effect;
    for (const auto* played : cell->GetComponentsInChildren<SymbolEffectController>(false)) {
        if (played->EffectList.empty()) continue;
        const auto track = played->EffectList.front()->state().GetCurrent(0);
        const std::string& name = played->gameObject()->name();
        effect = name.substr(0, name.find('(')) + " " + (track ? track->animationName() : std::string("-"));
    }
    return effect;
}

// The animation a skeleton under `object` at `path` plays on its first track (" looping" after it when it loops),
// "-" without one.
inline std::string PlayingAt(const engine::GameObject* object, const char* path) {
    const engine::Transform* found = object != nullptr ? object->transform()->Find(path) : nullptr;
    auto* skeleton = found != nullptr ? found->gameObject()->GetComponent<skeleton::SkeletonGraphic>() : nullptr;
    const auto track = skeleton != nullptr ? skeleton->state().GetCurrent(0) : nullptr;
    if (!track) return "-";
    return track->animationName() + (track->loop() ? " looping" : "");
}

}  // namespace slottest
