/*
 * Keeps one shared configuration tree and answers questions from it. Instance() fills the tree
 * lazily from the built-in text, while SetFromNet replaces it with a tree that Parse made from a
 * download. The look-ups fetch their section from the current tree and pass its list to First, so
 * they see a replacement on their next call. IsInterstitialValid combines the tree with the ad
 * manager, the zone reply and the player record, and writes back to the player record when it
 * agrees.
 */
#include "app/config/ConfigSettingModel.h"

#include "app/config/MediaSourceList.h"
#include "app/log/Debugger.h"
#include "app/player/SerializerHelper.h"
#include "app/player/UserModel.h"
#include "app/services/IClientState.h"
#include "app/services/IInterstitialAds.h"
#include "app/services/ServiceSlot.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/resources/Resources.h"
#include "protocol/ProtoMessages.h"

namespace {

// Linear search shared by the look-ups. It returns the entry itself, not a copy, so a change made
// through the result is a change to the current tree.
template <class R, class Match>
std::shared_ptr<R> First(const std::optional<std::vector<std::shared_ptr<R>>>& list, Match match) {
    if (!list) return nullptr;
    for (const auto& entry : *list) {
        // A list may hold null pointers; they are skipped before match dereferences the entry.
        if (entry && match(*entry)) return entry;
    }
    return nullptr;
}

// The interstitial check asks on every idle frame while the idle offer is due; the list's names are split once
// per configuration text.
MediaSourceList::Kept interstitialSources;

}  // namespace

// The result is stored even when it is the empty tree, so a missing or unreadable resource is
// tried once and not on every call. If SetFromNet ran first, the built-in text is never read.
std::shared_ptr<ConfigSetting> ConfigSettingModel::Instance() {
    if (!instance) {
        std::shared_ptr<ConfigSetting> builtIn;
        if (const auto text = engine::Resources::LoadText(BuiltInResource)) builtIn = Parse(*text, BuiltInResource);
        instance = builtIn ? builtIn : std::make_shared<ConfigSetting>();
    }
    return instance;
}

// The text is read into a new tree, so a failure part-way drops that tree and leaves the current
// one untouched.
std::shared_ptr<ConfigSetting> ConfigSettingModel::Parse(std::string_view xml, std::string_view source) {
    auto tree = std::make_shared<ConfigSetting>();
    std::string why;
    if (SerializerHelper::DeserializeInto(*tree, xml, &why)) return tree;
    AppUtilities::Debugger::Warn("ConfigSetting from {0} is not used: {1}", source, why);
    return nullptr;
}

void ConfigSettingModel::SetFromNet(std::shared_ptr<ConfigSetting> netinstance) {
    // Parse returns null on failure and its result can be passed straight in: a bad document then
    // changes neither the tree nor the client's mark.
    if (!netinstance) return;
    // The tree is replaced before the client is told, so anything that reads the configuration
    // from then on finds the new one.
    instance = std::move(netinstance);
    IClientState& client = ServiceSlot<IClientState>::Get();
    client.MarkSetFromNet();
    // Logging is only ever turned off here; a tree with IsUpload set leaves the flag as it was.
    if (!instance->S3Config_UserLog || !instance->S3Config_UserLog->IsUpload) client.ClearDebugLog();
}

std::shared_ptr<SlotMachineConfig> ConfigSettingModel::SlotMachineConfigGet(std::int32_t version) {
    // The reference stays valid after the temporary pointer from Instance() is gone because the
    // static instance still owns the tree. Do not replace instance while such a reference is in
    // use.
    const auto& section = Instance()->SlotMachinesConfig;
    if (!section) return nullptr;
    // A row of the machine's own wins over the default. With rows for 3 and 7, asking for 7
    // returns the shared row, while asking for 5 goes on to the default.
    if (auto own = First(section->SlotMachineConfig, [&](const SlotMachineConfig& c) { return c.Version == version; }))
        return own;
    if (!section->Default) return nullptr;
    // A copy of the default under the machine's code: what a caller changes of it is that machine's alone.
    auto machine = std::make_shared<SlotMachineConfig>(*section->Default);
    // The copy is not added to the list, so each call for a machine without a row makes a new
    // object, and changes to an earlier one are not seen.
    machine->Version = version;
    return machine;
}

