/*
 * Fills the prize table, from the stored board's prize list down to the texts of a single row. The
 * manager's callback sets a row's label and amount from the same list index and then calls the
 * row's Intial, which writes them to the texts the row found in Awake. The table shows the list as
 * it stands, whereas the leader board goes through the bands to find a rank's entry.
 */
#include "events/SCChallengePrizeItemManageBe.h"

#include <exception>

#include "app/log/Debugger.h"
#include "app/payloads/SpinCollectChallengeEventData.h"
#include "app/text/NumberFormatter.h"
#include "events/SCChallengePrizeBands.h"
#include "events/SCChallengePrizeItemBe.h"
#include "net/ClientBase.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "protocol/ProtoMessages.h"

using AppUtilities::Debugger;

void SCChallengePrizeItemBe::Awake() {
    // Each pair ties a text field to the name of the child that supplies it; a field keeps its
    // earlier reference when the child or its text component is missing.
    for (auto [field, name] : {std::pair{&RankTex, "Rank"}, std::pair{&PrizeTex, "Prize"}}) {
        engine::Transform* child = transform()->Find(name);
        auto* text = child != nullptr ? child->gameObject()->GetComponent<engine::Text>() : nullptr;
        if (text != nullptr) *field = text;
    }
    ItemRect = gameObject()->GetComponent<engine::RectTransform>();
}

void SCChallengePrizeItemBe::Intial() {
    // A row lacking one of its texts still shows the other.
    if (RankTex != nullptr) RankTex->text = RankString;
    if (PrizeTex != nullptr) PrizeTex->text = NumberFormatter::Format(Prize, "N0");
}

void SCChallengePrizeItemManageBe::SCChallengeLeaderBoardIntial() {
    Empty();
    try {
        const auto& record = ClientBase::SpinCollectChallengeEventData_N;
        const auto board = record ? record->SpinCollectLeaderBoard_N : nullptr;
        if (board && !board->prize.empty()) {
            SCChallengePrizeItemBeList.clear();
            Build(board->prize.size(), PrizeRows, [&](engine::GameObject& made, std::size_t i) {
                auto* row = made.GetComponent<SCChallengePrizeItemBe>();
                if (row == nullptr) return;
                row->Index = static_cast<std::int32_t>(i);
                // Index 5 gets the label "#6-10" and the amount prize[5], the same entry that pays
                // ranks 5 to 9 on the leader board.
                row->RankString = SCChallengePrizeBands::Label(i);
                row->Prize = board->prize[i];
                row->Intial();
                SCChallengePrizeItemBeList.emplace_back(row);
            });
        }
    } catch (const std::exception& e) {
        Debugger::Warn("SCChallengePrizeItemManageBe: {0}", std::string(e.what()));
    }
    // Runs after a failed or skipped build as well, so the content does not keep an earlier scroll
    // position.
    if (ContentRectTransform != nullptr) ContentRectTransform->anchoredPosition = {0.0f, ContentShiftY};
}
