/*
 * Presses the back key over an open message box and reads from whether the box still stands if the
 * press was heard. A request under way, held taps and a living suppressor each keep the box open,
 * and overlays in a front layer take the press before it. Overlays and suppressors make themselves
 * known by broker messages that carry their canvas.
 */
#include "common/dialogs/common_dialog_properties.h"
#include "engine/input/input.h"
#include "engine/ui/graphics/canvas.h"
#include "messages/back_button_messages.h"
#include "messages/suppress_messages.h"
#include "network/api_request_task.h"
#include "network/apis/units/deck.h"
#include "tests/support/game_flow.h"
#include "view/overlays/tap_blocker.h"

#include <gmock/gmock.h>

namespace Orvel {
namespace {

using testing::ElementsAre;

/// A message box is open in the town.
class BackKeyFlow : public GameFlow {
public:
    BackKeyFlow()
    {
        const auto box = New<CommonDialogProperties>();
        box->SetBackButton("Close");
        game.Open(ViewNames::CommonDialog, box);
    }

    bool IsBoxOpen() const { return game.TopView() == ViewNames::CommonDialog; }

    /// One that takes itself off when the back key closes it.
    void AddOverlay(std::string name, std::string_view sortingLayer)
    {
        const Handle<Canvas> canvas = EngineObject::CreateRect(name)->AddComponent<Canvas>();
        canvas->SetSortingLayerName(sortingLayer);
        // Bound to the canvas, and the name is captured by value because the handler outlives this
        // call. The message it publishes takes the overlay off the list; without it the next press
        // would find the same overlay in front.
        BackKeyPressesFor(canvas).Subscribe(canvas, [this, name, canvas] {
            closed.push_back(name);
            Broker::Publish(BackButtonScreenOverlayMessage{.Publisher = canvas, .IsAdd = false});
        });
        Broker::Publish(BackButtonScreenOverlayMessage{canvas, true, canvas});
    }

    std::vector<std::string> closed;
};

TEST_F(BackKeyFlow, ItClosesAPopupButNotDuringARequest)
{
    // The answer is held back so that the request is still under way when the key is pressed;
    // Release() lets it finish.
    server.HoldNext("/api/deck/list");
    AddToTaskQueue(APIRequestTask::ToTask(DeckListRequest(), false));
    game.Settle().Back();
    EXPECT_TRUE(IsBoxOpen());

    server.Release();
    game.Settle().Back();
    EXPECT_FALSE(IsBoxOpen());
}

// A press that came while taps were held does nothing, and holds off no press after them: the first one once the
// screen stands is heard, however soon it comes.
TEST_F(BackKeyFlow, APressWhileTheScreenIsBusyLeavesTheNextOneFree)
{
    const Handle<Canvas> leaving = EngineObject::CreateRect("Leaving")->AddComponent<Canvas>();
    SetTapsBlocked(leaving, true);
    game.Send({.kind = InputEvent::Kind::KeyDown, .key = Key::Escape});
    EXPECT_TRUE(IsBoxOpen());

    SetTapsBlocked(leaving, false);
    // A single step lies between the two presses. Had the held press counted, this one would fall
    // under the rule that two quick presses are one.
    game.Step().Send({.kind = InputEvent::Kind::KeyDown, .key = Key::Escape}).Settle();
    EXPECT_FALSE(IsBoxOpen());
}

TEST_F(BackKeyFlow, ASuppressorTurnsItIntoAToastForAsLongAsItLives)
{
    const Handle<Canvas> suppressor = EngineObject::CreateRect("Suppressor")->AddComponent<Canvas>();
    Broker::Publish(BackButtonSuppressMessage{{suppressor, true}});
    game.Back();
    EXPECT_TRUE(game.Toasted("You can't go back right now."));
    EXPECT_TRUE(IsBoxOpen());

    // No message takes the suppression back: the end of its canvas is enough.
    DestroyImmediate(suppressor);
    game.Back();
    EXPECT_FALSE(IsBoxOpen());
}

TEST_F(BackKeyFlow, OverlaysInFrontOfTheScreenCloseFirstOneAPress)
{
    AddOverlay("first", "FrontTop");
    AddOverlay("second", "FrontTop");
    AddOverlay("behind", "Menu");

    // Two presses without a step between them close one overlay. From there each press takes one
    // thing: "first", then the box, then "behind", whose layer lies under the screen.
    game.Send({.kind = InputEvent::Kind::KeyDown, .key = Key::Escape}).Back();
    EXPECT_THAT(closed, ElementsAre("second")) << "Two quick presses count as one";
    game.Back().Back();
    EXPECT_THAT(closed, ElementsAre("second", "first"));
    EXPECT_FALSE(IsBoxOpen());
    game.Back();
    EXPECT_EQ(closed.back(), "behind");
}

} // namespace
} // namespace Orvel
