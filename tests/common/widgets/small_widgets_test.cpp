/*
 * Shows small widgets from inline markup and checks the numbers that they settle on: slider
 * values, progress labels, a scroll block's height and the safe area's anchors. The slider tests
 * log callbacks in order, so they also fix which one comes first. The layout tests step some
 * frames before measuring, and the safe area test changes the global Screen state, which it has to
 * put back.
 */
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/common_slider.h"
#include "common/widgets/dialogs/dialog_panels.h"
#include "common/widgets/dialogs/loading_widgets.h"
#include "common/widgets/safe_area.h"
#include "engine/input/screen.h"
#include "engine/ui/graphics/text.h"
#include "tests/support/view_test.h"

namespace Orvel {
namespace {

using SmallWidgets = ViewTest;

TEST_F(SmallWidgets, TheSliderKeepsToItsRangeAndReportsOnlyChanges)
{
    const auto slider = Show(R"(<CommonSlider at="center" w="700"/>)")->GetComponent<CommonSlider>();
    const auto canPress = [&](const char* id) { return ui.Find<CommonPushButton>(id)->IsInteractable(); };
    std::string heard;
    const auto onChange = [&] { heard += std::to_string(slider->Value()); };
    slider->OnClickPlusOrMinus = [&] { heard += "!"; };

    // The arguments are minimum, maximum and value. A maximum of 0 below the minimum of 1 leaves
    // no room to move, so both buttons are off.
    slider->Initialize(1, 0, 1, onChange);
    EXPECT_FALSE(canPress("plusButton") || canPress("minusButton"));

    // The 99 is brought down to the maximum of 10. Setting 10 afterwards is no change, so nothing
    // is heard yet.
    slider->Initialize(1, 10, 99, onChange);
    slider->SetSliderValue(10);
    EXPECT_EQ(heard, "");
    EXPECT_FALSE(canPress("plusButton"));
    ui.Tap("minusButton");
    // The new value is reported before the button callback: first the 9, then the mark.
    EXPECT_EQ(heard, "9!");
    EXPECT_TRUE(canPress("plusButton"));
}

TEST_F(SmallWidgets, TheSliderPanelAnswersItsValueOnOkAndTheOldOneOnClose)
{
    const auto root = Show(R"(
        <Backdrop>
          <CommonMiniDialogSlider y="260"/>
          <BackgroundDownloadBadge at="center" y="-20"/>
          <DownloadProgressBar at="center" y="-200"/>
        </Backdrop>)");
    const auto panel = root->GetComponentInChildren<CommonMiniDialogSlider>();
    std::vector<int> heard;
    const auto note = [&](int value) { heard.push_back(value); };
    panel->OnClickOkAsObservable().Subscribe(this, note);
    panel->OnClickCloseAsObservable().Subscribe(this, note);
    panel->Setup(1, 20, 5, 3, note);
    // OK is switched off here, and the change made by the plus button must switch it on again, or
    // its answer would be missing below.
    panel->OkButtonInteractableChange(false);
    ui.Step().Tap("plusButton").Step(5).Tap("okButton").Step(5).Tap("closeButton");
    // In turn: 5 from the start value, 6 from plus, 6 answered by OK, and 3, the old value given
    // to Setup(), answered by close.
    EXPECT_EQ(heard, (std::vector{5, 6, 6, 3}));

    root->GetComponentInChildren<DownloadBar>()->UpdateProgress(0.4531f);
    root->GetComponentInChildren<BackgroundDownloadAnimation>()->SetProgress(0.5f);
    root->GetComponentInChildren<BackgroundDownloadAnimation>()->SetStep(2, 3);
    EXPECT_TRUE(ui.Step().Shows("45.31 %") && ui.Shows("50%") && ui.Shows("2/3"));
    SavePicture("ProgressWidgets");
}

TEST_F(SmallWidgets, AScrollAreaGivesWayUntilItsBlockFits)
{
    const auto block = Show(R"(<Node at="center" size="900 400"><CommonScrollContentWithHeader/></Node>)")
                           ->GetComponentInChildren<CommonScrollContentWithHeader>();
    block->Set("These were sent to your presents.", true);
    ui.Step(4);
    EXPECT_FALSE(block->IsFitScrollHeight);
    EXPECT_FLOAT_EQ(block->GetRectTransform()->Size().y, 380);
}

TEST_F(SmallWidgets, TheSafeAreaSoftensItsInsetsAndRefitsWithoutCompounding)
{
    Screen::SetSafeAreaInsets({.left = 96, .top = 108});
    const auto panel = Show(R"(
        <Node script="UISafeAreaInsets SafeAreaExtensions" adjustedMinScale="true">
          <Node anchors="0 0 0 0" size="200" x="100" y="100"/>
          <Node/>
        </Node>)")
                           ->GetRectTransform();
    const auto corner = panel->Children()[0]->GetRectTransform();
    const auto spanning = panel->Children()[1]->GetRectTransform();

    // The second pass follows a forced refit and must find the same numbers. A scale applied on
    // top of the last one would give 0.81 instead of 0.9.
    for (int refit = 0; refit < 2; ++refit) {
        ui.Step();
        // The left inset of 96 is 0.05 of a width of 1920 and is kept whole; the top one is
        // softened to 0.03.
        EXPECT_FLOAT_EQ(panel->AnchorMin().x, 0.05f);
        EXPECT_FLOAT_EQ(panel->AnchorMax().y, 0.97f);
        EXPECT_FLOAT_EQ(corner->LocalScale().x, 0.9f);
        // The corner node is 200 wide around x = 100, so it begins at the panel's left edge. At
        // scale 0.9 it still does if its position shrinks along: 90 less half of 180 is 0, which
        // lies at 96 in the world.
        EXPECT_NEAR(corner->WorldCorners()[0].x, 96, 0.01);
        EXPECT_NEAR(spanning->WorldCorners()[2].x, 1920, 0.01);
        panel->GetComponent<UISafeAreaInsets>()->UpdateSafeArea(true);
    }
    // The insets belong to Screen and not to the view, so they would carry over into tests that
    // run later.
    Screen::SetSafeAreaInsets({});
}

} // namespace
} // namespace Orvel
