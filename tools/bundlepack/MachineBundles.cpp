#include "tools/bundlepack/MachineBundles.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "slotdef/Definition.h"

namespace bundlepack {
namespace {

namespace fs = std::filesystem;
// Key order is kept: the machine object is written out as its template text.
using ordered_json = nlohmann::ordered_json;

constexpr const char* kManifestName = "Machine.json";
// The symbol object every generated machine instantiates for its cells.
constexpr const char* kSymbolTemplate = "SlotMachines/SlotMachine_1/Symbol.json";
// The version the machine object's asset holders ask for; the bundles are packed once per build.
constexpr int kBundleVersion = 1;

// Placeholder art and sound of the standard bundles: the art is downloaded per texture folder, the sizes are
// what the layout needs before it arrives.
struct Art {
    const char* name;
    int width;
    int height;
};
// The screen art, each named <name>_<code> and held by the sprite holder's field of that name.
constexpr Art kScreenArt[] = {{"BgSprite", 1280, 720}, {"BgFreeSprite", 1280, 720}, {"FrameBgSprite", 1000, 560}};
// The sprite holder's lists of screen art a manifest may give itself ("pictures"): the free-spin scenery of each
// mode, say, one entry a mode.
constexpr const char* kScreenLists[] = {"BgSprite",     "FrameBgSprite",     "FrameSprite",
                                        "BgFreeSprite", "FrameFreeBgSprite", "FrameFreeSprite"};
constexpr Art kTilePicture = {"SlotMachineItemPicture", 300, 400};
constexpr Art kLoadingPicture = {"SlotMachineItemLoadingPicture", 1280, 720};

struct Sound {
    const char* name;
    double seconds;
};
// The sounds, each named <name>_<code> and held by the sound holder's field of that name.
constexpr Sound kSounds[] = {
    {"BgAu", 60.0}, {"BgFreeSpinAu", 60.0}, {"ReelStopAu", 0.3}, {"ScaterAu", 1.5}, {"WildAu", 1.0}};
constexpr int kSoundFrequency = 44100;
constexpr int kSoundChannels = 2;
// A machine's own sound is a short effect or a loop; a longer one is a fault in its manifest.
constexpr double kLongestSound = 600.0;

struct OwnSound {
    std::string name;
    double seconds = 0;
};

// A field name: letters, digits and '_', not starting with a digit.
bool PlainName(const std::string& name) {
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name.front()))) return false;
    return std::all_of(name.begin(), name.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

// A list of screen art the manifest gives: the holder's list, its pictures in order (each the asset
// <name>_<code>) and their size.
struct PictureList {
    std::string list;
    std::vector<std::string> names;
    int width = 0;
    int height = 0;
};

struct Symbol {
    int id = 0;
    std::string sprite;
    int width = 0;
    int height = 0;
};

struct Definition {
    std::string name;
    std::vector<Symbol> symbols;  // in id order
};

std::runtime_error MachineError(int code, const std::string& what) {
    return std::runtime_error("machine " + std::to_string(code) + ": " + what);
}

// The whole text as a decimal number, or nothing.
std::optional<int> Number(std::string_view text) {
    int value = 0;
    const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || fault != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string Named(const char* name, int code) { return std::string(name) + "_" + std::to_string(code); }

// The machine's name and its symbols' art, read through the definition reader the client and the server use.
Definition ReadDefinition(const fs::path& path, int code) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw MachineError(code, path.string() + " does not read");
    const std::string text(std::istreambuf_iterator<char>(in), {});
    slotdef::Definition read;
    try {
        read = slotdef::Definition::Parse(text);
    } catch (const slotdef::DefinitionError& e) {
        throw MachineError(code, path.string() + " does not read: " + e.what());
    }
    Definition definition;
    definition.name = read.Name;
    if (definition.name.empty()) throw MachineError(code, "the definition names no machine");
    for (const auto& symbol : read.Symbols()) {
        if (symbol.Sprite.empty() || symbol.Width <= 0 || symbol.Height <= 0) {
            throw MachineError(code, "symbol " + std::to_string(symbol.Id) + " has no sprite name or size");
        }
        definition.symbols.push_back({symbol.Id, symbol.Sprite, symbol.Width, symbol.Height});
    }
    std::sort(definition.symbols.begin(), definition.symbols.end(),
              [](const Symbol& a, const Symbol& b) { return a.id < b.id; });
    return definition;
}

ordered_json Sprite(const std::string& name, int width, int height) {
    return {{"name", name}, {"sprite", {width, height}}};
}

// A look named <symbol id>_<look> (or <symbol id>-<reel>, a tall symbol's picture on a reel) takes the size of its
// symbol; one written <name>=<symbol id> is the picture <name> at that symbol's size (a second face of a symbol,
// named as the machine names it).
ordered_json LookSprite(const Definition& definition, const std::string& look, int code) {
    const std::string_view text(look);
    const auto equals = text.find('=');
    const std::string name(equals == std::string_view::npos ? text : text.substr(0, equals));
    std::optional<int> id;
    if (equals != std::string_view::npos) {
        if (!name.empty()) id = Number(text.substr(equals + 1));
    } else if (const auto bar = text.find_first_of("_-"); bar != std::string_view::npos) {
        id = Number(text.substr(0, bar));
    }
    const auto symbol = std::find_if(definition.symbols.begin(), definition.symbols.end(),
                                     [id](const Symbol& s) { return id && s.id == *id; });
    if (symbol == definition.symbols.end()) {
        throw MachineError(code, "symbol look " + look +
                                     " is not named <symbol id>_<look>, <symbol id>-<reel> or <name>=<symbol id> of a "
                                     "symbol");
    }
    return Sprite(name, symbol->width, symbol->height);
}

ordered_json Holder(const char* component, int code, const std::string& assets) {
    return {
        {"class", component},
        {"fields",
         {{"Bundle", "slotmachine_" + std::to_string(code)}, {"BundleVersion", kBundleVersion}, {"Assets", assets}}}};
}

// "Field=Asset; Field=Asset; ..." of the holders, each asset named <field>_<code>.
template <class Items>
std::string FieldsNamed(const Items& items, int code) {
    std::string text;
    for (const auto& item : items) {
        if (!text.empty()) text += "; ";
        text += std::string(item.name) + "=" + Named(item.name, code);
    }
    return text;
}

// "; Field=Asset" of each of the machine's own sounds, after the standard ones.
std::string OwnFields(const std::vector<OwnSound>& sounds, int code) {
    std::string text;
    for (const auto& sound : sounds) text += "; " + sound.name + "=" + Named(sound.name.c_str(), code);
    return text;
}

// "Field=Asset; ..." of the screen art: the standard art, each list the manifest gives in its place, then the
// manifest's other lists.
std::string ScreenArtFields(const std::vector<PictureList>& pictures, int code) {
    std::string text;
    const auto add = [&text, code](const PictureList& list) {
        text += (text.empty() ? "" : "; ") + list.list + "=";
        for (std::size_t i = 0; i < list.names.size(); ++i)
            text += (i == 0 ? "" : ",") + Named(list.names[i].c_str(), code);
    };
    const auto given = [&pictures](std::string_view list) {
        return std::find_if(pictures.begin(), pictures.end(), [list](const PictureList& p) { return p.list == list; });
    };
    for (const Art& art : kScreenArt) {
        if (const auto found = given(art.name); found != pictures.end())
            add(*found);
        else
            add({art.name, {art.name}, art.width, art.height});
    }
    for (const auto& list : pictures) {
        const bool standard = std::any_of(std::begin(kScreenArt), std::end(kScreenArt),
                                          [&list](const Art& art) { return list.list == art.name; });
        if (!standard) add(list);
    }
    return text;
}

// The effect holder's lists a machine's own effect may go to (ABSlotEffectPrefab), the symbol effects first.
constexpr const char* kEffectLists[] = {"SymbolPrefabs", "SymbolBigPrefabs", "WildPrefabs", "ScaterPrefabs"};

struct OwnEffect {
    std::string name;
    std::string list;
};

ordered_json MachineObject(const Definition& definition, const std::vector<std::string>& symbolArt,
                           const ordered_json& ownChildren, const std::vector<OwnSound>& ownSounds,
                           const std::vector<OwnEffect>& effects, const std::vector<PictureList>& pictures,
                           int code) {
    std::string symbolSprites;
    for (const auto& name : symbolArt) symbolSprites += (symbolSprites.empty() ? "" : ",") + name;
    ordered_json children = {
        {{"name", "Bg"}},
        {{"name", "Reels"}, {"components", {{{"class", "RectTransform"}}, {{"class", "SlotReelsController"}}}}}};
    for (const auto& child : ownChildren) children.push_back(child);
    ordered_json components = {
        {{"class", "RectTransform"}},
        Holder("ABSlotData", code, "SlotData=" + Named("SlotData", code)),
        Holder("ABSlotSymbolPrefab", code, "Symbol=" + Named("Symbol", code)),
        Holder("ABSlotSprite", code, ScreenArtFields(pictures, code) + "; SymbolSprite=" + symbolSprites),
        Holder("ABSlotSound", code, FieldsNamed(kSounds, code) + OwnFields(ownSounds, code))};
    if (!effects.empty()) {
        // The machine's own effects, each in its list and found there by its name (ABSlotEffectPrefab's
        // GetSymbolEffect, GetWildEffect, ...): "List=a,b; List=c", the lists in the holder's order.
        std::string assets;
        for (const char* list : kEffectLists) {
            std::string names;
            for (const auto& effect : effects) {
                if (effect.list == list) names += (names.empty() ? "" : ",") + Named(effect.name.c_str(), code);
            }
            if (!names.empty()) assets += (assets.empty() ? "" : "; ") + std::string(list) + "=" + names;
        }
        components.push_back(Holder("ABSlotEffectPrefab", code, assets));
    }
    components.push_back({{"class", "SlotMachineController_" + definition.name}});
    return {{"name", Named("SlotMachine", code)}, {"components", components}, {"children", children}};
}

// The assets are always a list: a braced list of one element would copy that element under one compiler and make
// a list of it under another, so callers pass ordered_json::array(...).
ordered_json Bundle(const std::string& name, ordered_json assets) {
    return {{"kind", ""}, {"name", name}, {"assets", std::move(assets)}};
}

// An object template given in place, written as the templates of the source tree are.
ordered_json Inline(const std::string& name, const ordered_json& object) {
    return {{"name", name}, {"inline", object.dump(2) + "\n"}};
}
ordered_json Inline(const std::string& name, const std::string& text) { return {{"name", name}, {"inline", text}}; }

// The tile's highlight: a two-second animation of a skeleton on real time, named by its holder.
std::string TileEffect(const std::string& name) {
    return R"({ "name": ")" + name + R"(",
  "components": [{ "class": "ABSlotMachineItemEffect",
                   "fields": { "SlotMachineEffect": { "object": "Effect", "component": "SkeletonGraphic" },
                               "SlotMachineEffectName": "animation" } }],
  "children": [{ "name": "Effect",
                 "components": [{ "class": "RectTransform" },
                                { "class": "SkeletonGraphic",
                                  "fields": { "animations": "animation:2.0", "unscaledTime": true } }] }] }
)";
}

