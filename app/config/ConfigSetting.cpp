/*
 * Ties the sections of the configuration tree to the XML element names they are read from.
 * ConfigSettingModel::Parse hands a fresh tree to SerializerHelper, and this table is the link
 * between the document's names and the members to fill.
 */
#include "app/config/ConfigSetting.h"

// Each section member declared in the header has one row here, so a new section needs both the
// member and a row.
std::vector<SerializerField> ConfigSetting::Describe() {
    using F = SerializerFields<ConfigSetting>;
    // The quoted text is the name used in the document and is independent of the C++ member name;
    // changing it changes which documents can be read.
    return {
        F::Element("BundleManifest", &ConfigSetting::BundleManifest),
        F::Element("SlotMachinesConfig", &ConfigSetting::SlotMachinesConfig),
        F::Element("PromotesConfig", &ConfigSetting::PromotesConfig),
        F::Element("LumoraEventsConfig", &ConfigSetting::LumoraEventsConfig),
        F::Element("WinnerChallengesConfig", &ConfigSetting::WinnerChallengesConfig),
        F::Element("JackpotsConfig", &ConfigSetting::JackpotsConfig),
        F::Element("VizozozuvSlotConfig", &ConfigSetting::VizozozuvSlotConfig),
        F::Element("DozoduzaSlotConfig", &ConfigSetting::DozoduzaSlotConfig),
        F::Element("ServerConfig", &ConfigSetting::ServerConfig),
        F::Element("ClientUpdateConfig", &ConfigSetting::ClientUpdateConfig),
        F::Element("CacheConfig", &ConfigSetting::CacheConfig),
        F::Element("FacebookLoginGuide", &ConfigSetting::FacebookLoginGuide),
        F::Element("RateUsGuide", &ConfigSetting::RateUsGuide),
        F::Element("Bankrupt", &ConfigSetting::Bankrupt),
        F::Element("VideoBonusConfig", &ConfigSetting::VideoBonusConfig),
        F::Element("ShareConfig", &ConfigSetting::ShareConfig),
        F::Element("InterstitialsConfig", &ConfigSetting::InterstitialsConfig),
        F::Element("Track", &ConfigSetting::Track),
        F::Element("S3Config_UserLog", &ConfigSetting::S3Config_UserLog),
        F::Element("NotificationsConfig", &ConfigSetting::NotificationsConfig),
    };
}
