// The machine bundles bundlepack makes from a definition and a manifest, on a planted sources folder: what is
// standard comes from the definition, what is the machine's own from the manifest, and a fault in either stops
// the build with the machine named.

#include "tools/bundlepack/MachineBundles.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A definition of one reel of one row (symbol 1) whose symbols are `symbols`, the SymbolData records.
std::string Planted(const std::string& symbols) {
    // The symbol records go in as raw text between the opening and closing SymbolsData tags, so an
    // empty string gives a well-formed definition without symbols. The closing tag keeps its two
    // leading spaces; a test below searches for exactly that text to insert one more record.
    return R"(<?xml version="1.0" encoding="utf-8"?>
<SlotData Version="7" Name="Planted">
  <BetData BaseBet="1" BetLineDefault="1" />
  <SymbolsData>
)" + symbols +
           R"(  </SymbolsData>
  <ReelsData><ReelData Count="1" Value="1" /></ReelsData>
  <RewardsData AllLine="false"><RewardData Id="1" Line="1" /></RewardsData>
  <ScatersData />
</SlotData>)";
}

// Symbols 12, 1 and 3 (out of id order), symbol 1 a wider cell.
const std::string kDefinition = Planted(R"(    <SymbolData Id="12" SpriteName="12" Width="180" Height="150" />
    <SymbolData Id="1" SpriteName="1" Width="200" Height="150" />
    <SymbolData Id="3" SpriteName="3" Width="180" Height="150" />
)");

// Each test gets its own sources folder with the definition of machine 7 already in it, but no
// manifest. A test therefore calls Manifest before it packs, even if only with an empty object.
class MachineBundlesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp needs the six X's at the end and writes the chosen letters over them in place,
        // which is why the pattern is a mutable string and not a literal.
        std::string pattern = (fs::temp_directory_path() / "lumora-bundlepack-XXXXXX").string();
        root = ::mkdtemp(pattern.data());
        Write("SlotMachines/SlotMachine_7_SlotData.xml", kDefinition);
    }
    void TearDown() override {
        std::error_code ignored;
        // The overload with an error code does not throw, so a folder that cannot be removed does
        // not turn a passed test into a failed one.
        fs::remove_all(root, ignored);
    }
    void Write(const std::string& relative, const std::string& text) {
        fs::create_directories((root / relative).parent_path());
        // The stream is a temporary, so it is flushed and closed at the end of the statement and
        // the text is on disk before the packer runs. Opening it truncates, so a second Write to
        // the same path replaces the whole file.
        std::ofstream(root / relative) << text;
    }
    void Manifest(const std::string& text) { Write("Bundles/Machines/7/Machine.json", text); }

    // The asset of that name in the bundle of that name.
    static nlohmann::json Asset(const nlohmann::json& bundles, const std::string& bundle, const std::string& name) {
        for (const auto& b : bundles) {
            if (b["name"] != bundle) continue;
            for (const auto& asset : b["assets"]) {
                if (asset["name"] == name) return asset;
            }
        }
        // A JSON null stands for "no such bundle or asset", which a test can check with is_null.
        // Where a test goes on to read "inline" as a string, the null makes the JSON library
        // throw, so a missing asset still fails the test.
        return nullptr;
    }

    fs::path root;
};

