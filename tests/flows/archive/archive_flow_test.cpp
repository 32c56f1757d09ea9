#include "base/json/json_value.h"
#include "common/arguments/character_rank_properties.h"
#include "common/badges/archive_badge_manager.h"
#include "common/center_member/archive_character_model.h"
#include "common/dialogs/acquisition/acquisition_properties.h"
#include "common/notices/open_unit_avatar.h"
#include "common/widgets/members/character_slide.h"
#include "content/bundles/asset_bundle.h"
#include "content/bundles/asset_bundle_spawner.h"
#include "content/index/indexer.h"
#include "core/objects/component_locator.h"
#include "core/settings/stored_settings_keys.h"
#include "engine/input/screen.h"
#include "engine/movie/movie_controller.h"
#include "engine/reactive/broker.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "engine/storage/stored_settings.h"
#include "engine/timeline/timeline_director.h"
#include "engine/ui/graphics/image.h"
#include "masterdata/download_requirements.h"
#include "messages/archive_messages.h"
#include "network/entities/player/archive_entity.h"
#include "network/entities/units/deck_entity.h"
#include "network/entity_repository.h"
#include "tests/flows/flow_samples.h"
#include "tests/support/game_flow.h"
#include "tests/support/master_data.h"
#include "town/archive/album_properties.h"
#include "town/archive/archive_character_scroll.h"
#include "town/archive/archive_properties.h"
#include "town/archive/photo_select_properties.h"
#include "ui/loaders/ui_texture_loader.h"

#include <gmock/gmock.h>

namespace Orvel {
namespace {

/// In the sample, Yuzu (member 4, fourth in the archive's order) can take her second step of trust. Akane follows her
/// and has three photos, two of them hers.
constexpr int YuzuId = 4;

class ArchiveFlow : public GameFlow {
public:
    void OpenOnYuzu()
    {
        const auto onYuzu = New<TownArchiveProperties>();
        onYuzu->SetCharacterId(YuzuId);
        onYuzu->IsFocusOnAnyBadge = false;
        game.Open(ViewNames::TownArchive, onYuzu);
    }

    /// The member page takes no back key for its first moments, so that a double tap does not close it at once.
    static constexpr double PageDeafSeconds = 1.5;

    void OpenMemberPage()
    {
        game.Tap("desideButton");
        game.UntilView(ViewNames::TownArchiveMember).Advance(PageDeafSeconds);
    }

    void UntilSlid()
    {
        game.Until([&] { return game.Find<CommonCharacterSlide>("characterSlide")->IsCompleted(); }, "the slide");
    }

    /// The rank-up closes only once its timeline has ended.
    void UntilRankUpPlayed()
    {
        const auto timeline = game.Find<TimelineDirector>("timelineDirector");
        game.Until([&] { return !timeline->IsPlaying(); }, "the rank-up's timeline");
    }

    /// The page as the member top opens it: on one member, with no archive top beneath.
    void OpenPageFromTheMemberTop(int characterId)
    {
        const auto page = New<TownArchiveMemberProperties>();
        page->SetOrderIndex(EntityRepository::Get<ArchiveEntity>()->GetIndex(characterId));
        page->SetCharacterId(characterId);
        page->SetIsTransitionArchiveTop(false);
        ViewDirector::Current().Push(ViewNames::TownArchiveMember, page);
        game.UntilView(ViewNames::TownArchiveMember).Advance(PageDeafSeconds);
    }

    /// From the member top, with every picture of the slide on the device.
    void OpenYuzusPageWithTheSlidesPictures()
    {
        OpenOnYuzu();
        for (const auto& file : ToDownloadInfoList(Table<DlcRequiredData>().All(), DlcGroupType::CommonCharacterSlide))
            Indexer::Download(*file);
        game.Settle();
        OpenPageFromTheMemberTop(YuzuId);
    }

