/*
 * Plays through the set list dialog and the music select screen: sorting, previewing, choosing,
 * fetching and deleting songs, and the way back to a running produce. The fixture starts the town
 * and fetches First Light's files in its constructor, so a test begins with one playable song and
 * others still to fetch. A choice travels from a tapped row through the decide button to an edit
 * request, and tests compare that request with the client's entity and the title shown. Entity
 * changes are made before the screen that reads them opens, except where a test checks that an
 * open dialog follows.
 */
#include "base/containers/collections.h"
#include "common/widgets/buttons/common_push_button.h"
#include "content/index/indexer.h"
#include "core/objects/component_locator.h"
#include "core/settings/stored_settings_keys.h"
#include "engine/storage/stored_settings.h"
#include "masterdata/download_requirements.h"
#include "messages/produce_messages.h"
#include "network/entities/player/player_entity.h"
#include "network/entities/player/player_set_list_entity.h"
#include "sound/sound_manager.h"
#include "tests/support/game_flow.h"
#include "town/member/set_list/music_select_models.h"
#include "town/member/set_list/set_list_properties.h"

namespace Orvel {
namespace {

constexpr int FirstLight = 1;
// It starts in the second stage place and the first pvp place, so a test that wants its files
// deleted must first take it out of the lists.
constexpr int MidnightParade = 2;
/// In no set list, and on First Light's hall, whose bundles hold all that it needs.
constexpr int PetalSteps = 3;
/// Out in July, a month after the sample day.
constexpr int SummerPromise = 4;
/// Its licence ran out in May; the sample player never had it.
constexpr int WinterLetter = 5;

/// The sample player, with the files of First Light's hall on the device and Midnight Parade's still to fetch.
class SetListFlow : public GameFlow {
public:
    // The test framework builds a fixture with no arguments, so the plain constructor passes on
    // the usual choice, no running produce.
    SetListFlow() : SetListFlow(false) {}

    // The flag must be set before the town starts. A subclass picks it through this constructor,
    // because by the time its own body runs the game has already started.
    explicit SetListFlow(bool playsProduce)
    {
        game.playsProduce = playsProduce;
        game.StartInTown();
        Fetch(FirstLight);
    }

    // Settling after the download requests lets them finish, so callers can count on the files as
    // soon as this returns.
    void Fetch(int musicId)
    {
        for (const auto& entry : MusicSelect::SongBundles(musicId))
            Indexer::Download(*entry);
        game.Settle();
    }

    static Ref<PlayerSetListEntity> SetLists() { return EntityRepository::Get<PlayerSetListEntity>(); }

    // Works from the home as well as from a screen that already shows the button: the footer is
    // tapped only when the button is missing. One test reopens the dialog from the home this way.
    void OpenDialog()
    {
        if (!game.FindOrNull("setList"))
            game.Tap("footerButtons.member");
        game.Tap("setList");
        game.UntilView(ViewNames::TownMemberSetListDialog);
    }

    // The slot is a place in the dialog, so "stage2" taps "stage2.musicButton". The dialog must be
    // open.
    void OpenMusicSelect(std::string_view slot)
    {
        game.Tap(std::string(slot) + ".musicButton");
        game.UntilView(ViewNames::TownMemberMusicSelect);
    }

    // Reads the first three rows, as many as the player owns at the start. A fourth song has to be
    // read by its own row.
    std::vector<std::string> Titles()
    {
        std::vector<std::string> titles;
        for (int i = 0; i < 3; ++i)
            titles.push_back(game.TextOf(fmt::format("gridScroll[{}].titleText", i)));
        return titles;
    }

