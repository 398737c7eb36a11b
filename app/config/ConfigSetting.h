/*
 * Groups the sections of the remote configuration in one object that ConfigSettingModel swaps as a
 * whole when a download arrives. Sections are held by shared pointer, so code that copied a
 * section pointer keeps that section alive after the tree is replaced.
 */
#pragma once
// The remote configuration tree (root element "ConfigSetting"); a missing section is null.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/configrecords/Bankrupt.h"
#include "app/configrecords/BundleManifest.h"
#include "app/configrecords/CacheConfig.h"
#include "app/configrecords/ClientUpdateConfig.h"
#include "app/configrecords/DozoduzaSlotConfig.h"
#include "app/configrecords/FacebookLoginGuide.h"
#include "app/configrecords/InterstitialsConfig.h"
#include "app/configrecords/JackpotsConfig.h"
#include "app/configrecords/LumoraEventsConfig.h"
#include "app/configrecords/NotificationsConfig.h"
#include "app/configrecords/PromotesConfig.h"
#include "app/configrecords/RateUsGuide.h"
#include "app/configrecords/S3Config_UserLog.h"
#include "app/configrecords/ServerConfig.h"
#include "app/configrecords/ShareConfig.h"
#include "app/configrecords/SlotMachinesConfig.h"
#include "app/tracking/Track.h"
#include "app/configrecords/VideoBonusConfig.h"
#include "app/configrecords/VizozozuvSlotConfig.h"
#include "app/configrecords/WinnerChallengesConfig.h"
#include "app/player/XmlRecord.h"

// Copying a tree copies only the pointers: both copies then share the same section objects.
class ConfigSetting : public XmlRecord<ConfigSetting> {
public:
    static constexpr std::string_view XmlClassName = "ConfigSetting";

    // The leading :: is needed because the member has the same name as its type; it names the
    // global class rather than the member.
    std::shared_ptr<::BundleManifest> BundleManifest;
    // Holds the per-machine rows and the Default that SlotMachineConfigGet copies for a machine
    // without a row.
    std::shared_ptr<::SlotMachinesConfig> SlotMachinesConfig;
    std::shared_ptr<::PromotesConfig> PromotesConfig;
    std::shared_ptr<::LumoraEventsConfig> LumoraEventsConfig;
    std::shared_ptr<::WinnerChallengesConfig> WinnerChallengesConfig;
    std::shared_ptr<::JackpotsConfig> JackpotsConfig;
    std::shared_ptr<::VizozozuvSlotConfig> VizozozuvSlotConfig;
    std::shared_ptr<::DozoduzaSlotConfig> DozoduzaSlotConfig;
    std::shared_ptr<::ServerConfig> ServerConfig;
    std::shared_ptr<::ClientUpdateConfig> ClientUpdateConfig;
    std::shared_ptr<::CacheConfig> CacheConfig;
    std::shared_ptr<::FacebookLoginGuide> FacebookLoginGuide;
    std::shared_ptr<::RateUsGuide> RateUsGuide;
    std::shared_ptr<::Bankrupt> Bankrupt;
    std::shared_ptr<::VideoBonusConfig> VideoBonusConfig;
    std::shared_ptr<::ShareConfig> ShareConfig;
    // When null, IsInterstitialValid refuses every placement.
    std::shared_ptr<::InterstitialsConfig> InterstitialsConfig;
    std::shared_ptr<::Track> Track;
    // Null counts the same as IsUpload being false when SetFromNet decides about debug logging.
    std::shared_ptr<::S3Config_UserLog> S3Config_UserLog;
    std::shared_ptr<::NotificationsConfig> NotificationsConfig;

    static std::vector<SerializerField> Describe();
};
