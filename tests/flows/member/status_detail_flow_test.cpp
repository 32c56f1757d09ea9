/*
 * Checks the status detail view for the player's centre, for a member with a card, for another
 * player's units and for an event's fixed deck. The fixture's helpers reach the view through the
 * member top, while other tests hand it properties directly to choose a unit the player could not
 * reach by tapping. Expected numbers are taken from the client's unit records and formatted here,
 * then compared with the texts found in the view's object tree. Tests close the view at their end,
 * and several check which view lies beneath it.
 */
#include "base/json/fields.h"
#include "base/text/format.h"
#include "common/arguments/member_skill_properties.h"
#include "common/dialogs/members/member_dialog_properties.h"
#include "common/skills/sub_unit_memoria_skill_detail.h"
#include "common/status/member_skill.h"
#include "common/widgets/buttons/common_push_button.h"
#include "engine/ui/graphics/text.h"
#include "network/api_request_task.h"
#include "network/apis/events/encore.h"
#include "network/apis/units/unit_records.h"
#include "network/entities/units/player_unit_entity.h"
#include "tests/support/expected_errors.h"
#include "tests/support/game_flow.h"

namespace Orvel {
namespace {

// The produce deck's centre holds Rising Star (100) and skill 101; Hinata (202) wears card 4002.
class StatusDetailFlow : public GameFlow {
public:
    // The id of the member in the produce deck's first front place, used both for the player's own
    // record and as the model for a rival.
    static constexpr int Hinata = 202;

    // Starts the town itself, so a test calls either this or StartInTown, not both.
    void OpenMemberTop()
    {
        game.StartInTown();
        game.Tap("footerButtons.member");
        game.Tap("Members");
        game.UntilView(ViewNames::TownMember);
    }

    // Needs the member top in front. The detail is about whoever is selected there: the centre at
    // first, or the member whose icon was tapped last.
    void OpenDetail()
    {
        game.Tap("statusDetailButton");
        game.UntilView(ViewNames::TownMemberStatusDetail);
    }

    // Gives the properties the view was opened with. Call it while the detail view is on top,
    // since it reads whichever view is there.
    static Ref<TownMemberStatusDetailProperties> Shown()
    {
        return ViewDirector::Current().TopView()->Properties.As<TownMemberStatusDetailProperties>();
    }

    /// What each centre skill cell shows, in order: its effect, or "" when it is empty.
    std::vector<std::string> CentreSkillCells() const
    {
        // An empty cell adds "" instead of being skipped, so each entry keeps the place of its
        // slot and gaps can be told apart.
        std::vector<std::string> shown;
        for (const auto& cell : game.Find("mainUnitSkillRoot")->GetComponentsInChildren<MemberSkillCell>()) {
            std::string effect;
            for (const auto& text : cell->GetComponentsInChildren<Text>())
                if (text->GetObject()->Name() == "descriptionText")
                    effect = text->GetText();
            shown.push_back(effect);
        }
        return shown;
    }

    /// The text of that part of a row, scrolled into view or not.
    std::string TextIn(std::string_view row, std::string_view part) const
    {
        // Many rows use the same part names, such as "valueLocalization", so a match on the part
        // is not enough. The search climbs the parents until it meets the row's name or runs out.
        for (const auto& text : game.Find("statusTab")->GetComponentsInChildren<Text>()) {
            if (text->GetObject()->Name() != part)
                continue;
            for (auto node = text->GetTransform()->Parent(); node; node = node->Parent())
                if (node->GetObject()->Name() == row)
                    return text->GetText();
        }
        // ADD_FAILURE is used because a function that returns a value cannot use FAIL. The empty
        // text it returns then fails the caller's comparison too.
        ADD_FAILURE() << "no " << part << " in " << row;
        return {};
    }

