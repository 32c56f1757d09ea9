/*
 * Plays through the screens that open for one member from the member top: changing equipment, the
 * detail of the centre, and missions with their rewards. Tests that need special server data edit
 * it before the game starts, while master data is replaced after the start and before the screen
 * that reads it opens. Results are checked in up to three places: the request that the server
 * received, the client's own entities, and what the screen shows. A request can be recorded before
 * its answer has reached the entities, so tests wait for a view, a text or a settled game before
 * reading those.
 */
#include "base/containers/collections.h"
#include "base/text/format.h"
#include "common/arguments/member_detail_properties.h"
#include "common/dialogs/items/equipment_fragment_exchange_properties.h"
#include "common/equipment/equipment_panel.h"
#include "common/widgets/notices/parameter_box.h"
#include "engine/scene/transform.h"
#include "engine/ui/graphics/hit_test.h"
#include "network/apis/events/encore.h"
#include "network/apis/units/skill_records.h"
#include "network/apis/units/sub_unit_mission_records.h"
#include "network/apis/units/unit_records.h"
#include "network/entities/cards/equipment_entities.h"
#include "network/entities/events/game_event_entity.h"
#include "network/entities/rewards/mission_entities.h"
#include "network/entities/units/player_unit_entity.h"
#include "network/models/encore_event_model.h"
#include "tests/flows/claim_press.h"
#include "tests/support/game_flow.h"
#include "tests/support/master_data.h"
#include "town/member/detail/avatar_3d_viewer.h"
#include "town/member/equipment_change_properties.h"
#include "town/member/mission/member_mission_cell.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "view/view.h"
#include "view/view_director.h"

namespace Orvel {
namespace {

/// The sample player on the member top, where the screens of one member open.
class MemberScreensFlow : public GameFlow {
public:
    // A unit id, as the equipment requests and the members' documents use it, and not an avatar
    // id.
    static constexpr int Hinata = 202;

    // Ends on the member top with the centre selected: a test that wants another member taps her
    // icon next, and one about the centre goes straight to the detail button.
    void Start()
    {
        game.StartInTown();
        game.Tap("footerButtons.member");
        game.Tap("Members");
        game.UntilView(ViewNames::TownMember);
    }