    bool IsShown(std::string_view target) { return static_cast<bool>(game.FindOrNull(target)); }
};

TEST_F(SetListFlow, TheDialogShowsTheOpenModesAndFollowsProduce)
{
    // Rank 10 sits on the boundary: guild raids are open and the events, which need 11, are not.
    // It has to be set before the dialog opens.
    EntityRepository::Get<PlayerEntity>()->Player->rank = 10;
    // The index counts from 0, so 1 is the second stage place.
    SetLists()->UpdateIndexForProduceMusic(1);
    OpenDialog();

    EXPECT_EQ(game.TextOf("stage1.musicTitle"), "First Light");
    EXPECT_EQ(game.TextOf("stage2.musicTitle"), "Midnight Parade");
    EXPECT_EQ(game.TextOf("pvp.musicTitle"), "Midnight Parade");
    EXPECT_TRUE(IsShown("gvg"));
    EXPECT_TRUE(IsShown("guildRaid")) << "guild raids open with the guilds, at rank 10";
    EXPECT_FALSE(IsShown("raid")) << "the events open at rank 11";
    EXPECT_TRUE(IsShown("stage2.playingIcon"));
    EXPECT_FALSE(IsShown("stage1.playingIcon") || IsShown("stage3.playingIcon"));

    // The index goes from 1 to 2 while the dialog is open, so the playing icon has to move without
    // a reopening.
    SetLists()->NextIndexForProduceMusic();
    game.Settle();
    EXPECT_TRUE(IsShown("stage3.playingIcon"));
    EXPECT_FALSE(IsShown("stage2.playingIcon"));

    EXPECT_FALSE(SetLists()->IsEnableShuffle());
    game.Tap("shuffleButton");
    EXPECT_TRUE(SetLists()->IsEnableShuffle());
    // Closing and reopening builds the button's state from what was kept, not from the widget that
    // was tapped.
    game.Tap("dialog.backButton").UntilView(ViewNames::TownHome);
    OpenDialog();
    EXPECT_TRUE(game.Find<CommonPushButton>("shuffleButton")->IsOn());
}

TEST_F(SetListFlow, SortsPreviewsAndSavesADownloadedSong)
{
    // The song has to be marked as new before the list is opened, or its row would have no badge
    // to lose.
    SetLists()->NewMusicIds = {PetalSteps};
    OpenDialog();
    OpenMusicSelect("stage2");
    EXPECT_TRUE(game.Shows("Songs owned: 3"));
    EXPECT_EQ(Titles(), (std::vector<std::string>{"First Light", "Midnight Parade", "Petal Steps"}));

    // The first tap turns the number sort to descending, giving songs 3, 2, 1. Tapping the other
    // sort then switches to it, still ascending, and does not carry the direction over.
    game.Tap("sortNumberButton");
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Petal Steps", "Midnight Parade", "First Light"}));
    EXPECT_TRUE(IsShown("sortNumberAnimation.downTriangle"));
    EXPECT_FALSE(IsShown("sortNumberAnimation.upTriangle"));
    game.Tap("sortSyllabaryButton");
    EXPECT_EQ(Titles(), (std::vector<std::string>{"First Light", "Midnight Parade", "Petal Steps"}));
    EXPECT_FALSE(IsShown("sortSyllabaryAnimation.downTriangle")) << "the other sort keeps its own direction";

    // The new song's mark goes with the first tap, and stays gone.
    EXPECT_TRUE(IsShown("gridScroll[2].newBadge"));
    // One tap does three things: it selects the row, clears the new mark and starts the preview.
    // The mark must go from the entity as well as from the row.
    game.Tap("gridScroll[2]");
    EXPECT_FALSE(IsShown("gridScroll[2].newBadge"));
    EXPECT_FALSE(SetLists()->IsNewMusic(PetalSteps));
    EXPECT_EQ(StoredSettings::GetString(StoredSettingsKeys::NewMusicList()), "");
    const auto sound = ComponentLocator::Get<SoundManager>();
    EXPECT_TRUE(IsShown("gridScroll[2].pauseIcon"));
    // A substring is enough here, as the full name of the sound file is not the point.
    EXPECT_NE(sound->GetBGMFileName().find("petal_steps"), std::string::npos);
    SavePicture("TownMemberMusicSelectPlaying");

    // Another row takes over the preview, and a second tap on the same row stops it.
    game.Tap("gridScroll[0]");
    EXPECT_TRUE(IsShown("gridScroll[2].playIcon"));
    EXPECT_NE(sound->GetBGMFileName().find("first_light"), std::string::npos);
    game.Tap("gridScroll[0]");
    EXPECT_FALSE(sound->IsBGMPlaying());
    EXPECT_TRUE(IsShown("gridScroll[0].playIcon"));

    // Stopping the preview does not undo the selection: row 0 was tapped last, so First Light is
    // what gets saved.
    game.Tap("desideButton").UntilView(ViewNames::TownMemberSetListDialog);
    const auto edits = server.Requests("/api/set_list/edit");
    ASSERT_EQ(edits.size(), 1u);
    // The request carries the whole set list and not just the changed place, so its length has to
    // equal the entity's.
    const JsonValue sent = server.LastBody("/api/set_list/edit")["set_lists"];
    EXPECT_EQ(sent.Items().size(), SetLists()->GetAllSetList().size());
    EXPECT_EQ(game.TextOf("stage2.musicTitle"), "First Light");
    // Places count from 0 in the entity, so index 1 is "stage2".
    EXPECT_EQ(At(*SetLists()->GetSetList(GameMode::stage), 1)->music_id, FirstLight);
    EXPECT_NE(sound->GetBGMFileName().find("common"), std::string::npos) << "the common music comes back";
}

TEST_F(SetListFlow, ASongWithoutFilesIsFetchedFirst)
{
    OpenDialog();
    OpenMusicSelect("stage1");
    EXPECT_TRUE(IsShown("gridScroll[1].deletedIcon"));
    // Deciding on a song without files raises a question first. No edit may be sent until it is
    // confirmed, which the empty request list checks.
    game.Tap("gridScroll[1]").Tap("desideButton");
    ASSERT_EQ(game.TopView(), ViewNames::CommonDialog);
    EXPECT_TRUE(game.Shows("\"Midnight Parade\" needs "));
    EXPECT_TRUE(server.Requests("/api/set_list/edit").empty());

    // OK fetches the files and then carries on with the decision, so a single edit follows without
    // another tap on the decide button.
    game.Tap("OK").UntilView(ViewNames::TownMemberSetListDialog);
    EXPECT_TRUE(HasMusicAssets(ItemType::music, MidnightParade));
    EXPECT_EQ(game.TextOf("stage1.musicTitle"), "Midnight Parade");
    EXPECT_EQ(At(*SetLists()->GetSetList(GameMode::stage), 0)->music_id, MidnightParade);
    EXPECT_EQ(server.Requests("/api/set_list/edit").size(), 1u);
}

TEST_F(SetListFlow, ARefusedEditLeavesTheListAsItWas)
{
    OpenDialog();
    OpenMusicSelect("pvp");
    // The failure is queued before the tap that sends the edit. Row 0 is First Light while the
    // place holds Midnight Parade, so a list changed too early would show in the last check.
    server.FailNext("/api/set_list/edit", 400, "Orvel.SetList.SetListNotFoundError");
    game.Tap("gridScroll[0]").Tap("desideButton");
    EXPECT_TRUE(game.Shows("That set list has no such place."));
    EXPECT_EQ(At(*SetLists()->GetSetList(GameMode::pvp_attack), 0)->music_id, MidnightParade);
}

TEST_F(SetListFlow, DeletingASongKeepsWhatOtherSongsNeed)
{
    // Midnight Parade leaves every list, so that its files may go.
    Fetch(MidnightParade);
    // The entries are changed in the client's entity, with no edit sent; this is enough for the
    // deletion check.
    for (const auto& entry : SetLists()->GetAllSetList()) {
        if (entry->music_id == MidnightParade)
            entry->music_id = FirstLight;
    }
    OpenDialog();
    OpenMusicSelect("stage1");

    // First Light now fills the places that Midnight Parade left, so its deletion is refused with
    // a toast and no question comes up.
    game.Tap("gridScroll[0]").Tap("deleteAssetsButton");
    EXPECT_TRUE(game.Toasted("A song in a set list can't be deleted."));
    EXPECT_NE(game.TopView(), ViewNames::CommonDialog);

    // All that Petal Steps has is First Light's too.
    game.Tap("gridScroll[2]").Tap("deleteAssetsButton");
    ASSERT_EQ(game.TopView(), ViewNames::CommonDialog);
    // Confirming removes nothing here: each bundle of Petal Steps is also needed by First Light,
    // so both songs stay playable and the row gets no icon.
    game.Tap("OK");
    EXPECT_TRUE(HasMusicAssets(ItemType::music, FirstLight));
    EXPECT_TRUE(HasMusicAssets(ItemType::music, PetalSteps));
    EXPECT_FALSE(IsShown("gridScroll[2].deletedIcon"));

    // Midnight Parade has bundles that no other song needs. Those go, while First Light keeps all
    // of its own.
    game.Tap("gridScroll[1]").Tap("deleteAssetsButton");
    EXPECT_TRUE(game.Shows("Delete the "));
    game.Tap("OK");
    EXPECT_FALSE(HasMusicAssets(ItemType::music, MidnightParade));
    EXPECT_TRUE(HasMusicAssets(ItemType::music, FirstLight));
    EXPECT_TRUE(IsShown("gridScroll[1].deletedIcon"));
    EXPECT_FALSE(IsShown("gridScroll[0].deletedIcon"));
}

TEST_F(SetListFlow, TheMusicSelectClosesOnlyAfterAMoment)
{
    const auto& shown = Record<ShowResidentProduceView>();
    OpenDialog();
    game.Tap("stage1.musicButton").UntilView(ViewNames::TownMemberMusicSelect);
    // Back straight after opening is ignored. The same key works once 1.2 has passed.
    game.Back();
    EXPECT_EQ(game.TopView(), ViewNames::TownMemberMusicSelect);
    game.Advance(1.2).Back();
    EXPECT_EQ(game.TopView(), ViewNames::TownMemberSetListDialog);
    // The list was opened from the town, so closing the music select must not call the produce
    // back.
    EXPECT_TRUE(shown.empty());

    game.Tap("dialog.backButton").UntilView(ViewNames::TownHome);
    const auto fromProduce = New<TownMemberSetListDialogProperties>();
    // With this flag, leaving the music select asks once for the produce to be shown again,
    // without opening a lesson.
    fromProduce->SetIsPushFromProduce(true);
    game.Open(ViewNames::TownMemberSetListDialog, fromProduce);
    OpenMusicSelect("stage1");
    // The moment counts from the screen's start, which the settling after the tap need not outlast.
    game.Advance(1.2).Back().UntilView(ViewNames::TownMemberSetListDialog);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_FALSE(shown.front().IsOpenLesson);
}

/// With the produce running behind the home, as it does for the player.
class SetListFromProduceFlow : public SetListFlow {
public:
    SetListFromProduceFlow() : SetListFlow(true) {}
};

TEST_F(SetListFromProduceFlow, TheProducesSongTitleOpensTheListAndReturningShowsTheProduceAgain)
{
    game.Tap("footerButtons.produce").UntilView(ViewNames::TownProduce);
    const auto& shown = Record<ShowResidentProduceView>();
    game.Tap("musicTitleButton").UntilView(ViewNames::TownMemberSetListDialog);
    // The produce's button can still be found, so opening the list has not torn its view down.
    EXPECT_TRUE(game.FindOrNull("scheduleButton")) << "the produce stays behind the list";
    OpenMusicSelect("stage1");
    // Opening the music select sends no message; it comes when the screen closes, here by a
    // decision instead of Back.
    EXPECT_TRUE(shown.empty());
    game.Tap("gridScroll[0]").Tap("desideButton");
    game.UntilView(ViewNames::TownMemberSetListDialog);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_FALSE(shown.front().IsOpenLesson);
    EXPECT_TRUE(game.FindOrNull("scheduleButton"));

    // Back leads to the produce and not to the home, since that is where the list was opened.
    game.Tap("dialog.backButton").UntilView(ViewNames::TownProduce);
    EXPECT_TRUE(game.FindOrNull("musicTitleButton"));
}

// A player may hold a song before its release, and keeps one whose licence has run out.
TEST_F(SetListFlow, ASongNotOutYetIsLeftOutAndOneNoLongerLicensedStaysForItsOwner)
{
    // Three owned songs and these two make five. The unreleased one is left out, so the count is 4
    // and Winter Letter takes row 3.
    SetLists()->PossessionMusicIds.insert({SummerPromise, WinterLetter});
    OpenDialog();
    OpenMusicSelect("stage2");
    EXPECT_TRUE(game.Shows("Songs owned: 4"));
    EXPECT_EQ(game.TextOf("gridScroll[3].titleText"), "Winter Letter");
}

// A place may hold a song that the list leaves out, such as one the player no longer has.
TEST_F(SetListFlow, AnUnlistedSongInThePlaceShowsTheFirstSong)
{
    // The screen is opened directly, with an id that matches no row. The detail falls back to the
    // first song, but that row gets no frame, as it was not selected.
    const auto arguments = New<TownMemberMusicSelectProperties>();
    arguments->SetGameMode(GameMode::stage);
    arguments->SetSelectMusicId(99);
    game.Open(ViewNames::TownMemberMusicSelect, arguments);
    EXPECT_EQ(game.TextOf("musicDetail.titleText"), "First Light");
    EXPECT_FALSE(IsShown("gridScroll[0].selectFrame"));
}

} // namespace
} // namespace Orvel
