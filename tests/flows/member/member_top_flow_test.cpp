#include "base/containers/collections.h"
#include "base/text/format.h"
#include "common/arguments/unit_dialog_properties.h"
#include "common/center_photo_utility.h"
#include "common/widgets/notices/parameter_box.h"
#include "content/bundles/asset_bundle_spawner.h"
#include "core/objects/component_locator.h"
#include "core/objects/engine_objects_pool.h"
#include "core/settings/stored_settings_keys.h"
#include "engine/input/screen.h"
#include "engine/reactive/broker.h"
#include "engine/render/camera.h"
#include "engine/render/mesh/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/engine.h"
#include "engine/storage/stored_settings.h"
#include "engine/ui/graphics/image.h"
#include "masterdata/resource_paths.h"
#include "network/entities/cards/equipment_entities.h"
#include "network/entities/units/deck_entity.h"
#include "network/entities/units/player_unit_entity.h"
#include "network/models/deck/deck.h"
#include "stage/graphics/rendering_unit_image.h"
#include "stage/graphics/rendering_unit_texture.h"
#include "stage/movie/movie_player_base.h"
#include "tests/flows/flow_samples.h"
#include "tests/flows/mission/member_mission_road.h"
#include "tests/support/game_flow.h"
#include "tests/support/kept_picture.h"
#include "tests/support/master_data.h"
#include "tests/support/shared_process.h"
#include "town/archive/archive_properties.h"
#include "town/inventory/inventory_properties.h"
#include "town/member/equipment_change_properties.h"
#include "town/member/lesson/lesson_properties.h"
#include "town/member/member_top_properties.h"
#include "town/member/top/member_top_background.h"
#include "town/member/training/training_properties.h"
#include "town/menu/preparation_list.h"

#include <gmock/gmock.h>

namespace Orvel {
namespace {

/// The sample player on the member top, with the last two slots of her produce deck empty.
class MemberTopFlow : public GameFlow {
public:
    static constexpr int CentreId = 101;
    static constexpr int Hinata = 202;
    static constexpr int Sakura = 203;
    static constexpr int Kaede = 210;
    static constexpr int Luna = 212;
    static constexpr int Noa = 207;
    static constexpr int NoasUltraRareAvatar = 2072;

    void Start(std::string_view masterData = {})
    {
        server.EditDocument("shared/units/decks", [](JsonValue& decks) {
            for (JsonValue& slot : decks.At(0)["player_deck_units"].Items())
                if (slot["position"].Int() >= 4)
                    slot["unit_id"] = 0;
        });
        game.StartInTown();
        if (!masterData.empty())
            LoadSampleMasterData(masterData);
        game.Tap("footerButtons.member");
        game.Tap("Members");
        game.UntilView(ViewNames::TownMember);
    }

    static Ref<TownMemberProperties> Shown()
    {
        return ViewDirector::Current().TopView()->Properties.As<TownMemberProperties>();
    }

    static bool IsMovieShown()
    {
        for (const auto& player : FindComponents<UIMoviePlayer>(Inactive::Include))
            if (player->ObjectName() == "avatarMoviePlayer")
                return player->IsActiveInHierarchy();
        ADD_FAILURE() << "no movie player";
        return false;
    }

    /// Closes the unit dialog as if the player had chosen `unitId` in it.
    void Choose(UnitDialogDisplayMode mode, int unitId)
    {
        game.UntilView(ViewNames::TownMemberUnitDialog);
        const auto picked = New<TownMemberUnitDialogExitProperties>();
        picked->SetDisplayMode(mode);
        picked->SetUnitId(unitId);
        ViewDirector::Current().Pop(picked);
        game.UntilView(ViewNames::TownMember);
    }

    /// Comes back from a mission that names whom to show.
    void ReturnFromMissionsOf(int unitId) { GoByTheMemberMissionTo(game, unitId); }

