// Adventure (machine 26) played on scripted replies at 45 frames per second on its shipped definition: the fire
// mode's stop drops the wilds onto their rows before any other symbol moves and ends the spin after the drop; the
// ice mode freezes the last reel before the first free spin is sent and one more reel per spin with a wild left of
// the block, never the first reel, leaves frozen cells out of the win display and clears the block at the next
// base-game spin; a resumed ice run rebuilds the room's frozen reels before its first spin. Against the local
// game server, the reels the client freezes are the ones the server plays wild at every ice spin.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/player/UserModel.h"
#include "machines/freespin/SlotMachineController_Adventure.h"
#include "machines/freespin/TipFreeSpinTips_Adventure.h"
#include "machines/groups/MachineGroups.h"
#include "machines/kit/registry/ChildParts.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/templates/ObjectTemplate.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "slotdef/freespin/Rules_Adventure.h"
#include "slots/engine/bundle/ABSlotSound.h"
#include "slots/engine/data/LineRewardData.h"
#include "tests/TestPaths.h"
#include "tests/slots/MachineServerTestSupport.h"
#include "tests/slots/PresentationTestSupport.h"
#include "tools/gameserver/game/SlotsGame.h"
#include "tools/gameserver/maths/freespin/MachineRules_Adventure.h"

namespace {

using Adventure = SlotMachineController_Adventure;
using Rules = slotdef::Rules_Adventure;

constexpr std::int32_t Wild = 10;
constexpr int Reels = 5;

// A losing window without wilds (top row first), with wilds put at (reel, row from the top).
std::vector<std::int32_t> WildsAt(const std::vector<std::pair<int, int>>& cells) {
    std::vector<std::int32_t> grid = {1, 2, 3, 4, 5, 6, 7, 1, 2, 3, 4, 5, 6, 7, 1};
    // The list is row-major with five cells to a row, so the index is row * 5 + reel: the cell (3,
    // 2) lands at 2 * 5 + 3 = 13, the fourth cell of the bottom row. The base grid has 15 cells,
    // so reel must stay within 0 to 4 and row within 0 to 2; nothing here checks the range.
    for (const auto& [reel, row] : cells) grid[static_cast<std::size_t>(row * Reels + reel)] = Wild;
    return grid;
}

// The reels of the machine with ice overlays, ascending.
std::vector<int> FrozenReelsOf(const SlotMachineController& machine) {
    std::vector<int> frozen;
    for (int reel = 0; reel < Reels; ++reel) {
        const auto& slots = machine.Grid().CurReelSymbolResultStickyListDic->at(reel);
        int covered = 0;
        // A slot counts as covered when its overlay pointer is set. A reel is either bare (0) or
        // iced over its full height (3); 1 or 2 would be a half-built block, which fails the
        // expectation below but still puts the reel in the list.
        for (const auto& slot : slots) covered += slot ? 1 : 0;
        if (covered > 0) {
            EXPECT_EQ(covered, 3) << "a frozen reel is covered whole, reel " << reel;
            frozen.push_back(reel);
        }
    }
    return frozen;
}

// Base fixture for the scripted tests. SetUp only prepares the slot data and the recipe for the
// machine; the machine itself comes into being when machineOf runs. Tests therefore change room,
// sprites, dress or the stage after SetUp and before BuildAndBet.
class AdventureTest : public slottest::PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        std::ifstream in(std::string(testpaths::SourceDir()) + "/assets/SlotMachines/SlotMachine_26_SlotData.xml");
        std::ostringstream text;
        text << in.rdbuf();
        bundle.text = text.str();
        // The lambda reads dress when it runs, not when it is stored, so a derived fixture can
        // still assign dress after this SetUp has returned. It also fills both pointers: machine
        // for the shared helpers and adventure for the members of this controller.
        machineOf = [this] {
            auto* object = slottest::StickyMachineObject();
            // The parts must hang under the object before AddComponent, so that they are already
            // there when the component wakes. In the plain fixture dress stays empty and the
            // machine runs without its intro, dragon and frames.
            if (dress) dress(object);
            adventure = object->AddComponent<Adventure>();
            machine = adventure;
            // The bottom bar ends each free-spin count change at once.
            Dispatcher::Register("SpinFreeAddEffect", Dispatcher::DispatchEventHandler(
                                                          this, "bar:SpinFreeAddEffect", [](std::shared_ptr<IEventData>) {
                                                              Dispatcher::Dispatch("SpinFreeAddEffectEnd");
                                                              return nullptr;
                                                          }));
            slottest::MachineFixture::Frames(8);
            return adventure;
        };
    }

    std::vector<int> FrozenReels() const { return FrozenReelsOf(*machine); }

    // Steps until the next spin has started; the frozen reels at that moment.
    std::vector<int> FrozenAtNextSpinStart(float seconds = 30.0f) {
        // The count is taken first and compared with "greater than", so spins that started earlier
        // do not satisfy the wait. Called while a spin is running, this runs through the rest of
        // that spin and stops at the start of the following one; a reply scripted just before the
        // call therefore answers the running spin.
        const int before = Count("SpinStart");
        EXPECT_TRUE(StepUntil([&] { return Count("SpinStart") > before; }, seconds));
        return FrozenReels();
    }

    // A trigger spin of mode `mode` whose free spins then start (no pop-up shows: each closes at once).
    void Trigger(std::int32_t mode) {
        // The reply of the base-game spin carries both the number of free spins and their mode,
        // and 8 is the count that other tests build on.
        script.push_back([mode](ProtoMessage::SpinResp& reply) {
            reply.free_spin_num = 8;
            reply.feature_mode = mode;
        });
        Land();
        // An ASSERT in a helper only leaves the helper, not the test that called it. That is why
        // the callers wrap Trigger in ASSERT_NO_FATAL_FAILURE; without it a failed trigger would
        // let the test run on in the base game.
        ASSERT_TRUE(StepUntil([&] { return machine->SpinRecord()->IsFreeSpinning; }, 30.0f));
        EXPECT_EQ(machine->SpinRecord()->InFreeSpinType, mode);
    }

    Adventure* adventure = nullptr;
    // What the machine object holds besides its reel layers, added before the machine wakes.
    std::function<void(engine::GameObject*)> dress;
};

