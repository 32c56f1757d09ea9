#include "base/json/json.h"
#include "common/arguments/member_detail_properties.h"
#include "common/arguments/member_skill_properties.h"
#include "common/arguments/memoria_edit_properties.h"
#include "common/arguments/other_player_profile_properties.h"
#include "common/arguments/other_player_sub_unit_memoria_properties.h"
#include "common/widgets/buttons/common_push_button.h"
#include "engine/scene/engine_object.h"
#include "masterdata/events/game_mode.h"
#include "network/api_request_task.h"
#include "network/apis/player/profile.h"
#include "network/apis/units/deck_info_records.h"
#include "tests/support/game_flow.h"
#include "tests/support/master_data.h"
#include "town/inventory/equipment_mount_dialog_properties.h"
#include "town/member/library_properties.h"
#include "view/view_director.h"
#include "view/view_names.h"

namespace Orvel {
namespace {

constexpr std::string_view DeckPath = "/api/player/detail/deck";

/// Mika's decks, as the stand-in makes them: Hinata, the member of her icon, as centre, wearing the sample centre's
/// pieces, and the sample's members from the second on, weighed so that her stage deck has the power of her profile
/// (99,600), the first two wearing member cards. Only the guild raid deck has a support team, its last three.
class OtherPlayerPartyFlow : public GameFlow {
public:
    /// From Mika's profile, by its party button; in the town that has been started, or else one of its own.
    void OpenParty(bool isStarted = false)
    {
        if (!isStarted)
            game.StartInTown();
        const auto properties = New<OtherPlayerProfileProperties>();
        properties->SetGameMode(ToInt(GameMode::stage));
        PlayerDetailRequest request;
        request.player_id = "player-mika";
        request.world_id = 1;
        QueueRequest(std::move(request), Forever,
                     [properties](const Ref<PlayerDetailResponse>& detail) { properties->PlayerDetail = detail; });
        game.Settle();
        ViewDirector::Current().Push(ViewNames::TownOtherPlayerProfile, properties);
        game.UntilView(ViewNames::TownOtherPlayerProfile);
        game.Tap("partyButton").UntilView(ViewNames::TownOtherPlayerParty);
    }

    size_t DeckRequests() const { return server.Requests(DeckPath).size(); }
    bool IsShown(std::string_view target) const { return static_cast<bool>(game.FindOrNull(target)); }

    template <class Arguments>
    Ref<Arguments> Opened(std::string_view view)
    {
        game.UntilView(view);
        return ViewDirector::Current().TopView()->Properties.As<Arguments>();
    }

    void BackToParty() { game.Back().UntilView(ViewNames::TownOtherPlayerParty); }