std::shared_ptr<PromoteConfig> ConfigSettingModel::PromoteConfigGet(const std::optional<std::string>& promoteName) {
    const auto& section = Instance()->PromotesConfig;
    if (!section) return nullptr;
    return First(section->PromoteConfig, [&](const PromoteConfig& c) { return c.PromoteName == promoteName; });
}

std::shared_ptr<LumoraEventConfig> ConfigSettingModel::LumoraEventConfigGet(
    const std::optional<std::string>& lumoraEventName) {
    const auto& section = Instance()->LumoraEventsConfig;
    if (!section) return nullptr;
    return First(section->LumoraEventConfig, [&](const LumoraEventConfig& c) { return c.Name == lumoraEventName; });
}

std::shared_ptr<WinnerChallengeConfig> ConfigSettingModel::WinnerChallengeConfigGet(
    const std::optional<std::string>& winnerChallenge) {
    const auto& section = Instance()->WinnerChallengesConfig;
    if (!section) return nullptr;
    return First(section->WinnerChallengeConfig,
                 [&](const WinnerChallengeConfig& c) { return c.Name == winnerChallenge; });
}

std::shared_ptr<JackpotConfig> ConfigSettingModel::JackpotConfigGet(std::int32_t machineCode) {
    const auto& section = Instance()->JackpotsConfig;
    if (!section) return nullptr;
    return First(section->JackpotConfig, [&](const JackpotConfig& c) { return c.MachineCode == machineCode; });
}

// Runs the same search as JackpotConfigGet, so both agree as long as the tree is not replaced
// between the calls.
bool ConfigSettingModel::JackpotConfigExist(std::int32_t machineCode) {
    return JackpotConfigGet(machineCode) != nullptr;
}

std::shared_ptr<InterstitialConfig> ConfigSettingModel::GetInterstitialConfig(
    const std::optional<std::string>& placementID) {
    const auto& section = Instance()->InterstitialsConfig;
    if (!section) return nullptr;
    return First(section->InterstitialConfig, [&](const InterstitialConfig& c) { return c.Name == placementID; });
}

std::shared_ptr<NotificationConfig> ConfigSettingModel::NotificationConfigGet(const std::optional<std::string>& name) {
    const auto& section = Instance()->NotificationsConfig;
    if (!section) return nullptr;
    return First(section->NotificationConfig, [&](const NotificationConfig& c) { return c.Name == name; });
}

