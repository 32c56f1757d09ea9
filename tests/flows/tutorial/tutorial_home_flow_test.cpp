/*
 * Drives the tutorial's home, its menu, its two download screens and its strengthen tab through a
 * running game, checking what is shown, which step is current and which messages and log records
 * come out. The home tests store a step, queue the tutorial's initialize task and then the scene
 * switch, and go on by taps or by publishing the guide and menu messages themselves. The current
 * step lives in the shared TutorialManager, so it is read again after each action. Passing points
 * are gathered from both the device's log files and the log server's records.
 */
#include "app/scenes/scene_loaders.h"
#include "common/arguments/tutorial_properties.h"
#include "common/downloads/dlc_utility.h"
#include "common/tutorial/tutorial_manager.h"
#include "common/tutorial/tutorial_messages.h"
#include "content/files/raw_asset.h"
#include "content/index/indexer.h"
#include "core/scenes/scene_transition.h"
#include "core/tasks/task_queue.h"
#include "engine/layout/layouts.h"
#include "engine/layout/markup.h"
#include "engine/reactive/broker.h"
#include "masterdata/cards/equipment_types.h"
#include "masterdata/localization_text.h"
#include "masterdata/tables/guides/tutorials.h"
#include "messages/equipment_dialog_messages.h"
#include "messages/global_menu_messages.h"
#include "messages/town_broker.h"
#include "network/apis/cards/equipment_records.h"
#include "network/entities/cards/equipment_entities.h"
#include "tests/support/expected_errors.h"
#include "tests/support/game_flow.h"
#include "tutorial/guide/guide_messages.h"
#include "tutorial/home/tutorial_strengthen_tab.h"
#include "tutorial/tasks/tutorial_initialize_task.h"
#include "view/view_layer.h"

#include "base/containers/collections.h"
#include "engine/ui/graphics/canvas.h"
#include "engine/ui/graphics/hit_test.h"

#include "base/io/files.h"
#include "core/logging/logger_base.h"
#include "engine/services/application.h"

#include <gmock/gmock.h>

#include <regex>

namespace Orvel {
namespace {

using enum TutorialStepType;

/// The passing points that the tutorial has logged, whether they are still on the device or sent already.
std::vector<int> PassingPoints(const StandIn::Servers& servers)
{
    std::string logged;
    for (const Ref<LogModule::LoggerBase>& logger : LogModule::LoggerPool::GetAll()) {
        // Other loggers are passed over, as only this one's files can hold passing points for
        // these tests.
        if (logger->Key != "ClientLogsTutorialLogger")
            continue;
        // What the logger still holds in memory must reach its files before they are read, or the
        // latest points would be missed.
        logger->SaveLogsBeforeExit();
        // With an error code, a directory that does not exist yields an empty iteration instead of
        // an exception, so a logger that has written nothing adds nothing.
        std::error_code error;
        for (const auto& file : std::filesystem::directory_iterator(Application::DataDirectory() / logger->Key, error))
            logged += ReadFileIfExists(file.path()).value_or("");
    }
    // Records that have reached the server are appended after those on the device, so the result
    // is not in order of time and may name a point twice. The tests therefore ask only whether a
    // point is contained.
    for (const JsonValue& record : servers.log.Records())
        logged += record["body"].String();

    std::vector<int> points;
    // The backslashes and the quote are optional because a record may be JSON carried as a string
    // inside other JSON. Both passingPointId":80 and passingPointId\":80 give 80.
    const std::regex point(R"re(passingPointId\\*"?:(\d+))re");
    for (auto match = std::sregex_iterator(logged.begin(), logged.end(), point); match != std::sregex_iterator();
         ++match)
        points.push_back(std::stoi((*match)[1]));
    return points;
}

// Enters the tutorial at a chosen step and, from there, brings the home to the member guide, where
// most of these tests begin.
class TutorialHomeFlow : public GameFlow {
public:
    /// Goes from the title into the tutorial's scene at that step, as a resumed tutorial does.
    void EnterTutorial(TutorialStepType step)
    {
        game.StartAtTitle();
        // Step, name and main unit are set before the initialize task is queued, so that they are
        // in place whenever it runs.
        TutorialManager::Instance()->SetStep(step);
        TutorialManager::Instance()->SetCurrentTutorialPlayerName("Mika");
        TutorialManager::Instance()->SetCurrentTutorialMainUnitId(103);
        AddToTaskQueue(New<TutorialInitializeTask>());
        const auto arrival = QueueSceneSwitch(New<TutorialLoader>());
        // The switch runs over many frames, so its own completion is awaited before the views are
        // left to settle.
        game.Until([&] { return arrival->IsDone(); }, "the tutorial");
        game.Settle();
    }

