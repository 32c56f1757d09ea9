#include "base/containers/collections.h"
#include "common/arguments/center_type_properties.h"
#include "common/arguments/unit_dialog_properties.h"
#include "common/center_member/center_member_select_scroll.h"
#include "common/center_member/center_select_properties.h"
#include "network/entities/units/deck_entity.h"
#include "network/entity_repository.h"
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
    const int chosen = Selected();
    EXPECT_NE(chosen, 1);

    game.Tap("decideButton");
    ASSERT_EQ(game.TopView(), ViewNames::TownMemberCenterTypeSelect);
    const auto next = ViewDirector::Current().TopView()->Properties.As<TownMemberCenterTypeSelectProperties>();
    EXPECT_EQ(next->AvatarId(), 1000 + 10 * chosen + 1);
}

TEST_F(CenterSelectFlow, ASlotOfADeckOpensTheUnitDialogToFillOrToReplaceIt)
{
    game.Open(ViewNames::CommonCenterMemberSelect, BrowsingCenterMembers());
    const auto editor = New<EditableDeck>(EntityRepository::Get<DeckEntity>()->ProduceDeck());
    const auto& slots = editor->SubUnitSlots();
    const auto filled = FirstOrDefault(slots, [](const auto& slot) { return !slot->IsEmpty(); });
    ASSERT_TRUE(filled);
    using Mode = UnitDialogDisplayMode;
    const auto opened = [&] {
        return ViewDirector::Current().TopView()->Properties.As<TownMemberUnitDialogProperties>();
    };

    filled->PushUnitDialog(editor->Deck());
    game.UntilView(ViewNames::TownMemberUnitDialog);
    ASSERT_EQ(game.TopView(), ViewNames::TownMemberUnitDialog);
    EXPECT_EQ(opened()->DisplayMode(), Mode::EditRemovable);
    EXPECT_EQ(opened()->DisabledUnitIds(), std::vector<int>{filled->UnitId()});
    EXPECT_EQ(opened()->Deck(), editor->Deck());

    if (const auto empty = FirstOrDefault(slots, [](const auto& slot) { return slot->IsEmpty(); })) {
        empty->PushUnitDialog(editor->Deck());
        game.Settle();
        EXPECT_EQ(opened()->DisplayMode(), Mode::Edit);
        EXPECT_EQ(opened()->DisabledUnitIds(), std::vector<int>{editor->Deck()->GetLastUnitId()});
    }
}

} // namespace
} // namespace Orvel
