/*
 * Builds a still picture of another player's win in steps that wait on each other. Awake prepares
 * an inactive holder and starts the set-up, which checks the message, fills the labels and starts
 * OnSlotMachineStart. That routine has the machine built locally or from its bundle, waits for
 * MachineCopy_N, finds the asset holders in the copy, waits for their assets and then draws.
 * Picture gathers the message, geometry and symbol source for the drawing code, largely as raw
 * pointers into the scene and the copy, so both must outlive its use. OnDestroy withdraws what was
 * reported and asks for the bundle to be unloaded.
 */
#include "replay/BroadcastMessage_DetailControllers.h"

#include "app/bus/Dispatcher.h"
#include "app/bus/EventNames.h"
#include "app/config/ConfigSettingModel.h"
#include "app/configrecords/SlotMachineConfig.h"
#include "app/log/Debugger.h"
#include "app/payloads/UnloadAndGCData.h"
#include "app/player/SlotMachineData.h"
#include "app/player/UserModel.h"
#include "app/services/IBundleService.h"
#include "app/services/ServiceSlot.h"
#include "app/text/LowerCase.h"
#include "app/text/StringFormat.h"
#include "app/text/UIExtension.h"
#include "machines/kit/registry/MachineRegistry.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/templates/ObjectTemplate.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/ui/Input.h"
#include "platform/engine/ui/Mask.h"
#include "protocol/ProtoMessages.h"
#include "slots/engine/bundle/ABSlotData.h"
#include "slots/engine/bundle/ABSlotSprite.h"
#include "slots/engine/bundle/ABSlotSymbolPrefab.h"
#include "slots/engine/symbols/ISymbolSprites.h"
#include "slots/engine/data/ReelsData.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/SlotMachineController.h"
#include "slots/scene/GamePlayControllers.h"

namespace {

constexpr float kLoadTestSeconds = 0.2f;

std::shared_ptr<engine::Sprite> First(const ABSlotSprite::SpriteList& list) {
    return list.empty() ? nullptr : list.front();
}

// A null sprite is still assigned, which clears the old picture, but the size is then left alone
// because there is nothing to take it from.
void ShowNative(engine::Image* image, const std::shared_ptr<engine::Sprite>& sprite) {
    if (image == nullptr) return;
    image->sprite = sprite;
    if (sprite != nullptr) image->SetNativeSize();
}

// Writes both the anchored and the local position and sets z to 0. The parent of the bet and win
// labels is moved separately in LayFrame, which keeps its z.
void Place(engine::Component* part, const engine::Vector2& at) {
    if (part == nullptr) return;
    if (auto* rect = part->gameObject()->GetComponent<engine::RectTransform>()) rect->anchoredPosition = at;
    part->transform()->SetLocalPosition(engine::Vector3(at.x, at.y, 0.0f));
}

void Size(engine::Component* part, const engine::Vector2& size) {
    if (part == nullptr) return;
    if (auto* rect = part->gameObject()->GetComponent<engine::RectTransform>()) rect->sizeDelta = size;
}

}  // namespace

void BroadcastMessage_DetailControllers::Awake() {
    BaseSceneController::Awake();
    Instance = this;
    // The machine's copy stands under an inactive holder: it never wakes.
    if (Middle != nullptr && holder_ == nullptr) {
        holder_ = engine::GameObject::Create("MachineHolder", Middle.get());
        holder_->SetActive(false);
    }
    // Comes after the holder is made: this call starts the build, and both build paths give up
    // without a machine when holder_ is null.
    Intial();
}

void BroadcastMessage_DetailControllers::Start() {
    BaseSceneController::Start();
    // The set-up has already run in Awake and may have found nothing to show; the closing it asked
    // for is carried out here.
    if (closing_) Close();
}

void BroadcastMessage_DetailControllers::Intial() {
    IsShow = true;
    DetailIntial();
}

