#pragma once
// The guide pop-up (GuideControllers): the loading scene asks for the social-login error guide and the
// game-server client's start-up for the update notice. The guide pop-up implements it and installs itself
// (ServiceSlot<IGuideService>) when it wakes and uninstalls itself when it is destroyed; valid while it lives.
// Main thread only.
//
// Without a guide pop-up ShowGuide keeps the flag, the type and the parameters here, where the reads below (and
// the transcript) find them.

#include <string>

class IGuideService {
public:
    virtual ~IGuideService() = default;

    // GuideControllers::IsGuideShow, GuideType and GuideParams.
    virtual void ShowGuide(bool IsGuideShow, const std::string& GuideType, const std::string& GuideParams = {}) {
        isGuideShow_ = IsGuideShow;
        guideType_ = GuideType;
        guideParams_ = GuideParams;
    }
    virtual bool IsGuideShow() const { return isGuideShow_; }
    virtual std::string GuideType() const { return guideType_; }
    virtual std::string GuideParams() const { return guideParams_; }

private:
    bool isGuideShow_ = false;
    std::string guideType_;
    std::string guideParams_;
};
