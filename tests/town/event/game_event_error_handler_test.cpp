/*
 * Checks how an error about a closed event takes the player from a deep screen back to the event
 * top. The first such error opens a box and marks a return as pending; closing the box pops to the
 * top and sends the error along in the resume message. The pending mark is static, so it is shared
 * by all handlers and outlasts the screen that raised the error. Until it is cleared, further
 * errors of this kind open no box.
 */
#include "common/dialogs/common_dialog_properties.h"
#include "core/objects/reboot_hook.h"
#include "engine/reactive/broker.h"
#include "masterdata/error_table.h"
#include "tests/support/view_test.h"
#include "town/event/encore/encore_event_error_handler.h"
#include "view/view.h"
#include "view/view_messages.h"
#include "view/view_names.h"

#include <gtest/gtest.h>

namespace Orvel {
namespace {

// A screen deep in the event, over the event top.
class EventErrorReturn : public ViewTest {
protected:
    EventErrorReturn()
    {
        // Every resume passes through here; the cast keeps just those that carry a return from a
        // closed event.
        Broker::Receive<LayerResumeFrom>().Subscribe(this, [this](const LayerResumeFrom& message) {
            if (const auto result = message.Properties.As<PopGameEventNotOpenErrorProperties>())
                returns.push_back(result);
        });
    }

    // With false the event top is left out of the stack, so a return has nowhere to go.
    void OpenQuestScreen(bool overTheTop = true)
    {
        if (overTheTop)
            Open(ViewNames::TownGameEventTop);
        Open(ViewNames::TemplateView);
    }

    // The handler type decides which errors get a box. The screen must hold a lifetime here, so a
    // test that has reset it has to emplace a new one first.
    template <class Handler = GameEventErrorHandlerBase>
    void Raise(ErrorNameType name)
    {
        GameEventErrorHandlerBase::Raise<Handler>(*screen, name);
        Settle();
    }

    int BoxesShown() const
    {
        int boxes = 0;
        for (const auto& view : Director().Views())
            boxes += view->Name() == ViewNames::CommonDialog;
        return boxes;
    }

    void CloseTheBox()
    {
        ui.Tap("Close");
        Settle();
    }

    std::string TopView() const { return Director().TopView()->Name(); }

    // Optional, so that a test can end the screen's lifetime while its box is still open.
    std::optional<Lifetime> screen{std::in_place};
    std::vector<Ref<PopGameEventNotOpenErrorProperties>> returns;
};

TEST_F(EventErrorReturn, TwoClosedEventErrorsShowOneBoxAndReturnToTheTopOnce)
{
    OpenQuestScreen();
    Raise(ErrorNameType::OrvelGameEventRaidNotOpenError);
    // Raised while the first box is open, so it is dropped: the return below carries the first
    // error's data.
    Raise(ErrorNameType::OrvelGameEventRaidNotActiveError);
    EXPECT_EQ(BoxesShown(), 1);
    EXPECT_TRUE(ui.Shows("This event can't be challenged at this hour."));

    CloseTheBox();
    EXPECT_EQ(TopView(), ViewNames::TownGameEventTop);
    ASSERT_EQ(returns.size(), 1u);
    EXPECT_EQ(returns[0]->ErrorData->NameType, ErrorNameType::OrvelGameEventRaidNotOpenError);
    EXPECT_FALSE(returns[0]->IsToastRoomDissolutionOnTop);

    // The way is free for the next one.
    Open(ViewNames::TemplateView);
    Raise(ErrorNameType::OrvelGameEventRaidNotActiveError);
    EXPECT_EQ(BoxesShown(), 1);
}

TEST_F(EventErrorReturn, OtherBoxesAndOtherErrorsMoveNothing)
{
    OpenQuestScreen();
    // The base handler has no box for a deck error; the encore handler, tested further down, does.
    Raise(ErrorNameType::OrvelGameEventInvalidDeckUnitsError);
    EXPECT_EQ(BoxesShown(), 0);

    const auto box = New<CommonDialogProperties>();
    box->SetMessage("Saved.");
    box->SetBackButton("Close");
    Open(ViewNames::CommonDialog, box);
    CloseTheBox();
    EXPECT_EQ(TopView(), ViewNames::TemplateView);
    EXPECT_TRUE(returns.empty());
}

TEST_F(EventErrorReturn, WithNoTopOnTheStackClosingTheBoxOnlyLetsTheNextOneShow)
{
    OpenQuestScreen(false);
    Raise(ErrorNameType::OrvelGameEventRaidNotOpenError);
    CloseTheBox();
    EXPECT_EQ(TopView(), ViewNames::TemplateView);
    // There was no top to pop to, yet the pending mark is cleared, or later errors would stay
    // silent.
    EXPECT_FALSE(GameEventErrorHandlerBase::IsBackToGameEventTop());
}

TEST_F(EventErrorReturn, TheEncoreHandlerShowsADeckErrorWithoutLeaving)
{
    OpenQuestScreen();
    Raise<EncoreEventErrorHandler>(ErrorNameType::OrvelGameEventInvalidDeckUnitsError);
    EXPECT_TRUE(ui.Shows("Your unit has a member who can't take part."));
    CloseTheBox();
    EXPECT_EQ(TopView(), ViewNames::TemplateView);

    Raise<EncoreEventErrorHandler>(ErrorNameType::OrvelGameEventRaidNotActiveError);
    CloseTheBox();
    EXPECT_EQ(TopView(), ViewNames::TownGameEventTop);
    // Two boxes were closed but only one return was sent: the deck error's box sends none.
    EXPECT_EQ(returns.size(), 1u);
}

TEST_F(EventErrorReturn, ABoxWhoseHandlerIsGoneIsForgottenAtTheReboot)
{
    OpenQuestScreen();
    Raise(ErrorNameType::OrvelGameEventRaidNotOpenError);
    // The box stays open, but what closing it should do was tied to this lifetime. The view
    // therefore doesn't move and the pending mark stays set.
    screen.reset();
    CloseTheBox();
    EXPECT_EQ(TopView(), ViewNames::TemplateView);
    EXPECT_TRUE(GameEventErrorHandlerBase::IsBackToGameEventTop());

    // Clears the mark that nobody is left to clear, without which the next error would show no
    // box.
    RebootHook::ForgetAll();
    screen.emplace();
    Raise(ErrorNameType::OrvelGameEventRaidNotOpenError);
    EXPECT_EQ(BoxesShown(), 1);
}

} // namespace
} // namespace Orvel