// The shipped bundle's parts under the machine (the fight intro, the dragon, the frames), and its sounds.
class AdventureSceneTest : public AdventureTest {
protected:
    // The manifest's sounds by their names (one the machine sets answering from then on), and its picture lists,
    // each picture named "<list>:<its name>".
    class SoundBundle : public slottest::FixtureBundle {
    public:
        std::shared_ptr<audio::AudioClip> Sound(std::string_view name) const override {
            // A clip stored through SetSound wins over the manifest's clip of the same name, and
            // its own name may differ from the key. After the ice mode replaces "WildAu",
            // Sound("WildAu")->name() gives "WildIceAu", which is how the pop-up test sees the
            // swap. A name found in neither place gives null.
            if (const auto set = setSounds.find(std::string(name)); set != setSounds.end()) return set->second;
            for (const auto& clip : clips) {
                if (clip->name() == name) return clip;
            }
            return nullptr;
        }
        bool SetSound(std::string_view name, const std::shared_ptr<audio::AudioClip>& clip) override {
            setSounds[std::string(name)] = clip;
            return true;
        }
        std::vector<std::shared_ptr<engine::Sprite>> Pictures(std::string_view list) const override {
            const auto found = pictures.find(std::string(list));
            return found != pictures.end() ? found->second : std::vector<std::shared_ptr<engine::Sprite>>{};
        }
        std::shared_ptr<engine::Sprite> Picture(std::string_view list) const override {
            // The first picture stands for the whole list; a list that is missing or empty gives
            // null instead of reading front() of an empty vector.
            const auto all = Pictures(list);
            return all.empty() ? nullptr : all.front();
        }
        std::vector<std::shared_ptr<audio::AudioClip>> clips;
        std::map<std::string, std::shared_ptr<audio::AudioClip>> setSounds;
        std::map<std::string, std::vector<std::shared_ptr<engine::Sprite>>> pictures;
    };

    void SetUp() override {
        AdventureTest::SetUp();
        // The template classes of the skeletons, particles, audio and pop-ups are declared ahead
        // of the loop that turns the manifest's children into templates, since those children are
        // described by class.
        skeleton::DeclareTemplateClasses();
        particles::DeclareTemplateClasses();
        std::ifstream in(std::string(testpaths::SourceDir()) + "/assets/Bundles/Machines/26/Machine.json");
        const auto manifest = nlohmann::json::parse(in);
        audio::DeclareTemplateClasses();
        MachineGroups::Declare();  // the machine's pop-up classes
        for (const auto& sound : manifest.at("sounds"))
            sounds.clips.push_back(audio::MakeClip(sound.at("name").get<std::string>(), 1.0f));
        // Added by hand next to the manifest's sounds, so that a lookup of "WildAu" has a clip to
        // return even before the machine has set one of its own.
        sounds.clips.push_back(audio::MakeClip("WildAu", 1.0f));
        // The list's name goes in front of the picture's name because the same picture name could
        // occur in two lists. "BgFreeSpriteIce" in the list "BgFreeSprite" becomes
        // "BgFreeSprite:BgFreeSpriteIce", and the tests compare against that full form.
        for (const auto& list : manifest.at("pictures")) {
            auto& pictures = sounds.pictures[list.at("list").get<std::string>()];
            for (const auto& name : list.at("names"))
                pictures.push_back(engine::Sprite::Placeholder(
                    list.at("list").get<std::string>() + ":" + name.get<std::string>(), 10, 10));
        }
        for (const auto& child : manifest.at("children")) {
            // A child without a name is skipped: the name is needed both for the failure message
            // and for the object made from the template.
            if (!child.contains("name")) continue;
            parts.emplace_back(child.at("name").get<std::string>(), engine::ObjectTemplate::FromText("the part", child.dump()));
            ASSERT_TRUE(parts.back().second.has_value()) << parts.back().first;
        }
        // A fresh stage replaces the old one because several tests call TearDown and SetUp again
        // inside one test body. Music noted in the previous round would otherwise still be found,
        // and popUps would stay on; a test that wants pop-ups has to set the flag after SetUp.
        musicStage = MusicStage();
        ServiceSlot<ISlotMachineStage>::Install(&musicStage);
        // The sound bundle takes the place of the plain one the base fixture prepared, so it must
        // carry over that bundle's slot data and cell; otherwise the machine would be built
        // without its definition.
        sounds.text = bundle.text;
        sounds.cell = bundle.cell;
        ServiceSlot<ISlotMachineBundle>::Install(&sounds);
        dress = [this](engine::GameObject* object) {
            // The object goes under the machine's grandparent, outside the machine's own branch.
            // The scene tests expect the intro, the dragon and the ice pop-ups to be parented to
            // FrontContainer while they show.
            engine::GameObject::Create("Front", object->transform()->parent()->parent()->gameObject());
            for (const auto& [name, part] : parts) {
                engine::GameObject* made = part->Instantiate(object->transform());
                // The lambda returns void, so this assertion ends the dressing at the first part
                // that cannot be made. The name is set again after instantiation so that the
                // object carries exactly the manifest's child name.
                ASSERT_NE(made, nullptr) << name;
                made->SetName(name);
            }
        };
    }

    bool Played(const char* name) const {
        for (const auto& clip : musicStage.played) {
            // Null entries are passed over, since the stage may have been asked to play a clip
            // that does not exist. The list spans the whole round, so a true result says that the
            // sound was played at some point, not that it is playing now.
            if (clip && clip->name() == name) return true;
        }
        return false;
    }

