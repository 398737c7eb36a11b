// The machine bundle holders: their instances, lookups by exact name and by position, loading from the built-in
// resources and through the bundle service, and what they release when the machine is left.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "app/services/IBundleService.h"
#include "app/services/ServiceSlot.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/templates/ObjectTemplate.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "slots/engine/bundle/ABSlotBundle.h"
#include "slots/engine/bundle/ABSlotData.h"
#include "slots/engine/symbols/ABSlotEffectPrefabs.h"
#include "slots/engine/bundle/ABSlotSound.h"
#include "slots/engine/bundle/ABSlotSprite.h"
#include "slots/engine/bundle/ABSlotSymbolPrefab.h"
#include "slots/engine/bundle/ISlotMachineBundle.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/symbols/SymbolEffectController.h"
#include "tests/slots/SlotTestSupport.h"

namespace {

using engine::GameObject;

// Loads that finish after a number of IsDone polls, with assets made up from their names.
class SlowBundles : public IBundleService {
public:
    // A load that holds its asset back until it has been polled to the end, so that a holder has
    // to wait over several polls.
    class Load : public IBundleLoad {
    public:
        Load(std::shared_ptr<engine::BundleAsset> asset, int polls) : asset_(std::move(asset)), polls_(polls) {}
        // The count drops after the comparison: starting from 3, three polls answer false, the
        // fourth answers true and leaves -1.
        bool IsDone() override { return polls_-- <= 0; }
        float Progress() override { return 1.0f; }
        // The count goes below zero only once IsDone has answered true, so an asset asked for too
        // early is null.
        std::shared_ptr<engine::BundleAsset> Asset() override { return polls_ < 0 ? asset_ : nullptr; }

