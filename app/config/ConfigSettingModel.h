#pragma once
// The holder of the current remote configuration: the copy built into the app ("Data/ConfigSetting") until the
// one downloaded at start-up replaces it, with the look-ups by name or machine code and the interstitial decision.
//
// Every look-up compares exactly (case-sensitive), returns the first match in document order, and returns null
// (or false) when the section or its list is missing.
//
// The services this model reads or steers belong to higher layers:
//   IClientState         the game-server client's "configuration downloaded" mark (MarkSetFromNet), its
//                        debug-logging flag (ClearDebugLog) and its stored zone reply (none until the zone is joined)
//   IInterstitialAds     the ad manager's interstitial state (without one: nothing ready)

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/config/ConfigSetting.h"

class ConfigSettingModel {
public:
    static constexpr std::string_view BuiltInResource = "Data/ConfigSetting";
    static constexpr std::string_view ConfigSettingVersionTest = "Test";

    // The current tree; null before the first use of Instance().
    static inline std::shared_ptr<ConfigSetting> instance;
    // Set when the interstitial decision finds the player excluded; never cleared during a run.
    static inline bool IsInterstitialBan = false;

    // The current tree, never null: on first use the built-in copy, or an empty tree when that is missing or
    // does not parse.
    static std::shared_ptr<ConfigSetting> Instance();

    // A configuration text as a tree; null when it does not parse, with the reason logged as a warning naming
    // `source`.
    static std::shared_ptr<ConfigSetting> Parse(std::string_view xml, std::string_view source);

    // Makes a downloaded tree the current one (null is ignored and the current tree stays), marks the
    // downloaded configuration as in, and turns the game-server client's debug logging off unless the new tree
    // enables the user-log upload.
    static void SetFromNet(std::shared_ptr<ConfigSetting> netinstance);

    // The configuration of machine `version`: its own row, else a copy of the section's default under its code;
    // null when neither is configured.
    static std::shared_ptr<SlotMachineConfig> SlotMachineConfigGet(std::int32_t version);
    static std::shared_ptr<PromoteConfig> PromoteConfigGet(const std::optional<std::string>& promoteName);
    static std::shared_ptr<LumoraEventConfig> LumoraEventConfigGet(const std::optional<std::string>& lumoraEventName);
    static std::shared_ptr<WinnerChallengeConfig> WinnerChallengeConfigGet(
        const std::optional<std::string>& winnerChallenge);
    static std::shared_ptr<JackpotConfig> JackpotConfigGet(std::int32_t machineCode);
    static bool JackpotConfigExist(std::int32_t machineCode);
    static std::shared_ptr<InterstitialConfig> GetInterstitialConfig(const std::optional<std::string>& placementID);
    static std::shared_ptr<NotificationConfig> NotificationConfigGet(const std::optional<std::string>& name);

    // Whether an interstitial may show now for the placement; the first unmet condition ends it with false and
    // one warning. On true, the entry found is in `interstitialConfig` and the player record's
    // InterstitialShowTime is now.
    static bool IsInterstitialValid(const std::optional<std::string>& placementID,
                                    std::shared_ptr<InterstitialConfig>& interstitialConfig);
};