    // The scene's stage, also keeping the music it was asked to play; with popUps the free-spin pop-ups the
    // machine hands it show (when they are pop-ups) until their buttons close them.
    class MusicStage : public slottest::PresentationStage {
    public:
        void PlayMusic(const std::shared_ptr<audio::AudioClip>& clip) override { music.push_back(clip ? clip->name() : ""); }
        bool FreeSpinStartShow(engine::GameObject* tip, const std::shared_ptr<SpinEventData>& spin) override {
            PresentationStage::FreeSpinStartShow(tip, spin);
            auto* start = popUps && tip ? tip->GetComponent<TipFreeSpinStartStart>() : nullptr;
            if (start) start->Show(spin);
            // The result tells the machine whether a pop-up is really on screen. It is false with
            // popUps off, with a null tip or with a tip lacking this component, and the machine
            // then goes straight on instead of waiting for a button.
            return start != nullptr;
        }
        bool FreeSpinEndShow(engine::GameObject* tip, const std::shared_ptr<SpinEventData>& spin) override {
            PresentationStage::FreeSpinEndShow(tip, spin);
            auto* end = popUps && tip ? tip->GetComponent<TipFreeSpinEndStart>() : nullptr;
            if (end) end->Show(spin);
            return end != nullptr;
        }
        std::vector<std::string> music;
        bool popUps = false;
    };

    SoundBundle sounds;
    MusicStage musicStage;
    std::vector<std::pair<std::string, std::optional<engine::ObjectTemplate>>> parts;
};

TEST_F(AdventureSceneTest, TheFightIntroSlidesTheDragonsInFlashesAndPlaysTheWinnersFightBeforeTheStartPopUp) {
    struct Case {
        std::int32_t mode;
        const char* fight;
        const char* winnerSound;
        const char* loserSound;
    };
    for (const Case& c : {Case{Rules::FireMode, "animation3", "FireDragonFightWinAu", "IceDragonFightWinAu"},
                          Case{Rules::IceMode, "animation4", "IceDragonFightWinAu", "FireDragonFightWinAu"}}) {
        SCOPED_TRACE(c.fight);
        // The test framework has already run SetUp once before the body, so each round first takes
        // that scene down and builds a new one. Event counts and played sounds from the fire round
        // therefore cannot satisfy the checks of the ice round.
        TearDown();
        SetUp();
        BuildAndBet();
        Adventure& a = *adventure;
        ASSERT_TRUE(a.FrontContainer);
        ASSERT_TRUE(a.FreeSpinStartEffectGo && a.VSEffectGo && a.FightEffectGo && a.FireDragonRect && a.IceDragonRect &&
                    a.FightLightIma && a.FightEffect);
        EXPECT_FALSE(a.FreeSpinStartEffectGo->activeSelf());
        script.push_back([c](ProtoMessage::SpinResp& reply) {
            reply.free_spin_num = 8;
            reply.feature_mode = c.mode;
        });
        Land();
        ASSERT_TRUE(StepUntil([&] { return Count("SpinFreeStart") == 1; }, 20.0f));
        // The intro sets the time scale to 0, so scaled time stands still and cannot measure it.
        // Frames go on counting, and at 45 frames per second 144 of them make the 3.2 seconds the
        // loop below watches.
        const long long started = engine::Time::frameCount();
        ASSERT_TRUE(StepUntil([&] { return a.FreeSpinStartEffectGo->activeSelf(); }, 1.0f));
        EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "the intro holds the clock";
        EXPECT_EQ(a.FreeSpinStartEffectGo->transform()->parent(), a.FrontContainer->transform());
        EXPECT_TRUE(a.VSEffectGo->activeSelf());
        EXPECT_FALSE(a.FightEffectGo->activeSelf());
        EXPECT_NEAR(a.FireDragonRect->localPosition().x, a.FireDragonStartPos.x, 1.0f) << "the dragons start apart";
        EXPECT_TRUE(Played("VSAu"));
        // The slide, then four flashes of the light on real time.
        int flashes = 0;
        bool lit = false;
        const auto seconds = [&] { return static_cast<double>(engine::Time::frameCount() - started) / 45.0; };
        while (seconds() < 3.2) {
            Step();
            // A light that is switched off counts as fully dark whatever its colour holds. A flash
            // is counted on the way up past 0.95 and again only after the alpha has dropped below
            // 0.05, so a bright light held for several frames counts once: 0, 1, 1, 0, 1 gives 2.
            // The count has to come before lit is set, or no flash would be seen.
            const float alpha = a.FightLightIma->gameObject()->activeSelf() ? a.FightLightIma->color.a : 0.0f;
            if (!lit && alpha > 0.95f) ++flashes;
            if (alpha > 0.95f) lit = true;
            if (alpha < 0.05f) lit = false;
        }
        EXPECT_EQ(flashes, 2) << "the light flashes twice";
        EXPECT_NEAR(a.FireDragonRect->localPosition().x, a.FireDragonEndPos.x, 1.0f);
        EXPECT_NEAR(a.IceDragonRect->localPosition().x, a.IceDragonEndPos.x, 1.0f);
        EXPECT_FALSE(Played(c.winnerSound));
        // The fight: the winner's animation and sound, the fight sound.
        ASSERT_TRUE(StepUntil([&] { return a.FightEffectGo->activeSelf(); }, 1.0f));
        // The fight begins shortly after the slide and the flashes; the winner's sound was still
        // silent at 3.2 seconds, which pins its start to this moment and not to the start of the
        // intro.
        EXPECT_NEAR(seconds(), 3.3, 0.1);
        EXPECT_FALSE(a.VSEffectGo->activeSelf());
        const auto track = a.FightEffect->state().GetCurrent(0);
        ASSERT_TRUE(track);
        EXPECT_EQ(track->animationName(), c.fight);
        EXPECT_TRUE(Played(c.winnerSound));
        EXPECT_FALSE(Played(c.loserSound));
        EXPECT_TRUE(Played("VSBgAu"));
        // The start pop-up is announced only when the whole intro is over. Checking for zero while
        // the fight is on screen and then waiting for one shows the order, and the time is
        // measured from the same starting frame as the fight.
        EXPECT_EQ(Count("SpinFreeStartStartTip"), 0);
        ASSERT_TRUE(StepUntil([&] { return Count("SpinFreeStartStartTip") == 1; }, 20.0f));
        EXPECT_NEAR(seconds(), Adventure::FightIntroSeconds, 0.2);
        EXPECT_FALSE(a.FreeSpinStartEffectGo->activeSelf());
    }
}

