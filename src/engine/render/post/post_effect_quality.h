#pragma once

#include "base/enum.h"

namespace Orvel {

/// How much the post effect does: basic leaves bloom and depth of field out, best performance keeps bloom only.
NAMED_ENUM(PostEffectQuality, BestQuality, BestPerformance, Basic);

} // namespace Orvel
