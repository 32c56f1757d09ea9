/*
 * Follows a single wait through a series of changes to the animations under a layer, and checks
 * after each change whether the wait goes on. Every stage builds on the one before, so the stages
 * cannot be reordered.
 */
#include "tests/support/engine_test.h"
#include "view/ui_animator.h"

namespace Orvel {
namespace {

/// Plays until it is stopped.
class HeldAnimation final : public Component, public IUIAnimation {
public:
    std::vector<std::string> tags = {"Layer@Enter"};
    // True from the start, so an instance counts as playing as soon as it is spawned, without a
    // call to PlayAnimation.
    bool isPlaying = true;

    const std::vector<std::string>& AnimationTags() const override { return tags; }
    const std::vector<std::string>& SkipAnimationTags() const override { return noTags; }
    bool ActsInInactive() const override { return false; }
    bool IsPlaying() const override { return isPlaying; }
    void PlayAnimation() override { isPlaying = true; }
    void StopAnimation() override { isPlaying = false; }
    void SkipAnimation() override { isPlaying = false; }

private:
    std::vector<std::string> noTags;
};

struct Host : Component {};

using UIAnimatorTest = EngineTest;

TEST_F(UIAnimatorTest, AWaitForALayersAnimationsFollowsWhatIsShownAddedRetaggedAndDestroyedMeanwhile)
{
    const auto layer = Spawn<Host>();
    const auto first = Spawn<HeldAnimation>(layer->GetTransform());
    const auto hidden = Spawn<HeldAnimation>(layer->GetTransform());
    hidden->SetActive(false);
    const RoutineHandle wait = layer->StartRoutine(UIAnimator::WaitForAnimationsByPrefix(layer, "Layer"));
    // Makes the change, gives the routine two steps to notice it, and tells whether it still
    // waits.
    const auto waitsAfter = [&](const std::function<void()>& change) {
        change();
        Step(2);
        return wait.IsRunning();
    };

    EXPECT_TRUE(waitsAfter([] {}));
    // Shown, a hidden one counts.
    EXPECT_TRUE(waitsAfter([&] {
        // Both happen before the next step, so the routine finds something playing each time it
        // looks. Were `first` to stop a step earlier, the wait would end there for good.
        hidden->SetActive(true);
        first->isPlaying = false;
    }));
    // So does one made meanwhile; one whose tags no longer match does not, and a destroyed one is let go.
    Handle<HeldAnimation> added;
    EXPECT_TRUE(waitsAfter([&] {
        added = Spawn<HeldAnimation>(first->GetTransform());
        hidden->tags = {"Other@Enter"};
    }));
    // The destroyed animation was still marked as playing. By now `first` has stopped and `hidden`
    // has another tag, so nothing is left to wait for.
    EXPECT_FALSE(waitsAfter([&] { Destroy(added->GetObject()); }));
}

} // namespace
} // namespace Orvel
