#include "platform/ads/AdsSdk.h"

#include <utility>

#include "platform/ads/HeadlessAdsSdk.h"

namespace ads {
namespace {

std::shared_ptr<AdsSdk>& Slot() {
    static std::shared_ptr<AdsSdk> current = std::make_shared<HeadlessAdsSdk>();
    return current;
}

}  // namespace

AdsSdk& AdsSdk::Current() { return *Slot(); }

void AdsSdk::Install(std::shared_ptr<AdsSdk> sdk) {
    Slot() = sdk ? std::move(sdk) : std::make_shared<HeadlessAdsSdk>();
}

}  // namespace ads
