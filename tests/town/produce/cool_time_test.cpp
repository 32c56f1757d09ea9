#include "engine/ui/graphics/canvas.h"
#include "tests/support/ui_test.h"
#include "town/produce/screen/announcements.h"

#include <gtest/gtest.h>

namespace Orvel::Produce {
namespace {

/// The pause's mark as the produce screen lays it out: hidden, with its fade in.
class CoolTimeTest : public UiTest {
public:
    CoolTimeTest()
    {
        const auto node =
            Show(R"(<Shape script="CoolTime CanvasGroup" animation="." canvasGroup="." size="200 72" alpha="0">
                                    <add script="TweenAnimation" property="fade" from="0" to="1" duration="0.3"/>
                                  </Shape>)");
        mark = node->GetComponent<CoolTime>();
        group = node->GetComponent<CanvasGroup>();
    }

    /// Its opacity over the next second, once every tenth of it.
    std::vector<float> Opacities()
    {
        std::vector<float> seen;
        for (int i = 0; i < 10; ++i) {
            Advance(0.1);
            seen.push_back(group->Alpha());
        }
        return seen;
    }

    Handle<CoolTime> mark;
    Handle<CanvasGroup> group;
};

// A state that shows or hides the mark at once may come while its fade plays, when the screen comes back in another
// state: the mark stays as that state left it and the fade does not bring it back.
TEST_F(CoolTimeTest, AChangeWithoutAFadeStopsTheFadeThatPlays)
{
    mark->Show(true);
    Advance(0.1);
    mark->Hide(false);
    EXPECT_EQ(Opacities(), std::vector<float>(10, 0)) << "hidden over its fade in";

    mark->Hide(true);
    EXPECT_EQ(Opacities(), std::vector<float>(10, 0)) << "a hidden mark does not show to fade out";

    mark->Show(false);
    mark->Hide(true);
    Advance(0.1);
    mark->Show(false);
    EXPECT_EQ(Opacities(), std::vector<float>(10, 1)) << "shown over its fade out";

    mark->Hide(true);
    Advance(0.5);
    EXPECT_EQ(group->Alpha(), 0);
    mark->Show(true);
    Advance(0.5);
    EXPECT_EQ(group->Alpha(), 1);
}

} // namespace
} // namespace Orvel::Produce
