/*
 * Rebuilds the leader board's rows from the stored spin-collect record. The callback given to the
 * inherited Build receives each made object with its index, fills the row's fields from the entry
 * at that index, looks up the prize by rank and then draws the row. An exception ends the building
 * with a warning, and the content is positioned afterwards either way.
 */
#include "events/SCChallengeLeaderBoardItemManageBe.h"

#include <exception>

#include "app/log/Debugger.h"
#include "app/payloads/SpinCollectChallengeEventData.h"
#include "app/player/UserModel.h"
#include "events/SCChallengeLeaderBoardItemBe.h"
#include "events/SCChallengePrizeBands.h"
#include "net/ClientBase.h"
#include "protocol/ProtoMessages.h"

using AppUtilities::Debugger;

void SCChallengeLeaderBoardItemManageBe::SCChallengeLeaderBoardIntial() {
    Empty();
    try {
        const auto& record = ClientBase::SpinCollectChallengeEventData_N;
        const auto board = record ? record->SpinCollectLeaderBoard_N : nullptr;
        if (board && !board->user_spin_collect.empty()) {
            SCChallengeLeaderBoardItemBeList.clear();
            const auto& zone = ClientBase::JoinZoneResp_N;
            const std::string profile = zone && zone->user_info ? zone->user_info->name : std::string();
            const auto user = UserModel::Instance();
            const bool social = user && user->FacebookUserId && !user->FacebookUserId->empty();
            const std::string userId = user && user->UserID ? *user->UserID : std::string();
            Build(board->user_spin_collect.size(), BoardRows, [&](engine::GameObject& made, std::size_t i) {
                auto* row = made.GetComponent<SCChallengeLeaderBoardItemBe>();
                const auto& entry = board->user_spin_collect[i];
                // A skipped entry still uses up its index, so a row's rank is its Index and not
                // its position in SCChallengeLeaderBoardItemBeList.
                if (row == nullptr || !entry) return;
                row->IsMeSticky = false;
                row->Index = static_cast<std::int32_t>(i);
                row->PlayerName = entry->name.starts_with("Guest") ? "Player" + entry->name.substr(5) : entry->name;
                row->AvatarUrl = entry->avatar;
                // An empty profile name matches only an entry whose shown name is empty too; that
                // row then becomes "Player" and the user id, for example "Player42" for id 42.
                if (profile == row->PlayerName && !social) {
                    row->PlayerName = profile.empty() ? "Player" + userId : profile;
                    row->AvatarUrl.clear();
                }
                row->Diamond = entry->diamond;
                row->Prize = SCChallengePrizeBands::PrizeOfRank(board->prize, row->Index);
                // Intial draws from the fields, so it has to come after all of them are set.
                row->Intial();
                SCChallengeLeaderBoardItemBeList.emplace_back(row);
            });
        }
    } catch (const std::exception& e) {
        Debugger::Warn("SCChallengeLeaderBoardIntial: {0}", std::string(e.what()));
    }
    // Standing outside the try block, this also runs when there is no board or building has
    // thrown.
    if (ContentRectTransform != nullptr) ContentRectTransform->anchoredPosition = {0.0f, ContentShiftY};
}
