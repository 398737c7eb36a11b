/*
 * Forwards reads and writes of the guide state to the static fields of GuideControllers and stores
 * nothing itself; ShowGuide overwrites all three fields, so a call without GuideParams drops the
 * text of an earlier guide.
 */
#include "bonuses/GuideService.h"

#include "bonuses/GuideControllers.h"

GuideService& GuideService::Shared() {
    static GuideService shared;
    return shared;
}

void GuideService::ShowGuide(bool IsGuideShow, const std::string& GuideType, const std::string& GuideParams) {
    GuideControllers::IsGuideShow = IsGuideShow;
    GuideControllers::GuideType = GuideType;
    GuideControllers::GuideParams = GuideParams;
}

bool GuideService::IsGuideShow() const { return GuideControllers::IsGuideShow; }
std::string GuideService::GuideType() const { return GuideControllers::GuideType; }
std::string GuideService::GuideParams() const { return GuideControllers::GuideParams; }
