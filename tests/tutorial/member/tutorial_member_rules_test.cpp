/*
 * Follows the tutorial's member screen from its step table down to the lists it shows. The step
 * tests call plain functions. The others resume a player at a step through TutorialInitializeTask,
 * take the deck that this leaves in the EntityRepository, and pass it to the functions that build,
 * select, page and assign members. AssignUnit changes that deck in place, so in tests that assign
 * more than once each expectation builds on the assignments before it.
 */
#include "base/containers/collections.h"
#include "common/thumbnails/avatar_thumbnail_cell_model.h"
#include "common/tutorial/tutorial_manager.h"
#include "core/objects/component_locator.h"
#include "engine/layout/asset_source.h"
#include "network/entities/cards/equipment_entities.h"
#include "network/entities/units/deck_entity.h"
#include "network/models/deck/deck.h"
#include "tests/support/api_test.h"
#include "tests/support/content.h"
#include "tests/support/engine_test.h"
#include "town/member/badges/unit_dialog_badge_manager.h"
#include "town/member/equipment/equipment_change_rules.h"
#include "town/member/top/member_top_rules.h"
#include "town/member/unit_dialog/unit_dialog_layer.h"
#include "town/member/unit_dialog/unit_dialog_model.h"
#include "tutorial/member/tutorial_member_top_model.h"
#include "tutorial/tasks/tutorial_initialize_task.h"

namespace Orvel {
namespace {

using enum TutorialStepType;
using TutorialMemberTop::StepAction;

TEST(TutorialMemberSteps, EachStepHasItsActionAndMovesOnWhenAViewAboveCloses)
{
    using Kind = StepAction::Kind;
    using Target = StepAction::Target;
    using Log = TutorialLogPassingPointType;
    // One row of the step table: what ActionAt answers for the step, followed by what AdvanceFrom
    // answers. An empty optional in next together with a false isReboot means that AdvanceFrom has
    // no answer at all.
    struct Case {
        TutorialStepType step;
        Kind kind;
        Target focus;
        std::optional<TutorialAdvType> scenario;
        std::optional<TutorialStepType> stepBefore;
        std::optional<TutorialStepType> next;
        std::optional<Log> passingPoint;
        bool isReboot;
    };
    const std::optional<TutorialStepType> none;
    // MemberGuide has no advance of its own. Its action plays the scenario and names
    // BeforeMemberJoin1Adv as stepBefore, and it is from that step that the advance leads on to
    // MemberJoin1. The two later join and produce scenarios have no stepBefore and advance from
    // their own step.
    for (const Case& c : {
             Case{MemberGuide,
                  Kind::Scenario,
                  Target::None,
                  TutorialAdvType::MemberJoin1,
                  BeforeMemberJoin1Adv,
                  none,
                  {},
                  false},
             Case{BeforeMemberJoin1Adv, Kind::Unhandled, Target::None, {}, none, MemberJoin1, {}, false},
             Case{MemberJoin1, Kind::Focus, Target::MemberJoin1, {}, none, BeforeMemberJoin2Adv, {}, false},
             Case{BeforeMemberJoin2Adv,
                  Kind::Scenario,
                  Target::None,
                  TutorialAdvType::MemberJoin2,
                  none,
                  MemberJoin2,
                  {},
                  false},
             Case{MemberJoin2, Kind::Focus, Target::MemberJoin2, {}, none, BeforeProduceAdv, Log::EditDeck, false},
             Case{BeforeProduceAdv,
                  Kind::Scenario,
                  Target::None,
                  TutorialAdvType::BeforeProduce,
                  none,
                  ProduceGuide,
                  {},
                  false},
             Case{ProduceGuide, Kind::TextDialog, Target::None, {}, none, ProduceMovie, {}, false},
             Case{ProduceMovie, Kind::Focus, Target::ProduceGuide, {}, none, none, {}, false},
             Case{EquipmentMember,
                  Kind::Focus,
                  Target::Equipment,
                  {},
                  none,
                  EquipmentEnhanceAdv,
                  Log::EquipmentMember,
                  false},
             Case{EquipmentEnhanceAdv,
                  Kind::Scenario,
                  Target::None,
                  TutorialAdvType::EquipmentEnhance,
                  none,
                  EquipmentEnhance,
                  {},
                  false},
             Case{EquipmentEnhance, Kind::Focus, Target::Equipment, {}, none, EquipmentEnhanceTips, {}, false},
             Case{EquipmentEnhanceTips, Kind::Unhandled, Target::None, {}, none, none, {}, true},
             Case{Produce, Kind::Unhandled, Target::None, {}, none, none, {}, false},
         }) {
        const StepAction action = TutorialMemberTop::ActionAt(c.step);
        EXPECT_EQ(action.kind, c.kind) << ToString(c.step);
        EXPECT_EQ(action.focus, c.focus) << ToString(c.step);
        // The scenario is compared just for rows that name one; for the other kinds its value is
        // left open.
        if (c.scenario)
            EXPECT_EQ(action.scenario, *c.scenario) << ToString(c.step);
        EXPECT_EQ(action.stepBefore, c.stepBefore) << ToString(c.step);

        const auto advance = TutorialMemberTop::AdvanceFrom(c.step);
        // A reboot counts as an advance even without a next step, as at EquipmentEnhanceTips.
        // ProduceMovie has neither, so its advance must be empty.
        const bool isHandled = c.next || c.isReboot;
        // Has to be an assertion, since advance is dereferenced below. When it fails, the
        // remaining rows are not run.
        ASSERT_EQ(advance.has_value(), isHandled) << ToString(c.step);
        if (!advance)
            continue;
        EXPECT_EQ(advance->next, c.next) << ToString(c.step);
        EXPECT_EQ(advance->passingPoint, c.passingPoint) << ToString(c.step);
        EXPECT_EQ(advance->isReboot, c.isReboot) << ToString(c.step);
    }
}

TEST(TutorialMemberSteps, PagesPastTheSupportAreAllTheBench)
{
    // This overload goes by the page number alone: 0 is the front, 1 the support, and anything
    // from 2 up the bench.
    EXPECT_EQ(MemberTop::TeamTypeOfPage(0), TeamType::Front);
    EXPECT_EQ(MemberTop::TeamTypeOfPage(1), TeamType::Support);
    EXPECT_EQ(MemberTop::TeamTypeOfPage(2), TeamType::Waiting);
    EXPECT_EQ(MemberTop::TeamTypeOfPage(7), TeamType::Waiting);
}

/// The tutorial player as the canned answers rebuild her at a step, with member 5 as her centre.
class TutorialMemberRules : public ApiTest {
public:
    static constexpr int MainUnitId = 105;
    /// Her first members: Hinata, and Akane in the place of Rin, who is her centre.
    static constexpr int Hinata = 202;
    static constexpr int Akane = 208;