    /// Shows Hinata and opens the card that she wears; answers her power as it read before.
    std::string OpenHinatasCard()
    {
        Start();
        game.Tap("icon2");
        EXPECT_EQ(Shown()->UnitId(), Hinata);
        const std::string before = game.TextOf("totalPowerText");
        game.Tap("Memoria").Tap("changeButton");
        game.UntilView(ViewNames::TownSubUnitMemoriaDetailDialog);
        return before;
    }

    /// A member's power as the stand-in counts it.
    int64_t Power(int unitId) const
    {
        const JsonValue units = server.Document("shared/units/sub_units");
        for (const JsonValue& unit : units.Items())
            if (unit["character"]["unit_id"].Int() == unitId)
                return unit["character"]["total_battle_point"].Long();
        ADD_FAILURE() << "no member " << unitId;
        return 0;
    }

    static constexpr int AoisCard = 201;

    /// Opens the centre, Aoi, then her archive page and her trust: both name the power that they show as her member
    /// card's or her centre's.
    void ExpectHerArchivePageToName(bool hasCard)
    {
        Start();
        ASSERT_EQ(Shown()->UnitId(), CentreId);
        const auto units = EntityRepository::Get<PlayerUnitEntity>();
        const int64_t centre = units->GetMainUnit(EntityRepository::Get<DeckEntity>()->ProduceDeck()->DeckNumber())
                                   ->character->total_battle_point;
        EXPECT_EQ(game.TextOf("totalPowerText"), FormatNumber(centre, "#,0"));
        const auto card = units->GetSubUnitOrNull(AoisCard);
        ASSERT_EQ(card != nullptr, hasCard);
        const std::string counted = hasCard ? "Member power " + FormatNumber(card->character->total_battle_point, "#,0")
                                            : "Center power " + FormatNumber(centre, "#,0");

        game.Tap("memoryButton").UntilView(ViewNames::TownArchiveMember);
        EXPECT_EQ(game.TextOf("totalBattlePointText"), counted);
        game.Tap("rankUpButton").UntilView(ViewNames::TownArchiveCharacterRankDialog);
        EXPECT_EQ(game.TextOf("totalBattlePoint"), counted);
    }

