#pragma once
// The scene "BroadcastMessage_Detail": another player's broadcast win as a still picture of the machine it was won
// on. The broadcast list sets BroadcastMessage_N (BroadcastMessage_Detail) and navigates here; the scene reads the
// bet and the win, loads the winner's machine object (built in, or from its bundle, downloaded first when the
// cache lacks it, with the download's progress shown), keeps that copy inactive (it never wakes: no bus handler,
// no process-wide instance, no sound; a running machine keeps its own), loads its holders' assets on the scene,
// lays out the machine's frame and lets the machine's registry entry draw the cells (ReplayPicture). Nothing goes
// to the server and no reel turns.
//
// Hostile messages (they come from other players): a missing message or a machine number the configuration lacks
// closes the scene; unreadable numbers in `params` show 0; an id the definition lacks draws an empty place; symbols
// past the window's cells are left out. Looking stores no record of a machine the player never had. When the scene
// goes, its machine's bundle is released unless the game scene still plays that machine. Main thread only; every
// wait is in real time.

#include <cstdint>
#include <memory>
#include <string>

#include "app/scenes/BaseSceneController.h"
#include "bonuses/broadcast/BroadcastMessage_Detail.h"
#include "machines/kit/replay/ReplayPicture.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/time/Routine.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

class ABSlotData;
class ABSlotSprite;
class ABSlotSymbolPrefab;
class IBundleLoad;
class SlotMachineConfig;
class SlotMachineData;

class BroadcastMessage_DetailControllers : public BaseSceneController, public BroadcastMessage_Detail {
public:
    static inline engine::Ref<BroadcastMessage_DetailControllers> Instance;
    static inline bool IsShow = false;
    static inline std::int64_t Bet = 0;
    static inline std::string BetString, WinString;
    static constexpr const char* DownloadFormat = "DOWNLOADING {0}%";
    // Where the drawn picture is reported (engine::ScreenListener): "<ShownAt>labels" the bet and win labels, then
    // "<ShownAt>row N" each row of cells from the top ("row 1: DRAGON | CHIP 500K | ..."), then "<ShownAt>note N"
    // each line the machine's drawing adds (a panel's values); each "hidden" when the scene goes.
    static constexpr const char* ShownAt = "BroadcastMessage_Detail/";

    engine::Ref<engine::Text> BetTex, WinTex, DownloadTex;
    engine::Ref<engine::GameObject> Middle;
    engine::Ref<engine::GameObject> SlotMachineRect;
    engine::Ref<engine::Image> FrameBgIma, FrameIma;
    engine::Ref<engine::RectTransform> ReelsRect;

    std::shared_ptr<SlotMachineConfig> SlotMachineConfig_N;
    std::shared_ptr<SlotMachineData> SlotMachineData_N;
    std::string SlotMachineAssetName, SlotMachineBundleName;
    // The winner's machine object as its bundle loads it, its controller taken off: no session plays it.
    engine::Ref<engine::GameObject> MachineCopy_N;
    ABSlotData* ABSlotData_N = nullptr;
    ABSlotSprite* ABSlotSprite_N = nullptr;
    ABSlotSymbolPrefab* SlotSymbol_N = nullptr;
    // The picture drawn (its cells, geometry and dealt symbols); empty until the machine has loaded.
    ReplayPicture Picture;
    // The picture is laid out.
    bool IsDrawn = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnBackKeyPressed() override;
    void OnMask();

    void Intial();
    void DetailIntial();
    engine::Routine OnSlotMachineStart();
    void SlotMachineBuildLocal();
    engine::Routine SlotMachineBuildServer();

private:
    // Takes the machine object's copy (inactive) and its controller.
    void TakeMachine(engine::GameObject* machine);
    bool FindHolders();
    // Frame pictures, frame layout, definition, the machine's drawing.
    void Draw();
    // `free`: a free-spin win.
    void LayFrame(const ReplayFrame& frame, bool free);
    // The picture's labels and rows to the screen listener.
    void Report();

    engine::Ref<engine::GameObject> holder_;
    std::shared_ptr<IBundleLoad> request_;
    std::size_t reportedRows_ = 0, reportedNotes_ = 0;
    // Nothing to show: the scene closes once the shell knows it (its start).
    bool closing_ = false;
};