// The checks run in a fixed order and stop at the first refusal. Only the media source and total
// payment refusals set IsInterstitialBan; the others may pass on a later call. The random draw
// comes last, after all fixed conditions hold.
bool ConfigSettingModel::IsInterstitialValid(const std::optional<std::string>& placementID,
                                             std::shared_ptr<InterstitialConfig>& interstitialConfig) {
    using AppUtilities::Debugger;
    // Cleared first so that an early refusal never leaves the caller with an entry from a previous
    // call.
    interstitialConfig = nullptr;
    IInterstitialAds& ads = ServiceSlot<IInterstitialAds>::Get();

    const bool viewable = ads.IsInterstitialViewable();
    if (!viewable) {
        // This is the only refusal that also asks the ad manager for an ad.
        ads.RequestInterstitial(0.2f);
        Debugger::Warn("IsInterstitialValid : IronSourceManager.Instance.IsInterstitialViewable : {0}", viewable);
        return false;
    }
    const bool videoPlaying = ads.IsVideoPlaying();
    if (videoPlaying) {
        Debugger::Warn("IsInterstitialValid : IronSourceManager.Instance.IsVideoPlaying : {0}", videoPlaying);
        return false;
    }
    if (!instance) Instance();  // sets the tree on first use; read in place after that
    // A copy of the pointer, so the section outlives a replacement of the tree during the checks.
    const std::shared_ptr<::InterstitialsConfig> config = instance->InterstitialsConfig;
    if (!config) {
        Debugger::Warn("IsInterstitialValid : Instance.InterstitialsConfig : {0}", nullptr);
        return false;
    }
    const std::shared_ptr<ProtoMessage::JoinZoneResp> zone = ServiceSlot<IClientState>::Get().JoinZoneResp_N();
    if (!zone) {
        Debugger::Warn("IsInterstitialValid : ClientGame.LoginResp_N : {0}", nullptr);
        return false;
    }

    // Without a player record the checks read the values of an empty one (made only then: a record is large, and
    // a frame holding one costs every call).
    const std::shared_ptr<UserModel> user = UserModel::Instance();
    // Declared outside the if because player may refer to it until the function ends.
    std::unique_ptr<UserModel> empty;
    if (!user) empty = std::make_unique<UserModel>();
    const UserModel& player = user ? *user : *empty;

    // A view into the player's own text, without a copy. A missing source becomes empty text,
    // which is never listed, so such a player is refused and the ban flag is set.
    const std::string_view userSource = player.AF_Source ? std::string_view(*player.AF_Source) : std::string_view();
    const bool sourceListed = interstitialSources.Contains(config->AF_Source, userSource);
    if (!sourceListed) {
        Debugger::Warn("IsInterstitialValid : AF_Source : {0} User_AF_Source: {1}", config->AF_Source,
                       player.AF_Source);
        IsInterstitialBan = true;
        Debugger::Warn("IsInterstitialValid : IsInterstitialBan : {0} ", IsInterstitialBan);
        return false;
    }
    // Reaching the limit is enough: with RemovePay 5, a total_pay of 4 goes on and 5 is refused.
    if (!(zone->total_pay < config->RemovePay)) {
        Debugger::Warn("IsInterstitialValid : ClientGame.JoinZoneResp_N.total_pay : {0}", zone->total_pay);
        IsInterstitialBan = true;
        Debugger::Warn("IsInterstitialValid : IsInterstitialBan : {0} ", IsInterstitialBan);
        return false;
    }
    // The limit itself passes: with LevelLimit 10, level 9 is refused and level 10 goes on.
    if (zone->game_level < config->LevelLimit) {
        Debugger::Warn("IsInterstitialValid : ClientGame.JoinZoneResp_N.game_level : {0}", zone->game_level);
        return false;
    }
    if (player.NeedNewUserGuide) {
        Debugger::Warn("IsInterstitialValid : UserModel.Instance.NeedNewUserGuide : {0}", player.NeedNewUserGuide);
        return false;
    }
    if (player.InterstitialTimesEveryday > config->TotalTimes) {
        Debugger::Warn("IsInterstitialValid : UserModel.Instance.InterstitialTimesEveryday : {0}",
                       player.InterstitialTimesEveryday);
        return false;
    }
    // Measured from the last agreement stored below. With Interval 60, 59.5 seconds is refused and
    // 60 goes on.
    const double secondsPassed = LocalDateTime::Now().SecondsSince(player.InterstitialShowTime);
    if (secondsPassed < config->Interval) {
        Debugger::Warn("IsInterstitialValid : DateTime.Now - UserModel.Instance.InterstitialShowTime : {0}",
                       secondsPassed);
        return false;
    }
    interstitialConfig = GetInterstitialConfig(placementID);
    if (!interstitialConfig) {
        Debugger::Warn("IsInterstitialValid : interstitialConfig : {0}", nullptr);
        return false;
    }
    const int rdm = engine::Random::Range(0, 100);
    if (rdm > interstitialConfig->Pby) {
        Debugger::Warn("IsInterstitialValid : interstitialConfig.Pby : {0}, rdm : {1}", interstitialConfig->Pby, rdm);
        return false;
    }
    // The interval starts when the check agrees, not when an ad is seen, so call this only when
    // ready to show one. Without a player record there is nowhere to store the time.
    if (user) user->InterstitialShowTime = LocalDateTime::Now();
    return true;
}
