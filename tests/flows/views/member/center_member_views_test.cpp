/*
 * Pictures the centre member and photo selections, then drives the member selection as a player
 * would and checks the state behind it: who is selected, what properties the next view receives,
 * and whether her movie plays. The tests on CenterSelectFlow all open the selection through
 * BrowsingCenterMembers, so they start from member 1.
 */
#include "base/containers/collections.h"
#include "common/arguments/center_type_properties.h"
#include "common/arguments/unit_dialog_properties.h"
#include "common/center_member/center_member_select_scroll.h"
#include "common/center_member/center_select_properties.h"
#include "common/dialogs/common_dialog_properties.h"
#include "engine/movie/movie_file.h"
#include "network/entities/units/deck_entity.h"
#include "network/entity_repository.h"
#include "stage/movie/movie_player_base.h"
#include "tests/flows/views/member/center_member_browsing.h"
#include "tests/support/every_view.h"
#include "town/party/editable_deck.h"

namespace Orvel {
namespace {

TEST_F(EveryView, CommonCenterMemberSelect)
{
    game.Open(ViewNames::CommonCenterMemberSelect, BrowsingCenterMembers());
    Look(ViewNames::CommonCenterMemberSelect);
    Leave();
}

TEST_F(EveryView, CommonCenterPhotoSelect)
{
    const auto photos = New<CommonCenterPhotoSelectProperties>();
    photos->SetCharacterId(1);
    Check(ViewNames::CommonCenterPhotoSelect, photos);
}

class CenterSelectFlow : public GameFlow {
public:
    // Reads the id from the scroll's selection model, looking the scroll up anew at each call, so
    // it is meant for use while the member selection is open.
    int Selected()
    {
        return game.Find<CenterMemberSelectScroll>("centerMemberSelectScroll")->SelectionModel()->Model->CharacterId();
    }
};

TEST_F(CenterSelectFlow, ArrowsAndDragsGoRoundAndTheChoiceLeadsToHerType)
{
    game.Open(ViewNames::CommonCenterMemberSelect, BrowsingCenterMembers());
    EXPECT_EQ(Selected(), 1);
    game.Tap("leftButton");
    EXPECT_NE(Selected(), 1);
    game.Tap("rightButton");
    EXPECT_EQ(Selected(), 1);

    game.Drag("scrollView", {-500, 0});
    // Kept in a local because the check after the decision needs it, when another view is on top.
    // Which member the drag lands on is left open; it only must not be member 1.
    const int chosen = Selected();
    EXPECT_NE(chosen, 1);

    game.Tap("decideButton");
    ASSERT_EQ(game.TopView(), ViewNames::TownMemberCenterTypeSelect);
    const auto next = ViewDirector::Current().TopView()->Properties.As<TownMemberCenterTypeSelectProperties>();
    // The expected avatar id follows from the member: member 2 would give 1000 + 10 * 2 + 1 =
    // 1021. This proves that the choice made by dragging was handed on, not the member the view
    // opened with.
    EXPECT_EQ(next->AvatarId(), 1000 + 10 * chosen + 1);
}

TEST_F(CenterSelectFlow, ASlotOfADeckOpensTheUnitDialogToFillOrToReplaceIt)
{
    game.Open(ViewNames::CommonCenterMemberSelect, BrowsingCenterMembers());
    const auto editor = New<EditableDeck>(EntityRepository::Get<DeckEntity>()->ProduceDeck());
    const auto& slots = editor->SubUnitSlots();
    // The result is null when no slot is filled, so it is asserted before it is dereferenced.
    const auto filled = FirstOrDefault(slots, [](const auto& slot) { return !slot->IsEmpty(); });
    ASSERT_TRUE(filled);
    using Mode = UnitDialogDisplayMode;
    // Reads the properties of whichever view is on top at the time of the call, so each use has to
    // come after the dialog it asks about has opened.
    const auto opened = [&] {
        return ViewDirector::Current().TopView()->Properties.As<TownMemberUnitDialogProperties>();
    };

    filled->PushUnitDialog(editor->Deck());
    game.UntilView(ViewNames::TownMemberUnitDialog);
    ASSERT_EQ(game.TopView(), ViewNames::TownMemberUnitDialog);
    EXPECT_EQ(opened()->DisplayMode(), Mode::EditRemovable);
    EXPECT_EQ(opened()->DisabledUnitIds(), std::vector<int>{filled->UnitId()});
    EXPECT_EQ(opened()->Deck(), editor->Deck());

    // A deck without an empty slot skips this half and still passes.
    if (const auto empty = FirstOrDefault(slots, [](const auto& slot) { return slot->IsEmpty(); })) {
        empty->PushUnitDialog(editor->Deck());
        // The dialog of the filled slot has not been closed, so a wait for the view by its name
        // could be met by that one at once; settling lets the second dialog come up.
        game.Settle();
        EXPECT_EQ(opened()->DisplayMode(), Mode::Edit);
        // An empty slot has no unit of its own to disable, so the deck's last unit is expected
        // here, where the filled slot disabled the unit it holds.
        EXPECT_EQ(opened()->DisabledUnitIds(), std::vector<int>{editor->Deck()->GetLastUnitId()});
    }
}

// Under a dialog the view beneath stands paused: her movie shows its picture alone and holds no decoder, and it goes
// on from that frame once the dialog closes.
TEST_F(CenterSelectFlow, HerMovieUnderADialogHoldsNoDecoderAndGoesOnWhereItStood)
{
    game.Open(ViewNames::CommonCenterMemberSelect, BrowsingCenterMembers());
    game.Advance(1);
    const auto player = game.Find<UIMoviePlayer>("moviePlayer");
    ASSERT_TRUE(player->IsPlaying());
    EXPECT_EQ(MovieFile::OpenCount(), 1);

    const auto box = New<CommonDialogProperties>();
    box->SetTitle("Title");
    box->SetBackButton("Close");
    ViewDirector::Current().Push(ViewNames::CommonDialog, box);
    game.UntilView(ViewNames::CommonDialog);
    // Read only once the dialog is up, as the movie may still advance until then. From here the
    // progress must stay exactly equal.
    const float pausedAt = player->Progress();
    game.Advance(0.5);
    EXPECT_EQ(player->Progress(), pausedAt);
    EXPECT_EQ(MovieFile::OpenCount(), 0) << "a movie paused under a dialog holds no decoder";

    game.Back();
    // Waits up to 300 frames of a sixtieth of a second, five seconds in all, for the movie to
    // resume. Running out does not fail here; the assertion on IsPlaying below does.
    for (int frame = 0; frame < 300 && !(player->IsActiveInHierarchy() && player->IsPlaying()); ++frame)
        game.Advance(1.0 / 60);
    game.Advance(1.0 / 60);
    ASSERT_TRUE(player->IsPlaying());
    // At least, not equal: the movie may already have moved on during the frames above.
    EXPECT_GE(player->Progress(), pausedAt) << "it goes on where it stood, not from the start";
    EXPECT_EQ(MovieFile::OpenCount(), 1);
}

} // namespace
} // namespace Orvel
