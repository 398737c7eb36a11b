#pragma once
// The pay table: a pager of full-screen picture pages. Show slides the background up from below and opens on page
// 0; OnLeft and OnRight turn pages with wrap-around, the old page sliding out to the side while the new one slides
// in from the other; pages that slid out stay shown, parked outside the view. The close button (OnBackToGame) asks
// the controller to close it with "PayTableEnd"; the controller hides it. Tweens run on real time. The opening and
// every page shown are reported to the screen listener at ShownAt ("page N of M"), the close request as ShownAt
// closed. Main thread only.

#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/ui/Button.h"
#include "slots/engine/SlotEvents.h"

class TipPayTable : public engine::Component {
public:
    static constexpr const char* ShownAt = "TipPayTable";
    static constexpr const char* EndEvent = SlotEvents::PayTableEnd;
    static constexpr float SlideSeconds = 0.4f;

    engine::Ref<engine::RectTransform> bgRect;
    int IndexLast = 0;
    int Index = 0;
    std::vector<engine::Ref<engine::RectTransform>> TipList;
    engine::Ref<engine::Button> BtnLeft, BtnRight;
    float YTop = 720.0f;
    float YCenter = 10.0f;
    float YBottom = -720.0f;
    std::shared_ptr<audio::AudioClip> PaytableOpenAu;
    float XLeft = -1280.0f;
    float XCenter = 0.0f;
    float XRight = 1280.0f;
    std::shared_ptr<audio::AudioClip> PaytableNextAu;
    std::shared_ptr<audio::AudioClip> PaytableCloseAu;

    // Opens at page 0; an index below 0 or above the page count does nothing.
    void Show(int index);
    void OnLeft();
    void OnRight();
    void OnBackToGame();

private:
    // `step` is +1 (right) or -1 (left).
    void Turn(int step);
    void ReportPage() const;
};
