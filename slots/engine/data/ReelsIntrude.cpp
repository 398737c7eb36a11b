/*
 * Ties the intrusion settings to their XML names: plain attributes for one reel, and a switch with
 * a list of such reels for the machine.
 */
#include "slots/engine/data/ReelsIntrude.h"

std::vector<SerializerField> ReelIntrude::Describe() {
    using F = SerializerFields<ReelIntrude>;
    return {F::Attribute("SpinIntrudeRate", &ReelIntrude::SpinIntrudeRate),
            F::Attribute("SpinIntrudeMin", &ReelIntrude::SpinIntrudeMin),
            F::Attribute("SpinIntrudeMax", &ReelIntrude::SpinIntrudeMax),
            F::Attribute("SpinIntrudeCount", &ReelIntrude::SpinIntrudeCount),
            F::Attribute("SpinIntrudeExRate", &ReelIntrude::SpinIntrudeExRate),
            F::Attribute("StopUnIntrudeCount", &ReelIntrude::StopUnIntrudeCount),
            F::Attribute("StopIntrudeCount", &ReelIntrude::StopIntrudeCount),
            F::Attribute("StopIntrudeExRate", &ReelIntrude::StopIntrudeExRate)};
}

std::vector<SerializerField> ReelsIntrude::Describe() {
    using F = SerializerFields<ReelsIntrude>;
    // Within this class ReelIntrude names the list member, not the record type, so the pointer
    // here is to the list.
    return {F::Attribute("Enable", &ReelsIntrude::Enable), F::Element("ReelIntrude", &ReelsIntrude::ReelIntrude)};
}