// A shared layer group: Bundles/Parts/<name>.json, a list of named objects several machines place alike (the sticky
// reels, the re-spin frame and tip, the pool labels). A manifest child { "part": name } stands for the whole list
// in its place; { "part": name, "names": [...] } for the objects of those names, in the order given.
ordered_json ReadPart(const fs::path& sourcesRoot, const ordered_json& reference, int code) {
    const bool named = reference.contains("part") && reference["part"].is_string() &&
                       PlainName(reference["part"].get<std::string>());
    const bool chosen = !reference.contains("names") || reference["names"].is_array();
    if (!named || !chosen || reference.size() > (reference.contains("names") ? 2u : 1u))
        throw MachineError(code, "a part is not { \"part\": name } or { \"part\": name, \"names\": [...] }");
    const std::string name = reference["part"].get<std::string>();
    const fs::path path = sourcesRoot / "Bundles" / "Parts" / (name + ".json");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw MachineError(code, "the part " + name + " has no file " + path.string());
    const ordered_json part = ordered_json::parse(in, nullptr, false);
    const bool objects = part.is_array() && std::all_of(part.begin(), part.end(), [](const ordered_json& object) {
                             return object.is_object() && object.contains("name") && object["name"].is_string() &&
                                    !object.contains("part");
                         });
    if (!objects) throw MachineError(code, path.string() + " is not a list of named objects");
    if (!reference.contains("names")) return part;
    ordered_json taken = ordered_json::array();
    for (const auto& wanted : reference["names"]) {
        const auto found = std::find_if(part.begin(), part.end(),
                                        [&](const ordered_json& object) { return object["name"] == wanted; });
        if (found == part.end()) throw MachineError(code, "the part " + name + " has no object " + wanted.dump());
        taken.push_back(*found);
    }
    return taken;
}