TEST_F(MachineBundlesTest, StandardPartsFromTheDefinitionOwnPartsFromTheManifest) {
    Manifest(
        R"({ "symbolLooks": ["1_s", "14=3"], "children": [{ "name": "TipFreeSpinStartStart", "active": false }] })");
    // "1_s" is a look of symbol 1, named by the symbol's id and a suffix. "14=3" gives a second
    // face called 14 that borrows from symbol 3.
    const auto bundles = bundlepack::MachineBundles(root, 7);

    std::vector<std::string> names;
    for (const auto& b : bundles) names.push_back(b["name"]);
    EXPECT_EQ(names, (std::vector<std::string>{"SlotMachine_7", "SlotMachineItem_7", "SlotMachineItemEffect_7",
                                               "SlotMachineItemLoading_7"}));

    // The machine's object tree is carried as a string of JSON inside the bundle's JSON, so it has
    // to be parsed a second time before its components can be read.
    const auto machine =
        nlohmann::json::parse(Asset(bundles, "SlotMachine_7", "SlotMachine_7")["inline"].get<std::string>());
    // The class name ends in the definition's Name attribute, "Planted", and not in the machine's
    // number.
    EXPECT_EQ(machine["components"].back()["class"], "SlotMachineController_Planted");
    // The definition lists 12, 1, 3 and the result is 1,3,12, so ids are sorted as numbers; sorted
    // as text they would give 1,12,3. The looks follow in manifest order, and of "14=3" only the
    // part before the equals sign is listed.
    EXPECT_EQ(
        machine["components"][3]["fields"]["Assets"],
        "BgSprite=BgSprite_7; BgFreeSprite=BgFreeSprite_7; FrameBgSprite=FrameBgSprite_7; SymbolSprite=1,3,12,1_s,14")
        << "the symbol art in id order, then the looks";
    // Two standard children plus the one from the manifest. The check is fatal because the next
    // lines index up to 2.
    ASSERT_EQ(machine["children"].size(), 3u);
    EXPECT_EQ(machine["children"][1]["name"], "Reels");
    EXPECT_EQ(machine["children"][2], nlohmann::json::parse(R"({ "name": "TipFreeSpinStartStart", "active": false })"));

    // The asset holds the definition's path relative to the sources folder, not its content.
    EXPECT_EQ(Asset(bundles, "SlotMachine_7", "SlotData_7")["text"], "SlotMachines/SlotMachine_7_SlotData.xml");
    // Symbol 1 is the only one 200 wide; the others are 180. A look that took some common size
    // instead of its own symbol's would show up in the next check.
    EXPECT_EQ(Asset(bundles, "SlotMachine_7", "1")["sprite"], nlohmann::json::parse("[200, 150]"));
    EXPECT_EQ(Asset(bundles, "SlotMachine_7", "1_s")["sprite"], nlohmann::json::parse("[200, 150]"))
        << "a look is sized as its symbol";
    EXPECT_EQ(Asset(bundles, "SlotMachine_7", "14")["sprite"], Asset(bundles, "SlotMachine_7", "3")["sprite"])
        << "a second face named as the machine names it, at its symbol's size";
}

TEST_F(MachineBundlesTest, AMachinesOwnSoundsComeAfterTheStandardOnes) {
    Manifest(R"({ "sounds": [{ "name": "ChipAu", "seconds": 0.5 }] })");
    const auto bundles = bundlepack::MachineBundles(root, 7);
    const auto machine =
        nlohmann::json::parse(Asset(bundles, "SlotMachine_7", "SlotMachine_7")["inline"].get<std::string>());
    const std::string fields = machine["components"][4]["fields"]["Assets"];
    // Compares only the tail, 17 characters long, so the standard sounds can change without
    // touching this test. The leading "; " shows that at least one other entry stands before the
    // machine's own.
    EXPECT_EQ(fields.substr(fields.size() - std::string("; ChipAu=ChipAu_7").size()), "; ChipAu=ChipAu_7") << fields;
    // The manifest gives only the length of 0.5 seconds; the other two values are filled in by the
    // packer.
    EXPECT_EQ(Asset(bundles, "SlotMachine_7", "ChipAu_7")["clip"], nlohmann::json::parse("[0.5, 44100, 2]"));
}

