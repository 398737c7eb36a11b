// Machine 74, Rurozeror, as the server plays it: the border machines' suite (the room lists a border as 11 +
// level; a coin prize is its multiple of the bet over the base bet).

#include "tests/gameserver/BorderCollectServerTests.h"
#include "tools/gameserver/maths/progressive/MachineRules_Rurozeror.h"

namespace bordercollecttest {

using Rurozeror = Machine<slotmaths::MachineRules_Rurozeror, 74>;
INSTANTIATE_TYPED_TEST_SUITE_P(Rurozeror, BorderCollectServerTest, Rurozeror);

}  // namespace bordercollecttest
