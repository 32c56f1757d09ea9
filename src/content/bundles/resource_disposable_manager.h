#pragma once

#include "engine/scene/component.h"

namespace Orvel {

/// Closes the bundles that nothing uses, once a burst of requests to do so has ended, and has the heaps give back what
/// that leaves free. It goes with its scene.
class ResourceDisposableManager final : public Component {
public:
    static constexpr int UnloadDelayFrame = 5;

    static void RequestUnload();

    void OnLateUpdate() override;

private:
    bool unloadRequest = false;
    int frameCount = 0;
};

} // namespace Orvel
