/*
 * Narrows the broadcast back-key message to the presses meant for one overlay.
 */
#include "messages/back_button_messages.h"

#include "engine/reactive/broker.h"
#include "engine/scene/component.h"

namespace Orvel {

Stream<> BackKeyPressesFor(Handle<Component> overlay)
{
    // An empty handle matches nothing, even a message without an overlay.
    return Broker::Receive<ScreenOverlayBackMessage>()
        .Where([overlay](const ScreenOverlayBackMessage& back) { return overlay && back.Overlay == overlay; })
        .AsSignal();
}

} // namespace Orvel