TEST_F(AdventureSceneTest, TheModesFrameAndMusicRunThroughItsFreeSpinsTheFrameOnRealTimeAndOutAtTheEnd) {
    for (const std::int32_t mode : {Rules::FireMode, Rules::IceMode}) {
        SCOPED_TRACE(mode);
        TearDown();
        SetUp();
        BuildAndBet();
        Adventure& a = *adventure;
        ASSERT_TRUE(a.DragonFireFrameEffect && a.DragonIceFrameEffect);
        ASSERT_FALSE(a.DragonFireFrameEffects.empty());
        ASSERT_FALSE(a.DragonIceFrameEffects.empty());
        EXPECT_FALSE(a.DragonFireFrameEffect->activeSelf());
        EXPECT_FALSE(a.DragonIceFrameEffect->activeSelf());
        ASSERT_NO_FATAL_FAILURE(Trigger(mode));
        // References to the machine's own members are picked by mode, so the same checks run for
        // both: the frame of the running mode must be on and the other one off.
        const auto& shown = mode == Rules::FireMode ? a.DragonFireFrameEffect : a.DragonIceFrameEffect;
        const auto& other = mode == Rules::FireMode ? a.DragonIceFrameEffect : a.DragonFireFrameEffect;
        const auto& effects = mode == Rules::FireMode ? a.DragonFireFrameEffects : a.DragonIceFrameEffects;
        EXPECT_TRUE(shown->activeSelf());
        EXPECT_FALSE(other->activeSelf());
        const bool iceMusic = std::find(musicStage.music.begin(), musicStage.music.end(), Adventure::IceMusic) !=
                              musicStage.music.end();
        EXPECT_EQ(iceMusic, mode == Rules::IceMode) << "the ice free spins play their own music";
        // The machine drives the particles on real time: they run with the clock held too.
        engine::Time::SetTimeScale(0.0f);
        const float before = effects.front()->time();
        for (int frame = 0; frame < 9; ++frame) Step();
        EXPECT_NEAR(effects.front()->time() - before, 9.0f / 45.0f, 0.01f);
        for (const auto* effect : effects) EXPECT_GT(effect->particleCount(), 0);
        // The clock has to run again before the wait below, because the remaining free spins are
        // played on scaled time.
        engine::Time::SetTimeScale(1.0f);
        ASSERT_TRUE(StepUntil([&] { return Count("SpinFreeEndBackToGame") == 1; }, 200.0f));
        EXPECT_FALSE(shown->activeSelf()) << "the frame goes out with the end of free spins";
        EXPECT_FALSE(other->activeSelf());
    }
}

TEST_F(AdventureSceneTest, EachModesPopUpsShowWithTheirThemeLoopingTheIceOnesTheMachinesOwnAndItsSceneryAndWild) {
    struct Case {
        std::int32_t mode;
        bool ownPopUps;  // the machine's ice pop-ups, else the base's (none here: they close at once)
        const char *startTheme, *endTheme, *background, *frame, *wild;
    };
    for (const Case& c : {Case{Rules::FireMode, false, "FreeSpinStartAu", "FreeSpinEndAu", "BgFreeSprite:BgFreeSprite",
                               "FrameFreeSprite:FrameFreeSprite", "WildAu"},
                          Case{Rules::IceMode, true, "FreeSpinStartIceAu", "FreeSpinEndIceAu",
                               "BgFreeSprite:BgFreeSpriteIce", "FrameFreeSprite:FrameFreeSpriteIce", "WildIceAu"}}) {
        SCOPED_TRACE(c.startTheme);
        TearDown();
        SetUp();
        // Set after SetUp, which replaces the stage, and before BuildAndBet. With the flag off the
        // ice pop-ups would close at once and neither the looping theme nor the buttons could be
        // checked.
        musicStage.popUps = true;
        UserModel::Instance()->IsSound = true;
        BuildAndBet();
        Adventure& a = *adventure;
        ASSERT_TRUE(a.FreeSpinAS && a.Frame && a.FreeSpinStartStartTip_2 && a.FreeSpinEndStartTip_2);
        EXPECT_FALSE(a.FreeSpinStartStartTip_2->activeSelf());
        script.push_back([c](ProtoMessage::SpinResp& reply) {
            reply.free_spin_num = 2;
            reply.feature_mode = c.mode;
        });
        Land();
        ASSERT_TRUE(StepUntil([&] { return Count("SpinFreeStartStartTip") == 1; }, 30.0f));
        Step();
        ASSERT_TRUE(a.FreeSpinAS->clip);
        EXPECT_EQ(a.FreeSpinAS->clip->name(), c.startTheme);
        EXPECT_TRUE(a.FreeSpinAS->loop);
        // The lookup goes through the bundle under the shared name, so it shows what a wild would
        // sound like now. The swap must already be in place when the start pop-up is announced,
        // before the first free spin can land a wild.
        EXPECT_EQ(sounds.Sound("WildAu")->name(), c.wild) << "the shared wild sound is the mode's from the start";
        if (c.ownPopUps) {
            auto* start = a.FreeSpinStartStartTip_2->GetComponent<TipFreeSpinStartStart_Adventure>();
            ASSERT_NE(start, nullptr);
            EXPECT_TRUE(a.FreeSpinStartStartTip_2->activeInHierarchy());
            EXPECT_EQ(a.FreeSpinStartStartTip_2->transform()->parent(), a.FrontContainer->transform());
            EXPECT_EQ(engine::Time::timeScale(), 0.0f);
            EXPECT_TRUE(a.FreeSpinAS->isClipPlaying()) << "the theme loops while the pop-up shows";
            // The panel pops in on real time, and the count shows.
            EXPECT_LT(start->bgRect->transform()->localScale().x, 0.9f);
            for (int frame = 0; frame < 30; ++frame) Step();
            EXPECT_NEAR(start->bgRect->transform()->localScale().x, 1.0f, 0.01f);
            EXPECT_EQ(start->CountText->text, "2");
            EXPECT_FALSE(a.SpinRecord()->IsFreeSpinning) << "the pop-up waits for its button";
            // Without this press the run would not start, since the ice pop-up holds the machine
            // until its button closes it. The fire case has no pop-up to press and goes on by
            // itself.
            ChildParts::Part<engine::Button>(start->transform(), "bgRect/OkBtn")->Press();
        }
        ASSERT_TRUE(StepUntil([&] { return a.SpinRecord()->IsFreeSpinning; }, 5.0f));
        EXPECT_FALSE(a.FreeSpinAS->isClipPlaying()) << "the theme stops with the pop-up";
        EXPECT_FALSE(a.FreeSpinStartStartTip_2->activeSelf());
        ASSERT_TRUE(a.Frame->sprite);
        EXPECT_EQ(a.Frame->sprite->name, c.frame);
        // The end pop-up one real second after the end is announced, with its theme.
        ASSERT_TRUE(StepUntil([&] { return Count("SpinFreeEndStartTip") == 1; }, 120.0f));
        // The announcement and the pop-up are two separate moments: the event comes first and the
        // stage is asked to show the tip EndTipSeconds later. The frame count is used again
        // because the clock may be held in between.
        const long long announced = engine::Time::frameCount();
        ASSERT_TRUE(StepUntil([&] { return musicStage.CountOf("free:end") == 1; }, 5.0f));
        EXPECT_NEAR(static_cast<double>(engine::Time::frameCount() - announced) / 45.0, Adventure::EndTipSeconds, 0.1);
        EXPECT_TRUE(StepUntil([&] { return a.FreeSpinAS->clip->name() == c.endTheme; }, 0.1f));
        if (c.ownPopUps) {
            EXPECT_TRUE(a.FreeSpinEndStartTip_2->activeInHierarchy());
            EXPECT_TRUE(a.FreeSpinAS->isClipPlaying());
            EXPECT_EQ(engine::Time::timeScale(), 0.0f);
            auto* end = a.FreeSpinEndStartTip_2->GetComponent<TipFreeSpinEndStart_Adventure>();
            ASSERT_NE(end, nullptr);
            EXPECT_EQ(end->CountText->text, "2");
            ChildParts::Part<engine::Button>(end->transform(), "bg/CollectBtn")->Press();
        }
        ASSERT_TRUE(StepUntil([&] { return Count("SpinFreeEndBackToGame") == 1; }, 5.0f));
        EXPECT_FALSE(a.FreeSpinAS->isClipPlaying());
        EXPECT_FALSE(a.FreeSpinEndStartTip_2->activeSelf());
        EXPECT_EQ(a.Frame->sprite->name, "FrameSprite:FrameSprite") << "the base game's frame again";
        // The frame's picture goes back with the end of the series but the sound does not: what
        // the mode stored under the shared name stays there into the base game.
        EXPECT_EQ(sounds.Sound("WildAu")->name(), c.wild) << "the wild sound stays the mode's";
    }
}