TEST_F(MachineBundlesTest, AManifestsPictureListsTakeTheirListsPlaceInOrderAtTheirSize) {
    // The lists are given in the opposite order to the expected one. BgFreeSprite is a standard
    // list and needs no size, while FrameFreeSprite is not, so it brings its own.
    Manifest(R"({ "pictures": [
        { "list": "FrameFreeSprite", "names": ["FrameFreeSprite", "FrameFreeSpriteIce"], "size": [1040, 600] },
        { "list": "BgFreeSprite", "names": ["BgFreeSprite", "BgFreeSpriteIce"] } ] })");
    const auto bundles = bundlepack::MachineBundles(root, 7);
    const auto machine =
        nlohmann::json::parse(Asset(bundles, "SlotMachine_7", "SlotMachine_7")["inline"].get<std::string>());
    // BgFreeSprite keeps its standard second place although the manifest names it last.
    // FrameFreeSprite goes behind the standard picture lists but still before SymbolSprite.
    EXPECT_EQ(machine["components"][3]["fields"]["Assets"],
              "BgSprite=BgSprite_7; BgFreeSprite=BgFreeSprite_7,BgFreeSpriteIce_7; FrameBgSprite=FrameBgSprite_7; "
              "FrameFreeSprite=FrameFreeSprite_7,FrameFreeSpriteIce_7; SymbolSprite=1,3,12")
        << "a standard list in its place, another after the standard ones";
    EXPECT_EQ(Asset(bundles, "SlotMachine_7", "BgFreeSpriteIce_7")["sprite"], nlohmann::json::parse("[1280, 720]"))
        << "a standard list's pictures take its size";
    EXPECT_EQ(Asset(bundles, "SlotMachine_7", "FrameFreeSpriteIce_7")["sprite"], nlohmann::json::parse("[1040, 600]"));
    // Counts over all bundles, since a second copy in another bundle would be just as wrong.
    // "BgFreeSprite" is both the standard picture and the first name in the manifest's list, so it
    // could easily be added twice.
    int backgrounds = 0;
    for (const auto& b : bundles) {
        for (const auto& asset : b["assets"]) backgrounds += asset["name"] == "BgFreeSprite_7" ? 1 : 0;
    }
    EXPECT_EQ(backgrounds, 1) << "the list's first picture is not carried twice";
}

TEST_F(MachineBundlesTest, AMachinesOwnEffectsAreTemplatesItsEffectHolderFindsByName) {
    Manifest(R"({ "effects": [{ "name": "EffectWild1", "list": "WildPrefabs" },
                               { "name": "Effect12", "components": [{ "class": "SymbolEffectController" }] },
                               { "name": "EffectWild1_1", "list": "WildPrefabs" }] })");
    const auto bundles = bundlepack::MachineBundles(root, 7);
    const auto machine =
        nlohmann::json::parse(Asset(bundles, "SlotMachine_7", "SlotMachine_7")["inline"].get<std::string>());
    const auto& components = machine["components"];
    // Guards the size() - 2 below: the size is unsigned, so with fewer than two components the
    // subtraction would wrap to a huge index.
    ASSERT_GE(components.size(), 2u);
    EXPECT_EQ(components[components.size() - 2]["class"], "ABSlotEffectPrefab");
    // SymbolPrefabs comes first although its effect is second in the manifest. Within WildPrefabs
    // the two effects keep manifest order.
    EXPECT_EQ(components[components.size() - 2]["fields"]["Assets"],
              "SymbolPrefabs=Effect12_7; WildPrefabs=EffectWild1_7,EffectWild1_1_7")
        << "an effect without a list is a symbol effect; the others go to the list they name";
    EXPECT_EQ(components.back()["class"], "SlotMachineController_Planted") << "the controller stays last";
    // The machine number is added to the asset's name only, so Effect12_7 is the asset and
    // Effect12 the object inside it.
    const auto effect =
        nlohmann::json::parse(Asset(bundles, "SlotMachine_7", "Effect12_7")["inline"].get<std::string>());
    EXPECT_EQ(effect["name"], "Effect12") << "the template keeps the name its machine looks it up by";
    const auto wild =
        nlohmann::json::parse(Asset(bundles, "SlotMachine_7", "EffectWild1_7")["inline"].get<std::string>());
    EXPECT_FALSE(wild.contains("list")) << "the list is the packer's, not a key of the template";
}

