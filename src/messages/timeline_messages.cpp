/*
 * Narrows the cues that arrive on `Broker` to UI events with a wanted id and, if asked, to those
 * played by one director's object.
 */
#include "messages/timeline_messages.h"

#include "base/containers/collections.h"
#include "engine/timeline/timeline_director.h"

namespace Orvel {

bool UITimelineMessage::IsMatchUIEvent(std::string_view messageId) const
{
    return MessageType == PublishMessageType::UIEvent && MessageId == messageId;
}

bool UITimelineMessage::IsMatchUIEvent(std::span<const std::string> messageIds) const
{
    return MessageType == PublishMessageType::UIEvent && Contains(messageIds, MessageId);
}

Stream<UITimelineMessage> OnCue(std::string messageId)
{
    // The id is captured by value, since the filter lives on after this call returns.
    return Broker::Receive<UITimelineMessage>().Where(
        [messageId](const UITimelineMessage& message) { return message.IsMatchUIEvent(messageId); });
}

Stream<UITimelineMessage> OnCue(Handle<TimelineDirector> director, std::string messageId)
{
    // The director is read once, here, so it must be alive at the call; afterwards only its object
    // is compared.
    return OnCue(std::move(messageId)).Where([owner = director->GetObject()](const UITimelineMessage& message) {
        return message.OwnerObject == owner;
    });
}

} // namespace Orvel