    // Reads the client's own record of a piece, not the server's document, so a check on it tells
    // whether the answer has reached the client.
    static Ref<EquipmentEquipment> Piece(int playerEquipmentId)
    {
        return EntityRepository::Get<PlayerEquipmentEntity>()->Get(playerEquipmentId);
    }
};

TEST_F(MemberScreensFlow, AnEmptySlotTakesThePieceChosenForIt)
{
    Start();
    game.Tap("icon2");
    game.Tap("weaponSlot");
    game.UntilView(ViewNames::TownMemberEquipmentChangeDialog);
    EXPECT_TRUE(game.Shows("Nothing is worn here."));

    // The best piece is shown first; the second is chosen instead.
    game.Tap("gridScroll[1]");
    // The id is noted while the dialog is still open, as confirming closes it and the selector
    // goes with it.
    const auto chosen = game.Find<EquipmentSelector>("selector")->SelectedModel();
    ASSERT_TRUE(chosen);
    const int chosenId = chosen->player_equipment_id;
    EXPECT_TRUE(game.Shows(chosen->EquipmentData()->Name));

    game.Tap("dialog.primaryButton");
    game.UntilView(ViewNames::TownMember);
    ASSERT_EQ(server.Requests("/api/unit/equipment/set").size(), 1u);
    const JsonValue sent = server.LastBody("/api/unit/equipment/set");
    EXPECT_EQ(sent["dest_player_equipment_id"].Int(), chosenId);
    // The slot was empty, so there is no piece to replace and the source is 0. Without a source
    // there is no growth to hand on either.
    EXPECT_EQ(sent["source_player_equipment_id"].Int(), 0);
    EXPECT_EQ(sent["unit_id"].Int(), Hinata);
    EXPECT_FALSE(sent["is_inheritance"].Bool());

    EXPECT_EQ(Piece(chosenId)->unit_id, Hinata);
    EXPECT_TRUE(game.Find("weaponSlot.thumbnail")->IsActiveInHierarchy()) << "the slot shows the piece";
    EXPECT_FALSE(game.FindOrNull("weaponSlot.empty"));
}

// The server counts what a piece gives her: putting one on and taking it off move her figures at once on the member
// top and in the member list, as the answers bring her.
TEST_F(MemberScreensFlow, APiecePutOnOrTakenOffMovesHerFiguresOnEveryScreenAtOnce)
{
    // Looks her up in the server's document at each call. The values kept from one call serve as
    // the state at that moment, to be compared with later ones.
    const auto hers = [&] {
        const JsonValue units = server.Document("shared/units/sub_units");
        for (const JsonValue& unit : units.Items())
            if (unit["character"]["unit_id"].Int() == Hinata)
                return unit;
        ADD_FAILURE() << "no Hinata";
        return JsonValue{};
    };
    // Builds the text just as the screen writes it, with thousands grouped: 10000 becomes
    // "10,000".
    const auto power = [](const JsonValue& unit) {
        return FormatNumber(unit["character"]["total_battle_point"].Long(), "#,0");
    };
    // The attack is shown as a range, so 1200 and 1500 would read "1,200 - 1,500".
    const auto appeal = [](const JsonValue& unit) {
        return FormatNumber(unit["battle_parameter"]["min_attack"].Long(), "#,0") + " - " +
               FormatNumber(unit["battle_parameter"]["max_attack"].Long(), "#,0");
    };
    // Checks the member top first and then the member list. It begins and ends on the member top,
    // so the steps between two calls can go on from there.
    const auto expectEveryScreenShows = [&](const JsonValue& unit, std::string_view when) {
        game.UntilView(ViewNames::TownMember);
        // After a change the parameter box may lie over the member top, and this tap puts it away.
        // Before the first change there is none, hence the check.
        if (game.FindOrNull("backgroundButton"))
            game.Tap("backgroundButton");
        EXPECT_EQ(game.TextOf("totalPowerText"), power(unit)) << when;
        EXPECT_EQ(game.TextOf("appearlText"), appeal(unit)) << when;
        game.Tap("selectButton");
        game.UntilView(ViewNames::TownMemberUnitDialog);
        EXPECT_TRUE(game.Shows(power(unit))) << "the member list " << when;
        game.TapEmptySpace();
        game.UntilView(ViewNames::TownMember);
    };

    Start();
    game.Tap("icon2");
    const JsonValue bare = hers();
    expectEveryScreenShows(bare, "before");

    game.Tap("weaponSlot");
    game.UntilView(ViewNames::TownMemberEquipmentChangeDialog);
    // Nothing is chosen by hand, so the piece that the dialog shows first goes on.
    game.Tap("dialog.primaryButton");
    const JsonValue dressed = hers();
    // The server's figures have to rise by themselves first. If they stayed the same, the screens
    // would match them without having been refreshed.
    EXPECT_GT(dressed["character"]["total_battle_point"].Long(), bare["character"]["total_battle_point"].Long());
    EXPECT_GT(dressed["battle_parameter"]["max_attack"].Long(), bare["battle_parameter"]["max_attack"].Long());
    expectEveryScreenShows(dressed, "with the piece on");

    game.Tap("weaponSlot");
    // With a piece in it, the same slot opens the dialog of that piece and not the one for
    // choosing.
    game.UntilView(ViewNames::CommonEquipmentDialog);
    game.Tap("Take off");
    EXPECT_EQ(power(hers()), power(bare));
    expectEveryScreenShows(hers(), "with the piece off");
}

TEST_F(MemberScreensFlow, WithNothingThatFitsTheChangeOnlySaysSo)
{
    // A piece without a unit_id is worn by nobody. Erasing those leaves only pieces that somebody
    // has on, so nothing is free for the slot. The edit comes before the start, so that the client
    // never learns of the erased pieces.
    server.EditDocument("shared/cards/equipments", [](JsonValue& pieces) {
        std::erase_if(pieces.Items(), [](const JsonValue& piece) { return !piece.Find("unit_id"); });
    });
    game.StartInTown();
    const auto arguments = New<TownMemberEquipmentChangeDialogProperties>();
    arguments->SetEquipmentTargetUnitId(Hinata);
    arguments->SetEquipableUnitType(EquipableUnitType::agility);
    arguments->SetEquipmentType(EquipmentType::weapon);
    game.Open(ViewNames::TownMemberEquipmentChangeDialog, arguments);
    EXPECT_TRUE(game.Shows("Nothing is worn here."));

    game.Tap("dialog.primaryButton");
    EXPECT_TRUE(game.Toasted("You have no equipment that fits this slot."));
    EXPECT_EQ(game.TopView(), ViewNames::TownMemberEquipmentChangeDialog);
    // The button stays usable but ends in the toast: the dialog remains open and no request goes
    // out.
    EXPECT_TRUE(server.Requests("/api/unit/equipment/set").empty());
}

TEST_F(MemberScreensFlow, ThePieceWornNowCountsTheSetThatSheHasOn)
{
    // The centre wears four pieces of the practice set, her ring among them, and two that belong to none.
    constexpr int CentresRing = 3;
    game.StartInTown();
    const auto arguments = New<TownMemberEquipmentChangeDialogProperties>();
    arguments->SetIsMainUnit(true);
    arguments->SetEquipmentTargetUnitId(101);
    // Names the piece worn now. Its unit type is then read from the piece itself, so the slot
    // described to the dialog fits the ring that is in it.
    arguments->SetSelectedPlayerEquipmentId(CentresRing);
    arguments->SetEquipableUnitType(Piece(CentresRing)->EquipmentData()->EquipableUnitType);
    arguments->SetEquipmentType(EquipmentType::ring);
    game.Open(ViewNames::TownMemberEquipmentChangeDialog, arguments);
    // The set lies below the statuses.
    game.Drag("leftSidePanel", {0, 400});
    SavePicture("MemberScreensFlow-SetCount");
    EXPECT_TRUE(game.Shows("Rehearsal"));
    EXPECT_TRUE(game.Shows("4"));
    EXPECT_TRUE(game.Shows("/ 6")) << "of the six pieces that the set's last bonus needs";
}

TEST_F(MemberScreensFlow, AGrownPieceHandsItsGrowthOnOnlyWhenThePlayerSaysSo)
{
    // The centre's microphone (1) has grown to +8; two fresh ones of the same kind wait in the bag.
    constexpr int Centre = 101;
    constexpr int WornMicrophone = 1;
    game.StartInTown();
    // Opens the dialog as for the centre's weapon slot with the grown microphone in it.
    const auto slot = [&] {
        const auto arguments = New<TownMemberEquipmentChangeDialogProperties>();
        arguments->SetIsMainUnit(true);
        arguments->SetEquipmentTargetUnitId(Centre);
        arguments->SetSelectedPlayerEquipmentId(WornMicrophone);
        arguments->SetEquipableUnitType(Piece(WornMicrophone)->EquipmentData()->EquipableUnitType);
        arguments->SetEquipmentType(EquipmentType::weapon);
        game.Open(ViewNames::TownMemberEquipmentChangeDialog, arguments);
    };

    slot();
    // The piece that the dialog proposes by itself. The check of level 0 matters, because only
    // then does a later level 8 prove that the growth has moved.
    const int fresh = game.Find<EquipmentSelector>("selector")->SelectedModel()->player_equipment_id;
    ASSERT_EQ(Piece(fresh)->grow_level, 0);
    game.Tap("dialog.primaryButton");
    game.UntilView(ViewNames::CommonDialog);
    EXPECT_TRUE(game.Shows("Hand the growth on?"));
    // Back answers only the question. The dialog beneath stays open, so the same button can ask
    // again.
    game.Back();
    game.UntilView(ViewNames::TownMemberEquipmentChangeDialog);
    EXPECT_TRUE(server.Requests("/api/unit/equipment/set").empty()) << "backing out sends nothing";

    game.Tap("dialog.primaryButton");
    game.UntilView(ViewNames::CommonDialog);
    game.Tap("Hand it on");
    // No request had gone out before, as checked above, so a count of 1 is the confirmed change.
    // The game then settles, because the entities read below change only with the answer.
    game.Until([&] { return server.Requests("/api/unit/equipment/set").size() == 1; }, "the change");
    game.Settle();
    const JsonValue sent = server.LastBody("/api/unit/equipment/set");
    EXPECT_TRUE(sent["is_inheritance"].Bool());
    EXPECT_EQ(sent["source_player_equipment_id"].Int(), WornMicrophone);
    EXPECT_EQ(sent["dest_player_equipment_id"].Int(), fresh);
    EXPECT_EQ(Piece(fresh)->grow_level, 8);
    EXPECT_EQ(Piece(fresh)->unit_id, Centre);
    // Unit 0 means that nobody wears it: the old microphone is back in the bag while the fresh one
    // has taken its place.
    EXPECT_EQ(Piece(WornMicrophone)->unit_id, 0);
    EXPECT_NE(game.TopView(), ViewNames::TownMemberEquipmentChangeDialog);
}

// Every skill of a type is listed, however many there are, in a list that scrolls down to the last.
TEST_F(MemberScreensFlow, TheCentresDetailListsAFifthSkillOfHerType)
{
    Start();
    // The two loops make four skills for each of three types, with ids 1 to 12. Type 1 and s = 3
    // gives id 4, open from rank 28, fourth in order, battle skill 103. Row 13 adds a fifth to
    // type 1, open from rank 40 and last in order. It borrows battle skill 101, which id 2 also
    // uses.
    LoadSampleMasterData(R"(
        [MainUnitSkill]
        Id | UnitType | OpenPlayerRank | DefaultDisplayOrder | BattleSkillId>BattleSkill
        for t in 1..3: for s in 0..3: {t * 4 + s - 3} | {t} | {s * s * 3 + 1} | {s + 1} | {96 + t * 4 + s}
        13 | 1 | 40 | 5 | 101)");
    game.Tap("unitDetailButton");
    game.UntilView(ViewNames::TownMemberCenterUnitDetail);
    const auto list = game.Find<InfiniteGridScroll>("skillList.gridScroll");
    EXPECT_EQ(list->ViewCount(), 6) << "her trait and five skills";
    list->ScrollToBottom();
    game.Settle();
    // Lines count from 0, so index 5 is the sixth and last. Its cell has to be there once the list
    // stands at its end.
    EXPECT_TRUE(game.FindOrNull("skillList.gridScroll[5]"));
    EXPECT_TRUE(list->IsInEndPosition());
    SavePicture("TownMemberCenterUnitDetail-FifthSkill");
}

// A skill's card fills its line, so that no card runs over its neighbour and the first is not cut by the list's edge.
TEST_F(MemberScreensFlow, EachSkillCardOfTheCentresDetailStaysInItsLine)
{
    Start();
    game.Tap("unitDetailButton");
    game.UntilView(ViewNames::TownMemberCenterUnitDetail);
    // The visible window of the list, against which the first card is measured at the end.
    const Rect view = ScreenRect(*game.Find("skillList.gridScroll")->GetRectTransform());
    for (int index = 0; index < 3; ++index) {
        const std::string line = fmt::format("skillList.gridScroll[{}]", index);
        const Rect lineRect = ScreenRect(*game.Find(line)->GetRectTransform());
        const Rect card = ScreenRect(*game.Find(line + ".skillCell")->GetRectTransform());
        // Half a unit of tolerance on either side absorbs rounding in the layout, while a card
        // that truly runs over still fails.
        EXPECT_GE(card.Min().y, lineRect.Min().y - 0.5f) << line;
        EXPECT_LE(card.Max().y, lineRect.Max().y + 0.5f) << line;
    }
    const Rect first = ScreenRect(*game.Find("skillList.gridScroll[0].skillCell")->GetRectTransform());
    EXPECT_GE(first.Min().y, view.Min().y - 0.5f) << "the first card is whole in sight";
    EXPECT_LE(first.Max().y, view.Max().y + 0.5f) << "the first card is whole in sight";
}

TEST_F(MemberScreensFlow, TheCentresDetailShowsHerLevelsOnHerOwnTypeAndLetsHerBeLookedAtCloser)
{
    Start();
    game.Tap("unitDetailButton");
    game.UntilView(ViewNames::TownMemberCenterUnitDetail);
    EXPECT_TRUE(game.Shows("Aoi Kirisawa"));
    EXPECT_TRUE(game.Shows("Stage Presence"));
    // Reads the first line anew at each call, since its text changes with the tab. A missing level
    // is written as " -", leading space included, and the comparisons need exactly that.
    const auto traitLevel = [&] { return game.TextOf("skillList.gridScroll[0].levelText"); };
    EXPECT_NE(traitLevel(), " -") << "her own type's trait shows its level";

    game.Tap("tabAgility");
    EXPECT_TRUE(game.Shows("Sense of Rhythm"));
    EXPECT_EQ(traitLevel(), " -") << "another type's shows none";
    // Strength is her own type. Going back to it shows that the level was only left out for the
    // other type and not lost.
    game.Tap("tabStrength");
    EXPECT_NE(traitLevel(), " -");

    // The viewer exists before the closer look begins. Asserting that there is exactly one makes
    // viewers[0] valid, and sure to be hers, for the rest of the test.
    const auto viewers = FindComponents<Avatar3DViewer>();
    ASSERT_EQ(viewers.size(), 1u);
    game.Tap("zoomUpButton");
    EXPECT_TRUE(game.FindOrNull("zoomOutButton"));
    EXPECT_FALSE(game.FindOrNull("closeButton")) << "the detail panel steps aside";
    game.Until([&] { return viewers[0]->IsInitialized(); }, "her model to be turnable");
    game.Tap("zoomOutButton");
    EXPECT_FALSE(game.FindOrNull("zoomOutButton"));
    EXPECT_FALSE(viewers[0]->IsInitialized()) << "let go of as the closer look ends";

    game.Tap("closeButton");
    game.UntilView(ViewNames::TownMember);
}

// Her personal item opens the exchange of her type's personal piece; a type that has none says so and opens nothing.
TEST_F(MemberScreensFlow, TheCentresPersonalItemOpensHerTypesPieceOrSaysThereIsNone)
{
    Start();
    game.Tap("unitDetailButton");
    game.UntilView(ViewNames::TownMemberCenterUnitDetail);
    game.Tap("itemButton");
    game.UntilView(ViewNames::CommonEquipmentFragmentExchange);
    // The cast gives nothing if the top view carries properties of another type, so it is asserted
    // before the id is read.
    const auto exchange =
        ViewDirector::Current().TopView()->Properties.As<CommonEquipmentFragmentExchangeDialogProperties>();
    ASSERT_TRUE(exchange);
    EXPECT_EQ(exchange->EquipmentId(), 24) << "the piece made for strength";
    // Both screens are left before the table is replaced. The detail then opens anew and looks for
    // her piece in the new data.
    game.Back();
    game.UntilView(ViewNames::TownMemberCenterUnitDetail);
    game.Tap("closeButton");
    game.UntilView(ViewNames::TownMember);

    // Her piece is now made for agility only: nothing is left for a strength centre.
    LoadSampleMasterData(R"(
        [EquipmentExclusiveEffect]
        Id | EquipmentId>Equipment | TargetMainUnitType | TargetSubUnitId>SubUnit | TargetParameter | AddType | Value
        1  | 21                    | 0                  | 201                     | attack          | ratio   | 0.2
        5  | 24                    | agility            | 0                       | attack          | ratio   | 0.15)");
    // Piece 24 is now tied to agility and piece 21 to a sub-unit, with 0 as its main unit type, so
    // the search for strength finds no row.
    game.Tap("unitDetailButton");
    game.UntilView(ViewNames::TownMemberCenterUnitDetail);
    game.Tap("itemButton");
    game.Until([&] { return game.Toasted("She has no personal item yet."); }, "the toast", 3);
    EXPECT_EQ(game.TopView(), ViewNames::TownMemberCenterUnitDetail) << "no exchange of a piece that is not there";
}

TEST_F(MemberScreensFlow, AnEncoreCentreShowsOnlyHerTypeAndTheSkillsOfHerDeck)
{
    game.StartInTown();
    const auto centre = New<GameEventEncoreEventUnit>();
    // The event's centre borrows the ids of the player's own, so that her name and her model can
    // be found in the master data.
    const auto aoi = EntityRepository::Get<PlayerUnitEntity>()->GetMainUnit(1);
    centre->is_main_unit = true;
    centre->avatar_id = aoi->AvatarId();
    centre->unit_id = aoi->UnitId();
    // The whole deck is this one open skill, battle skill 101 at level 3. Any other skill of her
    // type has to stay out of the list.
    const auto skill = New<BattleSkillLevelInfo>();
    skill->battle_skill_id = 101;
    skill->skill_level = 3;
    skill->is_open = true;
    const auto encore = New<EncoreEventModel>();
    encore->Units = std::vector{centre};
    encore->MainUnitBattleSkills = {skill};
    // The arguments below say only that this is an encore centre and carry no skills. The event
    // therefore has to be in the repository before the view opens.
    EntityRepository::Get<GameEventEntity>()->EncoreEvent = encore;

    const auto arguments = New<TownMemberCenterUnitDetailProperties>();
    arguments->SetUnitId(aoi->UnitId());
    arguments->SetUnitType(UnitType::strength);
    arguments->IsEncoreEventPlayer = true;
    game.Open(ViewNames::TownMemberCenterUnitDetail, arguments);

    EXPECT_TRUE(game.FindOrNull("tabStrength"));
    EXPECT_FALSE(game.FindOrNull("tabAgility"));
    EXPECT_FALSE(game.FindOrNull("tabIntelligence"));
    for (const char* button : {"itemButton", "rankingButton", "zoomUpButton"})
        EXPECT_FALSE(game.FindOrNull(button)) << button;
    EXPECT_TRUE(game.Shows("Rally Cry"));
    EXPECT_FALSE(game.Shows("Power Chord")) << "not in her deck";
}

TEST_F(MemberScreensFlow, AnotherPlayersCentreCannotBeLookedAtCloser)
{
    game.StartInTown();
    const auto arguments = New<TownMemberCenterUnitDetailProperties>();
    // A copy of the player's own centre, so the unit id is the same in both. It is the
    // OtherPlayerMainUnit argument, and not the id, that makes the screen treat her as somebody
    // else's.
    const auto theirs = New<UnitPlayerMainUnit>(*EntityRepository::Get<PlayerUnitEntity>()->GetMainUnit(1));
    arguments->SetUnitId(theirs->UnitId());
    arguments->OtherPlayerMainUnit = theirs;
    game.Open(ViewNames::TownMemberCenterUnitDetail, arguments);

    EXPECT_FALSE(game.FindOrNull("zoomUpButton"));
    EXPECT_TRUE(game.FindOrNull("itemButton")) << "shown greyed";
    EXPECT_TRUE(game.FindOrNull("rankingButton"));
    EXPECT_TRUE(game.Shows("Aoi Kirisawa"));
}

TEST_F(MemberScreensFlow, AMembersMissionIsReceivedAndMovesToTheEnd)
{
    // Hinata has grown to the 10,000 power of her second mission, so that two wait to be claimed.
    server.EditDocument("shared/units/sub_units", [](JsonValue& members) {
        for (JsonValue& member : members.Items())
            if (member["character"]["unit_id"].Int() == 202)
                member["character"]["total_battle_point"] = 10000;
    });
    // Starts only after the edit, so that the client already loads her with the raised power.
    Start();
    game.Tap("icon2");
    game.Tap("missionButton");
    game.UntilView(ViewNames::TownMemberMissionDialog);
    EXPECT_TRUE(game.Shows("Reach star level 3"));

    // The first row is the star level mission, achieved and waiting.
    game.Tap("gridScroll[0].receiveButton");
    game.Until([&] { return !server.Requests("/api/sub_unit_mission/receive").empty(); }, "the claim");
    // Mission 22 waits as well, but a row's own button claims that row alone.
    EXPECT_EQ(server.LastBody("/api/sub_unit_mission/receive")["sub_unit_mission_ids"], JsonValue::Array{21});
    game.Until([&] { return game.Shows("Rewards received"); }, "the rewards");
    game.Back();
    game.UntilView(ViewNames::TownMemberMissionDialog);
    // Its status up raises her maximum HP by 5 % of her base 6,704, and the parameter box shows it; a tap puts it away.
    game.Until([] { return !FindComponents<CommonParameterBox>().empty(); }, "the parameter box").UntilStill();
    EXPECT_TRUE(game.Shows("+335"));
    // 5 % of 6,704 is 335.2, of which 335 counts, so her maximum HP goes from 7,977 to 8,312. The
    // client's entity has to hold the same sum that the box announces.
    EXPECT_EQ(EntityRepository::Get<PlayerUnitEntity>()->GetSubUnitOrNull(202)->battle_parameter.max_hp, 7977 + 335);
    game.Tap("backgroundButton");

    const auto mission = EntityRepository::Get<PlayerSubUnitMissionEntity>()->GetMissionOrNull(21);
    ASSERT_TRUE(mission);
    EXPECT_TRUE(mission->is_received);
    // Still one request: closing the rewards and tapping the parameter box away have claimed
    // nothing more.
    EXPECT_EQ(server.Requests("/api/sub_unit_mission/receive").size(), 1u);
    EXPECT_TRUE(game.Shows("Received")) << "the claimed row stays, last and inert";

    // The dialog's own button claims everything that still waits. Mission 21 is already received,
    // so only 22 may be in the second request.
    game.Tap("dialog.primaryButton");
    game.Until([&] { return server.Requests("/api/sub_unit_mission/receive").size() == 2; }, "the claim of the rest");
    EXPECT_EQ(server.LastBody("/api/sub_unit_mission/receive")["sub_unit_mission_ids"], JsonValue::Array{22});
}

// "Receive all" pressed while a row's claim is out would claim that row again, and the server grants nothing twice.
TEST_F(MemberScreensFlow, APressDuringAMissionsClaimAsksNothingMore)
{
    Start();
    game.Tap("icon2");
    game.Tap("missionButton");
    game.UntilView(ViewNames::TownMemberMissionDialog);
    // The row's button starts a claim, and the dialog's button is pressed before the answer is in.
    // The helper returns how many claims reached the server: 1 means that the second press was
    // ignored, 2 that it went through.
    EXPECT_EQ(ClaimsOfAPressDuringAClaim(game, server, "/api/sub_unit_mission/receive", "gridScroll[0].receiveButton",
                                         "dialog.primaryButton"),
              1u);
}

TEST_F(MemberScreensFlow, AMissionReachedByLessonsIsMarkedReceivedOnTheRecordThatTheStartListed)
{
    // Her star level passed 3 through lessons, whose answers carry no mission records: the client judges the mission by
    // her growth, and the record that the claim marks received is the one that the player's start listed.
    Start();
    game.Tap("icon3");
    game.Tap("missionButton");
    game.UntilView(ViewNames::TownMemberMissionDialog);
    game.Tap("gridScroll[0].receiveButton");
    game.Until([&] { return !server.Requests("/api/sub_unit_mission/receive").empty(); }, "the claim");
    // Mission 31 is the star level mission of this member, as 21 is Hinata's.
    EXPECT_EQ(server.LastBody("/api/sub_unit_mission/receive")["sub_unit_mission_ids"], JsonValue::Array{31});
    game.Until([&] { return game.Shows("Rewards received"); }, "the rewards");
    game.Back();
    game.UntilView(ViewNames::TownMemberMissionDialog);

    const auto mission = EntityRepository::Get<PlayerSubUnitMissionEntity>()->GetMissionOrNull(31);
    // The lookup may give nothing, so it is asserted before the flag is read. A record that was
    // found but not marked would fail on the next line instead.
    ASSERT_TRUE(mission);
    EXPECT_TRUE(mission->is_received);
    EXPECT_TRUE(game.Shows("Received"));
}

} // namespace
} // namespace Orvel
