#pragma once
// The side tip of the Zidorizovirizavi machine: two small panels left and right of the reels that keep cycling through
// the machine's big anywhere pays (RURUZARO 8 and ZIVURIZU 11, the pay rows of 5 cells and more), each showing the
// symbol, the cell count and the pay. Intial lists the rows (ZIVURIZU's from its last row to its first, then
// RURUZARO's), places the panels and starts the cycle: after `FirstWait`, every `CycleWait` both panels squeeze, show
// the next two listed rows (the left one the even step, the right one the next row, wrapping) and open again. On
// screens at least 20 % taller for their width than the reference (RatioScreen 1.2 and more) the tip stays hidden. All
// waits are real time and all tweens unscaled. No input, no events. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/resources/Sprite.h"
#include "platform/engine/time/Routine.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "slotdef/classic/Rules_Zidorizovirizavi.h"

class SlotData;
class SymbolData;
class SymbolRewardData;

class TipZidorizovirizavi_Zidorizovirizavi : public engine::Component {
public:
    static constexpr const char* ObjectName = "TipZidorizovirizavi_Zidorizovirizavi";
    static constexpr std::int32_t PlatinumId = slotdef::Rules_Zidorizovirizavi::Ruruzaro;
    static constexpr std::int32_t ZivurizuId = slotdef::Rules_Zidorizovirizavi::Zivurizu;
    // Rows of more cells than this are listed.
    static constexpr std::int32_t ListedAbove = 4;
    static constexpr float HiddenFromRatio = 1.2f;
    static constexpr float PanelInset = 90.0f;
    static constexpr float FirstWait = 2.0f;
    static constexpr float CycleWait = 3.0f;
    static constexpr float SqueezeSeconds = 0.2f;
    static constexpr float SqueezedScale = 0.5f;

    std::shared_ptr<SlotData> CurSlotData;
    std::shared_ptr<SymbolData> SymbolsData_Platinum, SymbolsData_Zivurizu;
    std::vector<std::int32_t> SymbolIdList;
    std::vector<std::shared_ptr<SymbolRewardData>> SymbolRewardDataList;
    std::shared_ptr<engine::Sprite> PlatinumSpr, ZivurizuSpr;
    std::vector<std::shared_ptr<engine::Sprite>> PlatinumZivurizu_Num;
    engine::Ref<engine::RectTransform> TipZidorizovirizavi_ZidorizovirizaviRect;
    engine::Ref<engine::RectTransform> Left_Rect, Right_Rect;
    engine::Ref<engine::Image> Left_IconIcon, Left_CountIcon, Right_IconIcon, Right_CountIcon;
    engine::Ref<engine::Text> Left_AmountTex, Right_AmountTex;
    std::int32_t IndexLeft = 0, SymbolIdLeft = 0, IndexRight = 0, SymbolIdRight = 0;
    std::shared_ptr<SymbolRewardData> SymbolRewardDataLeft, SymbolRewardDataRight;


    void Intial(const std::shared_ptr<SlotData>& inSlotData);
    engine::Routine TipEffect();
    engine::Routine TipLeft();
    virtual engine::Routine TipRight();

    // The listed positions the two panels show when the left one is at `indexLeft`: each brought into the list
    // once (the left one by one subtraction, the right one as the left one's + 1). Both 0 for an empty list.
    static std::pair<std::int32_t, std::int32_t> PanelIndexes(std::int32_t indexLeft, std::int32_t listed);

private:
    struct Panel {
        engine::RectTransform* rect;
        engine::Image* icon;
        engine::Image* count;
        engine::Text* amount;
        std::int32_t* symbolId;
        std::shared_ptr<SymbolRewardData>* row;
    };
    engine::Routine ChangePanel(Panel panel, bool left);
    void ShowRow(const Panel& panel, std::int32_t index);
};