// Resets what an earlier run left before any check, so an early return leaves empty labels, no
// machine pointers and a hidden machine area. The bundle name stays empty on those returns, which
// OnDestroy takes as a sign that there is no bundle to unload.
void BroadcastMessage_DetailControllers::DetailIntial() {
    BetString.clear();
    WinString.clear();
    if (BetTex != nullptr) BetTex->text.clear();
    if (WinTex != nullptr) WinTex->text.clear();
    if (DownloadTex != nullptr) DownloadTex->gameObject()->SetActive(false);
    SlotMachineBundleName.clear();
    SlotMachineAssetName.clear();
    SlotMachineData_N = nullptr;
    MachineCopy_N = nullptr;
    ABSlotData_N = nullptr;
    ABSlotSprite_N = nullptr;
    SlotSymbol_N = nullptr;
    if (SlotMachineRect != nullptr) SlotMachineRect->SetActive(false);

    const auto message = BroadcastMessage_N;
    if (message == nullptr) {
        closing_ = true;
        return;
    }
    SlotMachineConfig_N = ConfigSettingModel::SlotMachineConfigGet(message->machine_code);
    if (SlotMachineConfig_N == nullptr) {
        AppUtilities::Debugger::Warn("BroadcastMessage_Detail: machine {0} is not in the configuration",
                                     std::to_string(message->machine_code));
        closing_ = true;
        return;
    }
    const auto user = UserModel::Instance();
    // A player without a record of this machine gives null, which OnSlotMachineStart treats as not
    // local and sends down the bundle path.
    SlotMachineData_N = user != nullptr ? user->SlotMachineDataPeek(message->machine_code) : nullptr;

    Picture = ReplayPicture();
    // Set before the Param calls, since the picture was just emptied and takes its numbers from
    // the message. It gets the raw pointer and the local shared pointer ends with this method, so
    // BroadcastMessage_N has to go on holding the message while Picture is in use.
    Picture.Message = message.get();
    // Parameter 3 is the bet and parameter 2 the win.
    Bet = Picture.Param(3);
    BetString = UIExtension::CoinNumberString(Bet);
    WinString = UIExtension::CoinNumberString(Picture.Param(2));
    if (BetTex != nullptr) BetTex->text = "BET: " + BetString;
    if (WinTex != nullptr) WinTex->text = "WIN: " + WinString;

    // The names come from the configuration's Version, not from the message's machine code:
    // Version 12 gives the asset SlotMachine_12 and the bundle slotmachine_12. Both must be set
    // before the routine below starts, because the build reads them.
    SlotMachineAssetName = StringFormat::Format("SlotMachine_{0}", std::to_string(SlotMachineConfig_N->Version));
    SlotMachineBundleName = LowerCase(SlotMachineAssetName);
    StartCoroutine(OnSlotMachineStart());
}

// Runs the whole load in order. TakeMachine signals the end of either build path by setting
// MachineCopy_N, which the first loop polls every 0.2 seconds; a local build has already set it by
// then, so that loop does not wait. The pointers from FindHolders may be used only after it has
// returned true.
engine::Routine BroadcastMessage_DetailControllers::OnSlotMachineStart() {
    const bool local = SlotMachineData_N != nullptr && SlotMachineData_N->IsLocal;
    if (local) {
        SlotMachineBuildLocal();
    } else {
        StartCoroutine(SlotMachineBuildServer());
    }
    while (MachineCopy_N == nullptr) co_await engine::WaitForSecondsRealtime(kLoadTestSeconds);
    if (!FindHolders()) {
        AppUtilities::Debugger::Warn("BroadcastMessage_Detail: the machine {0} lacks a bundle holder",
                                     SlotMachineAssetName);
        Close();
        co_return;
    }
    // The copy never wakes: its holders' assets load on the scene.
    ABSlotData_N->LoadAssets(*this);
    if (ABSlotSprite_N != nullptr) ABSlotSprite_N->LoadAssets(*this);
    SlotSymbol_N->LoadAssets(*this);
    // ABSlotSprite_N is optional, so it is waited for only when present; the other two were
    // checked by FindHolders. Drawing sooner would read a definition, sprites or symbols that are
    // still loading.
    while (!ABSlotData_N->loaded || (ABSlotSprite_N != nullptr && !ABSlotSprite_N->loaded) || !SlotSymbol_N->loaded)
        co_await engine::NextFrame();
    Draw();
}