    TutorialMemberRules()
    {
        // Without the recursive option std::filesystem::copy would take the files directly in the
        // folder and leave out its subfolders. Resources is pointed at the copy afterwards, so the
        // tests read from the temporary directory and not from the source tree.
        std::filesystem::copy(SourceDirectory() / "assets/bundles/Tutorial", content / "Tutorial",
                              std::filesystem::copy_options::recursive);
        Resources::SetDirectory(content.Path());
        UseBuiltInContentOnly();
        ComponentLocator::Create<UnitDialogBadgeManager>();
    }

    // Rebuilds the player at the given step and returns her produce deck. The repository is
    // cleared first so that nothing from an earlier resume is left, and the step and main unit are
    // set before the task starts. The deck is read after OnSuccess, which is called by hand
    // because the task is run directly here.
    Ref<Deck> ResumeAt(TutorialStepType step)
    {
        EntityRepository::ClearAll();
        const auto tutorial = TutorialManager::Instance();
        tutorial->SetStep(step);
        tutorial->SetCurrentTutorialMainUnitId(MainUnitId);
        const auto task = New<TutorialInitializeTask>();
        task->Execute();
        // Steps the engine until the task reports that it is done. Running out of steps is
        // recorded as a failure, but the method still goes on.
        EXPECT_TRUE(StepUntil([&] { return task->IsDone(); }));
        task->OnSuccess();
        return EntityRepository::Get<DeckEntity>()->ProduceDeck();
    }

    // Lists the unit in each deck slot in slot order, with 0 for an empty slot, so a gap or a swap
    // shows in a single comparison.
    static std::vector<int> DeckUnitIds(const Deck& deck)
    {
        return Select(deck.PlayerDeck()->player_deck_units, &DeckPlayerDeckUnit::unit_id);
    }

