/*
 * Opens the common dialog through the view director and checks what it tells its caller. A box of
 * properties carries texts, buttons and switches in; presses come out through OnPressed, and the
 * final answer comes back as PopCommonDialogProperties, both to OnResult and in the message that
 * resumes the layer below. The last test drives the dialog frame directly, without the director.
 */
#include "common/dialogs/common_dialog_properties.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "core/tasks/task.h"
#include "engine/reactive/broker.h"
#include "messages/back_button_messages.h"
#include "messages/transition_messages.h"
#include "tests/support/view_test.h"

#include <gmock/gmock.h>

namespace Orvel {
namespace {

// Each test changes the prepared box before opening it. The string heard records events in the
// order they come, so one comparison checks both which came and when.
struct MessageBox : ViewTest {
    MessageBox()
    {
        // A view has to lie under the dialog, as the answer is taken from the message with which
        // that layer resumes.
        Open(ViewNames::TemplateView);
        Broker::Receive<OnLayerResumeWithPropertiesMessage>().Subscribe(this, [this](const auto& message) {
            // The lambda is generic, so the type of Properties depends on its argument and the
            // call needs the word template.
            result = message.Properties.template As<PopCommonDialogProperties>();
        });
        box->SetViewName("leave");
        box->SetTitle("Leave the rehearsal?");
        box->SetMessage("Aoi and the others are still practising.\nWhat you have done so far is kept.");
        box->SetBackButton("Stay");
        box->SetPrimaryButton("Leave");
    }

    const Ref<CommonDialogProperties> box = New<CommonDialogProperties>();
    Ref<PopCommonDialogProperties> result;
    std::string heard;
};

TEST_F(MessageBox, TellsThePressThenClosesAndHandsBackItsAnswer)
{
    box->OnOpened().Subscribe(this, [this] { heard += "opened "; });
    box->OnPressed().Subscribe(this, [this](ViewButtonType button) { heard += ToString(button) + " "; });
    Director().Push(ViewNames::CommonDialog, box).OnResult(this, [this](const PopCommonDialogProperties& answer) {
        heard += "answered " + ToString(answer.ClickButtonType());
    });
    Settle();
    SavePicture("MessageBox");
    EXPECT_FALSE(ui.Shows("Template view"));

    ui.Tap("Leave");
    Settle();
    // The press is told while the dialog is still there, and the answer follows once it has
    // closed.
    EXPECT_EQ(heard, "opened Primary answered Primary");
    // The name set on the box comes back with the answer, which lets a caller tell its dialogs
    // apart.
    EXPECT_EQ(result->ViewName(), "leave");
    EXPECT_EQ(result->ClickButtonType(), ViewButtonType::Primary);
    EXPECT_TRUE(ui.Shows("Template view"));
}

TEST_F(MessageBox, TheBackKeyAndTheBackgroundAnswerBackUnlessTheyAreSwitchedOff)
{
    const std::function<void()> requests[] = {[] { Broker::Publish(BackButtonMessage{}); },
                                              [this] { ui.TapAt({20, 20}); }};
    for (const bool isDisabled : {false, true}) {
        for (const auto& request : requests) {
            // One switch governs both the back key and the tap on the background.
            box->SetIsDisableBgButton(isDisabled);
            Open(ViewNames::CommonDialog, box);
            // Cleared after opening, so an answer from an earlier round cannot pass for this
            // one's.
            result = nullptr;
            request();
            Settle();
            // With the switch off, Back must be the answer; with it on, no such answer may come,
            // and result may then be null.
            EXPECT_EQ(result && result->ClickButtonType() == ViewButtonType::Back, !isDisabled);
        }
    }
}

TEST_F(MessageBox, ALockedOneIsClosedOnlyByABackButtonAndTheFrameDecidesWhichButtonsThereAre)
{
    box->SetIsLockOpened(true);
    box->SetIsMountDialog(true);
    box->SetAlertButton("Delete");
    box->SetReverseBackButton("Later");
    box->OnPressed().Subscribe(this, [this](ViewButtonType button) { heard += ToString(button) + " "; });
    Open(ViewNames::CommonDialog, box);
    // The alert button was given a text, yet a box marked as a mount dialog does not show it.
    EXPECT_FALSE(ui.Shows("Delete"));

    // Both presses of the primary button are told and leave the box open, which the second tap
    // relies on; the reversed back button then closes it.
    ui.Tap("Leave").Advance(1).Tap("Leave").Advance(1).Tap("Later");
    Settle();
    EXPECT_EQ(heard, "Primary Primary Back ");
    EXPECT_EQ(result->ClickButtonType(), ViewButtonType::Back);
}

TEST_F(MessageBox, ATaskTakesThePlaceOfThePrimaryAction)
{
    box->OnPressed().Subscribe(this, [this] { heard += "pressed"; });
    box->SetPrimaryButtonActionAsync(New<SentinelTask>([this] { heard += "task"; }));
    Open(ViewNames::CommonDialog, box);
    ui.Tap("Leave");
    Settle();
    // The string holds nothing else, so the press was not told to OnPressed, while the box still
    // closes with Primary as its answer.
    EXPECT_EQ(heard, "task");
    EXPECT_EQ(result->ClickButtonType(), ViewButtonType::Primary);
}

using DialogFrame = ViewTest;

TEST_F(DialogFrame, TabsSwitchPagesAndAFrameClosedWhileOpeningClosesOnce)
{
    // Tabs count from 0, so a start index of 1 opens on the cards.
    const auto dialog = Show(R"(<DialogFrame tabs="true">
                                  <parameters isSyncContentTitle="true" startTabIndex="1">
                                    <contentParameters rectTransform="songs" title="Songs"/>
                                    <contentParameters rectTransform="cards" title="Cards"/>
                                  </parameters>
                                  <Label id="songs" text="Three songs"/>
                                  <Label id="cards" text="Ten cards"/>
                                </DialogFrame>)")
                            ->GetComponent<CommonUniqueDialog>();
    int closings = 0;
    dialog->OnClosed().Subscribe(this, [&] { ++closings; });
    dialog->Open();
    // Both calls come before the opening has settled, and together they may tell OnClosed only
    // once.
    dialog->Close();
    dialog->Close();
    Settle();
    EXPECT_EQ(closings, 1);

    // The same frame must open again after having been closed midway.
    dialog->Open();
    Settle();
    EXPECT_TRUE(ui.Shows("Ten cards") && !ui.Shows("Three songs"));
    ui.Tap("Songs").Step();
    EXPECT_TRUE(ui.Shows("Three songs") && !ui.Shows("Ten cards"));
    // With isSyncContentTitle the frame's title follows the tab.
    EXPECT_EQ(ui.TextOf("titleText"), "Songs");
}

} // namespace
} // namespace Orvel