    private:
        std::shared_ptr<engine::BundleAsset> asset_;
        int polls_;
    };
    // A name of "missing", or a kind not handled here, still gives a load that finishes after the
    // same polls, but with a null asset. The holders thus meet a failed asset as a late null, not
    // as a refused request.
    std::shared_ptr<IBundleLoad> LoadAssetAsync(const std::string&, const std::string& bundleName, std::int32_t,
                                                const std::string& assetName, engine::BundleAssetKind type) override {
        // Noted at the request, not at the finish, so the list shows the order in which the
        // holders ask.
        requested.push_back(bundleName + "/" + assetName);
        std::shared_ptr<engine::BundleAsset> asset;
        if (assetName != "missing" && type == engine::BundleAssetKind::Sprite) {
            auto sprite = std::make_shared<engine::SpriteAsset>();
            sprite->sprite = engine::Sprite::Placeholder("", 10, 10);
            asset = sprite;
        } else if (assetName != "missing" && type == engine::BundleAssetKind::Template) {
            // A machine's own template keeps the name it has in the machine's manifest: the asset's less its code.
            auto made = std::make_shared<engine::TemplateAsset>();
            // The cut is at the last underscore: "EffectWild2_47" gives a template named
            // "EffectWild2". A name without an underscore is kept whole.
            made->objectTemplate = engine::ObjectTemplate::FromText(
                assetName, R"({ "name": ")" + assetName.substr(0, assetName.rfind('_')) + R"(" })");
            asset = made;
        } else if (assetName != "missing" && type == engine::BundleAssetKind::Clip) {
            auto clip = std::make_shared<engine::ClipAsset>();
            clip->length = 2.0f;
            asset = clip;
        }
        if (asset != nullptr) asset->name = assetName;
        return std::make_shared<Load>(asset, 3);
    }
    std::vector<std::string> requested;
};

class ABSlotHoldersTest : public slottest::SlotFixture {
protected:
    void TearDown() override {
        ServiceSlot<IBundleService>::Clear();
        SlotFixture::TearDown();
    }
    // Adds the holder to an active object, so it is already its class's Instance on return. Its
    // Resources and Assets are still unset then; tests that need them fill them in and call
    // LoadAssets themselves.
    template <class Holder>
    static Holder* Make() {
        return GameObject::Create("Machine")->AddComponent<Holder>();
    }
    // The texture is made on request, for the test that watches it being dropped.
    static std::shared_ptr<engine::Sprite> Sprite(const std::string& name, bool texture = false) {
        auto sprite = engine::Sprite::Placeholder(name, 10, 10);
        if (texture) sprite->texture = std::make_shared<engine::Texture2D>(10, 10);
        return sprite;
    }
};

TEST_F(ABSlotHoldersTest, SpriteLookupsTakeTheFirstExactNameOrAPositionInsideTheList) {
    auto* holder = Make<ABSlotSprite>();
    const auto first = Sprite("7");
    // The null entry must be stepped over, "77" must not pass for "7", and of the two sprites
    // named "7" the earlier one wins. The test compares pointers because the names cannot tell
    // those two apart.
    holder->SymbolSprite = {nullptr, Sprite("77"), first, Sprite("7")};
    holder->SymbolCoverSprite = {Sprite("c0"), Sprite("c1")};
    holder->SymbolGoldSprite = {Sprite("g0")};
    holder->BgSprite = {Sprite("Bg")};
    EXPECT_EQ(ABSlotSprite::Instance, holder);
    EXPECT_EQ(holder->GetSymbolSprite("7"), first);
    EXPECT_EQ(holder->GetSymbolSprite("7_2"), nullptr);
    // The case counts: the list holds "Bg", not "bg".
    EXPECT_EQ(holder->GetBgSprite("bg"), nullptr);
    EXPECT_EQ(holder->GetSymbolCoverSprite(1)->name, "c1");
    // With two covers the valid positions are 0 and 1; one past the end and a negative position
    // both give null.
    EXPECT_EQ(holder->GetSymbolCoverSprite(2), nullptr);
    EXPECT_EQ(holder->GetSymbolCoverSprite(-1), nullptr);
    EXPECT_EQ(holder->GetSymbolCoverSprite("c0")->name, "c0");
    EXPECT_EQ(holder->GetSymbolGoldSprite(1), nullptr);
    EXPECT_EQ(holder->GetSymbolGoldSprite("g0")->name, "g0");
    // The symbol cells find the same pictures.
    EXPECT_EQ(ServiceSlot<ISymbolSprites>::Get().GetSymbolSprite("7"), first);
}

// The look-up by symbol id keeps where it found a picture; each answer must still be what a search by name gives
// after the list changes under it.
TEST_F(ABSlotHoldersTest, SymbolPicturesByIdFollowTheListAsItChanges) {
    auto* holder = Make<ABSlotSprite>();
    const auto first = Sprite("7");
    const auto variant = Sprite("9_2");
    holder->SymbolSprite = {nullptr, Sprite("77"), first, Sprite("7"), variant};
    const ISymbolSprites& sprites = ServiceSlot<ISymbolSprites>::Get();
    std::string name;
    for (int pass = 0; pass < 2; ++pass) {  // the second pass answers from what the first found
        // The name is written whether or not a picture is found. Variant 0 asks for the bare id
        // and variant 2 for "9_2", so id 9 without a variant gives null with the name "9",
        // although its variant is in the list.
        EXPECT_EQ(sprites.SymbolSpriteOf(7, 0, name), first);
        EXPECT_EQ(name, "7");
        EXPECT_EQ(sprites.SymbolSpriteOf(9, 2, name), variant);
        EXPECT_EQ(name, "9_2");
        EXPECT_EQ(sprites.SymbolSpriteOf(9, 0, name), nullptr);
        EXPECT_EQ(name, "9");
    }
    // An entry replaced in place and a list of another length each show at once.
    const auto replaced = Sprite("7");
    holder->SymbolSprite[2] = replaced;
    EXPECT_EQ(sprites.SymbolSpriteOf(7, 0, name), replaced);
    // Position 2, where id 7 was last found, now holds another name. The look-up must notice this
    // and search again, which finds the second "7" at position 3.
    holder->SymbolSprite[2] = Sprite("8");
    EXPECT_EQ(sprites.SymbolSpriteOf(7, 0, name), holder->SymbolSprite[3]);
    const auto shorter = Sprite("7");
    // The positions found before, 3 for id 7 and 4 for "9_2", now lie beyond the end of a list of
    // one, so they must be checked against its length before use.
    holder->SymbolSprite = {shorter};
    EXPECT_EQ(sprites.SymbolSpriteOf(7, 0, name), shorter);
    EXPECT_EQ(sprites.SymbolSpriteOf(9, 2, name), nullptr);
}

TEST_F(ABSlotHoldersTest, LeavingTheMachineUnloadsTheSpritesWithTextures) {
    auto* holder = Make<ABSlotSprite>();
    // The test's own pointer keeps the sprite alive after its holder is gone, so the dropped
    // texture can still be seen.
    const auto textured = Sprite("1", true);
    holder->SymbolSprite = {textured, Sprite("2")};
    engine::Object::Destroy(holder->gameObject());
    // Destroy is followed by a frame before the release is checked, here and in the other tests of
    // leaving.
    Frames(1);
    EXPECT_EQ(textured->texture, nullptr);
    EXPECT_EQ(ABSlotSprite::Instance, nullptr);
    EXPECT_FALSE(ServiceSlot<ISymbolSprites>::IsInstalled());
}

TEST_F(ABSlotHoldersTest, SymbolClipsAreFoundByTheWholeId) {
    auto* holder = Make<ABSlotSound>();
    // "symbol1" is the start of "symbol12", and "symbol12" ends in 2. A search by part of the name
    // would therefore answer wrongly for id 1 or id 2.
    holder->SymbolEffectAuList = {audio::MakeClip("symbol1", 1), nullptr, audio::MakeClip("symbol12", 1)};
    EXPECT_EQ(holder->SymbolEffectAuGet(12)->name(), "symbol12");
    EXPECT_EQ(holder->SymbolEffectAuGet(1)->name(), "symbol1");
    EXPECT_EQ(holder->SymbolEffectAuGet(2), nullptr);
    const auto music = audio::MakeClip("bg", 60);
    // Taken before the holder goes, so that a clip from the list is checked as well as the single
    // music field.
    const auto scatter = holder->SymbolEffectAuList[0];
    holder->BgAu = music;
    engine::Object::Destroy(holder->gameObject());
    Frames(1);
    EXPECT_FALSE(music->isLoaded());
    EXPECT_FALSE(scatter->isLoaded());
    EXPECT_EQ(ABSlotSound::Instance, nullptr);
}

TEST_F(ABSlotHoldersTest, TheDefinitionIsParsedAnewAtEachCallAndUnloadedOnLeaving) {
    auto* holder = Make<ABSlotData>();
    holder->Resources = "SlotMachines";
    // An entry reads field=asset: the field of the holder to fill, then the name of the asset to
    // load into it.
    holder->Assets = "SlotData=SlotMachine_1_SlotData";
    holder->LoadAssets();
    const auto first = holder->SlotDataGet();
    ASSERT_NE(first, nullptr);
    // The first definition is still held here, so a different pointer proves a new object and not
    // a reused address.
    EXPECT_NE(holder->SlotDataGet(), first);
    const auto text = holder->SlotData;
    engine::Object::Destroy(holder->gameObject());
    Frames(1);
    EXPECT_TRUE(text->isUnloaded());
    EXPECT_EQ(ABSlotData::Instance, nullptr);
}

TEST_F(ABSlotHoldersTest, MachineOneEffectsLoadFromTheBuiltInResources) {
    auto effects = engine::ObjectTemplate::Load("SlotMachines/SlotMachine_1/Effects");
    ASSERT_TRUE(effects.has_value());
    GameObject* machine = effects->Instantiate();
    ASSERT_NE(machine, nullptr);
    // Instantiating the template is enough to set Instance: the holder is a component inside the
    // Effects template and wakes with it.
    ABSlotEffectPrefab* holder = ABSlotEffectPrefab::Instance;
    ASSERT_NE(holder, nullptr);
    EXPECT_NE(holder->GetSymbolEffect("Symbol3"), nullptr);
    // The getters search separate lists. Symbol9 is absent from the plain symbol effects, yet the
    // wild effects have it.
    EXPECT_EQ(holder->GetSymbolEffect("Symbol9"), nullptr);
    EXPECT_NE(holder->GetWildEffect("Symbol9"), nullptr);
    EXPECT_NE(holder->GetScaterEffect("Symbol10"), nullptr);
    EXPECT_NE(holder->GetSymbolBigEffect("Symbol8Big"), nullptr);
    ASSERT_NE(holder->WildGetPrefab, nullptr);
    EXPECT_FALSE(holder->WildGetPrefab->activeSelf());
    EXPECT_NE(holder->SymbolRewardFrameEffect, nullptr);
    // This machine uses the base holder with its single WildGetPrefab, not the derived one with a
    // list of them. Code that casts to the derived class must expect null.
    EXPECT_EQ(dynamic_cast<ABSlotEffectPrefabs*>(holder), nullptr);

    auto* wild = holder->GetWildEffect("Symbol9")->GetComponent<SymbolEffectController>();
    // An assert and not an expectation, because the next line reads entry 1.
    ASSERT_EQ(wild->EffectList.size(), 2u);
    EXPECT_EQ(wild->EffectList[1]->gameObject()->name(), "Glow");
    engine::Object::Destroy(machine);
    Frames(1);
    EXPECT_EQ(ABSlotEffectPrefab::Instance, nullptr);
}

// The effects are created as objects of their own, not under the holder. They outlive it, so their
// skeletons can still be read after it is destroyed, and the emptied animations come from the
// release and not from the objects' end.
TEST_F(ABSlotHoldersTest, ReleasingEffectsDropsTheSkeletonsAnimations) {
    auto* holder = Make<ABSlotEffectPrefabs>();
    auto make = [](const char* name) {
        GameObject* effect = GameObject::Create(name);
        auto* skeleton = GameObject::Create("Skeleton", effect)->AddComponent<skeleton::SkeletonGraphic>();
        skeleton->animations = "win:1";
        // The release reaches a skeleton through this list of the effect's controller.
        effect->AddComponent<SymbolEffectController>()->EffectList.emplace_back(skeleton);
        return std::make_pair(effect, skeleton);
    };
    auto [wild, wildSkeleton] = make("w9");
    auto [get, getSkeleton] = make("WildGet_2");
    holder->WildPrefabs = {wild};
    holder->WildGetPrefabs = {get};
    EXPECT_EQ(holder->GetWildGetEffect("WildGet_2"), get);
    // The scatter list is empty, and the search must not fall back on the wild one that has this
    // name.
    EXPECT_EQ(holder->GetScaterGetEffect("WildGet_2"), nullptr);
    EXPECT_EQ(dynamic_cast<ABSlotEffectPrefabs*>(ABSlotEffectPrefab::Instance), holder);
    engine::Object::Destroy(holder->gameObject());
    Frames(1);
    EXPECT_TRUE(wildSkeleton->animations.empty());
    EXPECT_TRUE(getSkeleton->animations.empty());
}

TEST_F(ABSlotHoldersTest, BundleAssetsArriveOverFramesInListOrder) {
    SlowBundles bundles;
    // Declared after the service it points to, so it is destroyed first when the test ends.
    ScopedService<IBundleService> installed(&bundles);
    GameObject* machine = GameObject::Create("Machine");
    // Kept inactive while the holders are added, so that they wake with Bundle and Assets already
    // filled in and start loading from the bundle on activation.
    machine->SetActive(false);
    auto* sprites = machine->AddComponent<ABSlotSprite>();
    sprites->Bundle = "SlotMachine_1";
    // A semicolon ends a field's entry and commas part the assets of a list; the spaces around
    // them do not count. The last entry names a list the holder lacks, which must not stop the
    // others from loading.
    sprites->Assets = "SymbolSprite=1, missing, 9_2; BgSprite=BgSprite_1; NoSuchList=x";
    auto* sounds = machine->AddComponent<ABSlotSound>();
    sounds->Bundle = "SlotMachine_1";
    sounds->Assets =
        "BgAu=BgAu_1; SymbolEffectAuList=symbol9; ChipAu=ChipAu_1; ShowAudio=ShowAudio_1; FlyClip=FlyClip_1; "
        "ChipSprite=Chip_1";
    machine->SetActive(true);
    // A load needs four polls, so nothing can be complete in the frame of activation.
    EXPECT_FALSE(sprites->loaded);
    Frames(20);
    ASSERT_TRUE(sprites->loaded);
    ASSERT_EQ(sprites->SymbolSprite.size(), 3u);
    // The failed asset keeps its place as null, so "9_2" stays at position 2 and look-ups by
    // position do not shift.
    EXPECT_EQ(sprites->SymbolSprite[1], nullptr);
    EXPECT_EQ(sprites->GetSymbolSprite("9_2")->name, "9_2");
    EXPECT_NE(sprites->BgSprite[0], nullptr);
    EXPECT_EQ(sounds->BgAu->name(), "BgAu_1");
    EXPECT_EQ(sounds->SymbolEffectAuGet(9)->length(), 2.0f);
    // A sound the holder has no field for is kept under its field name, "ChipAu", while the clip
    // itself has the asset's name, "ChipAu_1". The field's name decides whether it counts as a
    // sound, which is why ChipSprite is left out.
    ASSERT_EQ(sounds->OwnClips.count("ChipAu"), 1u) << "a sound of the machine's own";
    EXPECT_EQ(sounds->OwnClips.at("ChipAu")->name(), "ChipAu_1");
    EXPECT_EQ(sounds->OwnClips.count("ShowAudio"), 1u) << "a sound named as the machines name theirs";
    EXPECT_EQ(sounds->OwnClips.count("FlyClip"), 1u) << "a sound named as the machines name theirs";
    EXPECT_EQ(sounds->OwnClips.count("ChipSprite"), 0u) << "a name that is no sound's is no field";
    EXPECT_EQ(bundles.requested.front(), "SlotMachine_1/1");
    EXPECT_FALSE(logged.empty());
}

TEST_F(ABSlotHoldersTest, AMachinesOwnEffectsFromItsBundleAreFoundByTheirManifestNames) {
    SlowBundles bundles;
    ScopedService<IBundleService> installed(&bundles);
    GameObject* machine = GameObject::Create("Machine");
    machine->SetActive(false);
    auto* effects = machine->AddComponent<ABSlotEffectPrefab>();
    effects->Bundle = "SlotMachine_47";
    effects->Assets = "SymbolPrefabs=EffectTransition_47, EffectWild2_47";
    machine->SetActive(true);
    Frames(20);
    ASSERT_TRUE(effects->loaded);
    const GameObject* transition = effects->GetSymbolEffect("EffectTransition");
    ASSERT_NE(transition, nullptr);
    EXPECT_FALSE(transition->activeSelf()) << "a template, not a shown effect";
    EXPECT_NE(effects->GetSymbolEffect("EffectWild2"), nullptr);
    // The bundle's asset name finds nothing, because the search goes by the template's own name.
    EXPECT_EQ(effects->GetSymbolEffect("EffectWild2_47"), nullptr);
    engine::Object::Destroy(machine);
}

TEST_F(ABSlotHoldersTest, TheSymbolTemplateBuildsWiredCells) {
    auto* holder = Make<ABSlotSymbolPrefab>();
    holder->Resources = "SlotMachines/SlotMachine_1";
    holder->Assets = "Symbol=Symbol";
    holder->LoadAssets();
    EXPECT_EQ(ABSlotSymbolPrefab::Instance, holder);
    ASSERT_NE(holder->Symbol, nullptr);
    // The template is copied and the copy is checked: its icon must lie two levels below this very
    // cell. A reference still pointing into the template would have another root.
    GameObject* cell = holder->Symbol->Instantiate();
    ASSERT_NE(cell, nullptr);
    auto* symbol = cell->GetComponent<SymbolController>();
    EXPECT_EQ(symbol->SymbolIcon->gameObject()->transform()->parent()->parent(), cell->transform());
}

TEST_F(ABSlotHoldersTest, TheMachineControllerReadsTheBundleThroughTheHoldersWhileTheDefinitionHolderLives) {
    // The slot can be asked with no machine present; its answer is then null, so callers need not
    // check for a bundle first.
    EXPECT_EQ(ServiceSlot<ISlotMachineBundle>::Get().SlotDataGet(), nullptr) << "no machine: no bundle";
    auto* data = Make<ABSlotData>();
    data->Resources = "SlotMachines";
    data->Assets = "SlotData=SlotMachine_1_SlotData";
    data->LoadAssets();
    auto* cells = Make<ABSlotSymbolPrefab>();
    cells->Resources = "SlotMachines/SlotMachine_1";
    cells->Assets = "Symbol=Symbol";
    cells->LoadAssets();

    const ISlotMachineBundle& bundle = ServiceSlot<ISlotMachineBundle>::Get();
    const auto definition = bundle.SlotDataGet();
    ASSERT_NE(definition, nullptr);
    EXPECT_EQ(definition->Version, 1);
    GameObject* cell = bundle.InstantiateSymbol(nullptr);
    ASSERT_NE(cell, nullptr);
    EXPECT_NE(cell->GetComponent<SymbolController>(), nullptr);
    // A holder that was never made gives a null picture, and the rest of the bundle still answers.
    EXPECT_EQ(bundle.BgSprite(), nullptr) << "a machine without a picture holder has no pictures";

    // Only the definition's object goes; the symbol holder is still there. The bundle nevertheless
    // stops answering, since it lasts as long as the definition holder does.
    engine::Object::Destroy(data->gameObject());
    Frames(1);
    // Fetched from the slot again, because the reference taken above belongs to the bundle that
    // has just been withdrawn.
    EXPECT_EQ(ServiceSlot<ISlotMachineBundle>::Get().SlotDataGet(), nullptr);
}

TEST_F(ABSlotHoldersTest, TheBundleAnswersAPictureListWholeAndTakesASoundAMachineSets) {
    // The shared bundle can be asked directly, without a definition holder; it looks the other
    // holders up at the time of the call, so those made further down are seen.
    ABSlotBundle& bundle = ABSlotBundle::Shared();
    EXPECT_TRUE(bundle.Pictures("BgFreeSprite").empty()) << "no picture holder: no list";
    EXPECT_FALSE(bundle.SetSound("WildAu", audio::MakeClip("w", 1))) << "no sound holder: nothing to set";
    auto* sprites = Make<ABSlotSprite>();
    const auto fire = Sprite("BgFire"), ice = Sprite("BgIce");
    sprites->BgFreeSprite = {fire, nullptr, ice};
    EXPECT_EQ(bundle.Pictures("BgFreeSprite"), (ABSlotSprite::SpriteList{fire, nullptr, ice}))
        << "every entry in its place, one that did not load too";
    // The single form gives the first entry of the same list.
    EXPECT_EQ(bundle.Picture("BgFreeSprite"), fire);
    EXPECT_TRUE(bundle.Pictures("FrameFreeSprite").empty());
    EXPECT_TRUE(bundle.Pictures("NoSuchList").empty());

    auto* sounds = Make<ABSlotSound>();
    const auto plain = audio::MakeClip("WildAu_1", 1), own = audio::MakeClip("WildIceAu_1", 1);
    sounds->WildAu = plain;
    // Sounds are asked for by field name, "WildIceAu", not by the clip's name, "WildIceAu_1".
    sounds->OwnClips["WildIceAu"] = own;
    // The standard field is pointed at the machine's own clip, so whatever plays WildAu gets the
    // other sound until the plain clip is set back. The test keeps the plain clip itself for that.
    EXPECT_TRUE(bundle.SetSound("WildAu", bundle.Sound("WildIceAu")));
    EXPECT_EQ(bundle.Sound("WildAu"), own) << "the standard field answers the clip set";
    EXPECT_EQ(sounds->WildAu, own);
    EXPECT_TRUE(bundle.SetSound("WildAu", plain));
    EXPECT_EQ(bundle.Sound("WildAu"), plain);
    EXPECT_FALSE(bundle.SetSound("NoSuchAu", own)) << "a sound the holder lacks is not made";
    EXPECT_EQ(bundle.Sound("NoSuchAu"), nullptr);
}

}  // namespace
