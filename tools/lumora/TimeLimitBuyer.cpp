/*
 * Drives one purchase in the time-limited store as a state machine stepped once a frame. Start
 * opens the store, and Step goes from Opening to Paying, then either straight to Collecting or
 * through Wheel and Turning first. A step that fails or takes too long goes through Close to
 * Closing, which waits for the scene to go. Go restarts the frame count at each change, so waits
 * and time limits are measured per phase. Start must come before Step, and while Running names a
 * store, since its name is used in the transcript lines.
 */
#include "tools/lumora/TimeLimitBuyer.h"

#include <chrono>

#include "app/payloads/StoreSpecialTimeLimitEventData.h"
#include "net/ClientBase.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "store/StoreItemBe.h"
#include "store/StoreItemManageBe.h"
#include "store/purchase/IAPManager.h"
#include "store/timelimit/StoreSpecialTimeLimitControllers.h"
#include "store/timelimit/StoreSpecialTimeLimitPage.h"
#include "store/timelimit/StoreSpecialTimeLimit_Feature_StoreItemBe.h"
#include "store/timelimit/StoreSpecialTimeLimit_Feature_StoreItemManageBe.h"
#include "store/wheel/StoreSpecialTimeLimit_Wheel_Store_Wheel.h"
#include "tools/lumora/Transcript.h"
#include "ui/topbar/TopBar.h"

namespace {

using Scene = StoreSpecialTimeLimitControllers;
using WheelPage = StoreSpecialTimeLimit_Wheel_Store_Wheel;

// A label that is not set reads as an empty string, so a transcript line can be written without
// it.
std::string TextOf(const engine::Ref<engine::Text>& text) { return text != nullptr ? text->text : std::string(); }

// False also when the object itself is active but one of its parents is not.
bool Shows(const engine::GameObject* object) { return object != nullptr && object->activeInHierarchy(); }

}  // namespace

std::string TimeLimitBuyer::Running() {
    const auto& limited = ClientBase::StoreSpecialTimeLimitEventData_N;
    // A store with less than one second left counts as not running.
    if (limited == nullptr || limited->TimeLeft < std::chrono::seconds(1)) return {};
    if (limited->Type == 1) return "the feature store";
    if (limited->Type == 2) return "the wheel store";
    return {};
}

void TimeLimitBuyer::Start(int row) {
    store_ = Running();
    row_ = row;
    transcript_.Line("the player opens " + store_);
    Go(Phase::Opening);
    // Both must hold: the top bar accepted the opening and the scene reports itself shown.
    // Otherwise the purchase goes straight to Closing, and Step ends it.
    if (!TopBar::OpenStore() || !Scene::IsShow) Close(store_ + " does not open");
}

// Returns the list of the first visible page whose rows are built. Null means "not yet" to Step,
// which asks again on the next frame.
StoreItemManageBe* TimeLimitBuyer::Rows() {
    Scene* scene = Scene::Instance;
    if (scene == nullptr) return nullptr;
    for (const auto& page : scene->StorePage_N) {
        if (page == nullptr || !Shows(page->gameObject())) continue;
        auto* list = page->gameObject()->GetComponentInChildren<StoreSpecialTimeLimit_Feature_StoreItemManageBe>();
        if (list != nullptr && list->IsBuilt()) return list;
    }
    return nullptr;
}

// Changes to Closing even when there is no scene to send the back key to; the next Step then finds
// it gone and returns false. An empty `why` leaves out the reason line.
void TimeLimitBuyer::Close(const std::string& why) {
    if (!why.empty()) transcript_.Line(why);
    transcript_.Line("the player closes " + store_);
    if (Scene::Instance != nullptr) Scene::Instance->OnBackKeyPressed();
    Go(Phase::Closing);
}

