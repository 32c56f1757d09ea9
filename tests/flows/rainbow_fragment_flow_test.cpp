/*
 * Checks the inventory tab that lists the avatar chains still to be opened with rainbow fragments,
 * and the member filter over it. The tests tap through to the tab, then compare the list
 * component's models and the screen's properties with the text shown. A pick goes back through the
 * member dialog's exit properties, and the screen keeps it as a character id, with 0 for everyone.
 * The models change with the filter, so they are read again after a pick.
 */
#include "base/containers/collections.h"
#include "common/arguments/member_detail_properties.h"
#include "common/dialogs/members/member_dialog_properties.h"
#include "masterdata/units/avatar.h"
#include "masterdata/units/character.h"
#include "network/entities/player/item_possession.h"
#include "network/entities/units/player_avatar_entity.h"
#include "tests/support/game_flow.h"
#include "town/inventory/inventory_properties.h"
#include "town/inventory/rainbow/rainbow_fragment_lists.h"
#include "view/view_director.h"

namespace Orvel {
namespace {

using namespace Inventory;

struct RainbowFragmentFlow : GameFlow {
    // The steps of time let the screen and then the tab build their contents, as Models() needs
    // the tab's list to be there.
    void OpenTheAvatarTab()
    {
        game.StartInTown();
        game.Open(ViewNames::TownInventory).Advance(1);
        game.Tap("inventory_avatar_rainbow_fragment_tab").Advance(1);
    }

    // Gives the list's current models, which a later pick changes; a value to compare with
    // afterwards is copied first, as the filter test does with `everyone`.
    const std::vector<AvatarCellModel>& Models()
    {
        return FindComponent<InventoryListAvatarRainbowFragment>()->Models();
    }

    const AvatarCellModel& ChainOf(int subUnitId)
    {
        const auto& models = Models();
        const auto found = std::ranges::find_if(
            models, [&](const auto& model) { return model.OpenTargetAvatar->WearableSubUnitId == subUnitId; });
        EXPECT_NE(found, models.end()) << subUnitId;
        return *found;
    }

    // Reads from the top view, so it is for use while the inventory is on top, not while a dialog
    // or a detail covers it.
    Ref<TownInventoryProperties> Inventory() const
    {
        return ViewDirector::Current().TopView()->Properties.As<TownInventoryProperties>();
    }

