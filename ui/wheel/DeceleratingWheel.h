#pragma once
// The motion of a prize wheel whose result the game server chooses: the sale wheel, the multiplier wheel of the
// wheel store and the bonus wheels share it. The wheel knows angles, speeds and flags only; its page draws the
// disc at Rotation, swaps pictures, plays sounds and lamps on the steps that SpinUpdate reports.
//
// Sectors: Sectors slots of SectorDegrees() = 360 / Sectors whole degrees each. Sector i rests under the pointer
// at Rotation = i x SectorDegrees() modulo 360; at Rotation 0 sector 0 is under it. Negative speeds turn the disc
// clockwise; the angle falls while the wheel turns.
//
//   OnSpin       starts a spin at RotationSpeedSet (after SpinSintial has reset it); ignored while one runs or
//                after it has stopped or given up, until the next SpinSintial.
//   SetResult    the server's answer: the winning sector. Sets IsDataComplete. A sector outside 0 to Sectors - 1
//                is refused (false, nothing changes): the wheel goes on as if no answer had come.
//   SpinUpdate   one frame of dt seconds of unscaled time:
//     1. full speed for at least StopStartDelaySet seconds and until IsDataComplete; once both hold the
//        slow-down starts in the same frame;
//     2. slowing, by the speed at the start of the frame: at or below -800 deg/s +1200 x dt; above -800 and at
//        or below -400 +800 x dt; above -400 (the final band) min(speed + 500 x dt, -120);
//     3. in every frame of the final band the stop angle is E = sector x SectorDegrees() - 360 (whole degrees),
//        the previous RotationEnd while no sector is known, then E - 360 when E is not below Rotation, so the
//        disc always has more than 0 and at most one turn to go; the first frame of the band sets IsSpinStop;
//     4. Rotation += speed x dt; once IsSpinStop is set an angle at or below RotationEnd is snapped to it exactly
//        and the wheel is complete; before that an angle at or below -360 gets 360 added.
//   Give-up      with ReplyTimeoutSet above 0, a wheel still waiting for its answer after ReplyTimeoutSet seconds
//                of turning stops where it is (speed 0, IsTimedOut) and reports it once; the page tells the player
//                and lets them leave. An answer after that changes nothing until the next SpinSintial.
//                0 waits for ever.
//
// From the default speed the slow-down to -400 takes 1.5 s and the crawl at -120 deg/s lasts at most 3 s.
//
// A guided landing (Settings::Stop = Landing::Guided, the free-spin ladder's wheel) runs each frame, by the
// speed at the start of the frame:
//     1. Rotation += speed x dt; while turning freely an angle at or below -180 gets 360 added;
//     2. full speed as above (at least StopStartDelaySet seconds and until IsDataComplete);
//     3. braking while the speed is at or below GuidedLandingSpeed (-200): at or below -800 +800 x dt, at or below
//        -400 +600 x dt, else +400 x dt;
//     4. landing once it is above: its first frame sets IsSpinStop and the stop angle E = SectorAngle(sector)
//        - 360, plus 360 when that is -180 or less; the angle gets 360 added until it is above E, and 360 more when
//        it is less than 180 above, so that 180 to 540 degrees remain. Each landing frame: with more than 90
//        degrees left min(speed + 100 x dt, -140), else min(speed + 200 x dt, -40);
//     5. once the angle is at or below E it snaps to E and the wheel is complete.
// MaxFrame above 0 counts a longer frame as MaxFrame seconds (either landing).
// Main thread only; no allocation.
//
//   DeceleratingWheel wheel({.Sectors = 15, .StopStartDelaySet = 4, .ReplyTimeoutSet = 20});
//   wheel.SpinSintial();
//   wheel.OnSpin();
//   wheel.SetResult(index);                       // when the answer is stored
//   auto step = wheel.SpinUpdate(dt);             // each frame; disc angle = wheel.Rotation
//   if (step.FinalBand) ...                       // sharp picture, slow sound
//   if (step.Stopped) ...                         // end sound, payout

#include <optional>

