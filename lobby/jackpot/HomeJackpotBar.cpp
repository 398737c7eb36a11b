/*
 * Keeps one jackpot figure on a lobby tile up to date. Start picks the look, registers the answer
 * handler and sends the first request; after that FixedUpdate drives both the repeated requests
 * and the counting. Answers arrive through the dispatcher, are turned into one target per tier and
 * go to Pools, which holds the moving values that WriteText prints. Whether JackpotConfig is null
 * decides between the two sorts of bar at each step, so it has to be settled before Start.
 * OnDestroy removes what Start registered.
 */
#include "lobby/jackpot/HomeJackpotBar.h"

#include <algorithm>
#include <cmath>

#include "app/bus/Dispatcher.h"
#include "app/config/ConfigSettingModel.h"
#include "app/log/Debugger.h"
#include "app/payloads/JackpotResultEventData.h"
#include "app/scenes/ConfigSceneModel.h"
#include "app/text/NumberFormatter.h"
#include "net/ClientBase.h"
#include "net/ClientGameSlot.h"
#include "platform/engine/device/Application.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/ui/Image.h"
#include "protocol/ProtoMessages.h"
#include "slotdef/MachineTraits.h"
#include "slotdef/PoolRecord.h"

using AppUtilities::Debugger;

namespace {

// Tile screens at or below this aspect ratio (relative to the reference) place the bar lower.
constexpr float kNarrowRatio = 0.9f;

}  // namespace

void HomeJackpotBar::Init(const ProtoMessage::MachineInfo& machineInfo) {
    RoomId = machineInfo.id;
    MachineCode = machineInfo.code;
    JackpotType = machineInfo.jackpot_type;
    // Room 2 and machine 33 give the event "GeneralGetJackPot_2_33" and the key "2_33", so bars of
    // different machines do not hear each other's answers.
    EventName = std::string(GeneralEvent) + "_" + std::to_string(RoomId) + "_" + std::to_string(MachineCode);
    // A null configuration is what makes the bar a general one.
    JackpotConfig = nullptr;
    Key = std::to_string(RoomId) + "_" + std::to_string(MachineCode);
    auto& countdowns = ClientBase::JackpotTimeDelta;
    // The countdown table is shared by the whole class. An existing entry is kept, so making a bar
    // again for the same machine does not restart its time.
    if (countdowns.find(Key) == countdowns.end()) countdowns[Key] = static_cast<double>(machineInfo.jackpot_left_time);
}

void HomeJackpotBar::Start() {
    auto* background = GetComponent<engine::Image>();
    // The pool name must be set before the registration below, which looks up the pool record by
    // it.
    if (JackpotConfig != nullptr) {
        JackPotName = JackpotConfig->Name.value_or("");
        BetMultiple = JackpotConfig->DefaultMaxBetMultiple;
    } else {
        JackPotName = GeneralName;
        if (JackpotType == MultiMachineType) {
            if (background != nullptr && MulMachineSprite != nullptr) {
                background->sprite = MulMachineSprite;
                background->SetNativeSize();
            }
            if (GrandText != nullptr) GrandText->transform()->SetLocalPosition({0.0f, 2.0f, 0.0f});
        }
    }

    // Registered before the first request goes out, so that its answer finds a handler.
    if (IsGeneral()) {
        Dispatcher::Register(EventName, Dispatcher::DispatchEventHandler(this, &HomeJackpotBar::OnGeneralGetJackPot));
        // The flag records which of the two handlers was registered, since removal must name the
        // same one.
        registered_.emplace_back(EventName, true);
    } else if (const auto* pools = slotdef::PoolRecord::ForName(JackPotName)) {
        Dispatcher::Register(pools->Event, Dispatcher::DispatchEventHandler(this, &HomeJackpotBar::OnGetJackPot));
        registered_.emplace_back(pools->Event, false);
    }

    const auto config = ConfigSettingModel::Instance();
    // A missing configuration counts as 0 and so ends in the default period.
    const std::int32_t refresh =
        config != nullptr && config->JackpotsConfig != nullptr ? config->JackpotsConfig->RefreshTime : 0;
    if (refresh > 0) {
        timeRefreshJackPot = refresh;
    } else {
        Debugger::Warn("HomeJackpotBar : JackpotsConfig.RefreshTime " + std::to_string(refresh) +
                       " is not above 0, asking every " + std::to_string(DefaultRefreshSeconds) + " s");
        timeRefreshJackPot = DefaultRefreshSeconds;
    }
    RequestJackPot();
    Place();
}

