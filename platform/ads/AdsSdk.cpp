/*
 * Both calls go through the same Installed<AdsSdk, HeadlessAdsSdk>, so the implementation given to
 * Install is the one Current then returns.
 */
#include "platform/ads/AdsSdk.h"

#include <utility>

#include "platform/ads/HeadlessAdsSdk.h"
#include "platform/engine/core/Installed.h"

namespace ads {

AdsSdk& AdsSdk::Current() { return engine::Installed<AdsSdk, HeadlessAdsSdk>::Current(); }

void AdsSdk::Install(std::shared_ptr<AdsSdk> sdk) {
    engine::Installed<AdsSdk, HeadlessAdsSdk>::Install(std::move(sdk));
}

}  // namespace ads
