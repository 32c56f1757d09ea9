/*
 * Feeds rows of the error table to the room error handlers and checks where each error ends up: in
 * a callback, in a common dialog or nowhere. The fixture opens two views, hands rows to a handler
 * through Handle and lets the views settle. Listening fills a handler's callbacks so that they
 * append to one shared list, which the tests compare along with the name of the top view.
 */
#include "masterdata/error_table.h"
#include "tests/support/view_test.h"
#include "town/event/rooms/game_event_request_error_handlers.h"
#include "view/view.h"
#include "view/view_names.h"

#include <gtest/gtest.h>

namespace Orvel {
namespace {

class RoomErrorRouting : public ViewTest {
protected:
    // The event top lies beneath a second view, so a return to it after a closed event shows up as
    // a change of the top view.
    RoomErrorRouting()
    {
        Open(ViewNames::TownGameEventTop);
        Open(ViewNames::TemplateView);
    }

    // Finds the row by its name type and settles the views before returning, so that a box pushed
    // by the handler is already on top when ShowsABox looks.
    void Handle(GameEventErrorHandlerBase& handler, ErrorNameType name)
    {
        handler.Handle(screen, Table<ErrorData>().FirstWhere(&ErrorData::NameType, name));
        Settle();
    }

    /// Sets every callback of the handler to note the error's name.
    template <class T>
    Ref<T> Listening()
    {
        const auto handler = New<T>();
        // The list holds addresses, so each assignment changes the handler itself. The callbacks
        // capture the fixture, so the handler must not be called once the test object is gone.
        for (auto* callback :
             {&handler->OnErrorDeckTotalBattlePointNotEnough, &handler->OnErrorDismissed,
              &handler->OnErrorBattleExecuted, &handler->OnErrorDissolution, &handler->OnErrorThereIsMemberNotReady,
              &handler->OnErrorRoomInBattle, &handler->OnErrorRoomNotExited})
            *callback = [this](const Row<ErrorData>& error) { heard.push_back(error->NameType); };
        return handler;
    }

    bool ShowsABox() const { return Director().TopView()->Name() == ViewNames::CommonDialog; }

    Lifetime screen;
    // Names in order of arrival. Handlers made in the same test share the list, so counts add up
    // across them.
    std::vector<ErrorNameType> heard;
};

TEST_F(RoomErrorRouting, EachNamedErrorReachesItsOwnCallbackAndNoBox)
{
    const ErrorNameType named[] = {
        ErrorNameType::OrvelGameEventDeckTotalBattlePointNotEnoughError,
        ErrorNameType::OrvelGameEventDismissedError,
        ErrorNameType::OrvelGameEventRoomBattleExecutedError,
        ErrorNameType::OrvelGameEventRoomDissolutionError,
        ErrorNameType::OrvelGameEventThereIsMemberNotReadyError,
        ErrorNameType::OrvelGameEventRoomInBattleError,
        ErrorNameType::OrvelGameEventRoomNotExitedError,
    };
    const auto handler = Listening<GameEventRoomStartErrorHandler>();
    for (const ErrorNameType name : named)
        Handle(*handler, name);
    // Equal vectors mean one note for each error in the order sent; a missed or doubled call would
    // change the length.
    EXPECT_EQ(heard, std::vector(std::begin(named), std::end(named)));
    EXPECT_FALSE(ShowsABox());

    // Errors of other kinds are not the room's.
    Handle(*handler, ErrorNameType::OrvelGameEventPasswordNotMatchError);
    EXPECT_EQ(heard.size(), std::size(named));
}

TEST_F(RoomErrorRouting, AnUnsetCallbackSwallowsItsErrorAndOnlyTheJoinHandlerKnowsPasswordsAndCapacity)
{
    Handle(*New<GameEventRoomLeaveErrorHandler>(), ErrorNameType::OrvelGameEventRoomDissolutionError);
    EXPECT_FALSE(ShowsABox());

    const auto join = Listening<GameEventRoomJoinErrorHandler>();
    // The password callback is not among the seven that Listening sets. It notes an empty name, as
    // just the number of notes matters here.
    join->OnErrorPasswordNotMatchError = [this](const Row<ErrorData>&) { heard.push_back({}); };
    Handle(*join, ErrorNameType::OrvelGameEventPasswordNotMatchError);
    Handle(*join, ErrorNameType::OrvelGameEventEntryCountReachedRoomCapacityError);
    // Nothing here listens for the capacity error, so the password error alone makes the count 1.
    EXPECT_EQ(heard.size(), 1u);

    const auto quick = Listening<GameEventRoomQuickJoinErrorHandler>();
    Handle(*quick, ErrorNameType::OrvelGameEventPasswordNotMatchError);
    // The join handler's note is still in the list, so a count of 1 means that the quick join
    // handler added none.
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(RoomErrorRouting, AClosedEventIsShownBeforeAnyCallbackAndLeadsToTheTop)
{
    const auto handler = Listening<GameEventRoomStartErrorHandler>();
    Handle(*handler, ErrorNameType::OrvelGameEventRaidNotOpenError);
    EXPECT_TRUE(ShowsABox());
    EXPECT_TRUE(ui.Shows("This event can't be challenged at this hour."));
    EXPECT_TRUE(heard.empty());
    ui.Tap("Close");
    // The move to the event top follows the tap, so the views have to settle again before the top
    // one is read.
    Settle();
    EXPECT_EQ(Director().TopView()->Name(), ViewNames::TownGameEventTop);
    EXPECT_TRUE(handler->IsToastRoomDissolutionOnTop());
    EXPECT_FALSE(New<GameEventRoomJoinErrorHandler>()->IsToastRoomDissolutionOnTop());
}

} // namespace
} // namespace Orvel
