// Machine 48, RevaviveDer, as the server plays it: the border machines' suite (the room lists a border as its
// prize symbol, 12 + level; a coin prize is its multiple of the bet).

#include "tests/gameserver/BorderCollectServerTests.h"
#include "tools/gameserver/maths/progressive/MachineRules_RevaviveDer.h"

namespace bordercollecttest {

using RevaviveDer = Machine<slotmaths::MachineRules_RevaviveDer, 48>;
INSTANTIATE_TYPED_TEST_SUITE_P(RevaviveDer, BorderCollectServerTest, RevaviveDer);

}  // namespace bordercollecttest
