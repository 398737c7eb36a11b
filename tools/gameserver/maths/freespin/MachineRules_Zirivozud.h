#pragma once
// Machine 20, Zirivozud: see slotdef/freespin/Rules_Zirivozud.h; on the server each group of linked reels is drawn
// once, on its source reel's free-spin strip, and shown on every reel of the group with the source's stop, so the
// window pays the ways of three columns shown on five reels. Nothing is kept beyond the series itself.

#include "tools/gameserver/maths/engine/MachineRules.h"

namespace slotmaths {

class MachineRules_Zirivozud final : public MachineRules {
public:
    void ResolveWindow(const MachineDefinition& definition, Grid& window, bool inFree,
                       SpinRandom& random) const override;
};

}  // namespace slotmaths
