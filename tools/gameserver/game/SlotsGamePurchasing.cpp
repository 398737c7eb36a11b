/*
 * Times a purchasing problem and tells a player of it unasked once per problem. Start sets the end
 * and gives the problem a new number; Tell, run at login and before commands, compares that number
 * with the player's entry in told_ and sends the time left through Answer when they differ.
 * WithNoticeOn uses none of this state and edits configuration text.
 */
#include "tools/gameserver/game/SlotsGamePurchasing.h"

#include <sstream>

#include <pugixml.hpp>

#include "protocol/ProtoMessages.h"
#include "tools/gameserver/game/FeatureReply.h"

namespace gameserver {

void SlotsGamePurchasing::Start(std::chrono::seconds length) {
    end_ = clock_() + length;
    // The new number makes the entries in told_ stale, so players told of an earlier problem hear
    // of this one too.
    ++problem_;
}

std::int64_t SlotsGamePurchasing::LeftSeconds() const {
    if (problem_ == 0) return 0;
    const auto left = end_ - clock_();
    if (left <= std::chrono::steady_clock::duration::zero()) return 0;
    // Rounded up, so 0.2 seconds left gives 1, and 0 can stand for no problem in Tell and Answer.
    return std::chrono::ceil<std::chrono::seconds>(left).count();
}

void SlotsGamePurchasing::OnLogin(ZoneContext& zone) { Tell(zone); }

void SlotsGamePurchasing::BeforeCommand(ZoneContext& zone) { Tell(zone); }

void SlotsGamePurchasing::Answer(ZoneContext& zone) {
    ProtoMessage::CUCheckResp reply;
    reply.left_time = LeftSeconds();
    // An answer during a problem tells the player of it as a push would.
    if (reply.left_time > 0) told_[zone.Player().Id] = problem_;
    zone.Send(Command, FeatureReply::Message(reply));
}

void SlotsGamePurchasing::Tell(ZoneContext& zone) {
    if (LeftSeconds() == 0) return;
    const auto told = told_.find(zone.Player().Id);
    if (told != told_.end() && told->second == problem_) return;
    Answer(zone);
}

std::string SlotsGamePurchasing::WithNoticeOn(const std::string& configXml) {
    pugi::xml_document document;
    // parse_default alone drops the XML declaration; the added flag keeps it for the saved text.
    if (!document.load_string(configXml.c_str(), pugi::parse_default | pugi::parse_declaration)) return configXml;
    pugi::xml_node entry = document.child("ConfigSetting")
                               .child("LumoraEventsConfig")
                               .find_child_by_attribute("LumoraEventConfig", "Name", NoticeEntry);
    if (!entry) return configXml;
    // "start.end.flag": the flag is what follows the last ".".
    const std::string parameter = entry.attribute("Parameter").as_string();
    const auto flagAt = parameter.rfind('.');
    if (flagAt == std::string::npos) return configXml;
    // The text up to and including the last dot is kept: "10.20.0" becomes "10.20.1".
    entry.attribute("Parameter").set_value((parameter.substr(0, flagAt + 1) + "1").c_str());
    std::ostringstream text;
    document.save(text, "  ");
    return text.str();
}

}  // namespace gameserver