TEST_F(AdventureSceneTest, TheDragonPlaysItsAnimationWithItsSoundsForAFireStopAndAnIceFreeze) {
    struct Case {
        std::int32_t mode;
        const char* animation;
        std::vector<const char*> sounds;
    };
    for (const Case& c : {Case{Rules::FireMode, "animation1", {"FireDragonPlayAu", "FireDragonPlayEggAu"}},
                          Case{Rules::IceMode, "animation2", {"IceDragonPlayAu"}}}) {
        SCOPED_TRACE(c.animation);
        TearDown();
        SetUp();
        BuildAndBet();
        Adventure& a = *adventure;
        ASSERT_TRUE(a.DragonPlayEffectGo && a.DragonPlayEffect);
        ASSERT_NO_FATAL_FAILURE(Trigger(c.mode));
        ASSERT_TRUE(StepUntil([&] { return a.DragonPlayEffectGo->activeSelf(); }, 20.0f));
        EXPECT_EQ(a.DragonPlayEffectGo->transform()->parent(), a.FrontContainer->transform());
        const auto track = a.DragonPlayEffect->state().GetCurrent(0);
        ASSERT_TRUE(track);
        EXPECT_EQ(track->animationName(), c.animation);
        EXPECT_FALSE(a.DragonPlayEffect->freeze);
        // At the moment the dragon appears only its first sound is required. The fire stop's
        // second sound comes later in the sequence, so the full list is checked after the dragon
        // has gone.
        EXPECT_TRUE(Played(c.sounds.front()));
        ASSERT_TRUE(StepUntil([&] { return !a.DragonPlayEffectGo->activeSelf(); }, 10.0f));
        for (const char* sound : c.sounds) EXPECT_TRUE(Played(sound)) << sound;
        EXPECT_TRUE(a.DragonPlayEffect->freeze) << "put back frozen";
    }
}

TEST_F(AdventureTest, TheSoundHolderTakesEverySoundOfTheManifest) {
    std::ifstream in(std::string(testpaths::SourceDir()) + "/assets/Bundles/Machines/26/Machine.json");
    const auto manifest = nlohmann::json::parse(in);
    // The holder is empty, so this does not ask for loaded clips. It asks whether the holder has a
    // place for the name: a sound added to the manifest without a matching place in ABSlotSound
    // fails here.
    auto* holder = engine::GameObject::Create("Sounds")->AddComponent<ABSlotSound>();
    for (const auto& sound : manifest.at("sounds")) {
        const std::string name = sound.at("name");
        EXPECT_NE(holder->ClipNamed(name), nullptr) << name << " would be skipped when the bundle loads";
    }
}