    static TutorialStepType Step() { return TutorialManager::Instance()->CurrentStep(); }

    /// Taps through the member scenario, which the home plays at its return point.
    void ReachMemberGuide()
    {
        EnterTutorial(MemberAdv);
        game.Until(
            [&] {
                // The condition is polled, and each poll taps once more while the scenario is on
                // top. The tap area may not be there yet on the first polls, hence the look before
                // the tap.
                if (game.TopView() == ViewNames::ScenarioPop && game.FindOrNull("fullScreenTap"))
                    game.Tap("fullScreenTap");
                // Both are needed: the home can be on top again before the step has moved on to
                // the member guide.
                return game.TopView() == ViewNames::TutorialHome && Step() == MemberGuide;
            },
            "the member guide");
    }
};

TEST_F(TutorialHomeFlow, TheHomeHandsOutTheFragmentsUnlocksExplainsAndPointsAtTheMembers)
{
    // Recording begins before the tutorial is entered, so no guide published on arrival is lost.
    // The reference stays live, and back() below is the latest guide at each point.
    const auto& focused = Record<FocusTutorialGuideMessage>();
    EnterTutorial(MemberFragment);
    const std::string title = LocalizationText::Get("TutorialHome-FragmentsTitle");
    game.Until([&] { return game.Shows(title); }, title);
    game.Back();

    ASSERT_EQ(game.TopView(), ViewNames::TutorialOpenUnitAvatar);
    const auto unlock = ViewDirector::Current().TopView()->Properties.As<TutorialOpenUnitAvatarProperties>();
    ASSERT_TRUE(unlock);
    EXPECT_EQ(unlock->OpenAvatarIds(), (std::vector<int>{2021, 2051}));
    // The unlock moves the step on itself; the home passes over the step after it.
    EXPECT_EQ(Step(), MemberOpen2);
    // The reward dialog comes up twice, over the unlock screen's two stages: closing the first
    // leads to nextButton, closing the second to closeButton.
    for (const char* next : {"nextButton", "closeButton"}) {
        game.UntilView(ViewNames::CommonGetRewardDialog, 60).Tap("Close");
        game.Until([&] { return game.FindOrNull(next) != nullptr; }, next).Tap(next);
    }
    game.UntilView(ViewNames::TutorialTipsDialog);

    ASSERT_EQ(game.TopView(), ViewNames::TutorialTipsDialog);
    EXPECT_EQ(Step(), AvatarFragmentTips);
    game.Settle();
    SavePicture("TutorialHome-FragmentsTips");
    game.Tap("Close");

    ASSERT_EQ(game.TopView(), ViewNames::ScenarioPop);
    EXPECT_EQ(Step(), MemberAdv);
    game.Until(
        [&] {
            if (game.TopView() == ViewNames::ScenarioPop && game.FindOrNull("fullScreenTap"))
                game.Tap("fullScreenTap");
            return game.TopView() == ViewNames::TutorialHome;
        },
        "the scenario");
    game.Until([&] { return Step() == MemberGuide; }, "the member guide").Settle();
    EXPECT_EQ(Step(), MemberGuide);
    EXPECT_THAT(PassingPoints(servers), testing::Contains(80));
    SavePicture("TutorialHome-MemberTabGuide");
    // Stops here when no guide came, since back() on an empty list is undefined.
    ASSERT_FALSE(focused.empty());
    EXPECT_EQ(focused.back().Id, "MemberTab");

    // The same button is tapped twice with different results: the first tap opens the member list
    // and moves the guide from the tab to the entry, the second follows the entry to the member
    // screen.
    game.Tap("Members");
    EXPECT_EQ(focused.back().Id, "MemberEntry");
    EXPECT_FALSE(game.Shows("Tap to close")) << "the menu's hint gives way to the guide, which takes that tap";
    SavePicture("TutorialHome-MemberEntryGuide");
    game.Tap("Members");
    EXPECT_EQ(game.Stack().front(), ViewNames::TutorialMember) << "the member screen takes the home's place";
    EXPECT_FALSE(game.Stands(ViewNames::TutorialHome));
}

TEST_F(TutorialHomeFlow, AResumeAtTheMemberGuideKeepsTheStepAndPointsAgain)
{
    ReachMemberGuide();
    // Recording starts only once the guide has been reached, so the first MemberTab guide is not
    // in the list and the one found below must be a new one.
    const auto& focused = Record<FocusTutorialGuideMessage>();
    // A guide that stays lifted cannot be lifted again, so whatever covers the home ends it first.
    Broker::Publish(HideTutorialGuideMessage{});
    {
        // The error is expected only within this block, while the dialog covers the home and
        // uncovers it again.
        const ExpectedErrors unbuilt("Step MemberGuide is not implemented");
        game.Open(ViewNames::CommonDialog).Back();
    }
    EXPECT_EQ(Step(), MemberGuide);
    ASSERT_FALSE(focused.empty());
    EXPECT_EQ(focused.back().Id, "MemberTab");
}

TEST_F(TutorialHomeFlow, TheLitTabsPillStandsBehindThatTabAlone)
{
    ReachMemberGuide();
    const auto middle = [&](std::string_view target) {
        return ScreenRect(*game.Find(target)->GetRectTransform()).Center();
    };
    const Vector2 produce = middle("Produce");
    const Vector2 members = middle("Members");
    // Measured anew at each call, because the pill moves with the guide, while the tabs' centres
    // are taken once above.
    const auto pill = [&] { return ScreenRect(*game.Find("footerBg")->GetRectTransform()); };
    struct Lit {
        const char* guide;
        Vector2 tab, other;
    };
    // Lights one tab and then the other, so the second round also shows that the pill leaves the
    // first.
    for (const Lit& lit : {Lit{"MemberTab", members, produce}, Lit{"ProduceTab", produce, members}}) {
        SCOPED_TRACE(lit.guide);
        Broker::Publish(HideTutorialGuideMessage{});
        Broker::Publish(FocusTutorialGuideMessage{lit.guide});
        game.Settle();
        EXPECT_TRUE(pill().Contains(lit.tab));
        EXPECT_FALSE(pill().Contains(lit.other)) << "the tab that is not lit stays under the shade";
        // Only the horizontal centre is compared, with two units of tolerance; the height of the
        // pill may differ from the tab's.
        EXPECT_NEAR(pill().Center().x, lit.tab.x, 2);
    }
}

TEST_F(TutorialHomeFlow, TheProduceTabStartsTheProduceMovie)
{
    ReachMemberGuide();
    // The member screen lowers the guard with its guide; this stands in for it.
    Broker::Publish(HideTutorialGuideMessage{});
    Broker::Publish(GlobalMenuTouchGuardActiveMessage{.IsActive = false});
    game.Settle().Tap("Produce");
    EXPECT_EQ(Step(), ProduceMovie);
    EXPECT_EQ(game.Stack().front(), ViewNames::TutorialStepMoviePlayer);
}

TEST_F(TutorialHomeFlow, TheMemberListClosesForTheBattleListButNotForItsClosing)
{
    ReachMemberGuide();
    Broker::Publish(HideTutorialGuideMessage{});
    Broker::Publish(GlobalMenuTouchGuardActiveMessage{.IsActive = false});
    const auto isOpen = [&] { return game.FindOrNull("closeButton") != nullptr; };

    game.Settle().Tap("Members");
    // The list has to be open first, or the check after the closing message would say nothing.
    ASSERT_TRUE(isOpen());
    // The message is sent for both the opening and the closing of the battle list, and only IsOpen
    // = true may close the member list.
    Broker::Publish(OpenBattleListMessage{.IsOpen = false});
    game.Settle();
    EXPECT_TRUE(isOpen());
    Broker::Publish(OpenBattleListMessage{.IsOpen = true});
    game.Settle();
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(game.TopView(), ViewNames::TutorialHome);
}

// One return point and the menu expected there: the active flags of the header buttons and the
// touch guard, and whether the layer is opaque enough to be seen.
struct MenuAtStep {
    TutorialStepType step;
    bool hasHeaderButtons;
    bool isGuarded;
    bool isRevealed;
};

/// What of the tutorial's menu the tutorial lets the player see and touch at its return points.
class TutorialMenuFlow : public TutorialHomeFlow, public testing::WithParamInterface<MenuAtStep> {
public:
    // Finds an object by its path below the menu's first layer. The menu's view must already
    // stand, as the result is used unchecked.
    Handle<Transform> Menu(std::string_view path) const
    {
        const auto view = FindEquals(ViewDirector::Current().AllViews(), &View::Name, ViewNames::TutorialGlobalMenu);
        return view->Layers().at(0)->GetTransform()->Find(path);
    }
};

TEST_P(TutorialMenuFlow, ShowsWhatTheStepAllows)
{
    EnterTutorial(GetParam().step);
    // IsActiveSelf reads the object's own flag, so it can be true while the layer is transparent,
    // as in the MemberFragment row: true, true, false.
    EXPECT_EQ(Menu("screen/menu")->GetObject()->IsActiveSelf(), GetParam().hasHeaderButtons);
    EXPECT_EQ(Menu("screen/touchGuard")->GetObject()->IsActiveSelf(), GetParam().isGuarded);
    const auto view = FindEquals(ViewDirector::Current().AllViews(), &View::Name, ViewNames::TutorialGlobalMenu);
    EXPECT_EQ(view->Layers().at(0)->CanvasPanelGroup()->Alpha() > 0.5f, GetParam().isRevealed);
}

INSTANTIATE_TEST_SUITE_P(ReturnPoints, TutorialMenuFlow,
                         testing::Values(MenuAtStep{AfterDemoProduceMovie, false, false, false},
                                         MenuAtStep{MemberFragment, true, true, false},
                                         MenuAtStep{MemberAdv, true, true, true}));

// Adds nothing to the base, but gives the download tests a suite name of their own.
class TutorialDownloadFlow : public GameFlow {};

TEST_F(TutorialDownloadFlow, TheSkipRoadFetchesTheMinimumAndClosesCompleted)
{
    game.StartAtTitle();
    const auto& finished = Record<DownloadFinishMessage>();
    const auto check = DlcUtility::CheckDlc({DlcRequiredTimingType::Title, DlcRequiredTimingType::TutorialMinimum});
    // Without anything to fetch, the checks after the download would pass for nothing.
    ASSERT_TRUE(check.isNeeded);
    const auto download = New<TutorialDownloadProperties>();
    download->SetMinimumDownloadInformation(check.entries);
    game.Open(ViewNames::TutorialDownload, download);
    EXPECT_TRUE(game.Shows(Format(LocalizationText::Get("TutorialDownload-Message"),
                                  FileEntry::ReadableFormatSize(GetTotalSizeInBytes(check.entries), 2))));

    game.Tap("Download");
    // The screen is not closed by the test: its leaving the top is the sign that the download is
    // over.
    game.Until([&] { return game.TopView() != ViewNames::TutorialDownload; }, "the download");
    EXPECT_TRUE(download->IsCompleted);
    EXPECT_EQ(finished.size(), 1u);
    EXPECT_THAT(PassingPoints(servers), testing::IsSupersetOf({900, 901}));
    EXPECT_FALSE(DlcUtility::CheckDlc(DlcRequiredTimingType::Title).isNeeded);
}

TEST_F(TutorialDownloadFlow, TheSkipRoadDeclinedClosesWithNothingFetched)
{
    game.StartAtTitle();
    const auto download = New<TutorialDownloadProperties>();
    download->SetMinimumDownloadInformation(DlcUtility::CheckDlc(DlcRequiredTimingType::Title).entries);
    game.Open(ViewNames::TutorialDownload, download).Tap("Cancel");
    EXPECT_NE(game.TopView(), ViewNames::TutorialDownload);
    EXPECT_FALSE(download->IsCompleted);
    EXPECT_TRUE(DlcUtility::CheckDlc(DlcRequiredTimingType::Title).isNeeded);
    // Point 900 is among those logged when the download is accepted, so its absence shows that
    // declining logs no start.
    EXPECT_THAT(PassingPoints(servers), testing::Not(testing::Contains(900)));
}

TEST_F(TutorialDownloadFlow, TheFullDownloadPlaysItsMovieFetchesEverythingAndLeadsToTheNextMovie)
{
    game.StartInTown();
    const DownloadList minimum = Indexer::GetDownloadInfoList("Movies/CommonBg/Guild.usm", AssetType::RawAsset);
    const auto full = New<TutorialFullDownloadProperties>();
    full->SetLoadMode(LoadMode::MultiRequired);
    full->SetRequiredTimingType(DlcRequiredTimingType::Title);
    full->SetMinimamDownloadInfomation(minimum);
    game.Open(ViewNames::TutorialFullDownload, full).UntilView(ViewNames::TutorialFullDownloadConfirmDialog);
    const auto confirm = ViewDirector::Current().TopView()->Properties.As<TutorialFullDownloadConfirmProperties>();
    // The dialog's figure must equal the size of the Title check made with the same minimum list.
    EXPECT_EQ(confirm->MinimumDownloadBytes(),
              GetTotalSizeInBytes(DlcUtility::CheckDlc(DlcRequiredTimingType::Title, minimum).entries));

    game.Tap("Everything");
    // The button appears once the download is done, which may take far longer than the default
    // wait, hence the limit of 300.
    game.Until([&] { return game.FindOrNull("nextButton") != nullptr; }, "the download", 300);
    EXPECT_TRUE(RawAsset::GetFileInfo("Movies/Tutorial/Downloading.usm").Exists);
    EXPECT_TRUE(RawAsset::GetFileInfo("Movies/CommonBg/Guild.usm").Exists);
    // The properties name only the Title timing, yet choosing everything must leave nothing to
    // fetch for any timing.
    EXPECT_FALSE(DlcUtility::CheckDlc(DlcRequiredTimingType::All).isNeeded);
    EXPECT_THAT(PassingPoints(servers), testing::AllOf(testing::Contains(62), testing::Not(testing::Contains(61))));

    game.Tap("nextButton");
    EXPECT_EQ(TutorialManager::Instance()->CurrentStep(), AfterFullDownloadMovie);
    EXPECT_EQ(game.Stack().back(), ViewNames::TutorialStepMoviePlayer);
}

// Tests the strengthen tab outside the tutorial, with pieces taken from the sample player's
// equipment.
class TutorialStrengthenTabFlow : public GameFlow {
public:
    // The town is entered before each test body, so that Piece finds the player's equipment in the
    // repository.
    TutorialStrengthenTabFlow() { game.StartInTown(); }

