#pragma once

#include "engine/scene/handle.h"

#include <vector>

namespace Orvel {

class Component;

/// Holds an overlay back while its publisher needs the screen to itself, or lets it go.
struct SuppressMessage {
    Handle<Component> Publisher;
    bool IsSuppress = false;
};

/// The back key only shows a toast.
struct BackButtonSuppressMessage : SuppressMessage {};

/// The rank-up pop-up waits.
struct PlayerRankUpSuppressMessage : SuppressMessage {};

/// The resume-result pop-up waits.
struct ResumeResultSuppressMessage : SuppressMessage {};

/// The notices of new stills wait.
struct GetStillSuppressMessage : SuppressMessage {};

/// The receiving side of a `SuppressMessage`. A publisher that is destroyed stops counting.
class SuppressionList {
public:
    /// One release undoes every suppression by the same publisher.
    void Apply(const SuppressMessage& message);
    bool IsSuppressed() const;
    void Clear() { publishers.clear(); }

private:
    std::vector<Handle<Component>> publishers;
};

} // namespace Orvel
