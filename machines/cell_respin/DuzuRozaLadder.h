#pragma once
// DuzuRoza's collection ladder as the client follows it: the server counts the collected symbols and sends the
// ladder's state after every spin (its message: the level being filled and the symbols collected towards it) and
// its constants with the room. A level reached is pending until the machine's gates let its offer open; levels 1
// to 8 offer the choice to play the level's super spins now or to go on collecting, level 9 only playing. Playing
// asks the server ("zivudirFeature" with start true), whose answer with a feature mode starts the super spins at
// the bet it names; going on tells the server (start false) and the ladder collects again. An answer without a
// feature mode closes an offer that awaits it (the server refused the start: the bottom bar is free again) and is
// otherwise the plain answer to going on. Super spins interrupted by leaving the machine open again from the room
// reply as a resumed offer that plays without asking the server.
//
// Missing records read as nothing collected with no constants: the ladder then never offers a level, and a
// level's grids and spins are the machine's own (slotdef::Rules_DuzuRoza). Main thread only.
//
//   DuzuRozaLadder ladder;
//   ladder.Enter(room);
//   if (auto level = ladder.Progress(reply.zivudirInfoMsg.get())) ...   // pending
//   auto offer = ladder.Open();        // the gates passed
//   auto request = ladder.Play();      // send it, then ladder.Answer(resp)

#include <cstdint>
#include <optional>

#include "slotdef/cell_respin/Rules_DuzuRoza.h"

namespace ProtoMessage {
class JoinRoomResp;
class ZivudirFeatureResp;
class ZivudirInfoMsg;
}  // namespace ProtoMessage

class DuzuRozaLadder {
public:
    using Rules = slotdef::Rules_DuzuRoza;
    enum class Stage { Collecting, Pending, Offered, Awaiting, Running };

    // What the offer shows: the choice (levels 1 to 8), or the start pop-up with the level's spins; `Ask`: its
    // start button asks the server (false for a resumed level).
    struct Offer {
        std::int32_t Level = 0;
        std::int32_t Spins = 0;
        bool Choice = false;
        bool Ask = true;
        bool operator==(const Offer&) const = default;
    };
    // A "zivudirFeature" request.
    struct Request {
        bool Start = false;
        std::int32_t Mode = 0;
        bool operator==(const Request&) const = default;
    };
    // The super spins the server started.
    struct Start {
        std::int32_t Bet = 0;  // 0: the bet stays
        std::int32_t Spins = 0;
        std::int32_t FeatureType = 0;
        std::int32_t Grids = 1;
        bool operator==(const Start&) const = default;
    };
    enum class Answered { Ignored, OfferClosed, Started };

    // The room reply: constants, message, and super spins left unfinished (feature mode 3), which resume.
    void Enter(const ProtoMessage::JoinRoomResp& room);
    // A spin reply's message (null: the last one stays); while collecting, the level it reaches becomes pending.
    std::optional<std::int32_t> Progress(const ProtoMessage::ZivudirInfoMsg* message);
    // The pending level's offer opens; none when no level is pending.
    std::optional<Offer> Open();
    // The player goes on collecting (levels 1 to 8): the request to send; none when no choice is offered.
    std::optional<Request> Continue();
    // The player plays the offered level: the request to send (none for a resumed level, which starts at once:
    // Started() then tells its spins).
    std::optional<Request> Play();
    // The server's answer to a request.
    Answered Answer(const ProtoMessage::ZivudirFeatureResp& answer);
    // The super spins have ended: the ladder collects again.
    void End();

    Stage Now() const { return stage_; }
    std::int32_t Level() const { return level_; }
    const std::optional<Start>& Started() const { return started_; }
    // How full the step being filled shows (a need of 0 full; 0 without constants).
    double StepFill() const;
    std::int32_t Filling() const { return filling_; }
    std::int32_t Elements() const { return elements_; }
    const Rules::Constants& Constants() const { return constants_; }

private:
    Stage stage_ = Stage::Collecting;
    Rules::Constants constants_;
    std::int32_t filling_ = 0, elements_ = 0, averageBet_ = 0;
    std::int32_t level_ = 0, resumedSpins_ = 0;
    bool resumed_ = false;
    std::optional<Start> started_;
};
