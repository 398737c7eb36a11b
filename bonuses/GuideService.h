#pragma once
// The guide's class-wide state as the rest of the app reaches it (IGuideService): the flag, the type and the
// parameters of GuideControllers. One process-wide instance, installed by BonusScenes::Register; the statics of
// GuideControllers stay the one copy, whether or not the guide scene is loaded. Main thread only.

#include <string>

#include "app/services/IGuideService.h"

class GuideService : public IGuideService {
public:
    static GuideService& Shared();

    void ShowGuide(bool IsGuideShow, const std::string& GuideType, const std::string& GuideParams = {}) override;
    bool IsGuideShow() const override;
    std::string GuideType() const override;
    std::string GuideParams() const override;
};