    /// What the screens' background movie holds of its picture, shown or hidden: its width, 1 for the blank.
    static int BackgroundMoviePictureWidth()
    {
        for (const Handle<EngineObject>& root : Scenes::Find("Town")->RootObjects())
            for (const Handle<Transform>& layer : root->GetTransform()->Children())
                if (layer->GetObject()->ObjectName() == "CommonBgMovieLayer")
                    return layer->GetComponentInChildren<MovieController>(Inactive::Include)
                        ->GetComponent<RawImage>()
                        ->GetTexture()
                        ->Width();
        throw DriverError("there is no background movie");
    }

    int Selected()
    {
        const auto model = game.Find<ArchiveCharacterScroll>("characterScroll")->SelectionModel();
        return model ? model->CharacterId() : 0;
    }
};

TEST_F(ArchiveFlow, TheMenuOpensTheArchiveOnTheFirstMemberWithABadge)
{
    game.StartInTown();
    game.Tap("menu");
    game.Tap("archive");
    game.UntilView(ViewNames::TownArchive);

    EXPECT_EQ(server.Requests("/api/archive/index").size(), 1u);
    // On a new device everything that a member owns is new, so the first in the archive's order has a badge.
    const int first = EntityRepository::Get<ArchiveEntity>()->OrderCharacterRanks.front()->character_id;
    EXPECT_EQ(Selected(), first);
}

// What a member's steps of trust gave is hers: the voice of a step that the sample has her take is in her album.
TEST_F(ArchiveFlow, TheVoicesOfTheStepsOfTrustTakenAreHers)
{
    OpenOnYuzu();
    const auto archive = EntityRepository::Get<ArchiveEntity>();
    int taken = 0;
    for (const auto& rank : archive->OrderCharacterRanks) {
        const auto current = Table<CharacterRankConditionData>().FirstOrDefault(rank->current_condition_id);
        for (const CharacterRankConditionData& step : Table<CharacterRankConditionData>()) {
            if (step.CharacterId != rank->character_id || !current || step.Order > current->Order)
                continue;
            ++taken;
            for (const CharacterRankRewardData& reward : Table<CharacterRankRewardData>())
                if (reward.ConditionId == step.Id && reward.ItemType == ItemType::voice)
                    EXPECT_TRUE(archive->IsPossessionVoice(reward.ItemId))
                        << "member " << rank->character_id << ", step " << step.Order << ", voice " << reward.ItemId;
        }
    }
    EXPECT_GT(taken, 0);
}

TEST_F(ArchiveFlow, TheBackKeyTakesTheArchiveOpenedFromTheMenuBackHome)
{
    game.StartInTown();
    game.Tap("menu");
    game.Tap("archive");
    game.UntilView(ViewNames::TownArchive).Advance(1);
    ASSERT_GT(Selected(), 0) << "the carousel has loaded";
    // The home's movie stops behind it, and keeps no picture of itself while it is hidden.
    EXPECT_EQ(BackgroundMoviePictureWidth(), 1);

    game.Back();
    game.UntilView(ViewNames::TownHome);
    EXPECT_THAT(game.Stack(), testing::ElementsAre(ViewNames::TownHome));
    game.Until([&] { return BackgroundMoviePictureWidth() > 1; }, "the home's movie");
}

TEST_F(ArchiveFlow, TurnsToAMemberOpensHerPageAndUnlocksHerNextStepOfTrust)
{
    OpenOnYuzu();
    ASSERT_EQ(Selected(), YuzuId);
    game.Tap("rightButton");
    EXPECT_NE(Selected(), YuzuId);
    game.Tap("leftButton");
    ASSERT_EQ(Selected(), YuzuId);

    game.Tap("desideButton");
    game.UntilView(ViewNames::TownArchiveMember).Back();
    ASSERT_EQ(game.TopView(), ViewNames::TownArchiveMember) << "The page stays a moment before it can be closed";
    const auto member = ViewDirector::Current().TopView()->Properties.As<TownArchiveMemberProperties>();
    EXPECT_EQ(member->OrderIndex(), EntityRepository::Get<ArchiveEntity>()->GetIndex(YuzuId));
    EXPECT_TRUE(game.Shows("Yuzu Hanamori"));

    game.Tap("profileButton");
    EXPECT_TRUE(game.Shows("Blood type"));
    game.Back();
    EXPECT_FALSE(game.FindOrNull("profileInformation"));
    EXPECT_EQ(game.TopView(), ViewNames::TownArchiveMember) << "The back key only closes her profile";

    game.Tap("rankUpButton");
    game.UntilView(ViewNames::TownArchiveCharacterRankDialog);
    game.Tap("alreadyButton");
    game.UntilView(ViewNames::TownArchiveCharacterRankUp);
    EXPECT_EQ(server.LastBody("/api/unit/character_rank/unlock"), JsonValue::Parse(R"({"character_id":4})"));
    EXPECT_TRUE(game.Shows("Colleague"));
    EXPECT_EQ(EntityRepository::Get<ArchiveEntity>()->GetCharacterRank(YuzuId)->current_condition_id, 42);

    game.Back();
    EXPECT_EQ(game.TopView(), ViewNames::TownArchiveCharacterRankUp) << "It closes only once its timeline has ended";
    UntilRankUpPlayed();
    game.Back();
    game.UntilView(ViewNames::TownArchiveCharacterRankDialog);
    EXPECT_EQ(game.TextOf("title"), "Colleague");
    EXPECT_FALSE(game.Shows("Unlock")) << "Her next step asks for more stars than she has";

    game.Back();
    game.UntilView(ViewNames::TownArchiveMember);
    EXPECT_TRUE(game.Shows("Colleague"));
    game.Back();
    game.UntilView(ViewNames::TownArchive);
    ASSERT_EQ(Selected(), YuzuId);
    // Her card on the top follows the step that she took on her page.
    const auto card = game.Find<ArchiveCharacterScroll>("characterScroll")->SelectionModel();
    EXPECT_EQ(card->Title, "Colleague");
    EXPECT_FALSE(card->IsRankUp);
}

TEST_F(ArchiveFlow, AnUnlockWithConvertedItemsAndAMovieShowsThemInTurn)
{
    server.ReplyNext("/api/unit/character_rank/unlock", 200, R"({
        "center_photo_id": 0,
        "converted_items": [{"before_item_entity": {"type": 230, "id": 409, "quantity": 1},
                             "after_item_entity": {"type": 105, "id": 0, "quantity": 50}}],
        "updated_character_rank": {"character_id": 4, "character_rank_id": 2, "current_condition_id": 42,
                                   "total_star_level": 5, "current_character_total_battle_point": 5400,
                                   "max_character_total_battle_point": 5400, "setted_archive_photo_id": 4},
        "updated_items": [{"type": 105, "id": 0, "before_quantity": 0, "after_quantity": 20},
                          {"type": 220, "id": 3, "before_quantity": 0, "after_quantity": 1}]})");
    OpenOnYuzu();
    OpenMemberPage();
    game.Tap("rankUpButton");
    game.UntilView(ViewNames::TownArchiveCharacterRankDialog);
    game.Tap("alreadyButton");

