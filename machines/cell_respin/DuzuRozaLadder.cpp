/*
 * Turns server replies and the player's choices into one state machine held in stage_. Enter and
 * Progress take in what the server sent, Open turns a pending level into an offer, Continue or
 * Play resolves it, and Answer and End lead on to the super spins and back to collecting. Apart
 * from Enter, which restarts the machine, a step asked for in the wrong stage leaves stage_ as it
 * is.
 */
#include "machines/cell_respin/DuzuRozaLadder.h"

#include "app/log/Debugger.h"
#include "protocol/ProtoMessages.h"

void DuzuRozaLadder::Enter(const ProtoMessage::JoinRoomResp& room) {
    constants_ = {};
    if (const auto& listed = room.zivudirInfoConst) {
        constants_ = {listed->need_elements, listed->sfs_count, listed->games};
        if (!constants_.Complete()) {
            AppUtilities::Debugger::Warn("DuzuRoza's ladder constants do not hold nine levels; no level is offered");
        }
    }
    stage_ = Stage::Collecting;
    started_.reset();
    resumed_ = false;
    level_ = 0;
    // Needs Collecting, set above, as Progress reads the level being filled in no other stage. A
    // level it makes pending gives way below to super spins the room resumes.
    Progress(room.zivudirInfoMsg.get());
    // The room keeps the feature mode of the last series: super spins are left only while free spins are.
    if (room.feature_mode != Rules::SuperSpinType || room.left_free_spin_number <= 0) return;
    // Super spins left unfinished: their level is the message's, their spins the room's.
    const std::int32_t level = room.zivudirInfoMsg ? room.zivudirInfoMsg->mode : 0;
    if (!Rules::IsLevel(level)) {
        AppUtilities::Debugger::Error("DuzuRoza's room resumes super spins of level {0}, outside the ladder", level);
        return;
    }
    level_ = level;
    resumed_ = true;
    resumedSpins_ = room.left_free_spin_number;
    stage_ = Stage::Pending;
}

std::optional<std::int32_t> DuzuRozaLadder::Progress(const ProtoMessage::ZivudirInfoMsg* message) {
    if (message == nullptr) return std::nullopt;
    averageBet_ = message->average_bet;
    // The bet above is taken in every stage, since resumed spins start with it, but an open offer
    // or running spins must not have level_ changed under them.
    if (stage_ != Stage::Collecting) return std::nullopt;
    filling_ = message->mode;
    elements_ = message->elements;
    const auto reached = Rules::LevelReached(constants_, filling_, elements_);
    if (!reached) return std::nullopt;
    level_ = *reached;
    resumed_ = false;
    stage_ = Stage::Pending;
    return reached;
}

std::optional<DuzuRozaLadder::Offer> DuzuRozaLadder::Open() {
    if (stage_ != Stage::Pending) return std::nullopt;
    stage_ = Stage::Offered;
    if (resumed_) return Offer{level_, resumedSpins_, false, false};
    const std::int32_t spins = Rules::SuperSpinsOfLevel(&constants_, level_);
    return Offer{level_, spins, level_ < Rules::Levels, true};
}

std::optional<DuzuRozaLadder::Request> DuzuRozaLadder::Continue() {
    if (stage_ != Stage::Offered || resumed_ || level_ >= Rules::Levels) return std::nullopt;
    stage_ = Stage::Collecting;
    return Request{false, level_};
}

std::optional<DuzuRozaLadder::Request> DuzuRozaLadder::Play() {
    if (stage_ != Stage::Offered) return std::nullopt;
    if (resumed_) {
        stage_ = Stage::Running;
        // No request goes out for resumed spins, so no answer will fill started_; it is built here
        // from the last message's bet and the room's spins.
        started_ = Start{averageBet_, resumedSpins_, Rules::SuperSpinType, Rules::GridsOfLevel(&constants_, level_)};
        return std::nullopt;
    }
    stage_ = Stage::Awaiting;
    return Request{true, level_};
}

DuzuRozaLadder::Answered DuzuRozaLadder::Answer(const ProtoMessage::ZivudirFeatureResp& answer) {
    if (answer.feature_mode == 0) {
        // The plain answer to Continue arrives while the ladder is already collecting, so it is
        // passed over without a warning.
        if (stage_ != Stage::Awaiting) return Answered::Ignored;
        // The start was refused: the offer closes and the ladder collects again.
        AppUtilities::Debugger::Warn("DuzuRoza's super spins of level {0} were not started by the server", level_);
        stage_ = Stage::Collecting;
        return Answered::OfferClosed;
    }
    if (stage_ != Stage::Awaiting) {
        AppUtilities::Debugger::Warn("DuzuRoza got a super-spin start it did not ask for; it is ignored");
        return Answered::Ignored;
    }
    stage_ = Stage::Running;
    started_ = Start{answer.bet, answer.leftSpin, answer.feature_mode, Rules::GridsOfLevel(&constants_, level_)};
    return Answered::Started;
}

void DuzuRozaLadder::End() {
    if (stage_ != Stage::Running) return;
    stage_ = Stage::Collecting;
    started_.reset();
    resumed_ = false;
}

double DuzuRozaLadder::StepFill() const {
    // With complete constants a filling of 9, past the last index, reads as a full step; without
    // them the step reads empty.
    if (!constants_.Complete() || filling_ < 0 || filling_ >= Rules::Levels) return constants_.Complete() ? 1.0 : 0.0;
    return Rules::StepFill(constants_.NeedElements[static_cast<std::size_t>(filling_)], elements_);
}