    /// The tab on its own, on the backdrop of a screen without a picture of its own, showing that piece.
    Handle<TutorialStrengthenTab> Show(const Ref<EquipmentEquipment>& equipment)
    {
        const auto root =
            Layouts::Build(Markup::Parse("<Backdrop><TutorialStrengthenTab/></Backdrop>", "test.xml"), "StrengthenTab");
        // The tab is put under a resident layer before Setup fills it, and settled before anything
        // is read from it.
        root->GetTransform()->SetParent(Layouts::Create("ResidentLayer")->GetTransform());
        const auto tab = root->GetComponentInChildren<TutorialStrengthenTab>();
        tab->Setup(equipment);
        game.Settle();
        return tab;
    }

    static Ref<EquipmentEquipment> Piece(EquipmentType type)
    {
        for (const auto& piece : EntityRepository::Get<PlayerEquipmentEntity>()->Equipments()) {
            // A fully grown piece is passed over, as it has no next level to offer. The caller
            // gets a clone, so the ring test can raise grow_level without changing the
            // repository's piece.
            if (piece->EquipmentData()->EquipmentType == type && !piece->IsReachedMaxGrowLevel())
                return Clone(piece);
        }
        throw std::runtime_error("the sample player has no such piece");
    }

    /// The level's line and the status lines.
    static size_t ShownLines(const Handle<TutorialStrengthenTab>& tab)
    {
        // A weapon gives 3, its level and two statuses; a ring gives 2, its level and one status.
        return tab->GetComponentsInChildren<StrengthenParameter>().size();
    }
};

TEST_F(TutorialStrengthenTabFlow, AWeaponShowsBothStatusesAndOneLevelAtItsRatedCost)
{
    const auto weapon = Piece(EquipmentType::weapon);
    const int next = weapon->grow_level + 1;
    const auto tab = Show(weapon);
    std::vector<StrengthenButtonParameters> clicked;
    // Listens to all the strengthen buttons of the tab, so the single entry expected later shows
    // that one tap makes one offer.
    for (const auto& button : tab->GetComponentsInChildren<StrengthenButton>())
        button->OnClicked().Subscribe(Forever,
                                      [&](const StrengthenButtonParameters& offer) { clicked.push_back(offer); });
    EXPECT_EQ(ShownLines(tab), 3u);
    SavePicture("TutorialStrengthenTab");
    EXPECT_TRUE(game.Shows(LocalizationText::Get("StrengthenTab-GrowLevelLabel")));
    EXPECT_TRUE(game.Shows(weapon->BasicStatusParameterName(true)));
    EXPECT_TRUE(game.Shows(weapon->BasicStatusParameterName(false)));
    EXPECT_TRUE(game.Shows(LocalizationText::Get("CommonEquipmentDialogLayer-33")));

    game.Tap("strengthenButton");
    ASSERT_EQ(clicked.size(), 1u);
    const auto& offer = clicked.back();
    EXPECT_EQ(offer.StrengthenCount, 1);
    // The sample's next level costs 100 money a level and a stone for every four, by the weapon's rate of 1.5, each
    // rounded down.
    EXPECT_EQ(offer.NecessaryMoney, 150 * next);
    // Integer division rounds down twice. For next = 5 it is 1 + 5 / 4 = 2 stones, then 2 * 3 / 2
    // = 3; for next = 3 it is 1, and 1 * 3 / 2 stays 1.
    EXPECT_EQ(offer.NecessaryStone, (1 + next / 4) * 3 / 2);
    EXPECT_TRUE(offer.CanStrengthen);
}

TEST_F(TutorialStrengthenTabFlow, OtherPiecesShowOneStatusAndAFullyGrownOneNoAfterValues)
{
    auto ring = Piece(EquipmentType::ring);
    const auto tab = Show(ring);
    EXPECT_EQ(ShownLines(tab), 2u);
    EXPECT_TRUE(game.Shows(ring->BasicStatusParameterName(false)));
    EXPECT_TRUE(game.FindOrNull("afterParameter"));

    // Takes the clone to its highest level and sets up the same tab again, which must drop the
    // after values left from the first setup while keeping both lines.
    ring->grow_level = ring->MaxGrowLevel();
    tab->Setup(ring);
    game.Settle();
    EXPECT_FALSE(game.FindOrNull("afterParameter"));
    EXPECT_EQ(ShownLines(tab), 2u);
}

} // namespace
} // namespace Orvel
