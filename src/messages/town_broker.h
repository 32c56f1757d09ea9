#pragma once

#include "engine/reactive/broker.h"

namespace Orvel {

/// The broker among the parts of the town's screens. The town's director holds it, so it lasts as long as the scene.
class TownBroker : public MessageBroker {
public:
    TownBroker();
    ~TownBroker();

    /// The newest one. Null outside the town.
    static TownBroker* Current();
    /// The newest one, or outside the town the process-wide broker.
    static MessageBroker& CurrentOrGlobal();

    /// Outside the town there is nobody to tell.
    template <class T>
    static void PublishIfInTown(const T& message)
    {
        if (const TownBroker* broker = Current())
            broker->Publish(message);
    }
};

} // namespace Orvel
