#include "base/log.h"
#include "base/ref.h"
#include "tests/support/expected_errors.h"

#include <gtest/gtest.h>

namespace Orvel {
namespace {

struct Performer : Shared {
    int fans = 0;
};
struct Dancer : Performer {};

TEST(Ref, FollowingAnEmptyOneEndsOnlyTheGuardedAction)
{
    const ExpectedErrors errors("Encore: Followed an empty reference to Performer");
    const Ref<Performer> nobody;
    EXPECT_FALSE(RunGuarded("Encore", [&] { ++nobody->fans; }));
}

TEST(Ref, CastsAndSelfReferencesShareOneObjectThatWeakOnesDoNotKeep)
{
    Ref<Performer> performer = New<Dancer>();
    const WeakRef<Performer> weak = performer;
    Ref<Dancer> dancer = RefTo(performer.As<Dancer>().Get());
    EXPECT_EQ(dancer, performer);
    EXPECT_FALSE(New<Performer>().As<Dancer>());

    performer = nullptr;
    EXPECT_TRUE(weak.Lock());
    dancer = nullptr;
    EXPECT_FALSE(weak.Lock());
}

} // namespace
} // namespace Orvel
