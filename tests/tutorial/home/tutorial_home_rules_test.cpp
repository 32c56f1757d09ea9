/*
 * Pins down the rule functions behind the tutorial's home, menu and full download, and the master
 * data that its first members and its lottery come from. Most of the rules map a step, a view or a
 * flag to an answer, so they are checked by direct calls. The starting members and the lottery
 * need sample master data loaded first, since they are looked up in its tables.
 */
#include "common/tutorial/starting_members.h"
#include "common/tutorial/tutorial_gacha_info.h"
#include "masterdata/tables/items/items.h"
#include "tests/support/engine_test.h"
#include "tests/support/master_data.h"
#include "tests/support/ui_test.h"
#include "tutorial/download/tutorial_download_rules.h"
#include "tutorial/home/tutorial_home_steps.h"
#include "tutorial/menu/tutorial_menu_rules.h"
#include "view/view_names.h"

namespace Orvel {
namespace {

using enum TutorialStepType;
using TutorialHomeSteps::StepAction;
using TutorialMenuRules::FooterTab;

class TutorialHomeRules : public EngineTest {};

TEST_F(TutorialHomeRules, TheHomeWalksItsStepsAsEachViewAboveItCloses)
{
    std::vector<TutorialStepType> walked{MemberFragment};
    // Each answer is fed back in as the next question, and the walk ends at the first step without
    // a successor. MemberGuide is that step here; a successor that led back to an earlier step
    // would keep this loop from ending.
    while (const auto next = TutorialHomeSteps::AdvanceFrom(walked.back()))
        walked.push_back(*next);
    EXPECT_EQ(walked, (std::vector<TutorialStepType>{MemberFragment, MemberOpen1, MemberOpen2, AvatarFragmentTips,
                                                     MemberAdv, MemberGuide}));

    // A step may be part of the walk and still do nothing, as MemberOpen2 does. AfterMemberOpen is
    // off the walk: it has no action and, as checked below, no successor either.
    const std::pair<TutorialStepType, StepAction> actions[] = {
        {MemberFragment, StepAction::ReceiveItems},
        {MemberOpen1, StepAction::OpenUnitAvatar},
        {MemberOpen2, StepAction::None},
        {AfterMemberOpen, StepAction::None},
        {AvatarFragmentTips, StepAction::AvatarFragmentTips},
        {MemberAdv, StepAction::MemberScenario},
        {MemberGuide, StepAction::MemberGuide},
        {BeforeMemberJoin1Adv, StepAction::None},
    };
    for (const auto& [step, action] : actions)
        EXPECT_EQ(TutorialHomeSteps::ActionAt(step), action) << ToString(step);
    EXPECT_EQ(TutorialHomeSteps::AdvanceFrom(AfterMemberOpen), std::nullopt);
}

TEST_F(TutorialHomeRules, TheFirstMembersComeFromTheAvatarFragmentsInTheOrderOfTheirSetsLessHerCentres)
{
    // The rows are shuffled on purpose: sets do not follow the ids, other item types stand between
    // the fragments, and set 2 has two fragments so that the order within a set shows.
    LoadSampleMasterData(R"(
        [InitialItems]
        Id | ItemType           | ItemId | Quantity | SetNumber
        1  | money              | 0      | 100      | 0
        2  | avatar_fragment    | 2051   | 30       | 2
        3  | profile_icon_frame | 1      | 1        | 0
        5  | avatar_fragment    | 2031   | 30       | 2
        4  | avatar_fragment    | 2021   | 30       | 1
        6  | avatar_fragment    | 2081   | 30       | 4)");
    // Unit 102 is member 2's, 105 member 5's; 0 is no centre yet.
    const std::pair<int, std::vector<int>> cases[] = {
        {0, {2021, 2051}}, {101, {2021, 2051}}, {102, {2051, 2031}}, {105, {2021, 2031}}, {103, {2021, 2051}}};
    // By set the fragments run 2021, 2051, 2031, 2081, and the first two that are not the centre's
    // are taken. Centre 102 drops 2021 and leaves 2051 and 2031; centre 105 drops 2051 and leaves
    // 2021 and 2031. Centre 103 would drop 2031, which comes too late to matter.
    for (const auto& [centre, avatars] : cases)
        EXPECT_EQ(TutorialStartingMembers::AvatarIds(centre), avatars) << centre;
    // The units keep the order of the avatars they come from: 2051 gives 205 and 2031 gives 203.
    EXPECT_EQ(TutorialStartingMembers::UnitIds(102), (std::vector<int>{205, 203}));
}

TEST_F(TutorialHomeRules, TheMenuSelectsItsTwoTabsAndClosesOnlyBetweenScreens)
{
    using namespace ViewNames;
    EXPECT_EQ(TutorialMenuRules::SelectedTab(TutorialProduce), FooterTab::Produce);
    EXPECT_EQ(TutorialMenuRules::SelectedTab(TutorialMember), FooterTab::Member);
    EXPECT_EQ(TutorialMenuRules::SelectedTab(TutorialHome), FooterTab::None);
    // The town's own produce view selects no tab; the match is on the tutorial's view and not on
    // the kind of screen.
    EXPECT_EQ(TutorialMenuRules::SelectedTab(TownProduce), FooterTab::None);

    EXPECT_TRUE(TutorialMenuRules::KeepsStage(TutorialOpenUnitAvatar));
    EXPECT_TRUE(TutorialMenuRules::KeepsStage(TutorialBattle));
    EXPECT_FALSE(TutorialMenuRules::KeepsStage(TutorialMember));

    // A popup on either side keeps the menu open. A missing view on one side, or a resident one,
    // does not.
    const std::tuple<std::optional<ViewType>, std::optional<ViewType>, bool> closes[] = {
        {ViewType::General, ViewType::General, true}, {ViewType::General, std::nullopt, true},
        {std::nullopt, ViewType::General, true},      {ViewType::General, ViewType::Popup, false},
        {ViewType::Popup, ViewType::General, false},  {ViewType::Resident, ViewType::General, true},
    };
    for (const auto& [from, to, expected] : closes)
        EXPECT_EQ(TutorialMenuRules::ClosesMenu(from, to), expected);

    // Before the center is chosen there is no one to show.
    EXPECT_FALSE(TutorialMenuRules::ShowsPlayer(SelectCenter));
    EXPECT_TRUE(TutorialMenuRules::ShowsPlayer(AfterSelectCenterAdv));
    EXPECT_TRUE(TutorialMenuRules::ShowsPlayer(MemberGuide));
}

TEST_F(TutorialHomeRules, TheFullDownloadPullsHarderOnAFastDeviceAndReportsWhatWasChosen)
{
    using Performance = TutorialDownloadRules::Performance;
    EXPECT_EQ(TutorialDownloadRules::WhileMoviePlays(true), (Performance{true, 8}));
    EXPECT_FALSE(TutorialDownloadRules::WhileMoviePlays(false).isFast);
    EXPECT_EQ(TutorialDownloadRules::AfterFirstLoop(true), (Performance{true, 16}));
    // On a slow device the end of the first loop brings no new setting; the change to {true, 2}
    // waits until the download is over.
    EXPECT_EQ(TutorialDownloadRules::AfterFirstLoop(false), std::nullopt);
    EXPECT_EQ(TutorialDownloadRules::AfterDownload(true), (Performance{true, 16}));
    EXPECT_EQ(TutorialDownloadRules::AfterDownload(false), (Performance{true, 2}));

    EXPECT_EQ(TutorialDownloadRules::FinishedPoint(true), TutorialLogPassingPointType::DownloadFull);
    EXPECT_EQ(TutorialDownloadRules::FinishedPoint(false), TutorialLogPassingPointType::DownloadMinimum);
}

/// The content's built-in files are there.
class TutorialGachaInfoTest : public UiTest {};

TEST_F(TutorialGachaInfoTest, TheLotteryTutorialNamesALotteryAndATicketOfTheContent)
{
    LoadSampleMasterData();
    const auto info = TutorialGachaInfo::Load();
    EXPECT_GT(info->MenuGroupId(), 0);
    const auto ticket = Table<ConsumableItemData>().FirstOrDefault(info->RequestItemId());
    // An assertion and not an expectation, because the next line dereferences the ticket.
    ASSERT_TRUE(ticket);
    EXPECT_EQ(ticket->EffectType, ConsumableItemEffectType::gacha_ticket);
}

} // namespace
} // namespace Orvel