TEST_F(AdventureTest, TheFireDropLandsTheWildsFirstAndTheSpinEndsAfterTheDrop) {
    BuildAndBet();
    ASSERT_NO_FATAL_FAILURE(Trigger(Rules::FireMode));
    // This answers the first fire spin with wilds in the top row of reel 1 and the bottom row of
    // reel 3, so the drop covers two reels and two different heights. Without a wild the "wilds
    // have landed" test below would be true at once.
    script.push_back([](ProtoMessage::SpinResp& reply) { reply.element = WildsAt({{1, 0}, {3, 2}}); });
    const int ends = Count("SpinEnd");
    ASSERT_TRUE(StepUntil([&] { return machine->SpinRecord()->IsSpinResult; }, 20.0f));
    const long long started = engine::Time::frameCount();
    // Pressing stop does not shorten the dragon's sequence.
    Dispatcher::Dispatch("SpinStop");
    long long lifted = -1;  // the frame the reels stop
    // A cell is on its row when it is within half a unit of the reel's base height plus row times
    // the symbol height. Row 0 therefore sits at the base height and the rows count in the
    // direction of growing y.
    const auto placed = [&](SymbolController* cell, int reel, std::size_t row) {
        const float y =
            machine->Grid().CurSlotReelPosList[reel].y + machine->Grid().SymbolHeight() * static_cast<float>(row);
        return std::fabs(cell->transform()->localPosition().y - y) < 0.5f;
    };
    bool wildsLanded = false, restMovedBeforeWilds = false, liftSeen = false;
    while (Count("SpinEnd") == ends && engine::Time::frameCount() - started < 45 * 30) {
        Step();
        // The step counter of the dragon's sequence decides what may be looked at. The first frame
        // at step 3 or later is kept as the moment the reels stop; cells are examined from step 5
        // on, so earlier movement of the reels is not taken for the drop.
        if (adventure->DragonFireStopStep < 3) continue;
        if (lifted < 0) lifted = engine::Time::frameCount();
        if (adventure->DragonFireStopStep < 5) continue;
        bool wilds = true, restPlaced = false;
        for (int reel = 0; reel < Reels; ++reel) {
            const auto& cells = machine->Grid().CurReelSymbolResultListDic[reel];
            for (std::size_t row = 0; row < cells.size(); ++row) {
                const bool wild = cells[row]->CurSymbolData->Id == Wild;
                const bool at = placed(cells[row].get(), reel, row);
                if (wild) wilds = wilds && at;
                // The window holds rows 0 to 2, so 3.3 symbol heights above the base is just over
                // its top edge. With a symbol height of 100 a symbol that still waits has to be at
                // 330 or more; one below that has begun to fall. The margin catches the fall
                // before the symbol reaches its row.
                if (!wild &&
                    cells[row]->transform()->localPosition().y <
                        machine->Grid().CurSlotReelPosList[reel].y + machine->Grid().SymbolHeight() * (3.0f + 0.3f))
                    restPlaced = true;
                if (!wild && !at) liftSeen = true;
            }
        }
        // This check comes before wildsLanded is updated, so it sees the state of the frames
        // before this one. A symbol that starts to fall in the very frame in which the wilds land
        // counts as too early.
        if (restPlaced && !wildsLanded) restMovedBeforeWilds = true;
        // Once true the flag stays true, so a wild that moves a little after landing does not undo
        // it.
        wildsLanded = wildsLanded || wilds;
    }
    ASSERT_GT(Count("SpinEnd"), ends);
    EXPECT_TRUE(liftSeen) << "the result waits above the window";
    EXPECT_TRUE(wildsLanded);
    EXPECT_FALSE(restMovedBeforeWilds) << "no other symbol falls before the wilds have landed";
    // Every cell on its row when the spin ends, the dragon and the drop taking their time.
    for (int reel = 0; reel < Reels; ++reel) {
        const auto& cells = machine->Grid().CurReelSymbolResultListDic[reel];
        for (std::size_t row = 0; row < cells.size(); ++row) EXPECT_TRUE(placed(cells[row].get(), reel, row));
    }
    EXPECT_NEAR(static_cast<double>(lifted - started) / 45.0, 4.5, 0.15) << "the reels stop 4.5 s after the result";
    // The spin may end only after the stop at 4.5 seconds plus further stretches of 0.6 and 0.8
    // seconds for the drop, 5.9 seconds in sum. An end sent at the stop itself would fail here
    // although the cells might already be in place.
    EXPECT_GT(static_cast<double>(engine::Time::frameCount() - started) / 45.0, 4.5 + 0.6 + 0.8);
}

TEST_F(AdventureTest, IceFreezesTheLastReelFirstThenOneReelPerSpinWithAWildLeftOfTheBlockNeverTheFirst) {
    BuildAndBet();
    ASSERT_NO_FATAL_FAILURE(Trigger(Rules::IceMode));
    // Each free spin's wilds, and the frozen reels when the spin after it starts.
    struct Case {
        std::vector<std::pair<int, int>> wilds;
        std::vector<int> frozenAfter;
        const char* why;
        std::int32_t freeSpinsWon = 0;
    };
    // The rows build on each other, as the block is carried from spin to spin. From {4} a wild on
    // reel 1 gives {3, 4}; wilds on 3 and 4 lie under the block and change nothing; wilds on 0, 1
    // and 2 add just reel 2; later a wild on reel 0 adds reel 1, and after that there is no reel
    // left to freeze. Changing or moving one row changes what the next must expect.
    const std::vector<Case> cases = {
        {{{1, 0}}, {3, 4}, "a wild left of the block advances it"},
        {{{4, 1}, {3, 0}}, {3, 4}, "wilds on frozen reels do not count"},
        {{{0, 0}, {2, 1}, {1, 2}}, {2, 3, 4}, "one reel per spin however many wilds"},
        {{}, {2, 3, 4}, "a retrigger keeps the block", 3},
        {{{0, 1}}, {1, 2, 3, 4}, "down to the second reel"},
        {{{0, 0}, {0, 2}}, {1, 2, 3, 4}, "the first reel never freezes"},
    };
    EXPECT_EQ(FrozenAtNextSpinStart(), std::vector<int>({4})) << "the last reel freezes before the first spin";
    for (const auto& c : cases) {
        script.push_back([c](ProtoMessage::SpinResp& reply) {
            reply.element = WildsAt(c.wilds);
            reply.free_spin_num = c.freeSpinsWon;
        });
        EXPECT_EQ(FrozenAtNextSpinStart(), c.frozenAfter) << c.why;
    }
    EXPECT_EQ(Count("SpinFreeAddEffect"), 1);
    EXPECT_EQ(machine->SpinRecord()->InFreeSpinType, Rules::IceMode) << "the retrigger keeps the mode";
    // The index is the left edge of the block, the lowest frozen reel: 1 for the block {1, 2, 3,
    // 4}.
    EXPECT_EQ(adventure->DragonIceEffectReelIndex, 1);
    // The last free spin; then the end and a base-game spin, at whose start the block goes.
    ASSERT_TRUE(StepUntil([&] { return Count("SpinFreeEndBackToGame") == 1; }, 40.0f));
    EXPECT_EQ(FrozenReels(), std::vector<int>({1, 2, 3, 4})) << "the block stays until the next spin";
    // The series is over, so the next spin does not start by itself and has to be asked for. The
    // block must be gone by the start of that spin, not only when its result arrives.
    Dispatcher::Dispatch("Spin", bet);
    EXPECT_TRUE(FrozenAtNextSpinStart(5.0f).empty());
}