    game.UntilView(ViewNames::CommonItemConvertDialog);
    game.Back();
    game.UntilView(ViewNames::CommonGetMovie);
    EXPECT_EQ(game.TopView(), ViewNames::CommonGetMovie) << "The step's movie is offered as the timeline ends";
    const auto movie = ViewDirector::Current().TopView()->Properties.As<GetMovieProperties>();
    EXPECT_EQ(movie->MovieId(), 3);
}

TEST_F(ArchiveFlow, TheTopFollowsTheMemberLastViewedAndTheNewPhotosObtainedMeanwhile)
{
    OpenOnYuzu();
    // The slide turns only once its pictures are on the device.
    for (const auto& file : ToDownloadInfoList(Table<DlcRequiredData>().All(), DlcGroupType::CommonCharacterSlide))
        Indexer::Download(*file);
    game.Settle();
    OpenMemberPage();
    game.Drag("characterSlide", {-200, 0}, 0.1);
    UntilSlid();
    const int swiped = game.Find<CommonCharacterSlide>("characterSlide")->SelectCharacterId();
    ASSERT_NE(swiped, YuzuId);
    game.Back();
    game.UntilView(ViewNames::TownArchive);
    EXPECT_EQ(Selected(), swiped);

    OpenMemberPage();
    Broker::Publish(UpdateArchivePhotosMessage{{YuzuId}});
    game.Back();
    game.UntilView(ViewNames::TownArchive);
    EXPECT_EQ(Selected(), YuzuId);

    // A member who is not in the carousel, as one whose archive is closed, is not looked for.
    game.Find<ArchiveCharacterScroll>("characterScroll")->JumpTo(99);
    game.Settle();
    EXPECT_EQ(Selected(), YuzuId);
}

TEST_F(ArchiveFlow, ARankUpToAHighRankAsksForTheStoresReview)
{
    OpenOnYuzu();
    // The second rank counts here as the seventh, from which the store's review is asked for.
    LoadSampleMasterData(R"(
        [CharacterRank]
        Id | Rank | Name
        1  | 1    | Acquaintance
        2  | 7    | Colleague
        3  | 8    | Confidant)");
    const auto reviewedAt = [] { return StoredSettings::GetString(StoredSettingsKeys::LastReviewDate); };
    OpenMemberPage();
    game.Tap("rankUpButton");
    game.UntilView(ViewNames::TownArchiveCharacterRankDialog);
    game.Tap("alreadyButton");
    game.UntilView(ViewNames::TownArchiveCharacterRankUp);
    UntilRankUpPlayed();
    EXPECT_EQ(reviewedAt(), "") << "Not before the pop-up has closed";
    game.Back();
    game.UntilView(ViewNames::TownArchiveCharacterRankDialog);
    EXPECT_NE(reviewedAt(), "");
}

// The deepest road from the trust dialog: a step that brings a centre photo, the photo's choice of a centre, a type for
// her, and back to the dialog, which shows the step taken. The sample's one centre photo, Aoi's, is given here to
// Yuzu's second step; Aoi leads.
TEST_F(ArchiveFlow, AStepsCentrePhotoLeadsThroughATypeChangeBackToTheTrustDialog)
{
    OpenOnYuzu();
    LoadSampleMasterData(R"(
        [CenterPhoto]
        with Number = 1
        with SkinId = encore
        with CharacterRankRewardDescription = A new look for your center.
        Id | CharacterId>Character | CostumeId>Costume | ConditionId>CharacterRankCondition | Name
        1  | 1                     | 3                 | 42                                 | Encore Night)");
    OpenMemberPage();
    game.Tap("rankUpButton");
    game.UntilView(ViewNames::TownArchiveCharacterRankDialog);
    EXPECT_TRUE(game.Shows("A new look for your center."));
    game.Tap("alreadyButton");
    game.UntilView(ViewNames::TownArchiveCharacterRankUp);
    UntilRankUpPlayed();
    EXPECT_TRUE(game.Shows("Colleague"));
    game.Back();

    game.UntilView(ViewNames::CommonGetCenterPhoto);
    EXPECT_TRUE(game.Shows("New Center Photo!"));
    EXPECT_TRUE(game.Shows("Encore Night"));
    game.Tap("centerSelectButton");
    game.UntilView(ViewNames::CommonCenterMemberSelect);
    EXPECT_TRUE(game.Shows("Choose your center"));
    game.Tap("Choose her");
    game.UntilView(ViewNames::TownMemberCenterTypeSelect);
    game.Tap("Decide");
    EXPECT_TRUE(game.Toasted("She is already your center in this type."));
    game.Tap("rightButton").Tap("Decide");
    ASSERT_EQ(game.TopView(), ViewNames::TownMemberCenterTypeSelectConfirmDialog);
    EXPECT_TRUE(game.Shows("Make Aoi Kirisawa your center as Agility?"));
    game.Tap("Change");
    ASSERT_EQ(game.TopView(), ViewNames::TownMemberCenterTypeChangedDialog);
    EXPECT_EQ(EntityRepository::Get<DeckEntity>()->CenterUnitId(), 312);

    game.Tap("Not now");
    game.UntilView(ViewNames::TownArchiveCharacterRankDialog);
    EXPECT_THAT(game.Stack(),
                testing::ElementsAre(ViewNames::TownHome, ViewNames::TownArchive, ViewNames::TownArchiveMember,
                                     ViewNames::TownArchiveCharacterRankDialog))
        << "the rank-up, the photo and the change are all closed";
    EXPECT_EQ(game.TextOf("title"), "Colleague");
    EXPECT_FALSE(game.Shows("Unlock")) << "the step is taken";
    game.Back();
    game.UntilView(ViewNames::TownArchiveMember);
    EXPECT_TRUE(game.Shows("Colleague"));
}

// Closing the ranks leaves an unveiling waiting, so that a later screen keeps its own order: a trade that completes a
// costume shows its dialog first, and the dialog lets the new member be unveiled over it.
TEST_F(ArchiveFlow, AClosedMembersRankOpensAsHerSlideShowsHerAndClosingItLeavesTheUnveilingsWaiting)
{
    OpenOnYuzu();
    LoadSampleMasterData(HinatasArchiveOpensLater);
    constexpr int HinataId = 2;
    ASSERT_FALSE(EntityRepository::Get<ArchiveEntity>()->GetCharacterRank(HinataId));
    OpenPageFromTheMemberTop(HinataId);
    const std::string title = game.Find<CommonCharacterSlide>("characterSlide")->Title();
    EXPECT_EQ(title, "Acquaintance") << "Her slide shows her at the first rank";

    game.Tap("rankUpButton");
    game.UntilView(ViewNames::TownArchiveCharacterRankDialog);
    const auto rank = ViewDirector::Current().TopView()->Properties.As<TownArchiveCharacterRankDialogProperties>();
    EXPECT_EQ(rank->Title(), title);
    EXPECT_EQ(rank->StarLevel(), 0);
    EXPECT_EQ(rank->ViewCharacterTotalBattlePoint(), 0);
    EXPECT_EQ(rank->CheckCharacterTotalBattlePoint(), 0);
    EXPECT_TRUE(ComponentLocator::Get<OpenUnitAvatar>()->IsPause) << "No unveiling comes over the dialog";

    game.Back();
    game.UntilView(ViewNames::TownArchiveMember);
    EXPECT_TRUE(ComponentLocator::Get<OpenUnitAvatar>()->IsPause) << "Closed without a rank-up, it lifts nothing";
}

TEST_F(ArchiveFlow, APageFromTheMemberTopOffersThePhotosOfTheMemberSwipedTo)
{
    OpenYuzusPageWithTheSlidesPictures();
    EXPECT_FALSE(game.FindOrNull("photoSelectBadge"));

    // Akane, next to Yuzu, has several photos and one of them is new.
    game.Drag("characterSlide", {-200, 0}, 0.1);
    UntilSlid();
    ASSERT_EQ(game.Find<CommonCharacterSlide>("characterSlide")->SelectCharacterId(), AkaneId);
    EXPECT_TRUE(game.FindOrNull("photoSelectBadge"));
    game.Tap("photoSelectButton");
    game.UntilView(ViewNames::TownArchivePhotoSelect);
    EXPECT_EQ(ViewDirector::Current().TopView()->Properties.As<TownArchivePhotoSelectProperties>()->CharacterId(),
              AkaneId);
}

TEST_F(ArchiveFlow, HerFigureAndItsEchoShowOneStillDecodedOnceForTheLarger)
{
    OpenYuzusPageWithTheSlidesPictures();
    UntilSlid();
    const auto figure = game.Find<RawImage>("figure");
    const auto echo = game.Find<RawImage>("echo");
    ASSERT_GT(echo->GetRectTransform()->Size().x, figure->GetRectTransform()->Size().x)
        << "the echo behind her stands larger than she does";

    const auto expectOnePicture = [&](const std::string& whose) {
        ASSERT_TRUE(figure->GetTexture()) << whose;
        EXPECT_EQ(figure->GetTexture(), echo->GetTexture()) << whose << ": one picture, not two";
    };
    expectOnePicture("Yuzu's");
    game.Drag("characterSlide", {-200, 0}, 0.1);
    UntilSlid();
    ASSERT_EQ(game.Find<CommonCharacterSlide>("characterSlide")->SelectCharacterId(), AkaneId);
    expectOnePicture("Akane's, after a swipe");
}

TEST_F(ArchiveFlow, HerFigureIsDecodedOnceFromTheFirstLoadOnAScreenSmallerThanItsLayout)
{
    // Here her own rectangle takes a smaller eighth of the still than her echo's does: a first load for it would
    // decode a second picture that nothing shows.
    Screen::SetSize(1280, 720);
    OpenYuzusPageWithTheSlidesPictures();
    UntilSlid();
    const auto figure = game.Find<UITextureLoader>("figure");
    ASSERT_TRUE(figure->TargetRawImage()->GetTexture());
    EXPECT_EQ(figure->TargetRawImage()->GetTexture(), game.Find<RawImage>("echo")->GetTexture());
    const auto bundle = AssetBundleSpawner::FindCache(*Indexer::GetAssetName(figure->CurrentCallPath()));
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->loaded.size(), 1) << "pictures decoded from her still's bundle";
}

