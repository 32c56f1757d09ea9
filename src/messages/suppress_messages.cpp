/*
 * Keeps one entry for each suppression, repeats included, and a release drops those of its
 * publisher together with handles that are no longer valid.
 */
#include "messages/suppress_messages.h"

#include "engine/scene/component.h"

namespace Orvel {

void SuppressionList::Apply(const SuppressMessage& message)
{
    if (message.IsSuppress)
        publishers.push_back(message.Publisher);
    else
        std::erase_if(publishers, [&](const Handle<Component>& each) { return !each || each == message.Publisher; });
}

bool SuppressionList::IsSuppressed() const
{
    // Handles of destroyed publishers stay listed until the next release, so a list that is not
    // empty proves nothing.
    return std::any_of(publishers.begin(), publishers.end(), [](const Handle<Component>& each) { return bool(each); });
}

} // namespace Orvel