class DeceleratingWheel {
public:
    // How the wheel brakes and comes to rest (above).
    enum class Landing { OneTurn, Guided };

    struct Settings {
        int Sectors = 15;
        // Start speed, degrees per second (negative: clockwise).
        float RotationSpeedSet = -2000.0f;
        // Minimum time at full speed, seconds.
        float StopStartDelaySet = 4.0f;
        // Seconds of turning without an answer before the wheel gives up; 0 never.
        float ReplyTimeoutSet = 0.0f;
        Landing Stop = Landing::OneTurn;
        // The longest frame counted, seconds; 0 counts every frame as it is.
        float MaxFrame = 0.0f;
    };

    // What one frame did, for the page to show.
    struct Step {
        // The first frame of the final band (IsSpinStop was just set).
        bool FinalBand = false;
        // The wheel came to rest on its sector this frame.
        bool Stopped = false;
        // The wheel gave up waiting for its answer this frame.
        bool TimedOut = false;
    };

    static constexpr float FastBandSpeed = -800.0f;
    static constexpr float MiddleBandSpeed = -400.0f;
    static constexpr float FastBandBrake = 1200.0f;
    static constexpr float MiddleBandBrake = 800.0f;
    static constexpr float FinalBandBrake = 500.0f;
    static constexpr float CrawlSpeed = -120.0f;
    static constexpr float Turn = 360.0f;
    static constexpr float GuidedFastBrake = 800.0f;
    static constexpr float GuidedMiddleBrake = 600.0f;
    static constexpr float GuidedSlowBrake = 400.0f;
    static constexpr float GuidedLandingSpeed = -200.0f;
    static constexpr float GuidedNearDegrees = 90.0f;
    static constexpr float GuidedFarBrake = 100.0f;
    static constexpr float GuidedFarSpeed = -140.0f;
    static constexpr float GuidedNearBrake = 200.0f;
    static constexpr float GuidedNearSpeed = -40.0f;
    static constexpr float HalfTurn = 180.0f;

    DeceleratingWheel() : DeceleratingWheel(Settings{}) {}
    explicit DeceleratingWheel(const Settings& settings);

    int Sectors = 15;
    float RotationSpeedSet = -2000.0f;
    float RotationSpeed = 0.0f;
    float Rotation = 0.0f;
    float RotationEnd = 0.0f;
    float StopStartDelaySet = 4.0f;
    float StopStartDelay = 0.0f;
    float ReplyTimeoutSet = 0.0f;
    Landing Stop = Landing::OneTurn;
    float MaxFrame = 0.0f;
    // Seconds turned so far without an answer.
    float ReplyWait = 0.0f;
    bool IsSpin = false;
    bool IsSpinStopStart = false;
    bool IsSpinStop = false;
    bool IsSpinComplete = false;
    bool IsDataComplete = false;
    bool IsTimedOut = false;
    // The sector the server chose, once known.
    std::optional<int> ResultIndex;

    // Clears the spin, the answer and the give-up; angle 0, speed and minimum time from their settings.
    void SpinSintial();
    // Starts the spin; false when it was ignored.
    bool OnSpin();
    bool SetResult(int sector);
    Step SpinUpdate(float dt);

    int SectorDegrees() const { return Sectors > 0 ? 360 / Sectors : 360; }
    // The angle of a sector in degrees, also for a count of sectors that does not divide the turn (16 sectors of
    // 22.5 degrees); the guided landing stops there.
    float SectorAngle(int sector) const {
        return Sectors > 0 ? static_cast<float>(sector) * Turn / static_cast<float>(Sectors) : 0.0f;
    }
    // The sector under the pointer at the current angle.
    int SectorUnderPointer() const;
    // Turning and not yet at rest or given up.
    bool IsTurning() const { return IsSpin && !IsSpinComplete && !IsTimedOut; }

private:
    // The full-speed phase and the give-up of both landings; true when the wheel gave up this frame.
    bool HoldPhase(float dt, Step& step);
    void GuidedUpdate(float dt, Step& step);
};