TEST_F(MachineBundlesTest, APartPlacesItsSharedLayersWhereTheManifestNamesIt) {
    Write("Bundles/Parts/Layers.json", R"([{ "name": "A" }, { "name": "B", "active": false }, { "name": "C" }])");
    // The same part may be used more than once. Without "names" it stands for all its objects in
    // file order, with "names" for just those, so the list unfolds to Own, A, B, C, C, A.
    Manifest(R"({ "children": [{ "name": "Own" }, { "part": "Layers" }, { "part": "Layers", "names": ["C", "A"] }]
               })");
    const auto bundles = bundlepack::MachineBundles(root, 7);
    const auto machine =
        nlohmann::json::parse(Asset(bundles, "SlotMachine_7", "SlotMachine_7")["inline"].get<std::string>());
    // Skips the two standard children, which stand before whatever the manifest adds.
    std::vector<nlohmann::json> own(machine["children"].begin() + 2, machine["children"].end());
    EXPECT_EQ(own, (std::vector<nlohmann::json>{
                       nlohmann::json::parse(R"({ "name": "Own" })"), nlohmann::json::parse(R"({ "name": "A" })"),
                       nlohmann::json::parse(R"({ "name": "B", "active": false })"),
                       nlohmann::json::parse(R"({ "name": "C" })"), nlohmann::json::parse(R"({ "name": "C" })"),
                       nlohmann::json::parse(R"({ "name": "A" })")}))
        << "the whole part in its place, then the named objects in the order given";
}

TEST_F(MachineBundlesTest, AnEmptyManifestMakesTheStandardMachine) {
    Manifest("{}");
    const auto bundles = bundlepack::MachineBundles(root, 7);
    const auto machine =
        nlohmann::json::parse(Asset(bundles, "SlotMachine_7", "SlotMachine_7")["inline"].get<std::string>());
    EXPECT_EQ(machine["children"].size(), 2u);
    EXPECT_TRUE(Asset(bundles, "SlotMachine_7", "1_s").is_null());
}

TEST_F(MachineBundlesTest, SymbolsThatShareAPictureCarryItOnce) {
    std::string shared = kDefinition;
    // A replacement of zero characters is an insertion, here just before the closing tag. Symbol
    // 16 has its own id but names picture 12, which symbol 12 already uses.
    shared.replace(shared.find("  </SymbolsData>"), 0,
                   R"(    <SymbolData Id="16" SpriteName="12" Width="180" Height="150" />
)");
    Write("SlotMachines/SlotMachine_7_SlotData.xml", shared);
    Manifest("{}");
    const auto bundles = bundlepack::MachineBundles(root, 7);
    const auto machine =
        nlohmann::json::parse(Asset(bundles, "SlotMachine_7", "SlotMachine_7")["inline"].get<std::string>());
    // No 16 appears: the list holds picture names, not ids, and 12 is there once for both symbols.
    EXPECT_EQ(machine["components"][3]["fields"]["Assets"],
              "BgSprite=BgSprite_7; BgFreeSprite=BgFreeSprite_7; FrameBgSprite=FrameBgSprite_7; SymbolSprite=1,3,12");
    int pictures = 0;
    for (const auto& b : bundles)
        for (const auto& asset : b["assets"]) pictures += asset["name"] == "12" ? 1 : 0;
    EXPECT_EQ(pictures, 1);
}