// Common end of both build paths. A null machine leaves MachineCopy_N unset, and the assignment
// comes last, so the waiting routine sees the copy only once it is reset to the origin and its
// controller is marked for removal.
void BroadcastMessage_DetailControllers::TakeMachine(engine::GameObject* machine) {
    if (machine == nullptr) return;
    engine::Transform* t = machine->transform();
    t->SetLocalPosition(engine::Vector3(0.0f, 0.0f, 0.0f));
    t->SetLocalScale(engine::Vector3(1.0f, 1.0f, 1.0f));
    // The copy is the machine's objects and templates only: its controller goes before it could wake.
    if (auto* controller = machine->GetComponent<SlotMachineController>()) engine::Object::Destroy(controller);
    MachineCopy_N = machine;
}

void BroadcastMessage_DetailControllers::SlotMachineBuildLocal() {
    const auto machineTemplate =
        engine::ObjectTemplate::Load(StringFormat::Format("SlotMachines/{0}", SlotMachineAssetName));
    if (!machineTemplate || holder_ == nullptr) return;
    TakeMachine(machineTemplate->Instantiate(holder_->transform()));
}

engine::Routine BroadcastMessage_DetailControllers::SlotMachineBuildServer() {
    co_await engine::WaitForSecondsRealtime(0.01f);
    IBundleService& bundles = ServiceSlot<IBundleService>::Get();
    const std::int32_t version = SlotMachineConfig_N->MachineDownloadVersion;
    // Asked before the load is requested, so the answer describes the cache as it was and the
    // progress text appears only for a real download.
    const bool cached = bundles.IsVersionCached("", SlotMachineBundleName, version);
    request_ = bundles.LoadAssetAsync("", SlotMachineBundleName, version, SlotMachineAssetName,
                                      engine::BundleAssetKind::Template);
    AppUtilities::Debugger::Warn("DownloadSlotMachine");
    // The routine keeps its own shared pointer, so the load stays alive across the waits below
    // whatever happens to request_.
    const std::shared_ptr<IBundleLoad> request = request_;
    if (request == nullptr) co_return;
    // A machine the player has not downloaded yet shows its download first.
    if (!cached && DownloadTex != nullptr) DownloadTex->gameObject()->SetActive(true);
    while (!request->IsDone()) {
        if (!cached && DownloadTex != nullptr) {
            // Progress is taken as a fraction and cut to a whole number: 0.5 shows as DOWNLOADING
            // 50%.
            const int percent = static_cast<int>(request->Progress() * 100.0f);
            DownloadTex->text = StringFormat::Format(DownloadFormat, std::to_string(percent));
        }
        co_await engine::NextFrame();
    }
    // Hidden before the result is checked, so the progress text also goes when the load has
    // failed.
    if (DownloadTex != nullptr) DownloadTex->gameObject()->SetActive(false);
    const auto asset = request->GetAsset<engine::TemplateAsset>();
    if (asset == nullptr || holder_ == nullptr) {
        AppUtilities::Debugger::Error("The machine {0} did not load from its bundle {1}", SlotMachineAssetName,
                                      SlotMachineBundleName);
        co_return;
    }
    TakeMachine(asset->Instantiate(holder_->transform()));
}

// Sets raw pointers to components inside the machine copy, valid only as long as that copy exists.
// The caller must have seen MachineCopy_N set, as it is used here without a check.
bool BroadcastMessage_DetailControllers::FindHolders() {
    engine::GameObject* machine = MachineCopy_N.get();
    ABSlotData_N = machine->GetComponentInChildren<ABSlotData>(true);
    ABSlotSprite_N = machine->GetComponentInChildren<ABSlotSprite>(true);
    SlotSymbol_N = machine->GetComponentInChildren<ABSlotSymbolPrefab>(true);
    // A machine without pictures (the built-in one) draws its cells bare.
    return ABSlotData_N != nullptr && SlotSymbol_N != nullptr;
}