    /// Chooses a mode in the contents-select dialog, or backs out of it when `mode` is empty.
    void ChooseMode(std::string_view mode)
    {
        game.Tap("deckChangeButton").UntilView(ViewNames::TownOtherPlayerPartyContentsSelectDialog);
        if (mode.empty())
            game.Tap("backButton");
        else
            game.Tap(mode).Tap("primaryButton");
        game.UntilView(ViewNames::TownOtherPlayerParty);
    }
};

TEST_F(OtherPlayerPartyFlow, ThePartyButtonShowsTheDeckOfTheProfilesModeWithTheCentreChosen)
{
    OpenParty();
    EXPECT_EQ(server.LastBody(DeckPath),
              JsonValue::Parse(R"({"game_mode": 1, "player_id": "player-mika", "world_id": 1})"));
    EXPECT_EQ(game.TextOf("playerNameText"), "Mika");
    EXPECT_EQ(game.TextOf("playerRankText"), "Rank 24");
    EXPECT_EQ(game.TextOf("unlockAvatarsCountText"), "Members 15/27");
    EXPECT_EQ(game.TextOf("totalDeckPowerText"), "99,600");
    EXPECT_EQ(game.TextOf("deckNameTextFiled"), "Stage");
    EXPECT_TRUE(IsShown("mainUnitThumbnail.selectedObject"));
    EXPECT_TRUE(IsShown("memoriaObject"));
    EXPECT_FALSE(IsShown("disableSupportObject")) << "no support team outside the guild raid";
    EXPECT_TRUE(IsShown("support1.emptyObject")) << "a slot beyond the deck is empty";
    EXPECT_FALSE(game.Find("support1.emptyButton")->GetComponent<CommonPushButton>()->IsInteractable());
}

TEST_F(OtherPlayerPartyFlow, MembersWhoGraduatedBeforeThePlayerBeganAreNotCounted)
{
    // Mika began 60 days ago, in 2030: Koharu graduates after that and still counts, Luna (two avatars) before and does
    // not.
    game.StartInTown();
    LoadSampleMasterData(R"(
        [Character]
        Id | Name            | Phonetic        | Generation | GraduateDate        | VoiceSettingId>VoiceSetting
        1  | Aoi Kirisawa    | aoi kirisawa    | 1          |                     | 1
        2  | Hinata Morizono | hinata morizono | 1          |                     | 2
        3  | Sakura Tokiwa   | sakura tokiwa   | 1          |                     | 3
        4  | Yuzu Hanamori   | yuzu hanamori   | 1          |                     | 4
        5  | Rin Amagase     | rin amagase     | 2          |                     | 5
        6  | Sumire Kagurai  | sumire kagurai  | 2          |                     | 6
        7  | Noa Tsukishiro  | noa tsukishiro  | 2          |                     | 7
        8  | Akane Hibino    | akane hibino    | 2          |                     | 8
        9  | Mio Shirasagi   | mio shirasagi   | 3          |                     | 9
        10 | Kaede Fujinami  | kaede fujinami  | 3          |                     | 10
        11 | Koharu Nanase   | koharu nanase   | 3          | 2030-12-31 00:00:00 | 11
        12 | Luna Mizuhara   | luna mizuhara   | 3          | 2029-01-01 00:00:00 | 12
        14 | Shiori Kanzaki  | shiori kanzaki  | 1          | 2030-05-31 00:00:00 | 0)");
    OpenParty(true);
    EXPECT_EQ(game.TextOf("unlockAvatarsCountText"), "Members 15/25") << "her 14 members and the centre, of 24 and 1";
}

TEST_F(OtherPlayerPartyFlow, EachUnitShowsItsStatusAndCardAndOpensItsDetails)
{
    OpenParty();
    const std::string centre = game.TextOf("memberNameText");

    // A member with a card: her card area, the card's dialog and its awakening information.
    game.Tap("front1.cellButton");
    EXPECT_NE(game.TextOf("memberNameText"), centre);
    EXPECT_TRUE(IsShown("subUnitMemoriaObject"));
    EXPECT_FALSE(IsShown("memoriaObject"));
    EXPECT_TRUE(IsShown("subUnitMemoriaThumbnail"));
    game.Tap("subUnitMemoriaThumnailButton");
    const auto card =
        Opened<OtherPlayer::TownOtherPlayerSubUnitMemoriaProperties>(ViewNames::TownOtherPlayerSubUnitMemoriaDialog);
    ASSERT_TRUE(card && card->SubUnitMemoria && card->SubUnit);
    EXPECT_EQ(card->SubUnitMemoria->sub_unit_memoria_id, 4001);
    EXPECT_FALSE(card->IsShowAvailableSkillsOnly);
    game.Tap("awakeningInformationButton").UntilView(ViewNames::TownSubUnitMemoriaAwakeningInformationDialog);
    game.Back().UntilView(ViewNames::TownOtherPlayerSubUnitMemoriaDialog);
    BackToParty();

    // The status detail of a member carries her card.
    game.Tap("statusInformation.statusDetailButton");
    const auto memberStatus = Opened<TownMemberStatusDetailProperties>(ViewNames::TownMemberStatusDetail);
    ASSERT_TRUE(memberStatus && memberStatus->OtherPlayerSubUnit);
    EXPECT_EQ(memberStatus->SubUnitMemoriaId(), 4001);
    BackToParty();

    // A member without one keeps the area, without a picture, whose empty slot opens nothing; the same member again
    // changes nothing.
    game.Tap("front3.cellButton");
    EXPECT_TRUE(IsShown("subUnitMemoriaObject"));
    EXPECT_FALSE(IsShown("subUnitMemoriaThumbnail"));
    game.Tap("subUnitMemoriaThumnailButton");
    EXPECT_EQ(game.TopView(), ViewNames::TownOtherPlayerParty) << "an empty card slot opens nothing";
    game.Tap("front3.cellButton");
    EXPECT_TRUE(IsShown("front3.selectedObject"));

    // Holding a member opens her details with the deck's collection, and keeps the selection.
    game.Hold("front2.cellButton", 1);
    const auto member = Opened<TownMemberSubUnitDetailProperties>(ViewNames::TownMemberSubUnitDetail);
    ASSERT_TRUE(member && member->OtherPlayerSubUnit);
    EXPECT_TRUE(member->IsUnlock());
    EXPECT_TRUE(member->OtherPlayerOpenArcanumIds && member->OtherPlayerAvatars);
    BackToParty();
    EXPECT_TRUE(IsShown("front3.selectedObject"));

    // The centre: the deck's cards again, her status detail with the deck's skills, her equipment and her details.
    game.Tap("mainUnitThumbnail.cellButton");
    EXPECT_EQ(game.TextOf("memberNameText"), centre);
    EXPECT_TRUE(IsShown("memoriaObject"));
    game.Tap("statusInformation.statusDetailButton");
    const auto centreStatus = Opened<TownMemberStatusDetailProperties>(ViewNames::TownMemberStatusDetail);
    ASSERT_TRUE(centreStatus && centreStatus->OtherPlayerMainUnit && centreStatus->OtherPlayerSkills);
    BackToParty();

    game.Tap("statusInformation.weaponSlot");
    const auto equipment = Opened<CommonEquipmentMountDialogProperties>(ViewNames::CommonEquipmentMountDialog);
    ASSERT_TRUE(equipment && equipment->Parameter && equipment->Parameter->Model);
    EXPECT_EQ(equipment->Parameter->Model->unit_id, 102);
    BackToParty();

    game.Hold("mainUnitThumbnail.cellButton", 1);
    const auto centreDetail = Opened<TownMemberCenterUnitDetailProperties>(ViewNames::TownMemberCenterUnitDetail);
    ASSERT_TRUE(centreDetail && centreDetail->OtherPlayerMainUnit);
    EXPECT_EQ(centreDetail->UnitId(), 102);
    EXPECT_FALSE(centreDetail->OtherPlayerSkills.empty());
    BackToParty();

    game.Tap("memoriaThumbnailSet.slotA");
    const auto memoria = Opened<TownOtherPlayerMemoriaProperties>(ViewNames::TownOtherPlayerMemoria);
    ASSERT_TRUE(memoria && memoria->Memoria);
    BackToParty();

    game.Tap("playerDetailButton");
    const auto library = Opened<TownMemberLibraryDialogProperties>(ViewNames::TownMemberLibraryDialog);
    ASSERT_TRUE(library);
    EXPECT_TRUE(library->IsOtherPlayer());
    EXPECT_FALSE(library->OtherPlayerSubUnitMemorias.empty());
}

TEST_F(OtherPlayerPartyFlow, TheGuildRaidDeckLeavesItsSupportTeamOutOfThePower)
{
    OpenParty();
    const std::string centre = game.TextOf("statusInformation.totalPowerText");
    ChooseMode("Guild Raid");
    EXPECT_EQ(server.LastBody(DeckPath)["game_mode"].Int(), 6);
    EXPECT_EQ(game.TextOf("totalDeckPowerText"), "112,816") << "the stage deck's, and her fifth member's";
    EXPECT_EQ(game.TextOf("statusInformation.totalPowerText"), centre) << "her centre, as in her stage deck";
    EXPECT_TRUE(IsShown("disableSupportObject"));
    EXPECT_FALSE(IsShown("support3.emptyObject"));
    EXPECT_TRUE(IsShown("mainUnitThumbnail.selectedObject")) << "a new deck starts on its centre";

    // The mode shown, and backing out, ask nothing.
    ChooseMode("Guild Raid");
    ChooseMode("");
    EXPECT_EQ(DeckRequests(), 2u);

    ChooseMode("Stage");
    EXPECT_EQ(game.TextOf("totalDeckPowerText"), "99,600");
    EXPECT_FALSE(IsShown("disableSupportObject"));
}

TEST_F(OtherPlayerPartyFlow, CloseFadesOutAndPopsOnce)
{
    OpenParty();
    const Vector2 close = game.PointOn("closeButton");
    game.Press(close).Release().Advance(0.05).Press(close).Release().Advance(0.05);
    EXPECT_EQ(game.TopView(), ViewNames::TownOtherPlayerParty) << "still fading";
    game.Settle();
    EXPECT_EQ(game.TopView(), ViewNames::TownOtherPlayerProfile);
    game.Advance(1); // time for a second pop, had the second tap made one
    EXPECT_EQ(game.TopView(), ViewNames::TownOtherPlayerProfile) << "one pop only";
}

} // namespace
} // namespace Orvel