    // A member, so it exists before the constructor's body copies into it, wherever it is declared
    // in the class, and it lives as long as the fixture.
    TemporaryDirectory content;
};

TEST_F(TutorialMemberRules, TheListIsTheCentreTheEmptySlotsAndThenTheBench)
{
    const auto deck = ResumeAt(MemberGuide);
    const auto models = TutorialMemberTop::BuildModels(*deck);
    // The tests below index up to models[5], so a wrong size has to stop here. Six is the centre,
    // three open slots and two members on the bench.
    ASSERT_EQ(models.size(), 6u);

    EXPECT_TRUE(models[0]->IsMainUnit());
    // The centre is shown in the list but does not count as a deck unit; the deck's slots begin at
    // position 1.
    EXPECT_FALSE(models[0]->IsDeckUnit);
    for (int i : {1, 2, 3}) {
        EXPECT_TRUE(models[i]->IsBlank()) << i;
        EXPECT_EQ(models[i]->Position(), i);
    }
    for (int i : {4, 5}) {
        EXPECT_EQ(models[i]->TeamType(), TeamType::Waiting) << i;
        EXPECT_TRUE(models[i]->HasMember());
        EXPECT_EQ(models[i]->TeamPosition, 0) << "the bench has no places";
        EXPECT_FALSE(models[i]->IsBadge()) << "the bench shows no badge";
        EXPECT_EQ(models[i]->ListIndex(), i);
    }
}

TEST_F(TutorialMemberRules, TheSelectionFollowsTheUnitOrTheSlotLastFilled)
{
    const auto deck = ResumeAt(MemberGuide);
    const auto models = TutorialMemberTop::BuildModels(*deck);
    using TutorialMemberTop::ChooseSelected;

    // A unit id that is found decides the selection, whatever the index says: Akane is chosen at 5
    // although the index is 0. The index is used when no unit is asked for. An empty list gives an
    // empty reference and no failure.
    EXPECT_EQ(ChooseSelected(models, UnitConstants::EmptyUnitId, 0), models[0]) << "the centre first";
    EXPECT_EQ(ChooseSelected(models, UnitConstants::EmptyUnitId, 4), models[4])
        << "the last member at or before that index";
    EXPECT_EQ(ChooseSelected(models, Akane, 0), models[5]);
    EXPECT_EQ(ChooseSelected(models, 999, 0), models[0]) << "an unknown unit falls back to the first";
    EXPECT_FALSE(ChooseSelected({}, Akane, 0));
}

TEST_F(TutorialMemberRules, PagesHoldACellsWorthOfIconsEach)
{
    const auto models = TutorialMemberTop::BuildModels(*ResumeAt(MemberGuide));
    // With four to a page, the front of one centre and three slots fills page 0 exactly and the
    // two bench members make page 1.
    const auto pages = MemberTop::Paginate(models, 4);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].size(), 4u);
    EXPECT_EQ(pages[1].size(), 2u);
    EXPECT_EQ(MemberTop::PageOf(pages, models[5].Get()), 1);
    // No model at all counts as being on the first page.
    EXPECT_EQ(MemberTop::PageOf(pages, nullptr), 0);
}

TEST_F(TutorialMemberRules, TheBenchNeverSharesAPageWithTheFront)
{
    // The front holds the centre and three open slots, fewer than a page of six shows.
    const auto models = TutorialMemberTop::BuildModels(*ResumeAt(MemberGuide));
    // All six models would fit on one page of six. The break comes from the change of team, which
    // gives pages of four and two.
    const auto pages = MemberTop::Paginate(models, 6);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].size(), 4u) << "the front page shows no one from the bench";
    EXPECT_TRUE(All(pages[0], [](const auto& model) { return model->TeamType() == TeamType::Front; }));
    EXPECT_EQ(MemberTop::PageOf(pages, models[4].Get()), 1);
    // Given the pages, the answer comes from who is on the page: by number alone, page 1 would be
    // the support. Page 3 lies past the two pages there are and still answers with the bench.
    EXPECT_EQ(MemberTop::TeamTypeOfPage(pages, 1), TeamType::Waiting) << "labelled by its members";
    EXPECT_EQ(MemberTop::TeamTypeOfPage(pages, 3), TeamType::Waiting);
}

