#pragma once

#include "base/ref.h"

namespace Orvel {

/// Thrown to whoever awaits the result of a member routine whose object went before it could give one.
class RoutineCutShort : public NullReferenceError {
public:
    RoutineCutShort() : NullReferenceError("The awaited routine ended without a result") {}
};

} // namespace Orvel
