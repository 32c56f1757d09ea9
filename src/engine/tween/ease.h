#pragma once

#include "base/enum.h"

namespace Orvel {

/// After `Linear`, each family of curves comes as in, out and in-out.
NAMED_ENUM(Ease, Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InQuart,
           OutQuart, InOutQuart, InQuint, OutQuint, InOutQuint, InExpo, OutExpo, InOutExpo, InCirc, OutCirc, InOutCirc,
           InElastic, OutElastic, InOutElastic, InBack, OutBack, InOutBack, InBounce, OutBounce, InOutBounce);

/// Exactly 0 up to `t` = 0, and exactly 1 from `t` = 1. The back and elastic curves overshoot in between.
float Eased(Ease ease, float t);

} // namespace Orvel
