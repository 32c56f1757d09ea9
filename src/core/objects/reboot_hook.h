#pragma once

#include "engine/scene/engine.h"

namespace Orvel {

/// Lets a file forget what it keeps from the last run (rows of the master data, content, what the player was shown)
/// when the application reboots, and when the engine shuts down: `const RebootHook forget([] { cache.reset(); });`
class RebootHook {
public:
    explicit RebootHook(std::function<void()> callback);

    /// Runs every hook. The reboot calls it once the scenes of the last run are gone.
    static void ForgetAll();

private:
    Lifetime lifetime;
    ShutdownHook shutdown;
};

} // namespace Orvel