// Sets the frame first and the cells second, so a machine without a definition still shows its
// frame. The early return then leaves IsDrawn false: nothing is reported, and OnDestroy has
// nothing to withdraw.
void BroadcastMessage_DetailControllers::Draw() {
    const bool free = Picture.IsFreeSpin();
    if (ABSlotSprite_N != nullptr) {
        ShowNative(FrameBgIma.get(),
                   First(free ? ABSlotSprite_N->FrameFreeBgSprite : ABSlotSprite_N->FrameBgSprite));
        ShowNative(FrameIma.get(), First(free ? ABSlotSprite_N->FrameFreeSprite : ABSlotSprite_N->FrameSprite));
    }

    const std::int32_t code = SlotMachineConfig_N->Version;
    // Looked up by the configuration's Version, the number the asset name is built from. Without
    // an entry the frame uses a default ReplayFrame and the cells fall to Picture.Common.
    const MachineRegistry::Entry* entry = MachineRegistry::Find(code);
    // Must follow the ShowNative calls above, which resize the pictures to their sprites; the
    // other way round they would overwrite the sizes the machine's frame sets.
    LayFrame(entry != nullptr ? entry->Replay.Frame : ReplayFrame{}, free);

    Picture.CurSlotData = ABSlotData_N->SlotDataGet();
    if (Picture.CurSlotData == nullptr || Picture.CurSlotData->ReelsData == nullptr ||
        !Picture.CurSlotData->ReelsData->ReelData) {
        AppUtilities::Debugger::Warn("BroadcastMessage_Detail: the machine {0} has no definition", SlotMachineAssetName);
        return;
    }
    Picture.CurReelDataCount = static_cast<std::int32_t>(Picture.CurSlotData->ReelsData->ReelData->size());
    Picture.MachineObject = MachineCopy_N->transform();
    Picture.ReelsRect = ReelsRect.get();
    Picture.SlotMachineRect = SlotMachineRect.get();
    Picture.FrameBgIma = FrameBgIma.get();
    Picture.FrameIma = FrameIma.get();
    // Never the open machine's pictures: the winner's, or none.
    static const ISymbolSprites kNoPictures;
    Picture.Sprites = ABSlotSprite_N != nullptr ? static_cast<const ISymbolSprites*>(ABSlotSprite_N) : &kNoPictures;
    Picture.Bet = Bet;
    const ABSlotSymbolPrefab* symbols = SlotSymbol_N;
    // The lambda captures the raw holder pointer, so it may be called only while the machine copy
    // exists. It returns null when the holder has no symbol template, and callers have to expect
    // that.
    Picture.MakeSymbol = [symbols](engine::Transform* parent) -> engine::GameObject* {
        return symbols->Symbol != nullptr ? symbols->Symbol->Instantiate(parent) : nullptr;
    };
    if (entry != nullptr && entry->Replay.Draw) {
        entry->Replay.Draw(Picture);
    } else {
        Picture.Common();
    }
    // Tells OnDestroy that lines went out and must be marked hidden.
    IsDrawn = true;
    Report();
}

void BroadcastMessage_DetailControllers::Report() {
    const std::string at = ShownAt;
    engine::ScreenListener::Get().Shown(at + "labels", "BET: " + BetString + ", WIN: " + WinString);
    const auto rows = Picture.Rows();
    for (std::size_t row = 0; row < rows.size(); ++row) {
        std::string line = "row " + std::to_string(row + 1) + ":";
        for (std::size_t cell = 0; cell < rows[row].size(); ++cell) line += (cell == 0 ? " " : " | ") + rows[row][cell];
        engine::ScreenListener::Get().Shown(at + "row " + std::to_string(row + 1), line);
    }
    // The counts are kept because OnDestroy rebuilds the same names, numbered from 1, to mark each
    // line hidden.
    reportedRows_ = rows.size();
    for (std::size_t note = 0; note < Picture.Notes.size(); ++note)
        engine::ScreenListener::Get().Shown(at + "note " + std::to_string(note + 1), Picture.Notes[note]);
    reportedNotes_ = Picture.Notes.size();
}

