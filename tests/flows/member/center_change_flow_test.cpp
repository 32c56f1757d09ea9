/*
 * Follows a change of center from the member selection, or from a new photo, to the view where it
 * ends, and checks the request, the items and the deck along the way. ChooseMember brings a test
 * as far as the type selection, where Decide leads to a confirmation that differs for another
 * member and for another type of the same one. Expected results are read from the requests the
 * server received and from the game's own entities, so both sides have to agree. Edits to the
 * server's data come before the start of the game that is to read them.
 */
#include "base/containers/collections.h"
#include "base/text/format.h"
#include "common/arguments/center_member_select_properties.h"
#include "common/arguments/character_rank_properties.h"
#include "common/center_member/center_select_properties.h"
#include "common/center_photo_utility.h"
#include "common/dialogs/acquisition/acquisition_properties.h"
#include "common/dialogs/spend/spend_properties.h"
#include "common/tutorial/tutorial_manager.h"
#include "masterdata/item_rules.h"
#include "masterdata/tables/media/photos.h"
#include "messages/transition_messages.h"
#include "network/apis/units/skill_records.h"
#include "network/entities/player/item_possession.h"
#include "network/entities/player/player_entity.h"
#include "network/entities/units/deck_entity.h"
#include "network/entities/units/skill_entity.h"
#include "network/models/deck/deck.h"
#include "tests/support/game_flow.h"
#include "tests/support/master_data.h"

namespace Orvel {
namespace {

// Item ids as they stand in the requests: 24 in item_info when a member is paid for, 6 in
// current_item_info when skills are raised.
constexpr int CenterRibbon = 24;
constexpr int TechniqueBook = 6;

/// From the home, through the member selection, as a player who leads with Aoi.
class CenterChangeFlow : public GameFlow {
public:
    // The current center is character 1, so passing 1 selects the same member again and passing 2
    // another one. The ASSERT needs a void function, and when it fails it leaves this helper
    // alone: the calling test still runs on.
    void ChooseMember(int characterId)
    {
        game.StartInTown();
        const auto select = New<CenterMemberSelectProperties>();
        select->SetIsTutorial(false);
        select->SetCurrentCharacterId(1);
        select->SetFirstSelectCharacterId(characterId);
        game.Open(ViewNames::CommonCenterMemberSelect, select).Tap("Choose her");
        ASSERT_EQ(game.TopView(), ViewNames::TownMemberCenterTypeSelect);
    }