TEST_F(MachineBundlesTest, AFaultInTheManifestOrTheDefinitionNamesTheMachine) {
    // A row with three values leaves text null. An empty symbols string is not the same as null:
    // it means a definition with no records, while null means the planted definition.
    const struct {
        const char* what;
        const char* manifest;
        const char* symbols;         // the definition's SymbolData records; null: the planted definition's
        const char* text = nullptr;  // a whole text in place of the definition
    } cases[] = {
        {"a misspelt entry", R"({ "symbolLook": ["1_s"] })", nullptr},
        {"an entry that is no list", R"({ "children": { "name": "Tip" } })", nullptr},
        {"a look of no symbol", R"({ "symbolLooks": ["9_s"] })", nullptr},
        {"a look not named by its symbol", R"({ "symbolLooks": ["wild"] })", nullptr},
        {"a face of no symbol", R"({ "symbolLooks": ["14=9"] })", nullptr},
        {"a face without its name", R"({ "symbolLooks": ["=1"] })", nullptr},
        {"an effect without a name", R"({ "effects": [{ "components": [] }] })", nullptr},
        {"an effect given twice", R"({ "effects": [{ "name": "E" }, { "name": "E" }] })", nullptr},
        {"an effect of no effect list", R"({ "effects": [{ "name": "E", "list": "WildPrefab" }] })", nullptr},
        {"an effect given twice in two lists",
         R"({ "effects": [{ "name": "E" }, { "name": "E", "list": "WildPrefabs" }] })", nullptr},
        {"a sound without its length", R"({ "sounds": [{ "name": "ChipAu" }] })", nullptr},
        {"a sound named as no field is", R"({ "sounds": [{ "name": "Chip/../Au", "seconds": 1 }] })", nullptr},
        {"a picture list of no list", R"({ "pictures": [{ "list": "SymbolSprite", "names": ["a"] }] })", nullptr},
        {"a picture list without pictures", R"({ "pictures": [{ "list": "BgSprite", "names": [] }] })", nullptr},
        {"a picture list of no size", R"({ "pictures": [{ "list": "FrameSprite", "names": ["F"] }] })", nullptr},
        {"a picture list given twice",
         R"({ "pictures": [{ "list": "BgSprite", "names": ["A"] }, { "list": "BgSprite", "names": ["B"] }] })",
         nullptr},
        {"a picture named twice", R"({ "pictures": [{ "list": "BgSprite", "names": ["A", "A"] }] })", nullptr},
        {"a part of no file", R"({ "children": [{ "part": "Missing" }] })", nullptr},
        {"a part named as a path", R"({ "children": [{ "part": "../Machines/7/Machine" }] })", nullptr},
        {"a part that is no list of named objects", R"({ "children": [{ "part": "Loose" }] })", nullptr},
        {"a part's object it lacks", R"({ "children": [{ "part": "Layers", "names": ["Z"] }] })", nullptr},
        {"a part with other keys", R"({ "children": [{ "part": "Layers", "active": false }] })", nullptr},
        {"a manifest that is not JSON", R"({ "children": [)", nullptr},
        {"a manifest that is no object", R"([])", nullptr},
        {"a definition without symbols", "{}", ""},
        {"a symbol without its art", "{}", R"(<SymbolData Id="1" />)"},
        {"a symbol without its picture", "{}", R"(<SymbolData Id="1" Width="180" Height="150" />)"},
        {"a symbol whose size is no number", "{}", R"(<SymbolData Id="1" SpriteName="1" Width="wide" Height="150" />)"},
        {"a definition that does not read", "{}", nullptr, "<SlotData"},
    };
    // Written once, as no case changes the parts. Layers holds only A, so asking it for Z must
    // fail; Loose mixes an object with a bare string; Missing gets no file.
    Write("Bundles/Parts/Layers.json", R"([{ "name": "A" }])");
    Write("Bundles/Parts/Loose.json", R"([{ "name": "A" }, "B"])");
    for (const auto& c : cases) {
        // Both files are written anew on each pass, so the fault of one case cannot carry over
        // into the next.
        Manifest(c.manifest);
        Write("SlotMachines/SlotMachine_7_SlotData.xml", c.text      ? c.text
                                                         : c.symbols ? Planted(c.symbols)
                                                                     : kDefinition);
        try {
            bundlepack::MachineBundles(root, 7);
            ADD_FAILURE() << c.what << " was packed";
        } catch (const std::runtime_error& e) {
            // With a start position of 0, rfind can match only at the very beginning, so this asks
            // whether the message starts with the machine's name.
            EXPECT_EQ(std::string(e.what()).rfind("machine 7: ", 0), 0u) << c.what << ": " << e.what();
        }
    }
}

TEST_F(MachineBundlesTest, MachinesAreTheFoldersWithAManifestInCodeOrder) {
    for (const char* folder : {"10", "9", "2"})
        Write(std::string("Bundles/Machines/") + folder + "/Machine.json", "{}");
    Write("Bundles/Machines/1/SlotMachine_1.json", "{}");  // listed in full in SOURCES.json, no manifest
    // Numeric order: as text, 10 would come before 2. Folder 1 is left out for want of a
    // Machine.json, and so is machine 7, which has only a definition here.
    EXPECT_EQ(bundlepack::GeneratedMachines(root), (std::vector<int>{2, 9, 10}));

    Write("Bundles/Machines/Cats/Machine.json", "{}");
    // A manifest in a folder that is not named by a number fails the whole listing instead of
    // being passed over.
    EXPECT_THROW(bundlepack::GeneratedMachines(root), std::runtime_error);
}

}  // namespace