bool TimeLimitBuyer::Step() {
    // Go sets the count to 0, so the first Step of a phase works with 1.
    ++frames_;
    Scene* scene = Scene::Instance;
    switch (phase_) {
    case Phase::Opening: {
        StoreItemManageBe* list = Rows();
        // Waits for two things, built rows and the player's time to look at them; the give-up
        // limit is tested only while one is still missing.
        if (list == nullptr || frames_ < lookFrames_) {
            if (frames_ > GiveUpFrames) Close(store_ + " lists no rows");
            return true;
        }
        const auto& rows = list->StoreItemBeList;
        transcript_.Line(store_ + " lists " + std::to_string(rows.size()) + " rows");
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const auto* row = dynamic_cast<const StoreSpecialTimeLimit_Feature_StoreItemBe*>(rows[i].get());
            // A row of another type is left out of the listing but keeps its number, so the
            // printed numbers still match the row that can be bought.
            if (row == nullptr) continue;
            const bool spin = row->SpinPromotionIma != nullptr && row->SpinPromotionIma->activeSelf();
            transcript_.Line("  row " + std::to_string(i + 1) + ": " + TextOf(row->AmountTex) + " coins for " +
                             TextOf(row->PriceTex) + (spin ? ", with a wheel spin" : ""));
        }
        // Rows count from 1 and the list from 0: in a list of 3, row 3 is index 2, and row 4 ends
        // the purchase here.
        if (row_ > static_cast<int>(rows.size()) || rows[static_cast<std::size_t>(row_ - 1)] == nullptr) {
            Close(store_ + " has no row " + std::to_string(row_));
            return true;
        }
        StoreItemBe* row = rows[static_cast<std::size_t>(row_ - 1)].get();
        transcript_.Line("the player taps Buy on row " + std::to_string(row_));
        // The order matters: Press has to run before IsPurchasing is read, so a tap that starts no
        // purchase counts as not taken.
        if (row->BuyBtn == nullptr || !row->BuyBtn->Press() || !AppUtilities::IAPManager::IsPurchasing) {
            Close("the buy button does not take the tap");
            return true;
        }
        Go(Phase::Paying);
        return true;
    }
    case Phase::Paying:
        if (scene == nullptr) break;
        // The wheel is looked for before the coin flag, so a purchase that shows the wheel goes on
        // to the spin even if the flag is set as well.
        if (WheelPage* wheel = WheelPage::Instance; wheel != nullptr && Shows(wheel->gameObject())) {
            std::string labels;
            for (const auto& label : wheel->Disc.BonusTexList) labels += (labels.empty() ? "" : ", ") + TextOf(label);
            transcript_.Line("purchase confirmed: the multiplier wheel shows " + labels + "; the collect panel " +
                             TextOf(wheel->CollectBonusTex));
            Go(Phase::Wheel);
        } else if (scene->IsNeedSvr_SpecialTimeLimitOfferChipsUpdate) {
            transcript_.Line("purchase confirmed: coins fly from row " + std::to_string(row_) +
                             " to the coin display");
            Go(Phase::Collecting);
        } else if (frames_ > GiveUpFrames) {
            // 1350 frames at 45 a second make the text say 30 s.
            Close("no purchase was confirmed within " + std::to_string(GiveUpFrames / 45) + " s");
        }
        return true;
    case Phase::Wheel: {
        WheelPage* wheel = WheelPage::Instance;
        if (scene == nullptr || wheel == nullptr) break;
        // The player looks at the wheel as long as at the rows, counted from the frame it was
        // seen.
        if (frames_ < lookFrames_) return true;
        transcript_.Line("the player taps Spin on the multiplier wheel");
        if (wheel->SpinBtn == nullptr || !wheel->SpinBtn->Press()) {
            Close("the spin button does not take the tap");
            return true;
        }
        Go(Phase::Turning);
        return true;
    }
    case Phase::Turning: {
        WheelPage* wheel = WheelPage::Instance;
        if (scene == nullptr || wheel == nullptr) break;
        if (wheel->Wheel.IsSpinComplete) {
            // The collect panel's texts are read only after the wheel reports its stop, and give
            // the line its form: bonus, multiplier, then total.
            transcript_.Line("the multiplier wheel stops on " + TextOf(wheel->CollectMutiplierTex) + ": " +
                             TextOf(wheel->CollectBonusTex) + " " + TextOf(wheel->CollectMutiplierTex) + " = " +
                             TextOf(wheel->CollectTotalBonusTex) + " coins");
            Go(Phase::Collecting);
        } else if (frames_ > GiveUpFrames) {
            Close("the multiplier wheel does not stop");
        }
        return true;
    }
    // Has no time limit: it lasts until the scene is gone, and only then is the coins line
    // written, so that the line includes the purchase.
    case Phase::Collecting:
        // The scene sends the coin change after its coin burst and closes a second later.
        if (scene != nullptr) return true;
        transcript_.WriteCoins();
        return false;
    case Phase::Closing:
        // Writes no coins line when the scene is gone, unlike the end of Collecting.
        if (scene != nullptr) return true;
        return false;
    }
    // Reached by the breaks above, when the scene or the wheel page vanished in the middle of a
    // purchase. The coins are still written, since the balance may have changed by then.
    transcript_.WriteCoins();
    return false;
}