// The manifest's children with each part in its place.
ordered_json OwnChildren(const fs::path& sourcesRoot, const ordered_json& manifest, int code) {
    ordered_json children = ordered_json::array();
    for (const auto& child : manifest.value("children", ordered_json::array())) {
        if (!child.is_object() || !child.contains("part")) {
            children.push_back(child);
            continue;
        }
        for (const auto& object : ReadPart(sourcesRoot, child, code)) children.push_back(object);
    }
    return children;
}

// The manifest's lists of screen art: each { "list": one of kScreenLists, "names": [plain names], "size": [w, h] },
// the size optional for a list of the standard art (which it then takes); a list given twice, an empty one or a
// picture named twice is a fault.
std::vector<PictureList> ReadPictures(const ordered_json& manifest, int code) {
    std::vector<PictureList> lists;
    std::vector<std::string> names;
    for (const auto& entry : manifest.value("pictures", ordered_json::array())) {
        const bool listed = entry.is_object() && entry.contains("list") && entry["list"].is_string() &&
                            std::any_of(std::begin(kScreenLists), std::end(kScreenLists),
                                        [&entry](const char* list) { return entry["list"] == list; });
        const bool named = entry.is_object() && entry.contains("names") && entry["names"].is_array() &&
                           !entry["names"].empty() &&
                           std::all_of(entry["names"].begin(), entry["names"].end(), [](const ordered_json& name) {
                               return name.is_string() && PlainName(name.get<std::string>());
                           });
        if (!listed || !named)
            throw MachineError(code, "a picture list is not { \"list\": a screen-art list, \"names\": [names] }");
        PictureList list{entry["list"].get<std::string>(), {}, 0, 0};
        for (const auto& name : entry["names"]) list.names.push_back(name.get<std::string>());
        const auto standard = std::find_if(std::begin(kScreenArt), std::end(kScreenArt),
                                           [&list](const Art& art) { return list.list == art.name; });
        if (entry.contains("size")) {
            const auto& size = entry["size"];
            if (!size.is_array() || size.size() != 2 || !size[0].is_number_integer() || !size[1].is_number_integer() ||
                size[0].get<int>() <= 0 || size[1].get<int>() <= 0)
                throw MachineError(code, "the pictures of " + list.list + " have no [width, height]");
            list.width = size[0].get<int>();
            list.height = size[1].get<int>();
        } else if (standard != std::end(kScreenArt)) {
            list.width = standard->width;
            list.height = standard->height;
        } else {
            throw MachineError(code, "the pictures of " + list.list + " have no size");
        }
        if (std::any_of(lists.begin(), lists.end(), [&list](const PictureList& p) { return p.list == list.list; }))
            throw MachineError(code, "the picture list " + list.list + " is given twice");
        for (const auto& name : list.names) {
            if (std::find(names.begin(), names.end(), name) != names.end())
                throw MachineError(code, "the picture " + name + " is given twice");
            names.push_back(name);
        }
        lists.push_back(std::move(list));
    }
    return lists;
}

