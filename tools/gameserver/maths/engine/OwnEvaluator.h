#pragma once
// An evaluator of a machine's definition, built on first use, for rules that evaluate windows of their own (the
// return's simulation taking a draw at its mean over the windows it could show). One belongs to one rules object,
// which plays one definition; threads may share it.

#include <memory>

#include "tools/gameserver/maths/engine/MadeOnce.h"
#include "tools/gameserver/maths/engine/SlotEvaluator.h"
#include "tools/gameserver/maths/engine/SlotMachine.h"

namespace slotmaths {

class OwnEvaluator {
public:
    // The evaluator of `definition`, read as the machine's own evaluator reads it; the first definition asked for
    // is the one kept.
    const SlotEvaluator& Of(const MachineDefinition& definition) const {
        return *evaluator_.Get(
            [&] { return std::make_unique<SlotEvaluator>(definition, SlotMachine::PaysOf(definition)); });
    }

private:
    MadeOnce<std::unique_ptr<SlotEvaluator>> evaluator_;
};

}  // namespace slotmaths