TEST_F(AdventureTest, FreeSpinsOfAModeTheMachineDoesNotKnowSpinAsTheBaseGameAndFinish) {
    BuildAndBet();
    // Mode 3 is neither the fire nor the ice mode. The run must still count down and end: one
    // start for the trigger and eight for its free spins give the nine below, with no reel frozen
    // on the way.
    ASSERT_NO_FATAL_FAILURE(Trigger(3));
    ASSERT_TRUE(StepUntil([&] { return Count("SpinFreeEndBackToGame") == 1; }, 120.0f));
    EXPECT_EQ(Count("SpinStart"), 9) << "the trigger and its eight free spins";
    EXPECT_TRUE(FrozenReels().empty());
}

TEST_F(AdventureTest, AFrozenCellIsLeftOutOfTheWinDisplay) {
    BuildAndBet();
    ASSERT_NO_FATAL_FAILURE(Trigger(Rules::IceMode));
    // The first ice spin pays line 1 (the middle row) across all five reels: reel 4's cell is under the ice.
    script.push_back([](ProtoMessage::SpinResp& reply) {
        // Cells 5 to 9 are the middle row: symbol 6 on reels 0 to 3 and the wild 10 on reel 4.
        // Reel 4 is already frozen in the first ice spin, so the win runs over a cell that the ice
        // hides.
        reply.element = {1, 2, 3, 4, 5, 6, 6, 6, 6, 10, 1, 2, 3, 4, 5};
        reply.line_pay.push_back(slottest::Pay(0, 6, 20));
        reply.win_sum = 2000;
    });
    // The trigger is the first spin to end and the ice spin the second. The display starts some
    // time after that, so the test first waits for reel 0 to light up; checking reel 4 earlier
    // would pass merely because nothing was shown yet.
    ASSERT_TRUE(StepUntil([&] { return Count("SpinEnd") >= 2; }, 30.0f));
    ASSERT_TRUE(StepUntil([&] { return machine->Grid().CurReelSymbolResultListDic[0][1]->IsLineRewardEffect; }, 10.0f));
    for (int reel = 0; reel < 4; ++reel)
        EXPECT_TRUE(machine->Grid().CurReelSymbolResultListDic[reel][1]->IsLineRewardEffect) << "reel " << reel;
    EXPECT_FALSE(machine->Grid().CurReelSymbolResultListDic[4][1]->IsLineRewardEffect);
    // Neither the covered symbol nor the ice overlay on top of it may take part, so both lists are
    // checked at the same place.
    EXPECT_FALSE(machine->Grid().CurReelSymbolResultStickyListDic->at(4)[1]->IsLineRewardEffect);
}

TEST_F(AdventureTest, AWildWinTipShowsTheModesOwnWildInFreeSpinsAndThePlainOneInTheBaseGame) {
    for (const auto& [mode, icon] : std::vector<std::pair<std::int32_t, std::string>>{
             {0, "10"}, {Rules::FireMode, "10_1"}, {Rules::IceMode, "10_2"}}) {
        SCOPED_TRACE(icon);
        TearDown();
        SetUp();
        // The icons are added after SetUp and before the machine is built, and both mode icons are
        // present in each round. A wrong choice therefore shows up as a wrong name and not as a
        // missing picture.
        for (const char* name : {"10", "10_1", "10_2", "1"}) sprites.Add(name);
        BuildAndBet();
        if (mode != 0) {
            ASSERT_NO_FATAL_FAILURE(Trigger(mode));
        }
        // Three wilds on the middle line pay as wilds.
        script.push_back([](ProtoMessage::SpinResp& reply) {
            reply.element = {1, 2, 3, 4, 5, Wild, Wild, Wild, 1, 2, 3, 4, 5, 6, 7};
            reply.line_pay.push_back(slottest::Pay(0, Wild, 20));
            reply.win_sum = 2000;
        });
        // Cleared so that an icon from an earlier win cannot end the wait below. In the base game
        // the spin has to be started with Land; in a free-spin mode the series sends it by itself.
        scene.lineIcon = nullptr;
        if (mode == 0) Land();
        ASSERT_TRUE(StepUntil([&] { return scene.lineIcon != nullptr; }, 40.0f));
        EXPECT_EQ(scene.lineIcon->name, icon);
    }
}

