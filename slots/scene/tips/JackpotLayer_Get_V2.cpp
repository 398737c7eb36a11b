/*
 * Runs the base layer's show step, then fills the second tier picture.
 */
#include "slots/scene/tips/JackpotLayer_Get_V2.h"

void JackpotLayer_Get_V2::OnShow() {
    JackpotLayer_Get::OnShow();
    SetTierPicture(JackpotType_1_Image, JackpotType_1_Sprites);
}