    // Closes the member dialog by popping it with the result that it would hand back, without
    // tapping its cells, so the dialog has to be on top. For everyone, pass id 0 with `isAll`
    // true.
    void PickMember(int characterId, bool isAll)
    {
        const auto chosen = New<CommonMemberSelectDialogExitProperties>();
        chosen->SetSelectCharacterId(characterId);
        chosen->SetIsAllSelect(isAll);
        ViewDirector::Current().Pop(chosen);
        game.Settle().Advance(1);
    }
};

// Aoi's chain is all open and Luna's sub unit takes no rainbow fragments: neither has a cell. Sakura's SR needs 60:
// her own 10, 10 of the SR kind and 40 of the all kind make it; Hinata's UR is short (45 + 0 + 40 of 100).
TEST_F(RainbowFragmentFlow, TheAvatarTabListsTheChainsLeftToOpenWithTheirCounts)
{
    OpenTheAvatarTab();
    EXPECT_EQ(Inventory()->CurrentTabType(), InventoryTabType::AvatarRainbowFragment);
    const auto& models = Models();
    ASSERT_FALSE(models.empty());
    EXPECT_FALSE(Any(models, [](const auto& model) { return model.OpenTargetAvatar->WearableSubUnitId == 201; }));
    EXPECT_FALSE(Any(models, [](const auto& model) { return model.OpenTargetAvatar->WearableSubUnitId == 212; }));
    EXPECT_TRUE(All(models, [](const auto& model) { return model.IsValid(); }));

    const auto& sakura = ChainOf(203);
    ASSERT_EQ(sakura.OpenedAvatars.size(), 1u);
    // The avatar that stands for a chain is the last one opened, not the next to open, which comes
    // first in OpenableTargetAvatars.
    EXPECT_EQ(sakura.OpenTargetAvatar->Id, sakura.OpenedAvatars.back()->Id);
    const auto& next = *sakura.OpenableTargetAvatars.front();
    EXPECT_EQ(next.Id, 2032);
    EXPECT_EQ(ToPossession(TargetRarity::avatar_sr), 10);
    // 10 + 10 + 40 is exactly the 60 required, so this also pins down that an exact sum is enough.
    EXPECT_TRUE(IsRainbowOpenable(HeldFragment(next), next.RequiredFragment, TargetRarity::avatar_sr,
                                  TargetRarity::avatar_all));
    const auto& hinata = *ChainOf(202).OpenableTargetAvatars.front();
    EXPECT_FALSE(IsRainbowOpenable(HeldFragment(hinata), hinata.RequiredFragment, TargetRarity::avatar_ur,
                                   TargetRarity::avatar_all));
    // The counter shows just the avatar's own fragments, 10 of 60; what the rainbow ones add is
    // told by "Can open" instead.
    EXPECT_TRUE(game.Shows("10/60"));
    EXPECT_TRUE(game.Shows("Can open"));
    EXPECT_TRUE(game.Shows("45/100"));

    // The cell opens the detail of the avatar that stands for the chain; the open one of a chain opens its own.
    const int target = models.front().OpenTargetAvatar->Id;
    game.Tap("gridScroll[0].targetButton").UntilView(ViewNames::TownMemberSubUnitDetail);
    auto detail = ViewDirector::Current().TopView()->Properties.As<TownMemberSubUnitDetailProperties>();
    EXPECT_EQ(detail->SubUnitAvatarId(), target);
    EXPECT_TRUE(detail->IsUnlock());

    game.Back().UntilView(ViewNames::TownInventory);
    const int opened = models.front().OpenedAvatars.front()->Id;
    game.Tap("gridScroll[0].avatarCellContents.contentButton").UntilView(ViewNames::TownMemberSubUnitDetail);
    detail = ViewDirector::Current().TopView()->Properties.As<TownMemberSubUnitDetailProperties>();
    EXPECT_EQ(detail->SubUnitAvatarId(), opened);
    EXPECT_TRUE(detail->IsUnlock());
}

TEST_F(RainbowFragmentFlow, TheMemberFilterNarrowsTheTabAndIsWrittenToTheScreensProperties)
{
    OpenTheAvatarTab();
    const size_t everyone = Models().size();
    game.Tap("filterButton").UntilView(ViewNames::CommonMemberSelectDialog);
    const auto asked = ViewDirector::Current().TopView()->Properties.As<CommonMemberSelectDialogProperties>();
    // Before a pick the screen asks for everyone, which is all selected together with character id
    // 0.
    EXPECT_TRUE(asked->IsSelectedAll());
    EXPECT_TRUE(asked->DisplayAllSelect());
    EXPECT_EQ(asked->SelectCharacterId(), 0);
    EXPECT_TRUE(Contains(asked->DisplayCharacterIds(), 3));

    PickMember(3, false);
    EXPECT_EQ(Inventory()->FilteredCharacterId(), 3);
    ASSERT_EQ(Models().size(), 1u);
    EXPECT_EQ(Models().front().OpenTargetAvatar->Character()->Id, 3);
    EXPECT_TRUE(game.Shows("Sakura Tokiwa"));

    game.Tap("filterButton").UntilView(ViewNames::CommonMemberSelectDialog);
    // The dialog opens on the last pick, so the screen must pass its stored filter back in.
    EXPECT_EQ(
        ViewDirector::Current().TopView()->Properties.As<CommonMemberSelectDialogProperties>()->SelectCharacterId(), 3);
    // Aoi's avatars are all open: nothing is left for her, and the notice says so.
    PickMember(1, false);
    EXPECT_TRUE(Models().empty());
    EXPECT_TRUE(game.Shows("Nothing left to open"));

    game.Tap("filterButton").UntilView(ViewNames::CommonMemberSelectDialog);
    PickMember(0, true);
    EXPECT_EQ(Inventory()->FilteredCharacterId(), 0);
    EXPECT_FALSE(game.Shows("Nothing left to open"));
    EXPECT_EQ(Models().size(), everyone);
    EXPECT_TRUE(game.Shows("Everyone"));

    // On another tab the pick is not the avatar tab's.
    game.Tap("inventory_item_tab").Advance(1);
    // Opens the dialog directly over the item tab. The stored filter went back to 0 above, so a
    // pick wrongly taken for the avatar tab would show as 3.
    game.Open(ViewNames::CommonMemberSelectDialog).Advance(1);
    PickMember(3, false);
    EXPECT_EQ(Inventory()->FilteredCharacterId(), 0);
}

} // namespace
} // namespace Orvel