TEST_F(AdventureTest, AResumedIceRunRebuildsTheRoomsFrozenReelsBeforeItsFirstSpin) {
    struct Case {
        std::vector<std::int32_t> stickyList;
        std::vector<int> frozen;
        int edge;
    };
    // The stored list is not taken as it stands. An empty list still freezes the last reel, and
    // {0, 3, 4, 9} becomes {3, 4}: reel 0 may not freeze and there is no reel 9. The third value
    // is the left edge of the block that results.
    for (const auto& c : std::vector<Case>{{{2, 3, 4}, {2, 3, 4}, 2}, {{}, {4}, 4}, {{0, 3, 4, 9}, {3, 4}, 3}}) {
        SCOPED_TRACE(::testing::PrintToString(c.stickyList));
        TearDown();
        SetUp();
        room->left_free_spin_number = 5;
        room->already_free_spin_number = 3;
        room->feature_mode = Rules::IceMode;
        room->sticky_list = c.stickyList;
        BuildAndBet();
        // Resuming is not a new start of free spins, so the start event, and with it the fight
        // intro, must not come again.
        EXPECT_EQ(Count("SpinFreeStart"), 0);
        ASSERT_TRUE(StepUntil([&] { return machine->SpinRecord()->IsFreeSpinning; }, 10.0f));
        EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "no fight intro on resume";
        EXPECT_EQ(machine->Grid().CurReelSymbolDataListDic_FreeSpin, adventure->CurReelSymbolDataListDic_FreeSpin_2)
            << "the ice strips from the first resumed spin";
        EXPECT_EQ(FrozenAtNextSpinStart(), c.frozen);
        EXPECT_EQ(adventure->DragonIceEffectReelIndex, c.edge);
        // The room reported five spins left; the first resumed spin has started by now and has
        // used one.
        EXPECT_EQ(machine->SpinRecord()->FreeSpinCount, 4);
    }
}

// Against the local game server's real maths: at every ice free spin the reels the client has frozen are the ones
// the server played wild, and the coins add up.
class AdventureAgainstServerTest : public slottest::MachineServerTest {
protected:
    void SetUp() override {
        MachineServerTest::SetUp();
        slots = std::make_shared<gameserver::SlotsGame>();
        // A fixed seed makes the server's random spins repeat from run to run, so a failing round
        // number can be reached again.
        slots->MachineSide().Seed(26);
        RestartServer(slots);
    }
    std::shared_ptr<gameserver::SlotsGame> slots;
};

TEST_F(AdventureAgainstServerTest, EveryIceSpinShowsTheServersFrozenReels) {
    constexpr int Code = 26;
    ASSERT_NO_FATAL_FAILURE(LoadBundle(Code));
    ASSERT_NO_FATAL_FAILURE(GuestLogin());
    // Cleared first, because the wait below looks only for a reply that is not null and would
    // accept one left from an earlier entry.
    ClientBase::JoinRoomResp_N = nullptr;
    client->RoomEnter_SlotId(Code);
    ASSERT_TRUE(StepUntil([] { return ClientBase::JoinRoomResp_N != nullptr; }));
    auto* object = slottest::StickyMachineObject();
    screen = object->transform()->parent()->parent()->gameObject();
    machine = object->AddComponent<Adventure>();
    Frames(8);
    bet = std::make_shared<BetEventData>();
    bet->Bet = 100;
    bet->Line = 25;
    Dispatcher::Dispatch("Bet", bet);
    Frames(1);
    Listen({"Svr_ChipsUpdate"});
    const auto* maths = slots->MachineSide().MachineOf(Code);
    ASSERT_NE(maths, nullptr);
    int iceSpins = 0;
    // The loop goes on until twelve ice spins have been compared and then until the running series
    // has ended, so the final balance is not read in the middle of a series. The 3000 rounds only
    // keep a machine that does not reach the ice mode from looping for ever.
    for (int round = 0; round < 3000 && (iceSpins < 12 || InSeries()); ++round) {
        const auto& record = *machine->SpinRecord();
        // Taken as a copy before the spin, while record is a reference that follows the machine.
        // After NextSpin the two together tell a free spin inside the series from the trigger and
        // from the spin that ended it.
        const bool ice = record.IsFreeSpinning && record.InFreeSpinType == Rules::IceMode;
        std::vector<std::int32_t> serverFrozen;
        if (ice) {
            // The server's series must be read before the spin is played. Playing it stores the
            // state for the following spin, whose block may already be one reel wider than the one
            // this spin used.
            const auto series = server->Players().FindSeries(PlayerId(), Code);
            ASSERT_TRUE(series);
            serverFrozen = slotmaths::MachineRules_Adventure::FrozenReels(maths->Definition(), *series);
        }
        const auto played = NextSpin();
        ASSERT_TRUE(played && played->Spin && played->Coins) << "round " << round;
        EXPECT_EQ(ClientBase::JoinZoneResp_N->chips, played->Coins->finalChips) << "round " << round;
        if (!ice || !record.IsFreeSpinning) continue;
        ++iceSpins;
        const std::vector<int> frozen(serverFrozen.begin(), serverFrozen.end());
        EXPECT_EQ(FrozenReelsOf(*machine), frozen) << "round " << round;
    }
    // Without this the test could pass having compared nothing, if the rounds ran out before
    // enough ice spins came up.
    EXPECT_GE(iceSpins, 12);
    EXPECT_EQ(server->Players().Find(PlayerId())->Chips, ClientBase::JoinZoneResp_N->chips);
}

}  // namespace

namespace {

// Between free spins, the dragon still on screen holds the next spin until it has gone.
TEST_F(AdventureTest, NoFreeSpinGoesOutWhileTheDragonPlays) {
    room->left_free_spin_number = 5;
    room->already_free_spin_number = 3;
    room->feature_mode = Rules::FireMode;
    BuildAndBet();
    if (machine->SpinRecord()->IsSpinning && Count("SpinStart") == 0) answered = -1;
    ASSERT_TRUE(StepUntil([&] { return Count("SpinEnd") == 1; }, 30.0f));
    // The plain fixture has no dragon part, so the test supplies an object of its own. It is made
    // after the first resumed spin has ended and is active from creation, which is what must keep
    // the second spin back; switching it off is all that releases it.
    auto* dragon = engine::GameObject::Create("DragonPlayEffect", machine->gameObject());
    adventure->DragonPlayEffectGo = dragon;
    EXPECT_TRUE(NoSpinWhileHeldBy(machine->FreeSpinHolds, "DragonPlays"));
    dragon->SetActive(false);
    EXPECT_TRUE(StepUntil([&] { return Count("SpinEnd") == 2; }, 10.0f)) << "the dragon gone, the series spins";
}

}  // namespace
