#include "base/containers/collections.h"
#include "common/arguments/member_detail_properties.h"
#include "network/api_request_task.h"
#include "network/apis/player/profile.h"
#include "network/apis/units/deck_info_records.h"
#include "network/entities/player/player_entity.h"
#include "tests/support/every_view.h"
#include "town/member/library_properties.h"
#include "view/view_names.h"

namespace Orvel {
namespace {

// The player's own library, on its first tab.
TEST_F(EveryView, TownMemberLibraryDialog)
{
    Check(ViewNames::TownMemberLibraryDialog);
}

// The arcanum tab of the player's own library, with the wallet bar of the arcanum items.
TEST_F(EveryView, TownMemberLibraryDialogArcana)
{
    game.StartInTown();
    game.Open(ViewNames::TownMemberLibraryDialog);
    game.Tap("Arcana");
    Look(ViewNames::TownMemberLibraryDialog);
    Leave();
}

// Another player's library, from what the server says of that player's collection.
TEST_F(EveryView, TownMemberLibraryDialogOfAnotherPlayer)
{
    game.StartInTown();
    Ref<PlayerDetailDeckResponse> deck;
    QueueRequest(PlayerDetailDeckRequest{}, Forever,
                 [&deck](const Ref<PlayerDetailDeckResponse>& response) { deck = response; });
    game.Settle();
    ASSERT_TRUE(deck);
    const auto library = New<TownMemberLibraryDialogProperties>();
    library->OtherPlayerMemorias = deck->memorias;
    library->OtherMainUnit = deck->player_deck_info->main_unit->unit;
    library->OtherCenterSkills = deck->all_battle_skill_in_main_unit;
    library->OtherMainUnitTypeSkillLevel = deck->main_unit_type_skill_level;
    library->OtherPlayerAvatars = deck->player_avatars;
    library->OtherOpenArcanumIds = deck->open_arcanum_ids;
    library->OtherPlayerSubUnits = deck->player_sub_units;
    library->OtherPlayerSubUnitMemorias = deck->sub_unit_memorias;
    library->OtherPlayerStartAt = EntityRepository::Get<PlayerEntity>()->StartAt;
    game.Open(ViewNames::TownMemberLibraryDialog, library);
    Look(ViewNames::TownMemberLibraryDialog);
    game.Tap("Arcana");
    SavePicture("TownMemberLibraryDialogOfAnotherPlayer-Arcana");
    Leave();
}

// Arcanum 3 with items: its two members are held, the card that it lacks costs ten Arcana Cards of the twelve held.
TEST_F(EveryView, TownOpenArcanumByItemDialog)
{
    game.StartInTown();
    game.Open(ViewNames::TownMemberLibraryDialog);
    game.Tap("Arcana");
    game.Tap("arcanumTab.gridScroll[1].openArcanumByItemButton").UntilView(ViewNames::TownOpenArcanumByItemDialog);
    Look(ViewNames::TownOpenArcanumByItemDialog);
    EXPECT_TRUE(game.Shows("Garden in Bloom"));
    Leave();
}

// A memoria that the player owns, opened from the library's memoria tab, on its skills and then on its arcana.
TEST_F(EveryView, TownMemberMemoriaDetail)
{
    game.StartInTown();
    const auto detail = New<TownMemberMemoriaDetailProperties>();
    detail->SetMemoriaId(3007);
    detail->SetIsUnlock(true);
    detail->SetAwakeningCount(1);
    game.Open(ViewNames::TownMemberMemoriaDetail, detail);
    Look(ViewNames::TownMemberMemoriaDetail);
    game.Tap("Arcana");
    SavePicture("TownMemberMemoriaDetail-Arcana");
    EXPECT_TRUE(game.Shows("Midnight Pact"));
    Leave();
}

// A member memoria opened from the library's tab: the player lacks it, so its photo is covered.
TEST_F(EveryView, TownMemberSubUnitMemoriaDetail)
{
    game.StartInTown();
    game.Open(ViewNames::TownMemberLibraryDialog);
    game.Tap("Member memoria");
    game.Tap("subUnitMemoriaTab.gridScroll[0].button").UntilView(ViewNames::TownMemberSubUnitMemoriaDetail);
    Look(ViewNames::TownMemberSubUnitMemoriaDetail);
    Leave();
}

// The gain that a resonance shows once its animation has played: arcanum 1 is ready to resonate.
TEST_F(EveryView, TownMemberArcanumStatusUpDialog)
{
    game.StartInTown();
    game.Open(ViewNames::TownMemberLibraryDialog);
    game.Tap("Arcana");
    game.Tap("arcanumTab.gridScroll[0].resonanceButton").UntilView(ViewNames::TownMemberArcanumStatusUpDialog);
    Look(ViewNames::TownMemberArcanumStatusUpDialog);
    Leave();
}

enum class TabDialog { Sort, Filter };

// Opens the library on a tab, then the tab's sort or filter dialog by its button; the tab's picture is kept beside.
void LookAtTabDialog(EveryView& test, std::string_view tabName, std::string_view tab, TabDialog kind,
                     std::string_view view)
{
    test.game.StartInTown();
    test.game.Open(ViewNames::TownMemberLibraryDialog);
    test.game.Tap(tabName);
    test.SavePicture(fmt::format("TownMemberLibraryDialog-{}", tab));
    const std::string button =
        kind == TabDialog::Sort ? fmt::format("{}.sortButton.sortButton", tab) : fmt::format("{}.filterButton", tab);
    test.game.Tap(button).UntilView(view);
    test.Look(view);
    test.Leave();
}

// Each dialog is a test of its own name, as the every-view listing asks.
#define LIBRARY_DIALOG_VIEW(view, tabName, tab, kind)                                                                  \
    TEST_F(EveryView, view)                                                                                            \
    {                                                                                                                  \
        LookAtTabDialog(*this, tabName, tab, TabDialog::kind, ViewNames::view);                                        \
    }

LIBRARY_DIALOG_VIEW(TownMemberLibraryUnitSortDialog, "Members", "memberTab", Sort)
LIBRARY_DIALOG_VIEW(TownMemberLibraryUnitFilterDialog, "Members", "memberTab", Filter)
LIBRARY_DIALOG_VIEW(TownMemberLibraryCenterMemoriaSortDialog, "Memoria", "memoriaTab", Sort)
LIBRARY_DIALOG_VIEW(TownMemberLibraryCenterMemoriaFilterDialog, "Memoria", "memoriaTab", Filter)
LIBRARY_DIALOG_VIEW(TownMemberLibrarySubUnitMemoriaSortDialog, "Member memoria", "subUnitMemoriaTab", Sort)
LIBRARY_DIALOG_VIEW(TownMemberLibrarySubUnitMemoriaFilterDialog, "Member memoria", "subUnitMemoriaTab", Filter)
LIBRARY_DIALOG_VIEW(TownMemberLibraryArcanumSortDialog, "Arcana", "arcanumTab", Sort)
LIBRARY_DIALOG_VIEW(TownMemberLibraryArcanumFilterDialog, "Arcana", "arcanumTab", Filter)

} // namespace
} // namespace Orvel
