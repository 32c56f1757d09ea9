/*
 * Opens the profile screens one by one and pictures each under its view name. Where nothing has to
 * happen between opening and leaving, the view and its properties go to Check; the other cases
 * open the view themselves, wait or assert, then call Look and Leave. Screens that edit the
 * profile take a change record from WithRecord, which reads the player held in EntityRepository,
 * so StartInTown comes before it. The sort and filter dialogs get hand-built properties in place
 * of those a picker would pass.
 */
#include "common/profile/change_difference_profile.h"
#include "engine/timeline/timeline_director.h"
#include "masterdata/item_type.h"
#include "network/entities/player/player_entity.h"
#include "tests/support/every_view.h"
#include "town/profile/change_name_properties.h"
#include "town/profile/pickers/emblem_sort_filter.h"
#include "town/profile/pickers/still_sort_filter.h"
#include "town/profile/pickers/thumbnail_sort_filter.h"
#include "ui/loaders/ui_texture_loader.h"

namespace Orvel {
namespace {

// Wraps a change record made from the current player in the base properties type. Player is
// dereferenced here, so the entity and its player must already be in place; every caller runs
// StartInTown first.
Ref<BaseChangeProfileProperties> WithRecord()
{
    const auto properties = New<BaseChangeProfileProperties>();
    properties->SetChangeDifferenceProfile(
        New<ChangeDifferenceProfile>(*EntityRepository::Get<PlayerEntity>()->Player));
    return properties;
}

TEST_F(EveryView, TownMyProfile)
{
    game.Open(ViewNames::TownMyProfile);
    Look(ViewNames::TownMyProfile);
    ExpectCutAtTheKnees("playerProfile.avatarLarge");
    Leave();
    // Counted after Leave, so that a request sent on the way out counts too: looking at the
    // profile fetches it exactly once and, with nothing edited, saves nothing.
    EXPECT_EQ(server.Requests("/api/player/profile/get").size(), 1u);
    EXPECT_TRUE(server.Requests("/api/player/profile/update").empty());
}

TEST_F(EveryView, TownMyProfileChangeName)
{
    const auto change = New<ChangeNameProperties>();
    change->SetChangeName("Aoi's fan");
    Check(ViewNames::TownMyProfileChangeName, change);
}

TEST_F(EveryView, TownProfileDisplaySettingDialog)
{
    game.StartInTown();
    Check(ViewNames::TownProfileDisplaySettingDialog, WithRecord());
}

TEST_F(EveryView, TownProfileEvolution)
{
    game.StartInTown();
    // Set after StartInTown, which puts the player in place, and before Open, so that the view
    // finds a count of 1 from its first frame.
    EntityRepository::Get<PlayerEntity>()->Player->SetEvolutionCount(1);
    const auto performance = game.Open(ViewNames::TownProfileEvolution).Find<TimelineDirector>("performance");
    // Waits for the end of the timeline, so that the picture shows the finished state and not a
    // moment of the animation. The test is >= because a time step can pass the end: with a
    // duration of 3, a time of 2.99 keeps waiting and 3.01 ends it.
    game.Until([&] { return performance->Time() >= performance->Duration(); }, "the evolution's performance");
    Look(ViewNames::TownProfileEvolution);
    Leave();
}

TEST_F(EveryView, TownSelectProfileEmblem)
{
    game.StartInTown();
    const auto properties = New<SelectProfileEmblemProperties>();
    // The emblem picker has a properties type of its own, so only the record is taken out of what
    // WithRecord builds.
    properties->SetChangeDifferenceProfile(WithRecord()->ChangeDifferenceProfile());
    properties->SetIsSelectMainTab(false);
    Check(ViewNames::TownSelectProfileEmblem, properties);
}

TEST_F(EveryView, TownSelectProfileEmblemSortDialog)
{
    game.StartInTown();
    Check(ViewNames::TownSelectProfileEmblemSortDialog);
}

TEST_F(EveryView, TownSelectProfileEmblemFilterDialog)
{
    game.StartInTown();
    const auto properties = New<Profile::TownSelectProfileEmblemFilterDialogProperties>();
    // The picker's own list, which leaves out what has not been released.
    properties->Emblems = Profile::EmblemSortFilterManager::ListedEmblems();
    Check(ViewNames::TownSelectProfileEmblemFilterDialog, properties);
}

TEST_F(EveryView, TownSelectProfileThumbnail)
{
    // In a chained call the object is evaluated before the arguments, so StartInTown has run by
    // the time WithRecord reads the player.
    game.StartInTown().Open(ViewNames::TownSelectProfileThumbnail, WithRecord());
    // Compares the path the loader holds, not the pixels, so an icon of another currency fails
    // here even if the picture looks plausible.
    EXPECT_EQ(game.Find<UITextureLoader>("priceIcon")->CurrentCallPath(), ItemPicture(ItemType::coin))
        << "a price in coins wears the coin's own picture";
    Look(ViewNames::TownSelectProfileThumbnail);
    Leave();
}

TEST_F(EveryView, TownSelectProfileThumbnailSortDialog)
{
    game.StartInTown();
    const auto properties = New<Profile::TownSelectProfileThumbnailSortDialogEnterProperties>();
    // This case covers the side where IsFrame is false; the still sort dialog below covers the
    // true one, and each passes a view name to match.
    properties->SetIsFrame(false);
    properties->SetViewName("TownSelectProfileThumbnailSortDialog0");
    Check(ViewNames::TownSelectProfileThumbnailSortDialog, properties);
}

TEST_F(EveryView, TownSelectProfileThumbnailFilterDialog)
{
    game.StartInTown();
    const auto properties = New<Profile::TownSelectProfileThumbnailFilterDialogProperties>();
    // The predicate accepts every row, so the dialog gets the whole icon table, unlike the emblem
    // filter above, which gets only listed emblems.
    properties->SetIcons(Table<ProfileIconData>().Where([](const ProfileIconData&) { return true; }));
    Check(ViewNames::TownSelectProfileThumbnailFilterDialog, properties);
}

TEST_F(EveryView, TownSelectProfileStillDialog)
{
    game.StartInTown().Open(ViewNames::TownSelectProfileStillDialog, WithRecord());
    EXPECT_EQ(game.Find<UITextureLoader>("priceIcon")->CurrentCallPath(), ItemPicture(ItemType::coin))
        << "a price in coins wears the coin's own picture";
    Look(ViewNames::TownSelectProfileStillDialog);
    Leave();
}

TEST_F(EveryView, TownSelectProfileStillSortDialog)
{
    game.StartInTown();
    const auto properties = New<Profile::ProfileStillSortProperties>();
    properties->SetIsFrame(true);
    properties->SetViewName("TownSelectProfileStillSortDialogFrameTab");
    Check(ViewNames::TownSelectProfileStillSortDialog, properties);
}

TEST_F(EveryView, TownSelectProfileStillFilterDialog)
{
    game.StartInTown();
    const auto properties = New<Profile::ProfileStillFilterProperties>();
    // The three models differ in their flags: first only, second only, and neither. Keep one of
    // each when changing the ids, or a combination drops out of the picture.
    properties->SetModels({New<Profile::ProfileAvatarStillModel>(1011, true, false),
                           New<Profile::ProfileAvatarStillModel>(2011, false, true),
                           New<Profile::ProfileAvatarStillModel>(2052, false, false)});
    Check(ViewNames::TownSelectProfileStillFilterDialog, properties);
}

} // namespace
} // namespace Orvel
