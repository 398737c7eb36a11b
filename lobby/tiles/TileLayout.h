#pragma once
// The machine tile as the lobby's template lays it out, built in code: the machine button (with the icon, and
// under it the place of the tile jackpot bar) in a container the strip hides far from the centre, the download
// mask and badge, the progress text and the two tips on their masks. Main thread only.

#include <string>

namespace engine {
class GameObject;
}
class HomeJackpotBar;
class SlotMachineItem;

class TileLayout {
public:
    // A tile named `name` under `parent`, asleep until the caller activates it (after setting its identity).
    static SlotMachineItem* Build(engine::GameObject* parent, const std::string& name);
    // The tile jackpot bar over a machine button: a strip with the value text; it starts at the next frame.
    static HomeJackpotBar* JackpotBar(engine::GameObject* button);
};
