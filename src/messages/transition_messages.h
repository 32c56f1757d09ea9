#pragma once

#include "base/ref.h"

#include <string>

namespace Orvel {

class Properties;

/// A screen transition is about to enter.
struct PreparationScreenTransition {};

/// The transition is capturing the screen to blur it.
struct PreparationCaptureBlurScreen {};

/// A layer resumed after the named view was popped with this result.
struct OnLayerResumeWithPropertiesMessage {
    std::string FromViewName;
    Ref<Orvel::Properties> Properties;
};

} // namespace Orvel
