#pragma once
// One row of the broadcast list: the winner's picture (the default until the small picture has arrived, fetched
// through OtherPlayerPicture), the text and the detail button. A win (type 0) with at least six parameters reads
// MessageTexFormat, or MessageTexFormat_FreeGame when it came in free games; another type reads its `message`; a
// win with fewer parameters keeps the template's text. The detail button shows exactly when the machine is in the
// configuration and the player's record, is built in or cached at the configured version, and the win has more
// than five parameters and did not come in free games; pressing it opens the still picture of the win
// ("BroadcastMessage_Detail") when the machine is still there, and plays "btn" in any case. Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/time/Routine.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

class SlotMachineConfig;
class SlotMachineData;
namespace ProtoMessage {
class BroadcastMessage;
}
namespace engine {
class Sprite;
}

class BroadcastMessageItemBe : public engine::Component {
public:
    static constexpr const char* MessageTexFormat =
        "<color=#D7C436FF>{0}</color> won <color=#FFFF00FF>{2}</color> (bet {1}) on <{3}>";
    static constexpr const char* MessageTexFormat_FreeGame =
        "<color=#D7C436FF>{0}</color> won <color=#FFFF00FF>{2}</color> (bet {1}) on <{3}> "
        "<color=#FFFF00FF>{4}</color> Free Games";

    std::int32_t Index = 0;
    std::shared_ptr<ProtoMessage::BroadcastMessage> BroadcastMessage_N;
    std::string BroadcastMessage_Avatar;
    std::shared_ptr<SlotMachineConfig> SlotMachineConfig_N;
    std::shared_ptr<SlotMachineData> SlotMachineData_N;
    engine::Ref<engine::RectTransform> ItemRect;
    engine::Ref<engine::RectTransform> ContainerRect;
    engine::Ref<engine::Image> headIma;
    std::shared_ptr<engine::Sprite> AvatarDefault;
    std::shared_ptr<engine::Sprite> BroadcastMessageAvatar;
    engine::Ref<engine::Text> MessageTex;
    engine::Ref<engine::Button> Btn_Detail;

    // Whether the list shows the entry: not a win whose amounts do not read (logged).
    static bool Shows(const ProtoMessage::BroadcastMessage& entry);
    // Opens the still picture of a win that offers one (as a row's detail button does); false, and nothing
    // opened, for any other entry.
    static bool OpenDetail(const std::shared_ptr<ProtoMessage::BroadcastMessage>& entry);
    // Whether the entry offers a still picture: a win outside free games on a machine built in or cached.
    static bool OffersPicture(const ProtoMessage::BroadcastMessage& entry);

    void Awake() override;
    void Intial(std::int32_t inIndex, std::shared_ptr<ProtoMessage::BroadcastMessage> inBroadcastMessage);
    void OnDetail();
    void OnFBUserInfoAvaterRefresh();
    engine::Routine OnFBUserInfo_Avater();

private:
    bool MachineAvailable() const;
    static bool MachineAvailable(const SlotMachineConfig* config, const SlotMachineData* data);
};