ordered_json ReadManifest(const fs::path& path, int code) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw MachineError(code, "cannot read " + path.string());
    const ordered_json manifest = ordered_json::parse(in, nullptr, false);
    if (manifest.is_discarded()) throw MachineError(code, path.string() + " is not JSON");
    if (!manifest.is_object()) throw MachineError(code, path.string() + " is not an object");
    for (const auto& [key, value] : manifest.items()) {
        const bool known =
            (key == "symbolLooks" || key == "children" || key == "sounds" || key == "effects" || key == "pictures") &&
            value.is_array();
        if (!known) throw MachineError(code, path.string() + " has an unknown entry or one that is no list: " + key);
    }
    return manifest;
}

}  // namespace

std::vector<int> GeneratedMachines(const fs::path& sourcesRoot) {
    std::vector<int> codes;
    const fs::path machines = sourcesRoot / "Bundles" / "Machines";
    if (!fs::is_directory(machines)) return codes;
    for (const auto& entry : fs::directory_iterator(machines)) {
        if (!entry.is_directory() || !fs::exists(entry.path() / kManifestName)) continue;
        const std::string folder = entry.path().filename().string();
        const auto code = Number(folder);
        if (!code || *code <= 0) {
            throw std::runtime_error("machine folder " + entry.path().string() + " is not named by a machine code");
        }
        codes.push_back(*code);
    }
    std::sort(codes.begin(), codes.end());
    return codes;
}

