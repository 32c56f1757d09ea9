/*
 * Shows a short timeline effect at a position that arrives by message. The subscription made at
 * waking leads to `PlayAt`, which moves the component, shows the director and plays it, and the
 * director's stop event hides it again. There is one director, so effects do not overlap.
 */
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/transform.h"
#include "engine/timeline/timeline_director.h"
#include "messages/tooltip_messages.h"

namespace Orvel {

/// Plays wherever an `ActiveCommonTriangleAnimationMessage` says, and is hidden in between.
class TriangleTapEffect final : public Component {
public:
    void OnWake() override
    {
        director->SetActive(false);
        director->OnStopped().Subscribe(this, [this] { director->SetActive(false); });
        Broker::Receive<ActiveCommonTriangleAnimationMessage>().Subscribe(
            this, [this](const ActiveCommonTriangleAnimationMessage& message) { PlayAt(message.Position); });
    }

private:
    void PlayAt(Vector3 position)
    {
        GetTransform()->SetPosition(position);
        director->SetActive(true);
        // Rewinding makes a message that arrives in mid-play start the effect over at the new
        // place.
        director->SetTime(0);
        director->Play();
    }

    Handle<TimelineDirector> director;
    FIELDS(director)
};

REGISTER_COMPONENT(TriangleTapEffect);

} // namespace Orvel
