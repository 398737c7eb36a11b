/*
 * Steps a fill towards its end, leaving any overshoot until the caller calls Land.
 */
#include "ui/topbar/challenges/ChallengeFill.h"

bool ChallengeFill::Grow(float delta) {
    if (ProcessDelay > 0.0f) {
        ProcessDelay -= delta;
        return false;
    }
    Process += ProcessSpeed * delta;
    return Process > ProcessEnd;
}

void ChallengeFill::Land() {
    Process = ProcessEnd;
    Cur = Tar;
}