void HomeJackpotBar::Place() {
    transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    auto* rect = GetComponent<engine::RectTransform>();
    const bool narrow = ConfigSceneModel::RatioScreenOriginal() <= kNarrowRatio;
    // The multi-machine type is tested first, so such a bar keeps its own position even when
    // IsLink is set.
    if (JackpotType == MultiMachineType) {
        if (rect != nullptr) rect->anchoredPosition = {0.0f, narrow ? 236.0f : 264.0f};
    } else if (IsLink) {
        auto* background = GetComponent<engine::Image>();
        if (background != nullptr && BgSprite_Link != nullptr) {
            background->sprite = BgSprite_Link;
            background->SetNativeSize();
        }
        if (rect != nullptr) rect->anchoredPosition = {3.0f, narrow ? 265.0f : 275.0f};
        if (GrandText != nullptr) GrandText->transform()->SetLocalPosition({0.0f, -16.0f, 0.0f});
    } else if (rect != nullptr) {
        rect->anchoredPosition = {0.0f, narrow ? 265.0f : 275.0f};
    }
}

void HomeJackpotBar::OnDestroy() {
    // Uses the names stored at registration, because EventName and JackPotName are public fields
    // that may have changed since.
    for (const auto& [event, general] : registered_) {
        if (general) {
            Dispatcher::Unregister(event, Dispatcher::DispatchEventHandler(this, &HomeJackpotBar::OnGeneralGetJackPot));
        } else {
            Dispatcher::Unregister(event, Dispatcher::DispatchEventHandler(this, &HomeJackpotBar::OnGetJackPot));
        }
    }
    registered_.clear();
}

void HomeJackpotBar::RequestJackPot() {
    ClientBase* client = ClientGameSlot::Instance.get();
    // Without a client nothing is sent; the retry and the periodic request in Refresh ask again
    // later.
    if (client == nullptr) return;
    if (IsGeneral()) {
        client->General_Jackpot(RoomId, MachineCode, EventName, 0);
        return;
    }
    if (const auto* pools = slotdef::PoolRecord::ForName(JackPotName)) client->AskPools(*pools);
}

void HomeJackpotBar::FixedUpdate() {
    const float step = engine::Time::fixedDeltaTime();
    // After a self-removal the step ends here, so a bar on its way out no longer counts or writes.
    if (!Refresh(step)) return;
    CountUp(step);
}

bool HomeJackpotBar::Refresh(float step) {
    if (IsGeneral()) {
        const auto found = ClientBase::JackpotTimeDelta.find(Key);
        // A key missing from the table does not remove the bar; only an entry that has reached 0
        // or less does.
        if (found != ClientBase::JackpotTimeDelta.end() && found->second <= 0.0) {
            Pools.Clear();
            engine::Object::Destroy(gameObject());
            return false;
        }
    }
    // Fixed steps are summed until 3 s have passed, about 150 steps at 0.02 s. Both handlers set
    // the flag on entry, so even an answer they cannot use ends these retries and leaves the
    // periodic request to ask again.
    if (!isCheckJackPot) {
        firstCheckJackPot += step;
        if (firstCheckJackPot >= FirstCheckSeconds) {
            if (!Pools.HasLists()) RequestJackPot();
            firstCheckJackPot = 0.0f;
        }
    }
    if (Pools.RefreshDue(step, timeRefreshJackPot)) RequestJackPot();
    return true;
}

void HomeJackpotBar::CountUp(float step) {
    if (!Pools.HasLists()) return;
    const double frameRate = engine::Application::targetFrameRate();
    mul = static_cast<double>(step * static_cast<float>(frameRate));
    const std::size_t shown = ShownTier();
    // All tiers move on together, but the text is rewritten only when the visible one is among
    // those reported.
    for (const std::size_t tier : Pools.Advance(step, frameRate)) {
        if (tier == shown) WriteText();
    }
}

std::size_t HomeJackpotBar::ShownTier() const {
    // The last tier is shown: four values give index 3. An empty answer makes the count 0, and the
    // clamp keeps the index from going negative before the cast.
    if (IsGeneral()) return static_cast<std::size_t>(std::max(0, generalCount - 1));
    // Safe to read without a null check only because a bar that is not general has a
    // configuration.
    return static_cast<std::size_t>(std::max(0, JackpotConfig->Index));
}

