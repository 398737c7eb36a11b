/*
 * Moves a background and a list of pages by tweening their anchored positions. Show resets Index
 * to 0 and lines the pages up, the first in the centre and the others at the right. OnLeft and
 * OnRight both go through Turn, which keeps Index inside the list and uses the value left by the
 * call before. Show and Turn kill a target's running tween before they place it, so that an old
 * slide can't move it again.
 */
#include "slots/scene/tips/TipPayTable.h"

#include <string>

#include "app/bus/Dispatcher.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/ui/Image.h"
#include "platform/tween/RectTweens.h"
#include "platform/tween/TweenManager.h"
#include "ui/audio/AudioManager.h"

namespace {

void SetX(engine::RectTransform* page, float x) { page->anchoredPosition = {x, page->anchoredPosition.y}; }

void Slide(engine::RectTransform* page, float x) {
    tween::AnchorPosXTo(page, x, TipPayTable::SlideSeconds)->SetUpdate(true);
}

}  // namespace

void TipPayTable::Show(int index) {
    if (index < 0 || index > static_cast<int>(TipList.size())) return;
    if (bgRect != nullptr) {
        tween::TweenManager::Kill(bgRect->transform());
        bgRect->anchoredPosition = {0.0f, YBottom};
        bgRect->transform()->SetLocalScale(engine::Vector3::one());
        tween::AnchorPosYTo(bgRect, YCenter, SlideSeconds)->SetUpdate(true);
    }
    Index = 0;
    for (std::size_t i = 0; i < TipList.size(); ++i) {
        engine::RectTransform* page = TipList[i];
        if (page == nullptr) continue;
        if (auto* image = page->GetComponent<engine::Image>()) image->SetNativeSize();
        tween::TweenManager::Kill(page->transform());
        page->gameObject()->SetActive(true);
        SetX(page, i == 0 ? XCenter : XRight);
    }
    AudioManager::PlayOnShoot(PaytableOpenAu);
    ReportPage();
}

void TipPayTable::OnLeft() { Turn(-1); }
void TipPayTable::OnRight() { Turn(1); }

// Wraps at both ends: with 3 pages, +1 from page 2 gives 3 and so 0, and -1 from page 0 gives -1
// and so 2. With a single page Index comes back to IndexLast, and the page is just centred.
void TipPayTable::Turn(int step) {
    const int count = static_cast<int>(TipList.size());
    if (count == 0) return;
    IndexLast = Index;
    Index += step;
    if (Index < 0) Index = count - 1;
    if (Index >= count) Index = 0;
    engine::RectTransform* previous = TipList[static_cast<std::size_t>(IndexLast)];
    engine::RectTransform* next = TipList[static_cast<std::size_t>(Index)];
    if (previous != nullptr) {
        previous->gameObject()->SetActive(true);
        tween::TweenManager::Kill(previous->transform());
    }
    if (Index == IndexLast) {
        if (previous != nullptr) SetX(previous, XCenter);
    } else {
        if (previous != nullptr) {
            // The old page starts from the centre even when its own slide in was cut short, so
            // both pages travel the full width side by side.
            SetX(previous, XCenter);
            Slide(previous, step > 0 ? XLeft : XRight);
        }
        if (next != nullptr) {
            next->gameObject()->SetActive(true);
            tween::TweenManager::Kill(next->transform());
            SetX(next, step > 0 ? XRight : XLeft);
            Slide(next, XCenter);
        }
    }
    AudioManager::PlayOnShoot(PaytableNextAu);
    ReportPage();
}

void TipPayTable::OnBackToGame() {
    Dispatcher::Dispatch(EndEvent);
    AudioManager::PlayOnShoot(PaytableCloseAu);
    engine::ScreenListener::Get().Closed(ShownAt);
}

void TipPayTable::ReportPage() const {
    // Index counts from 0 and the report from 1: Index 2 in a list of 5 reads "page 3 of 5".
    engine::ScreenListener::Get().Shown(ShownAt,
                                        "page " + std::to_string(Index + 1) + " of " + std::to_string(TipList.size()));
}
