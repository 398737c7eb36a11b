#include "platform/animator/AnimatorStateInfo.h"

#include "platform/animator/Animator.h"

namespace animator {

bool AnimatorStateInfo::IsName(std::string_view name) const { return shortNameHash == Animator::StringToHash(name); }

}  // namespace animator
