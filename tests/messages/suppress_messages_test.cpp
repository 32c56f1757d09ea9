/*
 * Applies hold and release messages to a suppression list that stays suppressed while a publisher
 * that has not been destroyed still holds it.
 */
#include "messages/suppress_messages.h"

#include "tests/support/engine_test.h"

namespace Orvel {
namespace {

class Publisher : public Component {};

using SuppressionListTest = EngineTest;

TEST_F(SuppressionListTest, HoldsWhileAnyLivePublisherHasNotLetGo)
{
    const Handle<Component> first = Spawn<Publisher>();
    const Handle<Component> second = Spawn<Publisher>();
    SuppressionList list;

    list.Apply({first, true});
    list.Apply({first, true});
    list.Apply({second, false});
    EXPECT_TRUE(list.IsSuppressed());
    // One release undoes both holds of first: holds count by publisher, not by message.
    list.Apply({first, false});
    EXPECT_FALSE(list.IsSuppressed());

    list.Apply({second, true});
    DestroyImmediate(second);
    EXPECT_FALSE(list.IsSuppressed());
}

} // namespace
} // namespace Orvel