TEST_F(ArchiveFlow, ItsButtonsRecordWhatHasBeenSeenBeforeTheyOpenTheirViews)
{
    OpenOnYuzu();
    const auto badges = ComponentLocator::Get<ArchiveBadgeManager>();
    ASSERT_TRUE(badges->IsMemoriaBadge());
    game.Tap("memoriaButton");
    game.UntilView(ViewNames::TownArchiveAlbumMemoriaDialog);
    EXPECT_FALSE(badges->IsMemoriaBadge());
    const auto memoria = ViewDirector::Current().TopView()->Properties.As<TownArchiveAlbumMemoriaProperties>();
    EXPECT_EQ(memoria->TabType(), AlbumMemoriaTabType::Center);
    game.Back();
    game.UntilView(ViewNames::TownArchive);
    EXPECT_FALSE(game.FindOrNull("memoriaBadge"));

    // The other album: the company's own stills, movies and voices.
    ASSERT_TRUE(game.FindOrNull("otherBadge"));
    game.Tap("otherButton").UntilView(ViewNames::TownArchiveAlbumDialog);
    EXPECT_TRUE(ViewDirector::Current().TopView()->Properties.As<TownArchiveAlbumDialogProperties>()->IsOther());
    EXPECT_TRUE(game.Shows("Other Album"));
    EXPECT_FALSE(badges->IsOtherAlbumBadge());
    game.Back().UntilView(ViewNames::TownArchive);
    EXPECT_FALSE(game.FindOrNull("otherBadge"));

    OpenMemberPage();
    game.Tap("photoSelectButton");
    EXPECT_TRUE(game.Toasted("She has only one photo so far."));
    EXPECT_EQ(game.TopView(), ViewNames::TownArchiveMember);

    ASSERT_TRUE(badges->IsCharacterContentCountBadge(YuzuId));
    game.Tap("albumButton");
    game.UntilView(ViewNames::TownArchiveAlbumDialog);
    EXPECT_FALSE(badges->IsCharacterContentCountBadge(YuzuId));
    const auto album = ViewDirector::Current().TopView()->Properties.As<TownArchiveAlbumDialogProperties>();
    EXPECT_EQ(album->CharacterId(), YuzuId);
    EXPECT_EQ(album->CharacterName(), "Yuzu Hanamori");
    EXPECT_FALSE(album->IsOther());
}

} // namespace
} // namespace Orvel