    static std::vector<int> DeckUnitIds()
    {
        const auto deck = EntityRepository::Get<DeckEntity>()->ProduceDeck();
        return Select(deck->PlayerDeck()->player_deck_units, &DeckPlayerDeckUnit::unit_id);
    }
};

const CasesPerProcess memberTopFlowCases("MemberTopFlow", 2, "each case walks the members' screens at length");

TEST_F(MemberTopFlow, TheMembersArePickedForTheDeckAndShownAsThePlayerLikes)
{
    Start();
    EXPECT_EQ(Shown()->UnitId(), CentreId) << "the main unit first";
    EXPECT_TRUE(game.Shows("Front"));

    game.Tap("icon2");
    EXPECT_EQ(Shown()->UnitId(), Hinata);

    // The first empty slot comes after the three members of the front.
    game.Tap("icon5");
    game.UntilView(ViewNames::TownMemberUnitDialog);
    const auto dialog = ViewDirector::Current().TopView()->Properties.As<TownMemberUnitDialogProperties>();
    EXPECT_EQ(dialog->DisplayMode(), UnitDialogDisplayMode::Edit);
    const auto picked = New<TownMemberUnitDialogExitProperties>();
    picked->SetDisplayMode(UnitDialogDisplayMode::Edit);
    picked->SetUnitId(Kaede);
    ViewDirector::Current().Pop(picked);
    game.UntilView(ViewNames::TownMember);
    EXPECT_EQ(server.Requests(DeckEditPath).size(), 1u);
    EXPECT_EQ(DeckUnitIds(), (std::vector{202, 203, 204, Kaede, 0}));
    EXPECT_EQ(Shown()->UnitId(), Kaede) << "the member who joined is selected";
    SavePicture("MemberTopFlow-Joined");

    // A search only moves the selection, and a mission that returns here names whom to show.
    game.Tap("selectButton");
    game.UntilView(ViewNames::TownMemberUnitDialog);
    const auto searched = New<TownMemberUnitDialogExitProperties>();
    searched->SetDisplayMode(UnitDialogDisplayMode::Search);
    searched->SetUnitId(Luna);
    ViewDirector::Current().Pop(searched);
    game.UntilView(ViewNames::TownMember);
    EXPECT_EQ(Shown()->UnitId(), Luna);
    EXPECT_EQ(server.Requests(DeckEditPath).size(), 1u);
    EXPECT_GE(Shown()->CurrentPage(), 1) << "on the page of the waiting members";

    ReturnFromMissionsOf(Kaede);
    EXPECT_EQ(Shown()->UnitId(), Kaede);
    EXPECT_EQ(Shown()->CurrentPage(), 0);

    // Her view mode is kept for her avatar.
    game.Tap("avatarChangeButton");
    const JsonValue modes = JsonValue::Parse(StoredSettings::GetString(StoredSettingsKeys::AvatarIdViewModePairs()));
    EXPECT_EQ(modes["2101"], JsonValue(ToInt(ViewMode::Avatar3D)));
    // As she stands once she has greeted the player.
    const auto image = game.Find<RenderingUnitImage>("avatar3DImage");
    game.Until([&] { return !image->IsLoading() && !image->IsBustupMoving(); }, "her model");
    game.Advance(4).UntilStill();
    SavePicture("MemberTopFlow-Avatar3D");

    // The automatic equipment dresses her, who wears nothing yet.
    ASSERT_TRUE(EntityRepository::Get<PlayerEquipmentEntity>()->Find(false, Kaede).empty());
    game.Tap("Auto equip");
    EXPECT_EQ(server.Requests("/api/unit/equipment/overwrite").size(), 1u);
    EXPECT_FALSE(EntityRepository::Get<PlayerEquipmentEntity>()->Find(false, Kaede).empty());
    // Its figures count up after a short wait, and the picture shows them counted.
    game.UntilStill();
    SavePicture("MemberTopFlow-AutoEquipped");
    // The parameter box tells what the pieces gave her; a tap puts it away.
    game.Tap("backgroundButton");

    // A tab change is kept in the view's arguments before the tutorials hear of it.
    std::vector<MemberTopTabType> tabsWhenTold;
    Broker::Receive<UpdateMemberTopTabMessage>().Subscribe(this, [&] { tabsWhenTold.push_back(Shown()->TabType()); });
    game.Tap("Memoria");
    EXPECT_EQ(tabsWhenTold, std::vector{MemberTopTabType::Memoria});

    // The recommendation puts on her a member memoria that nobody in the deck wears.
    game.Tap("Recommend");
    EXPECT_EQ(server.Requests(DeckEditPath).size(), 2u);
    const auto deck = EntityRepository::Get<DeckEntity>()->ProduceDeck();
    const auto hers =
        FirstOrDefault(deck->PlayerDeck()->player_deck_units, [](const auto& slot) { return slot->unit_id == Kaede; });
    ASSERT_TRUE(hers);
    EXPECT_NE(hers->sub_unit_memoria_id, 0);
    EXPECT_NE(hers->sub_unit_memoria_id, 4002);
    EXPECT_NE(hers->sub_unit_memoria_id, 4003);
    SavePicture("MemberTopFlow-Recommended");

    game.Back();
    EXPECT_TRUE(FindComponent<PreparationList>(Inactive::Include)->IsCurrentOpen());
}

// In 3D she is filmed from the chest up, and once her greeting has been said her mouth rests closed.
TEST_F(MemberTopFlow, InThreeDSheIsFilmedFromTheChestUpAndHerMouthClosesWhenHerGreetingEnds)
{
    Start();
    game.Tap("avatarChangeButton");
    const auto image = game.Find<RenderingUnitImage>("avatar3DImage");
    game.Until([&] { return !image->IsLoading() && !image->IsBustupMoving(); }, "her model");
    game.Advance(4).UntilStill();
    const Ref<Texture> texture = image->GetComponent<RawImage>()->GetTexture();
    const auto camera = FirstOrDefault(Camera::All(), [&](const auto& each) { return each->targetTexture == texture; });
    ASSERT_TRUE(camera);
    // From a hand above her head down to her chest, with her waist below the picture: up and down from the face.
    const Vector3 face = image->AvatarRoot()->Center();
    const auto seen = [&](float above) {
        return camera->WorldToScreenPoint(face + Vector3(0, above, 0)).y / camera->PixelSize().y;
    };
    EXPECT_LT(seen(0.3f), 1) << "over her head";
    EXPECT_GT(seen(-0.2f), 0) << "her chest";
    EXPECT_LT(seen(-0.4f), 0) << "her waist";

    int mouths = 0;
    for (const auto& renderer : image->AvatarRoot()->GetComponentsInChildren<SkinnedMeshRenderer>()) {
        for (const char* vowel : {"mouth_a", "mouth_i", "mouth_o", "mouth_shout_a", "mouth_shout_i", "mouth_shout_o"}) {
            if (renderer->BlendShapeIndex(vowel) < 0)
                continue;
            ++mouths;
            EXPECT_EQ(renderer->GetBlendShapeWeight(vowel), 0) << renderer->ObjectName() << " " << vowel;
        }
    }
    EXPECT_GT(mouths, 0) << "her face's vowels";
}

// A tap over her 3D model is answered over her last picture, as over the stage behind the screens: in the frames that
// take its press and its release, and in one during whose drawing of her it comes (her camera gives way then). Her
// picture costs many times the rest of the screen, and held a tap's first motion back by one or two of its frames.
TEST_F(MemberTopFlow, HerThreeDPictureIsKeptInTheFramesThatTakeATapsPressAndRelease)
{
    Start();
    game.Tap("avatarChangeButton");
    const auto image = game.Find<RenderingUnitImage>("avatar3DImage");
    game.Until([&] { return !image->IsLoading() && !image->IsBustupMoving(); }, "her model").Settle();
    const Ref<Texture> texture = image->GetComponent<RawImage>()->GetTexture();
    const auto camera = FirstOrDefault(Camera::All(), [&](const auto& each) { return each->targetTexture == texture; });
    ASSERT_TRUE(camera);
    Renderer::CaptureScreen();
    EXPECT_TRUE(camera->MayGiveWay()) << "a press that comes while she is drawn ends the frame";
    ExpectPictureKeptForATap(game, *camera, "Equipment");
}

TEST_F(MemberTopFlow, BehindTheMemberStandsABlurredCaptureOfHerPicture)
{
    Start();
    const auto image = game.Find<RawImage>("backgroundImage");
    game.Until([&] { return image->GetColor().a >= 1; }, "the background");
    const Ref<Texture> first = image->GetTexture();
    ASSERT_TRUE(first.As<RenderTexture>()) << "what the background's own camera took";
    const auto camera = FirstOrDefault(FindComponents<Camera>(Inactive::Include),
                                       [](const auto& each) { return each->ObjectName() == "backgroundCamera"; });
    ASSERT_TRUE(camera);
    EXPECT_FALSE(camera->IsEnabled()) << "it draws once, not every frame";

    // So blurred a picture needs no more than half the screen's pixels on each side.
    EXPECT_EQ(first->Size(), glm::vec2(glm::ivec2(Screen::Size() * MemberTopBackground::CaptureScale)));

    game.Tap("icon2");
    game.Until([&] { return image->GetTexture() && image->GetTexture() != first && image->GetColor().a >= 1; },
               "the next member's background");
    EXPECT_TRUE(image->GetTexture().As<RenderTexture>());

    // Under her archive page, which covers the whole screen, nothing shows the capture: it goes back to the pool, and
    // is taken again in time for the first frame that shows her screen.
    game.Tap("memoryButton");
    game.UntilView(ViewNames::TownArchiveMember);
    game.Advance(1);
    EXPECT_FALSE(image->GetTexture());
    int framesWithout = 0;
    int framesShown = 0;
    {
        const FrameHook watch(FramePhase::Render, [&] {
            if (!image->IsActiveInHierarchy())
                return;
            ++framesShown;
            framesWithout += !image->GetTexture().As<RenderTexture>() || image->GetColor().a < 1;
        });
        game.Back().UntilView(ViewNames::TownMember);
        game.Advance(0.5);
    }
    EXPECT_GT(framesShown, 0);
    EXPECT_EQ(framesWithout, 0);
}

// The large pictures read ahead for a tap on an icon are those of the page in sight: a page left lets its members' go.
TEST_F(MemberTopFlow, OnlyThePageInSightKeepsItsMembersLargePicturesReadAhead)
{
    Start();
    game.Settle();
    const int avatar = EntityRepository::Get<PlayerUnitEntity>()->GetSubUnit(Hinata)->Character()->avatar_id;
    const std::string path = ResourcePaths::Format(PathType::AvatarLarge, avatar);
    const auto pool = ComponentLocator::Get<EngineObjectsPool>();
    ASSERT_TRUE(pool->Get<Texture>(path)) << "read ahead for a tap on her icon";

    game.Tap("selectButton");
    Choose(UnitDialogDisplayMode::Search, Luna);
    ASSERT_GE(Shown()->CurrentPage(), 1);
    game.Advance(AssetBundleSpawner::RemovalSeconds + 2);
    EXPECT_FALSE(pool->Get<Texture>(path)) << "nothing holds the picture of a member on a page left";

    // Once the pool has swept the entry of the picture that died, back on her page, hers is read ahead again.
    game.Advance(20);
    ReturnFromMissionsOf(203);
    ASSERT_EQ(Shown()->CurrentPage(), 0) << "the page of the front, hers";
    game.Settle();
    EXPECT_TRUE(pool->Get<Texture>(path));
}

TEST_F(MemberTopFlow, AnEditThatTheServerRefusesLeavesTheListFreeToFollow)
{
    Start();
    server.FailNext(DeckEditPath, 400, "Orvel.Guild.NotEmptyGuildError");
    game.Tap("icon5");
    Choose(UnitDialogDisplayMode::Edit, Kaede);
    game.Tap("primaryButton");
    EXPECT_EQ(game.TopView(), ViewNames::TownMember);
    EXPECT_EQ(DeckUnitIds(), (std::vector{202, 203, 204, 0, 0}));

    game.Tap("selectButton");
    Choose(UnitDialogDisplayMode::Search, Luna);
    EXPECT_GE(Shown()->CurrentPage(), 1) << "the list follows the search again";
    ReturnFromMissionsOf(Hinata);
    EXPECT_EQ(Shown()->CurrentPage(), 0);

    game.Tap("icon5");
    Choose(UnitDialogDisplayMode::Edit, Kaede);
    EXPECT_EQ(server.Requests(DeckEditPath).size(), 2u);
    EXPECT_EQ(DeckUnitIds(), (std::vector{202, 203, 204, Kaede, 0}));
    EXPECT_EQ(Shown()->UnitId(), Kaede);
    EXPECT_EQ(Shown()->CurrentPage(), 0);
}

TEST_F(MemberTopFlow, TheButtonsAndSlotsOpenTheirScreensForTheSelectedMember)
{
    Start(HinatasArchiveOpensLater);
    game.Tap("icon2");
    ASSERT_EQ(Shown()->UnitId(), Hinata);
    game.Tap("memoryButton");
    EXPECT_TRUE(game.Toasted("Her archive is not open yet."));
    EXPECT_EQ(game.TopView(), ViewNames::TownMember);
    EXPECT_TRUE(server.Requests("/api/archive/index").empty());

    // Her lessons open with what the server dealt for them.
    game.Tap("lessonButton");
    game.UntilView(ViewNames::TownMemberLessonDialog);
    const auto lessons = ViewDirector::Current().TopView()->Properties.As<TownMemberLessonDialogProperties>();
    EXPECT_EQ(lessons->SubUnitId(), Hinata);
    EXPECT_EQ(lessons->LessonSeeds().size(), 3u) << "one for each lesson stone";
    ViewDirector::Current().Pop();
    game.UntilView(ViewNames::TownMember);

    // Her weapon slot is empty, so it offers a piece to put on.
    game.Tap("weaponSlot");
    game.UntilView(ViewNames::TownMemberEquipmentChangeDialog);
    const auto change = ViewDirector::Current().TopView()->Properties.As<TownMemberEquipmentChangeDialogProperties>();
    EXPECT_EQ(change->EquipmentTargetUnitId(), Hinata);
    EXPECT_EQ(change->EquipmentType(), EquipmentType::weapon);
    EXPECT_TRUE(change->IsEmptyLeftSide());
    ViewDirector::Current().Pop();
    game.UntilView(ViewNames::TownMember);

    // The centre's is filled, so it shows the piece with a way to take it off or change it.
    game.Tap("icon1");
    game.Tap("weaponSlot");
    game.UntilView(ViewNames::CommonEquipmentDialog);
    const auto piece = ViewDirector::Current().TopView()->Properties.As<CommonEquipmentDialogProperties>();
    EXPECT_EQ(piece->EquipmentTargetUnitId(), CentreId);
    EXPECT_EQ(piece->ViewName(), ViewNames::TownMember);
    EXPECT_EQ(Select(piece->ButtonParameters, &CommonDialogBase::ButtonParameters::labelName),
              (std::vector<std::string>{"Close", "Take off", "Change"}));
    ViewDirector::Current().Pop();
    game.UntilView(ViewNames::TownMember);

    // The centre's archive is open, and its page opens once the archive has been read.
    game.Tap("memoryButton");
    game.UntilView(ViewNames::TownArchiveMember);
    EXPECT_EQ(server.Requests("/api/archive/index").size(), 1u);
    const auto archive = ViewDirector::Current().TopView()->Properties.As<TownArchiveMemberProperties>();
    EXPECT_EQ(archive->CharacterId(), 1);
    EXPECT_FALSE(archive->IsTransitionArchiveTop());
}

// Hinata wears her Running Shoes: a level more on the card shows at once in her figures, in the parameter box and on
// the member top, as the server counts them.
TEST_F(MemberTopFlow, StrengtheningHerMemberCardRaisesHerFiguresAtOnce)
{
    const std::string before = OpenHinatasCard();
    game.Tap("Strengthen").Tap("strengthenButton");
    ASSERT_EQ(server.Requests("/api/sub_unit_memoria/enhance").size(), 1u);
    game.Until([] { return !FindComponents<CommonParameterBox>().empty(); }, "the parameter box");
    game.UntilStill();
    SavePicture("MemberTopFlow-CardStrengthened");
    if (game.FindOrNull("backgroundButton"))
        game.Tap("backgroundButton");
    while (game.TopView() != ViewNames::TownMember)
        game.Back();
    const std::string after = FormatNumber(Power(Hinata), "#,0");
    EXPECT_NE(after, before);
    game.Tap("Equipment");
    EXPECT_EQ(game.TextOf("totalPowerText"), after) << "without switching member";
}

// Hinata takes Sakura's card in the stage deck: the deck edit's answer brings both as they now stand, so that her
// power, Sakura's and the header's read the server's new figures at once, without a new start.
TEST_F(MemberTopFlow, MovingAMemberCardInTheDeckMovesBothWearersPowerAtOnce)
{
    const std::string before = OpenHinatasCard();
    game.Tap("Change");
    game.UntilView(ViewNames::TownSubUnitMemoriaChangeDialog);
    game.Tap("scroll[2]").Tap("Change"); // Sakura's, after 4001 and 4006
    game.UntilView(ViewNames::TownSubUnitMemoriaChangeConfirmDialog);
    game.Tap("Move");
    ASSERT_EQ(server.Requests(DeckEditPath).size(), 1u);
    game.UntilStill();
    const bool boxed = game.FindOrNull("backgroundButton") != nullptr;
    EXPECT_TRUE(boxed) << "the parameter box shows her rise";
    if (boxed)
        game.Tap("backgroundButton");
    while (game.TopView() != ViewNames::TownMember)
        game.Back();

    const std::string hers = FormatNumber(Power(Hinata), "#,0");
    EXPECT_NE(hers, before);
    game.Tap("Equipment");
    EXPECT_EQ(game.TextOf("totalPowerText"), hers) << "without switching member";
    game.Tap("icon3");
    EXPECT_EQ(game.TextOf("totalPowerText"), FormatNumber(Power(Sakura), "#,0")) << "she wears none now";

    int64_t deck = server.Document("shared/units/center")["total_battle_point"].Long();
    for (const int unitId : DeckUnitIds())
        deck += unitId != 0 ? Power(unitId) : 0;
    game.Back();
    game.Tap("menu").Tap("footerButtons.home");
    game.UntilView(ViewNames::TownHome);
    EXPECT_EQ(game.TextOf("totalPower"), FormatNumber(deck, "#,0"));
}

// The box of her new figures stands in the middle of the screen for a few seconds: the buttons around it take the
// first tap while it shows, and a tap on the box itself puts it away.
TEST_F(MemberTopFlow, TheBoxOfHerNewFiguresLeavesTheButtonsAroundItToTheFirstTap)
{
    Start();
    const auto box = ComponentLocator::Get<CommonParameterBox>();
    const auto untilTheBoxShows = [&] {
        game.Until([&] { return box->CurrentState() == ToastQueue::State::Show; }, "the parameter box");
    };
    game.Tap("autoDetachButton");
    untilTheBoxShows();
    game.Tap("menu");
    EXPECT_NE(box->CurrentState(), ToastQueue::State::Standby) << "the tap went to the menu, not to the box";
    game.Tap("footerButtons.home");
    game.UntilView(ViewNames::TownHome);

    game.Tap("footerButtons.member").Tap("Members");
    game.UntilView(ViewNames::TownMember);
    game.Tap("autoSetButton");
    untilTheBoxShows();
    game.Advance(0.3).Tap("backgroundButton");
    EXPECT_TRUE(box->IsStandby()) << "a tap on the box puts it away";
}

// A member's power is one figure: the member top's, and her trust's on her archive page.
TEST_F(MemberTopFlow, AMembersPowerReadsTheSameOnHerArchivePage)
{
    Start();
    game.Tap("icon2");
    ASSERT_EQ(Shown()->UnitId(), Hinata);
    const std::string power = game.TextOf("totalPowerText");
    game.Tap("memoryButton").UntilView(ViewNames::TownArchiveMember);
    game.Tap("rankUpButton").UntilView(ViewNames::TownArchiveCharacterRankDialog);
    EXPECT_THAT(game.TextOf("totalBattlePoint"), ::testing::HasSubstr(power));
    SavePicture("MemberTrustPower");
}

// Her centre and her member card each have a power, and the member top shows each by itself. Her archive page counts
// one of them for her trust and names which: her member card's while she has one, her centre's while she has none.
TEST_F(MemberTopFlow, HerArchivePageCountsHerMemberCardsPowerAndSaysSo)
{
    ExpectHerArchivePageToName(true);
}

TEST_F(MemberTopFlow, HerArchivePageCountsHerCentresPowerWhileSheHasNoCardAndSaysSo)
{
    server.EditDocument("shared/units/sub_units", [](JsonValue& units) {
        JsonValue::Array kept;
        for (const JsonValue& unit : units.Items())
            if (unit["character"]["unit_id"].Int() != AoisCard)
                kept.push_back(unit);
        units = JsonValue(std::move(kept));
    });
    server.EditDocument("shared/units/all_unit_decks", [](JsonValue& decks) {
        for (JsonValue& deck : decks.Items())
            for (JsonValue& slot : deck["player_deck_units"].Items())
                if (slot["unit_id"].Int() == AoisCard)
                    slot["unit_id"] = 0;
    });
    ExpectHerArchivePageToName(false);
}

// Her model costs as much to draw as a page: under her archive page, which covers the whole screen, it stands still,
// with no texture held for it, and it moves again when she comes back.
TEST_F(MemberTopFlow, HerModelStandsStillUnderHerArchivePage)
{
    Start();
    const auto drawsHer = [] {
        return Any(Camera::All(), [](const Handle<Camera>& camera) {
            return camera && camera->GetObject()->Name() == "renderingCamera";
        });
    };
    game.Until(drawsHer, "her model");
    int framesDrawnUnderThePage = 0;
    {
        const FrameHook watch(FramePhase::Render, [&] {
            framesDrawnUnderThePage += game.Stands(ViewNames::TownArchiveMember) && drawsHer();
        });
        game.Tap("memoryButton");
        game.UntilView(ViewNames::TownArchiveMember);
    }
    EXPECT_EQ(framesDrawnUnderThePage, 0) << "from the page's first frame";
    game.Advance(2);
    EXPECT_FALSE(drawsHer());
    const auto image = FindComponents<RenderingUnitImage>(Inactive::Include).at(0);
    EXPECT_FALSE(image->GetComponent<RawImage>()->GetTexture()) << "her texture went back to the pool";
    game.Back().UntilView(ViewNames::TownMember);
    game.Until(drawsHer, "her model again");
    EXPECT_TRUE(image->GetComponent<RawImage>()->GetTexture().As<RenderTexture>());
}

TEST_F(MemberTopFlow, TheTrainingMissionsGoLandsOnAMemberSheCanTrain)
{
    game.StartInTown();
    GoByTheMemberMission(game);
    ASSERT_EQ(Shown()->UnitId(), Hinata) << "not the centre, who has no training";
    game.Tap("trainingButton");
    game.UntilView(ViewNames::TownMemberTrainingDialog);
    EXPECT_EQ(ViewDirector::Current().TopView()->Properties.As<TownMemberTrainingDialogProperties>()->SubUnitId(),
              Hinata);
}

TEST_F(MemberTopFlow, AnUltraRareMemberOpensInHerMovie)
{
    server.EditDocument("shared/units/avatars", [](JsonValue& avatars) {
        avatars.Items().push_back(
            JsonValue::Object{{"avatar_id", NoasUltraRareAvatar}, {"fragment", 0}, {"is_open", true}});
    });
    server.EditDocument("shared/units/sub_units", [](JsonValue& units) {
        for (JsonValue& unit : units.Items())
            if (unit["character"]["unit_id"].Int() == Noa)
                unit["character"]["avatar_id"] = NoasUltraRareAvatar;
    });
    Start();
    EXPECT_FALSE(IsMovieShown()) << "the centre's photo";

    ReturnFromMissionsOf(Noa);
    ASSERT_EQ(Shown()->UnitId(), Noa);
    EXPECT_TRUE(IsMovieShown());
    EXPECT_TRUE(game.Shows("Photo")) << "the next mode after the movie";
    SavePicture("TownMember-Movie");

    game.Tap("avatarChangeButton");
    EXPECT_FALSE(IsMovieShown());
    EXPECT_TRUE(game.Shows("3D model"));
}

} // namespace
} // namespace Orvel
