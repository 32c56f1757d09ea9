/*
 * Checks that layout markup comes out as exact screen rectangles, with y counted up from the
 * bottom left corner. Each test builds a tree with Show, keeps it in root and reads node
 * rectangles back through At. Later changes are picked up by a Step or by RebuildNow, and a layout
 * left alone must not be built again.
 */
#include "engine/ui/arrangement.h"

#include "engine/ui/graphics/hit_test.h"
#include "engine/ui/graphics/text.h"
#include "tests/support/ui_test.h"

namespace Orvel {
namespace {

struct Arranging : UiTest {
    /// The screen rectangle of the node at that path under the root.
    Rect At(std::string_view path) { return ScreenRect(*root->GetTransform()->Find(path).As<RectTransform>()); }

    // Must hold the shown tree before At is called, as At resolves its paths from here.
    Handle<EngineObject> root;
};

TEST_F(Arranging, AnchorsMarginsAndOffsetsPlaceANodeWithYUp)
{
    // Four margins run top, right, bottom, left: '10 20 30 40' starts at x 40, y 30 and leaves
    // 1920 - 60 by 1080 - 40.
    const std::pair<const char*, Rect> cases[] = {
        {"", {0, 0, 1920, 1080}},
        {"margin='10 20 30 40'", {40, 30, 1860, 1040}},
        {"size='100 50' x='5' y='5'", {915, 520, 100, 50}},
        {"at='top-right' size='100' margin='24'", {1796, 956, 100, 100}},
        {"at='bottom' h='200' margin='8 16'", {16, 8, 1888, 200}},
        {"anchors='0.5 0 1 0.5'", {960, 0, 960, 540}},
    };
    for (const auto& [attributes, expected] : cases) {
        root = Show(fmt::format("<Node><Node id='a' {}/></Node>", attributes));
        EXPECT_EQ(At("a"), expected) << attributes;
    }
}

TEST_F(Arranging, ARowSharesItsSpareRoomAndClosesUpOverAHiddenChild)
{
    // Padding leaves 480 of the 520 units; three gaps and the fixed 50 and 100 take 180, so b and
    // c share 300 as 1 to 2.
    root = Show(R"(<Row at="bottom-left" size="520 100" gap="10" padding="0 20">
                     <Node id="a" size="50"/><Node id="b"/><Node id="c" share="2" maxHeight="20"/><Node id="d" w="100"/>
                   </Row>)");
    EXPECT_EQ(At("a"), Rect(20, 25, 50, 50));
    EXPECT_EQ(At("b"), Rect(80, 0, 100, 100));
    EXPECT_EQ(At("c"), Rect(190, 40, 200, 20));

    root->GetTransform()->Find("a")->SetActive(false);
    Step();
    // With a gone there are two gaps, so 360 is shared and b gets 120.
    EXPECT_EQ(At("b"), Rect(20, 0, 120, 100));
    EXPECT_EQ(At("d"), Rect(400, 0, 100, 100));
}

TEST_F(Arranging, AColumnGrowsWithItsWrappedTextAndThenRests)
{
    root = Show(
        R"(<Column at="top-left" w="340" padding="20"><Label id="text" text="Hi"/><Grid id="grid" cell="100"><Node repeat="4"/></Grid></Column>)");
    const float oneLine = At("text").height;
    EXPECT_EQ(At("grid").Size(), Vector2(300, 200));

    const auto text = root->GetComponentInChildren<Text>();
    text->SetText("A line that is far too long for so narrow a column");
    Arrangement::RebuildNow(root->GetRectTransform());
    EXPECT_GT(At("text").height, oneLine * 2);
    // The 240 is two grid rows of 100 plus the padding of 20 above and below.
    EXPECT_FLOAT_EQ(root->GetRectTransform()->Size().y, At("text").height + 240);

    text->SetText("Hi");
    Step();
    EXPECT_FLOAT_EQ(At("grid").Max().y, 1060 - oneLine);

    const uint64_t rebuilds = Arrangement::RebuildCount();
    Step(5);
    EXPECT_EQ(Arrangement::RebuildCount(), rebuilds);
}

} // namespace
} // namespace Orvel