    // Reads the count that the game holds, which has to follow the server's answer after a change
    // or a raise.
    static int64_t Held(ItemType type, int id) { return ToPossession(type, id); }
    static Ref<DeckEntity> Decks() { return EntityRepository::Get<DeckEntity>(); }
    // The ids keep the order of the entity's list, so the comparisons below check the order as
    // well as the content.
    static std::vector<int64_t> CentreSkills()
    {
        return Select(EntityRepository::Get<SkillEntity>()->CenterSkills(), &BattleSkillLevelInfo::battle_skill_id);
    }
};

TEST_F(CenterChangeFlow, AnotherMemberCostsARibbonAndTheHomeShowsHerAfterwards)
{
    ChooseMember(2);
    // Taken as a copy before the change, since the label will show another number by the time the
    // two are compared.
    const std::string powerBefore = game.TextOf("totalPower");
    game.Tap("Decide");
    ASSERT_EQ(game.TopView(), ViewNames::TownProfileCenterChangeConfirm);
    EXPECT_TRUE(game.Shows("Use 1 × Center Ribbon to change your center?"));

    game.Tap("OK");
    const JsonValue sent = server.LastBody("/api/unit/mainunit/change");
    EXPECT_EQ(sent["unit_id"].Int(), 102);
    // item_info is what is paid and current_item_info what is held before paying. Both say 1 here,
    // so 1 - 1 = 0 ribbons are left, as checked below.
    EXPECT_EQ(sent["item_info"].At(0), JsonValue::Parse(R"({"item_id": 24, "item_type": 111, "quantity": 1})"));
    EXPECT_EQ(sent["current_item_info"].At(0), JsonValue::Parse(R"({"id": 24, "quantity": 1, "type": 111})"));
    ASSERT_EQ(game.TopView(), ViewNames::CommonDialog) << "the ribbon was spent, and nothing came back";
    EXPECT_TRUE(game.Shows("Your center has changed"));

    game.Tap("Not now");
    EXPECT_EQ(game.TopView(), ViewNames::TownHome);
    EXPECT_EQ(Decks()->CenterUnitId(), 102);
    EXPECT_EQ(Decks()->CenterUnitType(), UnitType::agility);
    EXPECT_EQ(EntityRepository::Get<PlayerEntity>()->Player->profile_avatar->avatar_id, 1021);
    EXPECT_EQ(Held(ItemType::consumable_item, CenterRibbon), 0);
    EXPECT_NE(game.TextOf("totalPower"), powerBefore);
    // Hinata leads as Agility, with that type's skills in the places where Aoi's stood.
    EXPECT_EQ(CentreSkills(), (std::vector<int64_t>{104, 105, 106, 107}));
    // The type has four skills but the deck fills two of its four places; an empty place reads as
    // 0.
    EXPECT_EQ(ToIds(Decks()->ProduceDeck()->PlayerDeck()->Skills()), (std::vector<int64_t>{104, 105, 0, 0}));
}

TEST_F(CenterChangeFlow, ANewStyleIsShownBeforeTheChangeEnds)
{
    // The edited document is the server's answer to the change itself. The added costume puts the
    // style dialog in front of the closing one, where the test above goes straight to it.
    server.EditDocument("api/unit/mainunit/change", [](JsonValue& answer) {
        answer["player_costumes"] = JsonValue::Parse(R"([{"costume_id": 4, "character_ids": [2]}])");
    });
    ChooseMember(2);
    game.Tap("Decide").Tap("OK");
    ASSERT_EQ(game.TopView(), ViewNames::CommonGetStyleDialog);
    EXPECT_TRUE(game.Shows("Nocturne Dress"));

    // The change is already made at this point, so the back key closes the style dialog and
    // uncovers the closing one.
    game.Back();
    EXPECT_EQ(game.TopView(), ViewNames::CommonDialog);
    EXPECT_TRUE(game.Shows("Your center has changed"));
}

TEST_F(CenterChangeFlow, TheCentreTakesAnotherTypeAndRestoresHerSkills)
{
    ChooseMember(1);
    // The first page is the type she already leads in, so Decide gives a message and stays on the
    // same view.
    game.Tap("Decide");
    EXPECT_TRUE(game.Shows("She is already your center in this type."));
    EXPECT_EQ(game.TopView(), ViewNames::TownMemberCenterTypeSelect);

    game.Tap("rightButton");
    EXPECT_TRUE(game.Shows("Sense of Rhythm")) << "the skills follow the page";
    game.Tap("Decide");
    ASSERT_EQ(game.TopView(), ViewNames::TownMemberCenterTypeSelectConfirmDialog);
    EXPECT_TRUE(game.Shows("Make Aoi Kirisawa your center as Agility?"));

    // Later counts are checked against this one: two books come back with the change, and raising
    // the skills spends them again, so the count ends where it began.
    const int64_t books = Held(ItemType::consumable_item, TechniqueBook);
    game.Tap("Change");
    // Another type of the same member costs nothing, so both lists are empty. The whole body is
    // compared, and an extra field would fail.
    EXPECT_EQ(server.LastBody("/api/unit/mainunit/change"), JsonValue::Parse(R"({"current_item_info": [],
        "item_info": [], "unit_id": 312})"));
    ASSERT_EQ(game.TopView(), ViewNames::TownMemberCenterTypeChangedDialog);
    EXPECT_TRUE(game.Shows("Technique Book"));
    EXPECT_EQ(Held(ItemType::consumable_item, TechniqueBook), books + 2) << "what raising Rising Star to level 2 took";

    game.Tap("Raise skills");
    ASSERT_EQ(game.TopView(), ViewNames::TownMemberCenterSkillAutoEnhanceDialog);
    EXPECT_TRUE(game.Shows("Quickstep"));
    game.Tap("Raise");
    EXPECT_TRUE(game.Shows("The center skills have been raised."));
    // Format turns doubled braces into single ones and puts the count in place of {0}. The
    // quantity is what the player holds, not what is spent: with 5 books at the start it would be
    // 7.
    EXPECT_EQ(
        server.LastBody("/api/unit/mainunit/restore_skill"),
        JsonValue::Parse(Format(R"({{"current_item_info": [{{"id": 6, "quantity": {0}, "type": 111}}]}})", books + 2)));
    EXPECT_EQ(game.TopView(), ViewNames::TownHome);
    EXPECT_EQ(Decks()->CenterUnitId(), 312);
    EXPECT_EQ(Held(ItemType::consumable_item, TechniqueBook), books);
    EXPECT_EQ(CentreSkills(), (std::vector<int64_t>{104, 105, 106, 107})) << "the skills of her new type";
    // Skill 104 stands at level 2 because the level raised in her former type has been carried
    // over to the new one.
    EXPECT_EQ(EntityRepository::Get<SkillEntity>()->GetCenterSkill(104)->skill_level, 2) << "restored";
    EXPECT_EQ(ToIds(Decks()->ProduceDeck()->PlayerDeck()->Skills()), (std::vector<int64_t>{104, 105, 0, 0}));
}

TEST_F(CenterChangeFlow, ANewPlayerConfirmsHerFirstCentreWithNoTypeToChoose)
{
    game.StartInTutorial();
    // The tip must be in the tables before the selection opens, because the selection shows it at
    // once. Its dialog then lies on top and has to be closed before a member can be chosen.
    LoadSampleMasterData(R"(
        [TutorialTips]
        Id | Order | TutorialId>TutorialAfterSignup | IsBeforeSignup | TipsType     | Title
        16 | 16    | 0                              | true           | CenterSelect | Your center
        [TutorialTipsPage]
        Id  | TipsId>TutorialTips | Page | ResourceId>@TutorialTipsImage
        161 | 16                  | 1    | 1)");
    game.Open(ViewNames::CommonCenterMemberSelect, New<CenterMemberSelectProperties>());
    game.UntilView(ViewNames::TutorialTipsDialog).Tap("Close");
    game.Tap("Choose her");
    ASSERT_EQ(game.TopView(), ViewNames::CommonDialog);
    EXPECT_TRUE(game.Shows("Your center"));

    game.Tap("Let's begin");
    EXPECT_FALSE(game.Stands(ViewNames::CommonCenterMemberSelect));
    EXPECT_FALSE(game.Stands(ViewNames::TownMemberCenterTypeSelect));
    // In the tutorial the choice is kept by the manager and no change is requested, which the
    // empty list of requests confirms.
    EXPECT_NE(TutorialManager::Instance()->CurrentTutorialMainUnitId(), 0);
    EXPECT_TRUE(server.Requests("/api/unit/mainunit/change").empty());
}

// With no trust dialog of the archive below the photo, the change returns to the photo itself.
TEST_F(CenterChangeFlow, ANewCentrePhotoLeadsToTheChangeAndBackToThePhoto)
{
    game.StartInTown();
    const auto photo = New<CommonGetCenterPhotoProperties>();
    photo->SetCenterPhoto(Table<CenterPhotoData>().FirstOrDefault(1));
    game.Open(ViewNames::CommonGetCenterPhoto, photo).Tap("centerSelectButton");
    // The photo leads to Aoi, whose first page is the type she already has. rightButton turns to
    // the next type, as Decide would otherwise be refused.
    game.Tap("Choose her").Tap("rightButton").Tap("Decide").Tap("Change");
    ASSERT_EQ(game.TopView(), ViewNames::TownMemberCenterTypeChangedDialog);

    game.Tap("Not now");
    EXPECT_EQ(game.TopView(), ViewNames::CommonGetCenterPhoto);
    EXPECT_EQ(Decks()->CenterUnitId(), 312);
}

// A trust step of the archive that brings a centre photo: the change ends back at the step's dialog, which hears of
// the new rank.
TEST_F(CenterChangeFlow, ANewCentrePhotoFromATrustStepReturnsToTheTrustDialogWithTheRank)
{
    game.StartInTown();
    Ref<PopTownArchiveCharacterRankUpProperties> handed;
    // Subscribed before any view opens, so that no resume is missed. Views that resume with other
    // properties send the same message, and the cast lets through just those of a rank-up.
    Broker::Receive<OnLayerResumeWithPropertiesMessage>().Subscribe(
        this, [&](const OnLayerResumeWithPropertiesMessage& message) {
            if (const auto rankUp = message.Properties.As<PopTownArchiveCharacterRankUpProperties>())
                handed = rankUp;
        });
    const auto trust = New<TownArchiveCharacterRankDialogProperties>();
    trust->SetCharacterId(2);
    trust->SetCharacterName("Hinata Morizono");
    // The trust dialog is opened before the photo so that it lies below it. This is what makes the
    // change end there and not at the photo, as in the test above.
    game.Open(ViewNames::TownArchiveCharacterRankDialog, trust);
    const auto photo = New<CommonGetCenterPhotoProperties>();
    photo->SetCenterPhoto(Table<CenterPhotoData>().FirstOrDefault(1));
    game.Open(ViewNames::CommonGetCenterPhoto, photo).Tap("centerSelectButton");
    game.Tap("Choose her").Tap("rightButton").Tap("Decide").Tap("Change");
    game.Tap("Not now");

    EXPECT_EQ(game.TopView(), ViewNames::TownArchiveCharacterRankDialog);
    // Stops here if no rank-up message came, because the title is read through the pointer next.
    ASSERT_TRUE(handed);
    EXPECT_FALSE(handed->Title().empty());
    EXPECT_EQ(Decks()->CenterUnitId(), 312);
}

// The photo she chose is the server's from then on: the next start shows it as her centre's.
TEST_F(CenterChangeFlow, AChosenCentrePhotoIsKeptForTheNextStart)
{
    // The photo has to be among the player's own before the game starts, or there would be nothing
    // to choose.
    server.EditDocument("shared/initialize/units",
                        [](JsonValue& units) { units["center_photo_ids"] = JsonValue::Parse("[1]"); });
    game.StartInTown();
    const auto photos = New<CommonCenterPhotoSelectProperties>();
    photos->SetCharacterId(1);
    game.Open(ViewNames::CommonCenterPhotoSelect, photos);
    // Settle lets the request go out before its body is read.
    game.Tap("Encore Night").Tap("closeButton").Settle();
    EXPECT_EQ(server.LastBody("/api/center_photo/set_center_photo")["center_photo_id"].Int(), 1);

    // Starting the game again drops what it held, so the photo id found afterwards has to come
    // from the server.
    game.Launch().StartInTown();
    EXPECT_EQ(CenterPhotoUtility::GetCurrentCenterPhotoId(1), 1);
}

TEST_F(CenterChangeFlow, TooFewItemsOpensTheShortageAndSendsNothing)
{
    // With no ribbon left the price is asked in coins: 300 against the 50 free and 0 paid ones set
    // below, which leaves the 250 reported as short.
    server.EditDocument("shared/player_items",
                        [](JsonValue& items) { items.FindItem("item_id", CenterRibbon)->operator[]("quantity") = 0; });
    server.EditDocument("shared/coin", [](JsonValue& coin) {
        coin["free_coin"] = 50;
        coin["paid_coin"] = 0;
    });
    ChooseMember(2);
    game.Tap("Decide");
    EXPECT_TRUE(game.Shows("Use 300 × Coins to change your center?"));
    game.Tap("OK");
    ASSERT_EQ(game.TopView(), ViewNames::CommonShortageDialog);
    EXPECT_EQ(ViewDirector::Current().TopView()->Properties.As<CommonShortageDialogProperties>()->ShortageCoinCount(),
              250);
    EXPECT_TRUE(server.Requests("/api/unit/mainunit/change").empty());

    // The shortage lies over the confirmation, so two steps back are needed to reach the type
    // selection.
    game.Back();
    EXPECT_EQ(game.TopView(), ViewNames::TownProfileCenterChangeConfirm);
    game.Back();
    EXPECT_EQ(game.TopView(), ViewNames::TownMemberCenterTypeSelect) << "closing before the change goes back one step";
}

} // namespace
} // namespace Orvel
