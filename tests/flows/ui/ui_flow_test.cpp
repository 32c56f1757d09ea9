/*
 * Tests the UI engine's controls on small layouts, mostly with input sent straight to the driver
 * and once through a virtual display with a real window. A test shows a layout, finds its
 * controls, acts on them with pointer or keys and reads their state or the events they raised.
 * Layout and some events take effect only as frames pass, so steps stand between an action and its
 * check where that matters.
 */
#include "base/containers/collections.h"
#include "base/io/files.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/input/window.h"
#include "engine/render/renderer.h"
#include "engine/ui/controls/dropdown.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/controls/scroll_rect.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/graphics/hit_test.h"
#include "tests/support/directories.h"
#include "tests/support/ui_test.h"
#include "tests/support/virtual_display.h"

#include <gmock/gmock.h>

namespace Orvel {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

struct UiFlow : UiTest {
    void ShowGallery() { Show(ReadFile(SourceDirectory() / "tests/support/layouts/Gallery.xml")); }
    // Sends the key's press without a release; the modifiers travel with the event rather than as
    // keys of their own.
    void PressKey(Key key, bool shift = false, bool control = false)
    {
        ui.Send({.kind = InputEvent::Kind::KeyDown, .key = key, .shift = shift, .control = control});
    }
    // The target must already be shown. Each call adds a subscription to the one counter.
    void CountClicks(std::string_view target)
    {
        ui.Find<Button>(target)->OnClick().Subscribe(this, [this] { ++clicks; });
    }

