/*
 * Publishes a message that carries a pointer to this object, not a copy.
 */
#include "network/models/unit_update_difference.h"

#include "engine/reactive/broker.h"
#include "messages/unit_messages.h"

namespace Orvel {

void UnitUpdateDifference::ShowParameterBox() const
{
    Broker::Publish(UnitParametersChangedMessage{this});
}

} // namespace Orvel
