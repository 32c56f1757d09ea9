/*
 * Opens the archive page and the views that lie on top of it, looks at them and saves pictures of
 * further states. Nearly all tests start from the page focused on Yuzu, then open the view with
 * properties filled in by hand, or reach it by a tap as a player would. The helpers build those
 * properties and wait out the rank-up. The order matters: the rank figures are read from the
 * archive entity, which the tests do after opening the page.
 */
#include "base/containers/collections.h"
#include "common/arguments/character_rank_properties.h"
#include "engine/timeline/timeline_director.h"
#include "network/entities/player/archive_entity.h"
#include "network/entity_repository.h"
#include "tests/support/every_view.h"
#include "town/archive/album_properties.h"
#include "town/archive/archive_properties.h"
#include "town/archive/character_rank_rewards.h"
#include "town/archive/photo_select_properties.h"
#include "town/archive/still_full_screen_properties.h"
#include "ui/scroll/infinite_grid_scroll.h"

namespace Orvel {
namespace {

/// In the sample, Yuzu (member 4) has passed her first step of trust and can take the second.
constexpr int YuzuId = 4;

// Builds new properties on each call, so a test that changes them cannot affect another. The focus
// on badges is turned off to keep the page on the member chosen here.
Ref<TownArchiveProperties> OnYuzu()
{
    const auto archive = New<TownArchiveProperties>();
    archive->SetCharacterId(YuzuId);
    archive->IsFocusOnAnyBadge = false;
    return archive;
}

/// Until the rank-up has played to its end, before which it takes no close.
void UntilRankUpPlayed(GameDriver& game)
{
    // The timeline must already be playing when this is called, since the wait ends as soon as it
    // is found not playing. Passing the result of Open directly ensures that the view is there to
    // be searched.
    const auto timeline = game.Find<TimelineDirector>("timelineDirector");
    game.Until([&] { return !timeline->IsPlaying(); }, "the rank-up's timeline");
}

Ref<TownArchiveCharacterRankDialogProperties> YuzusTrust()
{
    // The record is used without a check for null, so the member must have one. Star level and
    // battle points come from it, while the name and title are fixed texts.
    const auto rank = EntityRepository::Get<ArchiveEntity>()->GetCharacterRank(YuzuId);
    const auto trust = New<TownArchiveCharacterRankDialogProperties>();
    trust->SetCharacterId(YuzuId);
    trust->SetCharacterName("Yuzu Hanamori");
    trust->SetTitle("Acquaintance");
    trust->SetStarLevel(rank->total_star_level);
    trust->SetViewCharacterTotalBattlePoint(rank->current_character_total_battle_point);
    trust->SetCheckCharacterTotalBattlePoint(rank->max_character_total_battle_point);
    return trust;
}

TEST_F(EveryView, TownArchive)
{
    game.Open(ViewNames::TownArchive, OnYuzu());
    Look(ViewNames::TownArchive);
    Leave();
}

TEST_F(EveryView, TownArchiveMember)
{
    game.Open(ViewNames::TownArchive, OnYuzu());
    // Goes in through the page's own button instead of opening the view directly, so the way from
    // the archive to the member is covered too.
    game.Tap("desideButton");
    // The page takes no close for a set time after it opens.
    game.UntilView(ViewNames::TownArchiveMember).Advance(2);
    Look(ViewNames::TownArchiveMember);
    Leave();
}

TEST_F(EveryView, TownArchiveCharacterRankDialog)
{
    game.Open(ViewNames::TownArchive, OnYuzu());
    game.Open(ViewNames::TownArchiveCharacterRankDialog, YuzusTrust());
    Look(ViewNames::TownArchiveCharacterRankDialog);
    // The list opens on the steps ahead; those already passed are at the bottom and get a picture
    // of their own.
    game.Find<InfiniteGridScroll>("gridScroll")->ScrollToBottom();
    game.Settle();
    SavePicture("TownArchiveCharacterRankDialogPassedSteps");
    Leave();
}

TEST_F(EveryView, TownArchiveCharacterRankUp)
{
    game.Open(ViewNames::TownArchive, OnYuzu());
    const auto trust = YuzusTrust();
    // The models start from the star level and battle points given, so the first one is the reward
    // of the step she takes next. There must be at least one, or front has nothing to return.
    const auto next = CreateRewardModels(YuzuId, trust->StarLevel(), trust->CheckCharacterTotalBattlePoint()).front();
    const auto rankUp = New<TownArchiveCharacterRankUpProperties>();
    rankUp->SetCharacterId(YuzuId);
    rankUp->SetCharacterName("Yuzu Hanamori");
    rankUp->SetBeforeTitle("Acquaintance");
    rankUp->SetMessage("Rehearsals go better when you are watching.");
    rankUp->SetRank(2);
    rankUp->SetRewardModel(next);
    // The wait comes before looking and leaving, because Leave could not close the view while the
    // timeline runs.
    UntilRankUpPlayed(game.Open(ViewNames::TownArchiveCharacterRankUp, rankUp));
    Look(ViewNames::TownArchiveCharacterRankUp);
    Leave();

    // Aoi's last step brings a status up and a centre photo, whose costume stands among the rewards.
    const auto models = CreateRewardModels(1, 0, 0);
    // The same properties are used again with a new member, name and reward; the message, the
    // earlier title and rank 2 carry over from Yuzu.
    rankUp->SetCharacterId(1);
    rankUp->SetCharacterName("Aoi Kirisawa");
    rankUp->SetRewardModel(FirstOrDefault(models, [](const auto& model) { return model->ConditionId == 15; }));
    UntilRankUpPlayed(game.Open(ViewNames::TownArchiveCharacterRankUp, rankUp));
    SavePicture("TownArchiveCharacterRankUpCenterPhoto");
}

TEST_F(EveryView, TownArchivePhotoSelect)
{
    game.Open(ViewNames::TownArchive, OnYuzu());
    // Akane (member 8) has three photos, one of them still to find.
    const auto photos = New<TownArchivePhotoSelectProperties>();
    photos->SetCharacterId(8);
    CheckPresented(ViewNames::TownArchivePhotoSelect, photos);
}

TEST_F(EveryView, TownArchiveAlbumMemoriaDialog)
{
    game.Open(ViewNames::TownArchive, OnYuzu());
    game.Open(ViewNames::TownArchiveAlbumMemoriaDialog);
    Look(ViewNames::TownArchiveAlbumMemoriaDialog);
    // Both tabs named here must carry their badge when the dialog opens, so this is checked before
    // a tap can change anything.
    ExpectBadgesOnTabs("dialog", {"centerTabBadge", "subUnitTabBadge"});
    game.Tap("gridScroll[10]");
    SavePicture("TownArchiveAlbumMemoriaDialogLocked");
    Leave();
}

TEST_F(EveryView, TownArchiveAlbumDialog)
{
    game.Open(ViewNames::TownArchive, OnYuzu());
    // Akane (member 8) has a stage movie besides her own, and stills obtained and not.
    const auto album = New<TownArchiveAlbumDialogProperties>();
    // Id and name are set separately and have to belong to the same member.
    album->SetCharacterId(8);
    album->SetCharacterName("Akane Hibino");
    game.Open(ViewNames::TownArchiveAlbumDialog, album);
    Look(ViewNames::TownArchiveAlbumDialog);
    game.Tap("Voices");
    SavePicture("TownArchiveAlbumDialogVoices");
    game.Tap("Stills");
    SavePicture("TownArchiveAlbumDialogStills");
    // The still is addressed through its tab, which keeps it apart from grids elsewhere in the
    // dialog, and the tab must have been opened first.
    game.Tap("stillTab.gridScroll[2]");
    SavePicture("TownArchiveAlbumDialogLockedStill");
    Leave();

    // The same view also serves content that belongs to no single member. New properties are made
    // for each of these modes, so no member or flag is left over from the one before.
    const auto other = New<TownArchiveAlbumDialogProperties>();
    other->SetIsOther(true);
    game.Open(ViewNames::TownArchiveAlbumDialog, other);
    SavePicture("TownArchiveAlbumDialogOther");
    Leave();

    const auto extra = New<TownArchiveAlbumDialogProperties>();
    extra->SetIsExtraMovie(true);
    game.Open(ViewNames::TownArchiveAlbumDialog, extra);
    SavePicture("TownArchiveAlbumDialogExtraMovies");
    Leave();
}

TEST_F(EveryView, TownArchiveSpecialStillDialog)
{
    game.Open(ViewNames::TownArchive, OnYuzu());
    CheckPresented(ViewNames::TownArchiveSpecialStillDialog);
}

TEST_F(EveryView, TownArchiveSpecialStillFilterDialog)
{
    game.Open(ViewNames::TownArchive, OnYuzu());
    game.Open(ViewNames::TownArchiveSpecialStillDialog);
    // The filter is reached from the still dialog's button, so it opens over the dialog it belongs
    // to. The wait is needed because the tap does not itself promise that the view is up.
    game.Tap("filterButton").UntilView(ViewNames::TownArchiveSpecialStillFilterDialog);
    Look(ViewNames::TownArchiveSpecialStillFilterDialog);
    Leave();
}

TEST_F(EveryView, TownArchiveEventLiveDemo)
{
    // The third song is not the player's here: its live is locked.
    server.EditDocument("shared/initialize/player", [](JsonValue& player) {
        // Takes song 3 out of the list of owned songs in the answer the server gives at start-up.
        std::erase_if(player["possession_music_ids"].Items(), [](const JsonValue& id) { return id.Int() == 3; });
    });
    // The player's data is read while the game starts, so the edit takes effect only after a new
    // launch.
    game.Launch().StartInTown();
    game.Open(ViewNames::TownArchive, OnYuzu());
    CheckPresented(ViewNames::TownArchiveEventLiveDemo);
}

TEST_F(EveryView, TownArchiveOgDialog)
{
    game.Open(ViewNames::TownArchive, OnYuzu());
    CheckPresented(ViewNames::TownArchiveOgDialog);
}

TEST_F(EveryView, TownArchiveStillFullScreen)
{
    game.Open(ViewNames::TownArchive, OnYuzu());
    const auto still = New<TownArchiveStillFullScreenProperties>();
    still->SetModels({Table<PhotoData>().FirstOrDefault(13), Table<PhotoData>().FirstOrDefault(14)});
    // The selected id must be one of the two photos given above; 13 is the first of them, with 14
    // left to move on to.
    still->SetSelectId(13);
    game.Open(ViewNames::TownArchiveStillFullScreen, still);
    Look(ViewNames::TownArchiveStillFullScreen);
    // The first look shows the still by itself; this tap brings up the overlay for the second
    // picture.
    game.Tap("blockButton");
    SavePicture("TownArchiveStillFullScreenOverlay");
    Leave();
}

} // namespace
} // namespace Orvel