std::shared_ptr<IEventData> HomeJackpotBar::OnGetJackPot(const std::shared_ptr<IEventData>& data) {
    isCheckJackPot = true;
    // Reset for each answer, so the flooring in WriteText follows the latest one.
    isDouble = false;
    const auto answer = std::dynamic_pointer_cast<JackpotResultEventData>(data);
    if (answer == nullptr || JackpotConfig == nullptr) return nullptr;

    std::vector<double> values;
    // The list of fractional values wins when it has entries; otherwise the whole-number list is
    // used.
    if (answer->JackpotList_D && !answer->JackpotList_D->empty()) {
        values = *answer->JackpotList_D;
        isDouble = true;
    } else if (answer->JackpotList) {
        values.assign(answer->JackpotList->begin(), answer->JackpotList->end());
    }

    // Points into the answer, which the local shared pointer keeps alive until the targets are
    // computed.
    const std::vector<std::int64_t>* base = answer->JackpotIntialList ? &*answer->JackpotIntialList : nullptr;
    // A machine whose answer carries its own base list grows its pools at bet multiple 1.
    const bool ownBase = slotdef::MachineTraits::Of(answer->MachineCode)->JackpotBaseList;
    if (ownBase) {
        BetMultiple = 1.0;
        // The machine's own list replaces the common one only when it has one amount per value;
        // otherwise the common list remains the candidate.
        if (answer->JackpotIntialList_1 && answer->JackpotIntialList_1->size() == values.size())
            base = &*answer->JackpotIntialList_1;
    } else {
        BetMultiple = JackpotConfig->DefaultMaxBetMultiple;
    }
    // Base amounts are paired with values by index, so a list of another length is ignored and the
    // values are scaled alone.
    const bool withBase = base != nullptr && !base->empty() && base->size() == values.size();
    std::vector<double> targets(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        // With value 500 and base 1000, this branch at multiple 1 gives 1500. The next one at
        // multiple 2 gives (500 + 1000) * 2 = 3000, and without a base the result is 500 * 2 =
        // 1000.
        if (withBase && ownBase) {
            targets[i] = BetMultiple * static_cast<double>((*base)[i]) + values[i];
        } else if (withBase) {
            targets[i] = (values[i] + static_cast<double>((*base)[i])) * BetMultiple;
        } else {
            targets[i] = values[i] * BetMultiple;
        }
    }
    // A negative count is raised to 0 first, as the cast would otherwise make it an enormous size.
    Answer(targets, static_cast<std::size_t>(std::max(0, JackpotConfig->Count)));
    return nullptr;
}

std::shared_ptr<IEventData> HomeJackpotBar::OnGeneralGetJackPot(const std::shared_ptr<IEventData>& data) {
    isCheckJackPot = true;
    isDouble = false;
    const auto answer = std::dynamic_pointer_cast<JackpotResultEventData>(data);
    // An answer without a list leaves the current values and the tier count as they were.
    if (answer == nullptr || !answer->JackpotList) return nullptr;
    const std::vector<double> targets(answer->JackpotList->begin(), answer->JackpotList->end());
    // Set before Answer, because ShownTier derives the visible tier from it.
    generalCount = static_cast<std::int32_t>(targets.size());
    Answer(targets, targets.size());
    return nullptr;
}

void HomeJackpotBar::Answer(const std::vector<double>& targets, std::size_t size) {
    // With no lists yet there is nothing to count from, so the values jump to the targets. Later
    // answers only set new targets, and the text is rewritten here just when Retarget reports the
    // visible tier; otherwise CountUp brings it along.
    if (!Pools.HasLists()) {
        Pools.Jump(targets, size);
        WriteText();
        return;
    }
    const std::size_t shown = ShownTier();
    for (const std::size_t tier : Pools.Retarget(targets, timeRefreshJackPot, engine::Application::targetFrameRate())) {
        if (tier == shown) WriteText();
    }
}

void HomeJackpotBar::WriteText() {
    const std::size_t tier = ShownTier();
    // The configured index or an empty answer can point past the tiers held, in which case the old
    // text stays.
    if (GrandText == nullptr || tier >= Pools.Count()) return;
    double value = Pools.Shown(tier);
    // Dropping the fraction before formatting keeps rounding from showing more than has been
    // reached: 1234.7 is passed on as 1234.
    if (isDouble) value = std::floor(value);
    GrandText->text = NumberFormatter::Format(value, "N0");
}
