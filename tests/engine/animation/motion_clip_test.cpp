/*
 * Thins channels of animation keys and checks that sampling them gives the same values as before.
 * Each case pairs a channel with the number of keys that should survive. The loop thins a copy and
 * samples it beside the untouched original, so the original serves as the reference.
 */
#include "engine/animation/motion_clip.h"
#include "tests/engine/animation/motion_test_support.h"

#include <gtest/gtest.h>

namespace Orvel::MotionTests {
namespace {

struct HeldKeysCase {
    const char* what;
    MotionChannel channel;
    // Counts whole keys, not numbers. In the linear run, the values held over times 0 to 2 and 3
    // to 5 lose keys 1 and 4, so 0, 2, 3, 5 and 6 stay. The last key of a run has to stay, or the
    // blend to the next value would start too early.
    size_t keptKeys;
};

// A pose held over a few beats leaves runs of equal keys; those inside a run, and a stepped key that repeats the one
// before it, are dropped, and the channel reads the same at every time, before its first key and after its last too.
TEST(MotionChannelKeys, KeysThatChangeNothingGoAndEveryTimeReadsAsBefore)
{
    const Quaternion still = Quaternion::AngleAxis(30, {0, 1, 0});
    const Quaternion turned = Quaternion::AngleAxis(80, {1, 0, 0});
    // Two numbers for each key, one for each name set below: the first goes 0, 0, 5, 5 while the
    // second holds 10. No inner key equals both its neighbours in full, so all four stay.
    auto shapes = Channel("Face", MotionProperty::BlendShapes, {0, 1, 2, 3}, {0, 10, 0, 10, 5, 10, 5, 10});
    shapes.shapes = {"blink", "smile"};
    const std::vector<HeldKeysCase> cases{
        {"a linear run, and back",
         Channel("Arm", MotionProperty::Position, {0, 1, 2, 3, 4, 5, 6},
                 {1, 2, 3, 1, 2, 3, 1, 2, 3, 4, 0, 0, 4, 0, 0, 4, 0, 0, 1, 2, 3}),
         5},
        {"stepped repeats",
         Channel("Arm", MotionProperty::Scale, {0, 1, 2, 3, 4, 5, 6},
                 {1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 1, 1, 1, 1, 1, 1}, MotionInterpolation::Step),
         4},
        {"a held turn",
         Channel("Head", MotionProperty::Rotation, {0, 0.5f, 1, 1.5f, 2},
                 {still.x, still.y, still.z,  still.w,  still.x,  still.y,  still.z,  still.w,  still.x,  still.y,
                  still.z, still.w, turned.x, turned.y, turned.z, turned.w, turned.x, turned.y, turned.z, turned.w}),
         4},
        {"one shape held while another moves", shapes, 4},
        {"nothing moves", Channel("Hips", MotionProperty::Position, {0, 1, 2, 3}, std::vector<float>(12, 0.5f)), 2},
        {"two keys", Channel("Hips", MotionProperty::Position, {0, 2}, std::vector<float>(6, 0.5f)), 2},
    };
    for (const HeldKeysCase& each : cases) {
        SCOPED_TRACE(each.what);
        MotionChannel thinned = each.channel;
        thinned.DropHeldKeys();
        EXPECT_EQ(thinned.times.size(), each.keptKeys);
        EXPECT_EQ(thinned.values.size(), each.keptKeys * static_cast<size_t>(thinned.Width()));
        EXPECT_EQ(thinned.times.front(), each.channel.times.front());
        EXPECT_EQ(thinned.times.back(), each.channel.times.back()) << "its clip keeps its length";
        std::vector<float> before(static_cast<size_t>(thinned.Width()));
        std::vector<float> after(before.size());
        // Steps of an eighth are exact in binary, so the samples fall on the keys themselves as
        // well as between them.
        for (float time = -0.5f; time < each.channel.times.back() + 0.5f; time += 0.125f) {
            each.channel.Sample(time, before);
            thinned.Sample(time, after);
            for (size_t i = 0; i < before.size(); ++i)
                ASSERT_NEAR(after[i], before[i], 1e-6f) << "at " << time;
        }
    }
}

} // namespace
} // namespace Orvel::MotionTests