    int clicks = 0;
};

TEST_F(UiFlow, EveryControlIsDrawnAtBothSizesInFewCalls)
{
    ShowGallery();
    for (const int height : {1080, 720}) {
        // Keeps 16:9 in whole numbers: 1080 gives 1920 and 720 gives 1280.
        Screen::SetSize(height * 16 / 9, height);
        ui.Advance(0.2);
        SavePicture(fmt::format("Gallery{}", height));
        EXPECT_LT(Renderer::DrawCallCount(), 50);
        EXPECT_TRUE(ui.Shows("編成する") && ui.Shows("Song 5") && !ui.Shows("Song 12"));
    }
}

TEST_F(UiFlow, AClickNeedsAPressAndAReleaseOnTheSameUsableButton)
{
    ShowGallery();
    CountClicks("play");
    ui.Tap("Play");
    EXPECT_EQ(clicks, 1);

    // Neither a release over another button nor a tap on a disabled one counts, so the total stays
    // at 1.
    ui.Press(ui.PointOn("play")).MoveTo(ui.PointOn("Cancel")).Release();
    ui.Find<Button>("play")->SetInteractable(false);
    ui.Tap("play");
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiFlow, AReleaseReachesThePressedNodeEvenWhenSomethingNowCoversIt)
{
    const auto trigger = Show(R"(<Shape id="pad" script="EventTrigger" size="200"/>)")->GetComponent<EventTrigger>();
    std::vector<std::string> heard;
    trigger->onPointerUp.Subscribe(this, [&] { heard.emplace_back("up"); });
    trigger->onPointerClick.Subscribe(this, [&] { heard.emplace_back("click"); });

    ui.Press(ui.PointOn("pad"));
    // The curtain comes while the pointer is down. The pad still hears the release, so it is not
    // left pressed, but no click, as the pointer is no longer over it.
    Show(R"(<Shape id="curtain"/>)");
    ui.Release();

    EXPECT_THAT(heard, ElementsAre("up"));
    // The driver refuses to tap what a player could not reach, and names the node in the way.
    EXPECT_THAT([&] { ui.Tap("pad"); }, ThrowsMessage<DriverError>(HasSubstr("covered by Canvas.curtain")));
}

TEST_F(UiFlow, DraggingAListFromAButtonScrollsCoastsAndSpringsBackWithNoClick)
{
    // Ten rows of 100 make 1000 of content in a view of 500, so the offset runs from 0 at the top
    // to 500 at the end.
    const auto scroll = Show(R"(<ScrollView id="list" size="400 500" gap="0" padding="0">
                                  <Button repeat="10" text="Row {i}" h="100"/>
                                </ScrollView>)")
                            ->GetComponent<ScrollRect>();
    const auto offset = [&] { return scroll->Content()->AnchoredPosition().y; };
    // Listens on the very button where the drag begins, as that is the one which might take it for
    // a click.
    ui.Find("Row 3")->GetComponentInParent<Button>()->OnClick().Subscribe(this, [this] { ++clicks; });

    ui.Drag("Row 3", {0, 120});
    const float atRelease = offset();
    ui.Until([&] { return offset() > atRelease + 50; }, "the list to glide on", 5);
    EXPECT_EQ(clicks, 0);

    // Pulls the list beyond its end at 500; it may overshoot while dragged but must come back to
    // exactly 500.
    ui.Drag("list", {0, 500}).Step();
    EXPECT_GT(offset(), 500);
    ui.Until([&] { return offset() == 500; }, "the list to spring back", 2);

    // Two notches of the wheel move 240 back: 500 becomes 260.
    ui.Wheel("list", 2);
    EXPECT_EQ(offset(), 260);
    ui.Drag("verticalScrollbar.handleRect", {0, 300}).Step();
    EXPECT_NEAR(offset(), 0, 0.01);
}

TEST_F(UiFlow, AScrollViewReportsAMoveLateInTheFrameAndNeverFromTheSetter)
{
    const auto scroll = Show(R"(<ScrollView size="400"><Node h="2000"/></ScrollView>)")->GetComponent<ScrollRect>();
    // Lets the first layout pass before subscribing, so that only the move made below is heard.
    Step();
    std::vector<float> reported;
    scroll->OnValueChanged().Subscribe(this, [&](Vector2 position) { reported.push_back(position.y); });

    // Nothing is reported inside the setter, so a listener is not called in the midst of the
    // caller's work. Three frames later there is one report, not one per frame.
    scroll->SetNormalizedPosition(Axis::Vertical, 0.25f);
    EXPECT_THAT(reported, ElementsAre());
    Step(3);
    EXPECT_THAT(reported, ElementsAre(0.25f));
}

TEST_F(UiFlow, TabsSlidersAndDropDownsFollowThePointer)
{
    ShowGallery();
    const auto tabs = ui.Find<ToggleGroup>("tabs");
    // The second tap on the chosen tab must not switch it off: index 1 stays active, and it alone
    // is on.
    ui.Tap("Cards").Tap("Cards");
    EXPECT_EQ(tabs->ActiveToggle()->GetTransform()->SiblingIndex(), 1);
    EXPECT_EQ(Count(tabs->GetComponentsInChildren<Toggle>(), &Toggle::IsOn), 1);

    const auto slider = ui.Find<Slider>("Slider");
    slider->SetWholeNumbers(true);
    slider->SetRange(0, 10);
    // The tap lands in the middle, 5 of 0 to 10. The drag after it goes far past the end and is
    // held at 10.
    ui.Tap("Slider");
    EXPECT_EQ(slider->Value(), 5);
    ui.Drag("Slider", {900, 0});
    EXPECT_EQ(slider->Value(), 10);

    // Another option's text vanishing shows that the list has closed, first after a choice and
    // then after a tap outside it.
    ui.Tap("Dropdown").Step().Tap("Rarity").Step();
    EXPECT_EQ(ui.Find<Dropdown>("Dropdown")->Value(), 1);
    EXPECT_FALSE(ui.Shows("Newest first"));
    ui.Tap("Dropdown").Step().TapEmptySpace().Step();
    EXPECT_FALSE(ui.Shows("Newest first"));
}

TEST_F(UiFlow, ATextFieldEditsByCharactersWithinItsLimit)
{
    const auto field = Show(R"(<TextField id="field" w="400" characterLimit="6"/>)")->GetComponent<InputField>();
    std::vector<std::string> ended;
    field->OnEndEdit().Subscribe(this, [&](const std::string& text) { ended.push_back(text); });

    // The line break is left out and the limit stops the b, while the emoji, several bytes long,
    // goes in whole.
    ui.Type("field", "あおい\n🎤ab");
    EXPECT_EQ(field->GetText(), "あおい🎤a");

    // Left puts the caret before the a, and Backspace removes the whole emoji: あおいa. Shift and
    // Left select い, which is cut, and pasting it at the start gives いあおa with the caret after い.
    PressKey(Key::Left);
    PressKey(Key::Backspace);
    PressKey(Key::Left, true);
    PressKey(Key::X, false, true);
    PressKey(Key::Home);
    PressKey(Key::V, false, true);
    EXPECT_EQ(field->GetText(), "いあおa");

    // Text still being composed is shown at the caret without being committed. The 星 sent next
    // takes its place, and the tap outside ends the edit with a single report.
    ui.Send({.kind = InputEvent::Kind::Composition, .text = "ほし"});
    EXPECT_TRUE(ui.Shows("いほしあおa"));
    ui.Send({.kind = InputEvent::Kind::Text, .text = "星"}).TapEmptySpace();
    EXPECT_THAT(ended, ElementsAre("い星あおa"));
    EXPECT_FALSE(TextInput::IsActive());
}

TEST_F(UiFlow, APasswordIsVeiledFilteredAndNeverCopied)
{
    const auto field = Show(R"(<TextField id="field" w="400" contentType="Password"/>)")->GetComponent<InputField>();
    // A validator drops a character by returning zero, so the space in "op en" never reaches the
    // text.
    field->SetValidator([](const std::string&, int, char32_t added) { return added == U' ' ? U'\0' : added; });
    // A known content, so that a copied password or its dots would show up as a change.
    TextInput::SetClipboard("before");

    ui.Type("field", "op en");
    PressKey(Key::A, false, true);
    PressKey(Key::C, false, true);

    EXPECT_EQ(field->GetText(), "open");
    EXPECT_THAT(ui.VisibleTexts(), ElementsAre("••••"));
    EXPECT_EQ(TextInput::Clipboard(), "before");
}

TEST_F(UiFlow, ARealMouseAndKeyboardPressAButtonDragAListAndTypeText)
{
    constexpr double Patience = 600;
    // Made before the window opens, so that there is a display for it to open on.
    const VirtualDisplay display;
    Window::Open({.width = 480, .height = 270, .verticalSync = false});
    ShowGallery();
    CountClicks("play");
    const auto moveTo = [&](std::string_view target) {
        const Vector2 point = ui.PointOn(target);
        // Layout points count upwards from the bottom and the mouse downwards from the top: with a
        // height of 270, y 200 becomes 70.
        return fmt::format("mousemove --window %1 {:.0f} {:.0f} ", point.x, Screen::Size().y - point.y);
    };

    display.Do("windowfocus --sync %1 " + moveTo("play") + "click 1");
    // Real input arrives at no fixed frame, so each effect is waited for instead of being expected
    // after a step.
    EXPECT_TRUE(StepUntil([this] { return clicks == 1; }, Patience));

    const Handle<RectTransform> songs = ui.Find<ScrollRect>("songs")->Content();
    // The drag goes up by 20 and then 50 pixels. The double dash keeps the negative numbers from
    // being read as options.
    display.Do(moveTo("songs") + "mousedown 1 mousemove_relative -- 0 -20 mousemove_relative -- 0 -50 mouseup 1");
    EXPECT_TRUE(StepUntil([&] { return songs->AnchoredPosition().y > 150; }, Patience));

    const Handle<InputField> field = ui.Find<InputField>("nameField");
    display.Do(moveTo("nameField") + "click 1");
    // Asserted, as keys sent to a field without focus would make the checks below meaningless.
    ASSERT_TRUE(StepUntil([&] { return field->IsFocused(); }, Patience));
    // BackSpace takes the g off again, leaving Rin, and Return ends the edit, which the lost focus
    // shows.
    display.Do("key --window 0 R i n g BackSpace Return");
    EXPECT_TRUE(StepUntil([&] { return !field->IsFocused(); }, Patience));
    EXPECT_EQ(field->GetText(), "Rin");
}

} // namespace
} // namespace Orvel