nlohmann::json MachineBundles(const fs::path& sourcesRoot, int code) {
    const std::string c = std::to_string(code);
    const std::string definitionFile = "SlotMachines/SlotMachine_" + c + "_SlotData.xml";
    const Definition definition = ReadDefinition(sourcesRoot / definitionFile, code);
    const ordered_json manifest = ReadManifest(sourcesRoot / "Bundles" / "Machines" / c / kManifestName, code);

    ordered_json symbolSprites = ordered_json::array();
    std::vector<std::string> symbolArt;
    for (const Symbol& symbol : definition.symbols) {
        // Symbols that share a picture (a machine's chips all showing the chip's) carry it once.
        if (std::find(symbolArt.begin(), symbolArt.end(), symbol.sprite) != symbolArt.end()) continue;
        symbolSprites.push_back(Sprite(symbol.sprite, symbol.width, symbol.height));
        symbolArt.push_back(symbol.sprite);
    }
    for (const auto& look : manifest.value("symbolLooks", ordered_json::array())) {
        if (!look.is_string()) throw MachineError(code, "a symbol look is not a name");
        symbolSprites.push_back(LookSprite(definition, look.get<std::string>(), code));
        symbolArt.push_back(symbolSprites.back()["name"].get<std::string>());
    }

    // The machine's own sounds: each { "name": field, "seconds": length } a clip named <field>_<code>.
    std::vector<OwnSound> ownSounds;
    for (const auto& sound : manifest.value("sounds", ordered_json::array())) {
        const bool named = sound.is_object() && sound.contains("name") && sound["name"].is_string() &&
                           PlainName(sound["name"].get<std::string>());
        const bool timed = sound.is_object() && sound.contains("seconds") && sound["seconds"].is_number() &&
                           sound["seconds"].get<double>() > 0 && sound["seconds"].get<double>() <= kLongestSound;
        if (!named || !timed) throw MachineError(code, "a sound is not { \"name\": field, \"seconds\": length }");
        ownSounds.push_back({sound["name"].get<std::string>(), sound["seconds"].get<double>()});
    }

    // The machine's own effects: each an object template whose name is the effect's, kept as <name>_<code>, with
    // an optional "list" of the holder (kEffectLists; the symbol effects when absent) that the template leaves out.
    std::vector<OwnEffect> effectNames;
    std::vector<ordered_json> effects;
    for (const auto& given : manifest.value("effects", ordered_json::array())) {
        const bool named = given.is_object() && given.contains("name") && given["name"].is_string() &&
                           PlainName(given["name"].get<std::string>());
        if (!named) throw MachineError(code, "an effect is not an object template with a plain name");
        ordered_json effect = given;
        const std::string name = effect["name"].get<std::string>();
        std::string list = kEffectLists[0];
        if (effect.contains("list")) {
            const bool known = effect["list"].is_string() &&
                               std::any_of(std::begin(kEffectLists), std::end(kEffectLists),
                                           [&effect](const char* l) { return effect["list"] == l; });
            if (!known) throw MachineError(code, "the effect " + name + " names no effect list: " + effect["list"].dump());
            list = effect["list"].get<std::string>();
            effect.erase("list");
        }
        if (std::any_of(effectNames.begin(), effectNames.end(), [&name](const OwnEffect& e) { return e.name == name; }))
            throw MachineError(code, "the effect " + name + " is given twice");
        effectNames.push_back({name, list});
        effects.push_back(std::move(effect));
    }

    const std::vector<PictureList> pictures = ReadPictures(manifest, code);

    ordered_json machine = ordered_json::array();
    machine.push_back(Inline(Named("SlotMachine", code),
                             MachineObject(definition, symbolArt, OwnChildren(sourcesRoot, manifest, code), ownSounds,
                                           effectNames, pictures, code)));
    for (std::size_t i = 0; i < effects.size(); ++i)
        machine.push_back(Inline(Named(effectNames[i].name.c_str(), code), effects[i]));
    machine.push_back({{"name", Named("SlotData", code)}, {"text", definitionFile}});
    machine.push_back({{"name", Named("Symbol", code)}, {"template", kSymbolTemplate}});
    for (const Art& art : kScreenArt) {
        if (std::none_of(pictures.begin(), pictures.end(), [&art](const PictureList& p) { return p.list == art.name; }))
            machine.push_back(Sprite(Named(art.name, code), art.width, art.height));
    }
    for (const auto& list : pictures) {
        for (const auto& name : list.names)
            machine.push_back(Sprite(Named(name.c_str(), code), list.width, list.height));
    }
    for (const auto& sprite : symbolSprites) machine.push_back(sprite);
    for (const Sound& sound : kSounds) {
        machine.push_back(
            {{"name", Named(sound.name, code)}, {"clip", {sound.seconds, kSoundFrequency, kSoundChannels}}});
    }
    for (const OwnSound& sound : ownSounds) {
        machine.push_back(
            {{"name", Named(sound.name.c_str(), code)}, {"clip", {sound.seconds, kSoundFrequency, kSoundChannels}}});
    }

    const std::string tile = Named("SlotMachineItem", code);
    const std::string effect = Named("SlotMachineItemEffect", code);
    const std::string loading = Named("SlotMachineItemLoading", code);
    ordered_json bundles = ordered_json::array();
    bundles.push_back(Bundle(Named("SlotMachine", code), std::move(machine)));
    bundles.push_back(Bundle(
        tile,
        ordered_json::array({Inline(tile, R"({ "name": ")" + tile +
                                              R"(", "children": [{ "name": "Picture" }, { "name": "DownloadMask" }] })"
                                              "\n"),
                             Sprite(Named(kTilePicture.name, code), kTilePicture.width, kTilePicture.height)})));
    bundles.push_back(Bundle(effect, ordered_json::array({Inline(effect, TileEffect(effect))})));
    bundles.push_back(Bundle(
        loading, ordered_json::array(
                     {Inline(loading, R"({ "name": ")" + loading +
                                          R"(", "children": [{ "name": "Picture" }] })"
                                          "\n"),
                      Sprite(Named(kLoadingPicture.name, code), kLoadingPicture.width, kLoadingPicture.height)})));
    return nlohmann::json::parse(bundles.dump());
}

}  // namespace bundlepack