    /// The status page shows these numbers of the unit's record, as the server worked them out.
    void ExpectTheNumbersOf(const IPlayerUnit& unit)
    {
        // The tab is opened first so that its rows are there to read, whichever page the view
        // started on.
        game.Tap("Status");
        // Groups digits by thousands and keeps a lone zero: 1234 becomes "1,234" and 0 becomes
        // "0".
        const auto number = [](auto value) { return Format("{0:#,0}", value); };
        // Here the percent sign is inside the pattern, which scales the value by 100, so 0.125
        // reads "(12.5%)". The critical damage row has it outside and multiplies by itself: 1.5 *
        // 100 gives "150%".
        const auto percent = [](float value) { return Format("({0:0.#%})", value); };
        const struct {
            std::string_view row, part;
            std::string expected;
        } cases[] = {
            {"strengthParameter", "valueText", number(unit.BaseParameter().strength)},
            {"agilityParameter", "valueText", number(unit.BaseParameter().agility)},
            {"vitalityParameter", "valueText", number(unit.BaseParameter().vitality)},
            {"maxHp", "valueLocalization", number(unit.BattleParameter().max_hp)},
            {"maxSp", "valueLocalization", number(unit.BattleParameter().max_sp)},
            {"critical", "valueLocalization", number(unit.BattleParameter().critical)},
            {"critical", "percentageText", percent(unit.BattleParameterPercentage().critical)},
            {"defensePenetration", "valueLocalization", number(unit.BattleParameter().penetration_defense)},
            // A special rate is a fraction, as the master data's rates are: a critical damage of 1.5 is 150 %.
            {"criticalDamageRate", "valueLocalization",
             Format("{0:0.#}%", unit.SpecialParameter().critical_damage_percentage * 100)},
            {"spRecoveryRate", "valueLocalization", number(unit.SpecialParameter().sp_recovery)},
        };
        // The row's name goes into the message, as the failing line would be the same for each
        // case.
        for (const auto& [row, part, expected] : cases)
            EXPECT_EQ(TextIn(row, part), expected) << row;
    }
};

TEST_F(StatusDetailFlow, TheCentreShowsHerRecordAndHerDecksSkillsWhichTheCentreSkillScreenChanges)
{
    OpenMemberTop();
    OpenDetail();
    const auto shown = Shown();
    EXPECT_TRUE(shown->IsMainUnit());
    EXPECT_EQ(shown->DeckNumber(), 1);
    // Deck 1 matches the number in the view's properties. The centre's record depends on the deck,
    // so the two have to agree.
    ExpectTheNumbersOf(*EntityRepository::Get<PlayerUnitEntity>()->GetMainUnit(1));
    // The centre has no training figure, so a dash stands in its place.
    EXPECT_EQ(game.TextOf("maxTrainingText"), "-");
    // The sample's 1.5, and resistances of 0.05 to Attack Down and 0.1 to Nervous, as fractions.
    EXPECT_EQ(TextIn("criticalDamageRate", "valueLocalization"), "150%");
    game.Tap("Resistances");
    // Resistances at "0%" are skipped, so the list holds just the two that the unit has, in the
    // order of the rows.
    std::vector<std::string> resistances;
    for (const auto& text : game.Find("resistanceTab")->GetComponentsInChildren<Text>())
        if (text->GetObject()->Name() == "resistanceValueText" && text->GetText() != "0%")
            resistances.push_back(text->GetText());
    EXPECT_EQ(resistances, (std::vector<std::string>{"5%", "10%"}));

    game.Tap("Skills");
    // Four slots, of which two are filled. The same ids appear as 100, 101, 0, 0 in the skill
    // screen's properties below.
    EXPECT_EQ(CentreSkillCells(), (std::vector<std::string>{"Deals 180% damage to one rival.",
                                                            "Raises the party's attack by 12% for 2 turns.", "", ""}));
    game.Tap("settingButton");
    game.UntilView(ViewNames::TownMemberCenterSkill);
    EXPECT_EQ(ViewDirector::Current().TopView()->Properties.As<TownMemberCenterSkillProperties>()->SkillIds(),
              (std::vector<int64_t>{100, 101, 0, 0}));
    // Tapping the filled first slot takes skill 100 out, and 101 moves up into its place.
    game.Tap("slot1");
    game.Tap("Done");
    game.UntilView(ViewNames::TownMemberStatusDetail);
    // Done sends a single edit for the whole change, and the cells of the view beneath are
    // refreshed from that deck without reopening it.
    EXPECT_EQ(server.Requests("/api/deck/edit").size(), 1u);
    EXPECT_EQ(CentreSkillCells(),
              (std::vector<std::string>{"Raises the party's attack by 12% for 2 turns.", "", "", ""}))
        << "the cells follow the deck that was sent";

    game.Back();
    EXPECT_EQ(game.TopView(), ViewNames::TownMember);
    // The skill row of the member top opens the same view on its skills page.
    game.Tap("skillButton");
    // The tab is part of the properties here, so the skills page is up without a tap on its tab.
    game.UntilView(ViewNames::TownMemberStatusDetail);
    EXPECT_EQ(Shown()->TabType(), MemberStatusTabType::Skill);
    EXPECT_TRUE(game.FindOrNull("settingButton"));
}

TEST_F(StatusDetailFlow, AMemberWithACardShowsHerRecordHerSkillsAndTheCardsOpenSkill)
{
    OpenMemberTop();
    // Selects Hinata on the member top, so the detail opens for her and no longer for the centre.
    game.Tap("icon2");
    OpenDetail();
    const auto shown = Shown();
    EXPECT_FALSE(shown->IsMainUnit());
    EXPECT_EQ(shown->UnitId(), Hinata);
    EXPECT_EQ(shown->SubUnitMemoriaId(), 4002);
    const Ref<UnitPlayerSubUnit> hinata = EntityRepository::Get<PlayerUnitEntity>()->GetSubUnit(Hinata);
    ExpectTheNumbersOf(*hinata);
    EXPECT_EQ(game.TextOf("maxBreakthroughText"), "2");
    EXPECT_EQ(game.TextOf("maxTrainingText"), "100%");

    game.Tap("Skills");
    // A member has the passive section where the centre has her four skill cells, so exactly one
    // of the two roots may be found.
    EXPECT_FALSE(game.FindOrNull("mainUnitSkillRoot"));
    EXPECT_TRUE(game.FindOrNull("passiveSkillRoot"));
    // Rows can exist and yet be hidden, so only active ones are added, each true counting as 1.
    int cardRows = 0;
    for (const auto& row : game.Find("subUnitSkillRoot")->GetComponentsInChildren<SubUnitMemoriaSkillDetail>())
        cardRows += row->IsActiveInHierarchy();
    EXPECT_EQ(cardRows, 1) << "only the card's open passive skill; its exclusive skill waits for an awakening";

    // Showing the view again leaves the card's rows as they were made.
    game.Tap("Resistances").Tap("Skills");
    game.Back();
    EXPECT_EQ(game.TopView(), ViewNames::TownMember);
}

// Hinata's second active skill and her passive skill open at her first awakening; her card's passive skill is open.
TEST_F(StatusDetailFlow, AnotherPlayersMemberListsWhatSheHasUnlocked)
{
    game.StartInTown();
    // The first two cases differ in the card, which adds one row. The third raises the awakening
    // to 1, which opens the second active skill and the passive one. The last stays at 0 but asks
    // for locked skills too, so it reaches the same 2 and 1.
    const struct {
        int breakthrough;
        bool isOpenedOnly;
        int memoriaId;
        int actives, passives, cardRows;
    } cases[] = {
        {0, true, 0, 1, 0, 0},
        {0, true, 4002, 1, 0, 1},
        {1, true, 0, 2, 1, 0},
        {0, false, 0, 2, 1, 0},
    };
    for (const auto& each : cases) {
        // A fresh clone for each case takes that case's awakening, so a rival can have the same
        // skills at a different stage.
        const auto rival = Clone(EntityRepository::Get<PlayerUnitEntity>()->GetSubUnit(Hinata));
        rival->character->breakthrough = each.breakthrough;
        const auto detail = New<TownMemberStatusDetailProperties>();
        detail->OtherPlayerSubUnit = rival;
        detail->IsShowOpenedSkillOnly = each.isOpenedOnly;
        detail->SetSubUnitMemoriaId(each.memoriaId);
        detail->SetTabType(MemberStatusTabType::Skill);
        game.Open(ViewNames::TownMemberStatusDetail, detail);

        const auto skills = game.Find("subUnitSkillRoot");
        int actives = 0, passives = 0;
        // The cell's object name decides the count: "activeSkills" is active, any other name is
        // passive.
        for (const auto& cell : skills->GetComponentsInChildren<MemberSkillCell>())
            (cell->GetObject()->Name() == "activeSkills" ? actives : passives) += 1;
        const auto cardRows = skills->GetComponentsInChildren<SubUnitMemoriaSkillDetail>().size();
        const std::string shown = Format("at awakening {0} with card {1}", each.breakthrough, each.memoriaId);
        EXPECT_EQ(actives, each.actives) << shown;
        EXPECT_EQ(passives, each.passives) << shown;
        EXPECT_EQ(cardRows, static_cast<size_t>(each.cardRows)) << shown;
        // The passive section also houses the card's rows, so it stays when either count is above
        // zero. The first case has neither, and the section is gone.
        EXPECT_EQ(static_cast<bool>(game.FindOrNull("passiveSkillRoot")), each.passives + each.cardRows > 0) << shown;
        // The view is closed before the next case, so that the next search finds the new view's
        // cells and not the old ones.
        game.Back();
    }
}

// What is missing is logged, and the view still stands and closes.
TEST_F(StatusDetailFlow, AMissingUnitOrSkillListLeavesItsPartEmpty)
{
    game.StartInTown();
    {
        // Both expectations live in this block, so they end before the second half sets up its own
        // count for the same text.
        ExpectedErrors notOwned("Sub unit Id (");
        ExpectedErrors none("null is not allowed");
        const auto detail = New<TownMemberStatusDetailProperties>();
        // No unit with id 999 is owned. The lookup logs one error and the missing record another,
        // and the value text stays empty instead of showing a zero.
        detail->SetUnitId(999);
        game.Open(ViewNames::TownMemberStatusDetail, detail);
        EXPECT_EQ(notOwned.Count(), 1u);
        EXPECT_EQ(none.Count(), 1u);
        EXPECT_EQ(game.TextOf("maxHp.valueLocalization"), "") << "nothing is made up for her";
        game.Back();
    }
    ExpectedErrors none("null is not allowed");
    const auto detail = New<TownMemberStatusDetailProperties>();
    // The rival's centre is given without the skill list that goes with her, which is logged once
    // while the cells are built.
    detail->OtherPlayerMainUnit = EntityRepository::Get<PlayerUnitEntity>()->GetMainUnit(1);
    detail->SetTabType(MemberStatusTabType::Skill);
    game.Open(ViewNames::TownMemberStatusDetail, detail);
    EXPECT_EQ(none.Count(), 1u) << "another player's centre came without her skills";
    EXPECT_TRUE(game.Find<CommonPushButton>("settingButton")->IsInteractable());
    game.Back();
    EXPECT_EQ(game.TopView(), ViewNames::TownHome);
}

TEST_F(StatusDetailFlow, AFixedEventDeckShowsOnlyItsCentreSkills)
{
    game.StartInTown();
    // The event's top and its units, as the event screens ask for them before its deck opens.
    QueueRequest(GameEventEncoreEventRequest{});
    // The deck screen reads what these requests bring in, so both are queued and settled before it
    // opens.
    QueueRequest(GameEventEncoreEventUnitListRequest{});
    game.Settle();
    const auto arguments = New<AllUnitDeckEditProperties>();
    arguments->SetAllUnitDeckType(AllUnitDeckType::encore_event);
    arguments->SetCommentLocalizationKey("CommonAllUnitDeckEditLayer-EncoreEventPlaying");
    game.Open(ViewNames::CommonAllUnitDeckEdit, arguments);
    game.Tap("centerSkillsButton");
    game.UntilView(ViewNames::TownMemberStatusDetail);
    // Skills-only mode strips the view down: no tabs, no button to change the skills, and a line
    // that says they are fixed.
    EXPECT_TRUE(Shown()->IsSkillsOnly());
    EXPECT_FALSE(game.FindOrNull("settingButton")) << "nothing can be set here";
    EXPECT_FALSE(game.FindOrNull("dialog.tabGroup"));
    EXPECT_TRUE(game.Shows("This deck's skills are fixed for the event."));
    EXPECT_EQ(CentreSkillCells(), (std::vector<std::string>{"Deals 180% damage to one rival.",
                                                            "Raises the party's attack by 12% for 2 turns.", "", ""}))
        << "the skills that her encore deck places on her own centre, which the event's roster fights with, at her "
           "levels, and none of those that she has yet to open";
    // Back returns to the event's deck screen, which stayed open beneath, and not to the town.
    game.Back();
    EXPECT_EQ(game.TopView(), ViewNames::CommonAllUnitDeckEdit);
}

} // namespace
} // namespace Orvel
