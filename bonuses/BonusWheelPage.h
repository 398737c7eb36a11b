#pragma once
// What the two bonus wheel pages share (BonusDaily, BonusHourlySpin): fifteen slots around a hub, a ring of chase
// lamps and a spin button over the shared server-decided motion (DeceleratingWheel, in Wheel). The page sends its
// bonus command once per opening (DataGetUpdate, on the first frame after the opening); its answer's slot index
// becomes the wheel's result; the wheel turns at full speed for at least StopStartDelaySet and until the answer is
// in, slows through three bands and stops exactly on that slot (slot i under the pointer at 24 x i degrees).
//
// Presentation, all on the unscaled frame time so that it runs while a modal pop-up holds the game clock at 0:
//   lamps       one dark lamp steps round the ring every LightOnDelaySet (0.4 s), every LightOnDelaySet x 0.4
//               while the wheel turns; the chase goes on after the stop
//   hub         MiddleMSpr (motion picture) and the amount labels hidden while the wheel turns fast; MiddleSpr
//               and the labels back from the first frame of the final band
//   button      disabled from the press until the page's next opening; its attract effect is advanced by hand
//   sounds      SpinFastAs loops while the wheel turns fast (sound switch on); SpinSlowAu at the final band,
//               SpinEndAu at the stop; StopEffect shows at the stop
// An answer whose slot lies outside the fifteen is logged and refused: the wheel then stops where it is once its
// minimum time is over and the page goes on to its collect without a prize text, so the page never waits for ever.
// A command of the page that the server refuses (Refused, on "Svr_CommandRefused": a credit it could not store)
// stops the wheel where it is, turns the spin button off, shows why (RefusalNote) and closes the page
// RefusalNote::ShowSeconds later, without a collect: no coins move. Main thread only.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/time/Routine.h"
#include "ui/wheel/DeceleratingWheel.h"

namespace audio {
class AudioClip;
class AudioSource;
}  // namespace audio
namespace engine {
class Button;
class GameObject;
class Image;
class Sprite;
class Text;
}  // namespace engine
namespace particles {
class ParticleSystem;
}

class BonusWheelPage : public engine::Component {
public:
    static constexpr int Slots = 15;
    static constexpr float LightOnFastFactor = 0.4f;

    explicit BonusWheelPage(float stopStartDelaySet);

    DeceleratingWheel Wheel;
    bool IsDataGet = false;
    bool IsDataComplete = false;
    std::vector<engine::Ref<engine::GameObject>> LightOnList;
    int LightOnIndex = 0;
    float LightOnDelaySet = 0.4f;
    float LightOnDelay = 0.0f;
    engine::Ref<engine::GameObject> MiddleGo;
    engine::Ref<engine::Image> MiddleIma;
    std::shared_ptr<engine::Sprite> MiddleSpr, MiddleMSpr;
    engine::Ref<engine::GameObject> BonusTexContainer;
    std::vector<engine::Ref<engine::Text>> BonusTexList;
    engine::Ref<engine::Button> SpinBtn;
    engine::Ref<engine::GameObject> SpinBtnEffect;
    engine::Ref<particles::ParticleSystem> SpinBtnEffectParticleSystem;
    engine::Ref<engine::GameObject> StopEffect;
    engine::Ref<audio::AudioSource> SpinFastAs;
    std::shared_ptr<audio::AudioClip> SpinSlowAu, SpinEndAu;

    // Resets the wheel and its presentation for a new spin; the answer already stored stays the result.
    void SpinSintial();
    // The spin button.
    virtual void OnSpin();
    // Sends the page's command once per opening.
    void DataGetUpdate();
    // One frame of the motion and the presentation.
    void SpinUpdate();
    // The answer is in: its slot becomes the wheel's result (refused when outside the slots).
    void OnAnswer();
    // The server refused the page's command (its text): the page says why and closes.
    void Refused(const std::string& serverText);
    // The page closes on a refusal: no collect runs.
    bool IsRefused() const { return refused_; }

protected:
    // The page's bonus command.
    virtual void SendBonusRequest() = 0;
    // The winning slot of the stored answer, if one is stored.
    virtual std::optional<int> StoredIndex() const = 0;
    // The page's collect reset (run at every spin press).
    virtual void CollectIntial() = 0;
    // The stop effect shown (true) at the stop or hidden (false) at the reset.
    virtual void StopEffectShow(bool show);
    // Where the page reports its refusal line ("<page>/RefusalNote").
    virtual std::string NotePlace() const = 0;
    // Clears a refusal at the page's opening.
    void RefusalReset();
    static bool IsSoundOn();

private:
    void LampsShow();
    engine::Routine CloseAfterNote();
    bool resultRefused_ = false;
    bool refused_ = false;
};