// Applies the machine's own layout over the scene's. An optional field without a value leaves its
// part as it stands, while the area scale at the end is applied whenever SlotMachineRect exists.
// The order matters where two settings touch the same part, as the later one wins.
void BroadcastMessage_DetailControllers::LayFrame(const ReplayFrame& frame, bool free) {
    if (frame.BackgroundColour && FrameBgIma != nullptr) FrameBgIma->color = *frame.BackgroundColour;
    if (frame.BackgroundAt) Place(FrameBgIma.get(), *frame.BackgroundAt);
    if (frame.BackgroundSize) Size(FrameBgIma.get(), *frame.BackgroundSize);
    if (frame.ReelsPicture && ReelsRect != nullptr) {
        if (auto* image = ReelsRect->GetComponent<engine::Image>()) {
            // Showing the sprite also resizes the reels area to it, so the explicit position and
            // size have to come further down.
            image->SetEnabled(true);
            if (ABSlotSprite_N != nullptr)
                ShowNative(image, First(free ? ABSlotSprite_N->FrameFreeSprite : ABSlotSprite_N->FrameSprite));
        }
        if (auto* mask = ReelsRect->GetComponent<engine::Mask>()) mask->SetEnabled(true);
    }
    if (frame.ReelsAt) Place(ReelsRect.get(), *frame.ReelsAt);
    if (frame.ReelsSize) Size(ReelsRect.get(), *frame.ReelsSize);
    // Runs after both the background and the reels have been sized: it copies the background's
    // final size and overrides ReelsSize when both are given.
    if (frame.ReelsSizeOfBackground && FrameBgIma != nullptr && ReelsRect != nullptr) {
        if (const auto* bg = FrameBgIma->gameObject()->GetComponent<engine::RectTransform>())
            ReelsRect->sizeDelta = bg->sizeDelta;
    }
    // The frame is turned half round for a free-spin win and set back to 0 degrees for any other.
    if (frame.FrameTurnedInFreeSpins && FrameIma != nullptr)
        FrameIma->transform()->SetLocalEulerAngles(engine::Vector3(0.0f, 0.0f, free ? 180.0f : 0.0f));
    if (frame.FrameAt) Place(FrameIma.get(), *frame.FrameAt);
    if (frame.FrameSize) Size(FrameIma.get(), *frame.FrameSize);
    if (frame.LabelsY) {
        for (engine::Text* label : {BetTex.get(), WinTex.get()}) {
            // The label's parent is moved, not the label, so whatever else stands under that
            // parent moves along. If both labels share one parent it is simply given the same
            // height twice.
            engine::Transform* parent = label != nullptr ? label->transform()->parent() : nullptr;
            if (parent == nullptr) continue;
            // Read before the anchored position changes, so the x and z written back below are the
            // original ones.
            const engine::Vector3 at = parent->localPosition();
            if (auto* rect = parent->gameObject()->GetComponent<engine::RectTransform>())
                rect->anchoredPosition = engine::Vector2(rect->anchoredPosition.x, *frame.LabelsY);
            parent->SetLocalPosition(engine::Vector3(at.x, *frame.LabelsY, at.z));
        }
    }
    if (SlotMachineRect != nullptr)
        SlotMachineRect->transform()->SetLocalScale(engine::Vector3(frame.AreaScale, frame.AreaScale, 1.0f));
}

void BroadcastMessage_DetailControllers::OnBackKeyPressed() { Close(); }

// Clears the input state and leaves the scene open, unlike the back key.
void BroadcastMessage_DetailControllers::OnMask() { engine::Input::ResetInputAxes(); }

void BroadcastMessage_DetailControllers::OnDestroy() {
    IsShow = false;
    if (IsDrawn) {
        const std::string at = ShownAt;
        engine::ScreenListener::Get().Shown(at + "labels", "hidden");
        // Row and note numbers start at 1 here because Report added 1 to its indexes; with 3 rows
        // reported, rows 1 to 3 are hidden.
        for (std::size_t row = 1; row <= reportedRows_; ++row)
            engine::ScreenListener::Get().Shown(at + "row " + std::to_string(row), "hidden");
        for (std::size_t note = 1; note <= reportedNotes_; ++note)
            engine::ScreenListener::Get().Shown(at + "note " + std::to_string(note), "hidden");
    }
    // Cleared only if it still points here: another instance may have put itself there in its own
    // Awake, and that one must stay.
    if (Instance.get() == this) Instance = nullptr;
    if (!SlotMachineBundleName.empty()) {
        const bool playing = GamePlayControllers::SlotMachineBundleName == SlotMachineBundleName;
        // The unload is requested either way; only the flag differs, being false while the game
        // scene plays a machine from the same bundle.
        ServiceSlot<IBundleService>::Get().UnloadAssetBundle(SlotMachineBundleName, !playing);
    }
    auto request = std::make_shared<UnloadAndGCData>();
    request->NoDelay = false;
    request->Delay = 1.0f;
    // Sent even when the scene closed without loading a machine, with a delay of 1 in the request.
    Dispatcher::Dispatch(EventName::UnloadAndGC, request);
}