TEST_F(TutorialMemberRules, AJoiningMemberTakesTheSlotOpenedButNeverLeavesAGap)
{
    const auto deck = ResumeAt(MemberGuide);
    // Takes the slot that was opened and answers with the slot to fill. Slots count from 1, and
    // the answer is never past the first empty one, so the deck stays packed from the front.
    const auto AssignDeckPosition = &MemberTop::GetAssignDeckPosition;
    EXPECT_EQ(AssignDeckPosition(*deck, 3), 1) << "an empty deck fills its first slot";

    // Assigning to slot 1 of the empty deck gives Hinata, 0, 0. Asking for slot 3 then yields 2,
    // while asking for slot 1 yields 1 and would replace her.
    TutorialMemberTop::AssignUnit(*deck, AssignDeckPosition(*deck, 1), Hinata);
    EXPECT_EQ(DeckUnitIds(*deck), (std::vector{Hinata, 0, 0}));
    EXPECT_EQ(AssignDeckPosition(*deck, 3), 2) << "past the members, the next slot";
    EXPECT_EQ(AssignDeckPosition(*deck, 1), 1) << "a filled slot is replaced";

    TutorialMemberTop::AssignUnit(*deck, AssignDeckPosition(*deck, 3), Akane);
    EXPECT_EQ(DeckUnitIds(*deck), (std::vector{Hinata, Akane, 0}));
    const auto models = TutorialMemberTop::BuildModels(*deck);
    // The four are the centre, Hinata, Akane and the one slot still open.
    EXPECT_EQ(Count(models), 4) << "the members left the bench";

    // Akane is already in slot 2. Moving her to slot 1 sends Hinata to slot 2, so no unit stands
    // in the deck twice.
    TutorialMemberTop::AssignUnit(*deck, 1, Akane);
    EXPECT_EQ(DeckUnitIds(*deck), (std::vector{Akane, Hinata, 0})) << "a member who moves changes places";

    // The empty unit clears slot 1, and Hinata moves up from slot 2 so that no gap is left in
    // front of her.
    TutorialMemberTop::AssignUnit(*deck, 1, UnitConstants::EmptyUnitId);
    EXPECT_EQ(DeckUnitIds(*deck), (std::vector{Hinata, 0, 0})) << "closing the picker empties the slot";
}

TEST_F(TutorialMemberRules, ThePickerOffersTheFrontAndTheOpenBenchButNotTheDisabledUnit)
{
    const auto deck = ResumeAt(MemberGuide);
    // Pairs each unit offered with whether it can be tapped, since a disabled unit stays in the
    // list and is merely not interactable.
    const auto ids = [](const MemberSortFilter::Models& models) {
        return Select(models, [](const auto& model) {
            return std::pair(model->TeamUnit()->UnitId(), model->Avatar()->IsInteractable());
        });
    };
    EXPECT_EQ(ids(TownMemberUnitDialog::BuildModels(*deck, {deck->GetLastUnitId()}, false)),
              (std::vector{std::pair(Hinata, true), std::pair(Akane, true)}))
        << "the centre has no member row and is not offered";

    // Once Hinata is assigned she is the deck's last unit, so the same call now passes her id as
    // the disabled one. Before that, no member of the list was disabled.
    TutorialMemberTop::AssignUnit(*deck, 1, Hinata);
    EXPECT_EQ(ids(TownMemberUnitDialog::BuildModels(*deck, {deck->GetLastUnitId()}, false)),
              (std::vector{std::pair(Hinata, false), std::pair(Akane, true)}));
}

TEST_F(TutorialMemberRules, TheChangeOffersFreePiecesThatFitBestFirst)
{
    // Called for its effect on the repository, where the player's equipment is read next; the deck
    // it returns is not needed.
    ResumeAt(EquipmentMember);
    const auto owned = EntityRepository::Get<PlayerEquipmentEntity>()->Equipments();
    ASSERT_FALSE(owned.empty());
    // The initial piece of the agility type, and copies of it that differ where the order looks.
    const auto piece = [&](int id, int growLevel, int unitId) {
        // Copies the piece so that changing the id, level and wearer leaves the player's own entry
        // as it was.
        const auto copy = New<EquipmentEquipment>(*FindEquals(owned, &EquipmentEquipment::equipment_id, 2));
        copy->player_equipment_id = id;
        copy->grow_level = growLevel;
        copy->unit_id = unitId;
        return copy;
    };
    const EquipmentList pieces{piece(11, 0, 0), piece(12, 1, 0), piece(13, 0, 0), piece(14, 2, Hinata),
                               piece(15, 3, 0)};
    const auto type = pieces[0]->EquipmentData()->EquipmentType;
    const auto unitType = pieces[0]->EquipmentData()->EquipableUnitType;

    // Piece 14 is worn by Hinata, and 15 is passed as the piece already in the slot, so both drop
    // out despite their higher levels. Of the rest, 12 leads with level 1; 13 and 11 tie at level
    // 0 and the higher id goes first.
    const auto chosen = EquipmentChange::Candidates(pieces, unitType, type, 15);
    EXPECT_EQ(Select(chosen, &EquipmentEquipment::player_equipment_id), (std::vector{12, 13, 11}))
        << "the worn piece and the slot's own are left out; ties go to the newest";
    // The pieces are all copies of one item, so asking for another equipment type leaves none,
    // even with no piece in the slot to exclude.
    EXPECT_TRUE(EquipmentChange::Candidates(pieces, unitType, EquipmentType::belt, 0).empty());
}

} // namespace
} // namespace Orvel
