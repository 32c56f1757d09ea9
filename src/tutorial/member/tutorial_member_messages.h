#pragma once

#include "base/ref.h"

namespace Orvel {

class TutorialMemberTopAvatarIconModel;

/// A unit of the tutorial's member list was tapped.
struct TutorialMemberTopAvatarIconMessage {
    Ref<TutorialMemberTopAvatarIconModel> Model;
};

} // namespace Orvel
