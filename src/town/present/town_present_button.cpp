/*
 * Keeps a badge up to date from messages on the town broker. The component holds no count of its
 * own: every message carries the whole state, and Show redraws both the number and the expiry mark
 * from it.
 */
#include "base/text/format.h"
#include "engine/scene/component.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/ui/graphics/text.h"
#include "messages/present_messages.h"
#include "messages/town_broker.h"
#include "town/town_constants.h"

namespace Orvel::Present {

/// The number of presents that wait, capped, and a mark while some are about to expire.
class TownPresentButton final : public Component {
public:
    // Both parts start hidden, so nothing stale from the layout shows before the first message.
    void OnWake() override
    {
        unreceivedPresentCountRoot->SetActive(false);
        activeWhenExpiring->SetActive(false);
        TownBroker::CurrentOrGlobal().Receive<TownPresentInfoMessage>().Subscribe(
            this, [this](const TownPresentInfoMessage& message) { Show(message); });
    }

private:
    void Show(const TownPresentInfoMessage& message)
    {
        using Town::Models::Constants;
        // At zero the badge is hidden and its text left alone; the next positive count writes it
        // anew.
        unreceivedPresentCountRoot->SetActive(message.PresentQuantity >= 1);
        // The cap itself is still shown exactly: were it 99, a count of 99 would read "99" and 100
        // would read "99+".
        if (message.PresentQuantity >= 1)
            unreceivedPresentCountText->SetText(message.PresentQuantity > Constants::MaxPresentBadgeCount
                                                    ? Format("{0}+", Constants::MaxPresentBadgeCount)
                                                    : std::to_string(message.PresentQuantity));
        // Follows its own flag and not the count.
        activeWhenExpiring->SetActive(message.ExistsExpiringPresents);
    }

    Handle<EngineObject> unreceivedPresentCountRoot;
    Handle<Text> unreceivedPresentCountText;
    Handle<EngineObject> activeWhenExpiring;
    FIELDS(unreceivedPresentCountRoot, unreceivedPresentCountText, activeWhenExpiring)
};

REGISTER_COMPONENT(TownPresentButton);

} // namespace Orvel::Present
