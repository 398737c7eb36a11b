#pragma once
// A machine's screen fit at its build: the game scene (the machine's seat's) middle container takes the
// screen-to-reference ratio (ConfigSceneModel::RatioScreenOriginal), at most `cap`, as its uniform scale, and
// GamePlayControllers' MiddleScaleRatio keeps it; with `fullBackground` the background is then shown at full size with
// the bundle's background picture. Nothing without a game scene. Main thread only.

class SlotMachineController;

class MiddleScale {
public:
    static void Fit(const SlotMachineController& machine, float cap, bool fullBackground);
};
