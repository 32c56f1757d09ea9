/*
 * Checks that references made by casts, from raw pointers and from weak ones all count the same
 * object and point at the right part of it. Following an empty reference is an error that
 * RunGuarded reports and survives, answering false.
 */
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
    // The reference made from a raw pointer must join the count that performer uses; a count of
    // its own would destroy the object twice.
    Ref<Dancer> dancer = RefTo(performer.As<Dancer>().Get());
    EXPECT_EQ(dancer, performer);
    EXPECT_FALSE(New<Performer>().As<Dancer>());

    performer = nullptr;
    // The dancer alone keeps the object now. Lock's temporary reference is gone by the end of the
    // statement, so clearing dancer drops the last one.
    EXPECT_TRUE(weak.Lock());
    dancer = nullptr;
    EXPECT_FALSE(weak.Lock());
}

struct Stage {
    virtual ~Stage() = default;
    int seats = 0;
};
/// Neither of its bases that a reference may be to lies at its own address.
struct Venue : Stage, Performer {
    int lights = 0;
};

TEST(Ref, AReferenceToASecondBaseFindsThatBaseAndSharesTheWholeObject)
{
    const Ref<Venue> venue = New<Venue>();
    const Ref<Performer> performer = venue;
    // Without the casts to void* the compiler would convert the Venue pointer to a Performer one,
    // shifting it, and the two would compare equal. The checks below mean something only while the
    // addresses differ.
    ASSERT_NE(static_cast<void*>(performer.Get()), static_cast<void*>(venue.Get()));
    EXPECT_EQ(performer.Get(), static_cast<Performer*>(venue.Get()));
    EXPECT_EQ(performer->fans, 0);

    EXPECT_EQ(performer.As<Venue>().Get(), venue.Get());
    EXPECT_EQ(performer.StaticAs<Venue>().Get(), venue.Get());
    // A cast sideways, from one base to the other, has to go through the whole object.
    EXPECT_EQ(performer.As<Stage>().Get(), static_cast<Stage*>(venue.Get()));
    EXPECT_EQ(RefTo(performer.Get()).Get(), performer.Get());
    EXPECT_EQ(RefTo(static_cast<const Performer*>(performer.Get())), performer);
    EXPECT_EQ(performer.Pointer().get(), performer.Get());
    // Only venue and performer count; the references made in the lines above were temporaries.
    EXPECT_EQ(performer.UseCount(), 2);

    const WeakRef<Performer> weak = venue;
    EXPECT_EQ(weak.Lock().Get(), performer.Get());
    EXPECT_EQ(WeakRef<Stage>(venue).Lock().Get(), static_cast<Stage*>(venue.Get()));
}

} // namespace
} // namespace Orvel
