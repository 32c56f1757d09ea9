#include "app/boot/bootstrap_director.h"
#include "base/containers/collections.h"
#include "common/downloads/dlc_utility.h"
#include "common/tutorial/tutorial_entity.h"
#include "common/tutorial/tutorial_manager.h"
#include "content/download/downloader.h"
#include "content/index/indexer.h"
#include "core/settings/world_settings.h"
#include "engine/storage/stored_settings.h"
#include "engine/ui/graphics/hit_test.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/localization_text.h"
#include "network/apis/units/unit_records.h"
#include "network/entity_repository.h"
#include "tests/flows/flow_samples.h"
#include "tests/support/bonus_screens.h"
#include "tests/support/expected_errors.h"
#include "tests/support/game_flow.h"
#include "tests/support/master_data.h"
#include "view/view_messages.h"
#include "view/view_names.h"

namespace Orvel {
namespace {

using enum TutorialStepType;
/// Member 5's own main unit, of the agility type.
constexpr int StoredMainUnitId = 105;

class TutorialFlow : public GameFlow {
public:
    /// From the title, into the world where the player has yet to begin, without skipping the tutorial. With a step,
    /// as a killed client left her progress there.
    void EnterTheNewWorld(std::optional<TutorialStepType> storedStep = {})
    {
        game.StartAtTitle().Tap("skipButton");
        game.Tap("serverChangeButton").Tap("Corona");
        ASSERT_EQ(WorldSettings::CurrentWorldId(), NewWorldId);
        if (storedStep) {
            const auto tutorial = TutorialManager::Instance();
            tutorial->SetStep(*storedStep);
            tutorial->SetCurrentTutorialMainUnitId(StoredMainUnitId);
            tutorial->SetCurrentTutorialPlayerName("Mirai");
        }
        game.Tap("tapScreen");
        if (game.Shows("skip the tutorial?"))
            game.Tap("No");
    }

    void ArriveInTutorial()
    {
        game.Until([&] { return game.Scene() == "Tutorial"; }, "the tutorial scene");
        game.Settle();
    }
};

TEST_F(TutorialFlow, ANewPlayerWatchesTheMovieAndEntersTheTutorialAtItsFirstStep)
{
    EnterTheNewWorld();
    game.UntilView(ViewNames::TutorialStartFlow);
    // The first content is small, and is there before the movie has ended: the movie may be skipped.
    const auto skipShown = [&] {
        return game.FindOrNull("skipButton") && game.Find("skipButton")->IsActiveInHierarchy();
    };
    game.Until(skipShown, "the skip button");
    // Every movie of the tutorial is skipped by one button, in one place and one look.
    const auto skipLook = [&] {
        const auto skip = game.Find("skipButton");
        return std::tuple(ScreenRect(*skip->GetRectTransform()), skip->GetComponentInChildren<Text>()->GetColor());
    };
    const auto firstSkip = skipLook();
    game.Tap("skipButton");
    game.UntilView(ViewNames::CommonDialog).Tap(LocalizationText::Get("dialog_button_cancel"));
    EXPECT_EQ(game.TopView(), ViewNames::TutorialStartFlow);
    game.Tap("skipButton");
    game.UntilView(ViewNames::CommonDialog).Tap("primaryButton");

    ArriveInTutorial();
    EXPECT_EQ(game.Stack().at(0), ViewNames::TutorialStepMoviePlayer);
    game.Until(skipShown, "the next movie's skip button");
    EXPECT_EQ(skipLook(), firstSkip);
    EXPECT_TRUE(game.Stands(ViewNames::TutorialGlobalMenu));
    // The tutorial player comes from the canned answers, not from the server.
    EXPECT_TRUE(server.Requests(SignInPath).empty());
    EXPECT_TRUE(EntityRepository::GetOrNull<TutorialEntity>());
    EXPECT_EQ(TutorialManager::Instance()->GetReturnPointStep(), Start);
}

TEST_F(TutorialFlow, ACannedAnswerThatCannotBeReadEndsInTheRebootDialog)
{
    game.StartAtTitle().Tap("skipButton");
    LoadSampleMasterData(R"(
        [TutorialStep]
        Id | StepType | IsReturnPoint | PlayerInitializeFileName | ReturnPointViewName
        1  | Start    | true          | nowhere                  | TutorialStepMoviePlayer)");
    const ExpectedErrors unread("Tutorial/Answers/Signin/nowhere");
    game.Tap("serverChangeButton").Tap("Corona");
    game.Tap("tapScreen").Tap("No");
    game.UntilView(ViewNames::TutorialStartFlow);
    game.Until([&] { return game.Find("skipButton")->IsActiveInHierarchy(); }, "the skip button");
    game.Tap("skipButton");
    game.UntilView(ViewNames::CommonDialog).Tap("primaryButton");

    game.Until([&] { return game.Shows(LocalizationText::Get("dialog_button_reboot")); }, "the reboot dialog");
    EXPECT_TRUE(game.Shows(LocalizationText::Format("dialog_message_unknown_error", "TutorialInitializeTask")));
    EXPECT_NE(game.Scene(), "Tutorial");
}

TEST_F(TutorialFlow, AStoredStepResumesAtItsReturnPoint)
{
    // The screen may move on from there at once, so the step is read as it comes.
    std::optional<TutorialStepType> stepOnArrival;
    Broker::Receive<ViewLoadStart>().Subscribe(this, [&](const ViewLoadStart& loading) {
        if (loading.View->Name() == ViewNames::TutorialMember)
            stepOnArrival = TutorialManager::Instance()->CurrentStep();
    });
    EnterTheNewWorld(MemberJoin1);
    ArriveInTutorial();

    EXPECT_EQ(game.Stack().at(0), ViewNames::TutorialMember);
    // The last return point up to the member joins is the member guide.
    EXPECT_EQ(stepOnArrival, MemberGuide);
    EXPECT_EQ(EntityRepository::Get<TutorialEntity>()->PlayerUnit()->UnitId(), StoredMainUnitId);
    EXPECT_TRUE(server.Requests(SignInPath).empty());
}

TEST_F(TutorialFlow, TheEndSignsThePlayerUpAndOpensTheTown)
{
    EnterTheNewWorld(EquipmentEnhanceTips);
    ArriveInTutorial();

    BootstrapDirector::AfterTutorialReboot();
    // What the town needs has not come down during the tutorial, so the player waits for it with no way back.
    game.UntilView(ViewNames::CommonDownload, 60);
    EXPECT_FALSE(game.FindOrNull("backButton") && game.Find("backButton")->IsActiveInHierarchy());
    game.UntilView(ViewNames::TownHome, 60);
    EXPECT_EQ(game.Scene(), "Town");
    EXPECT_TRUE(TutorialManager::Instance()->IsTutorialEnd());
    const JsonValue signup = server.LastBody(SignUpPath);
    EXPECT_EQ(signup["name"], "Mirai");
    EXPECT_EQ(signup["main_unit_id"], StoredMainUnitId);
    // She has a character there now, and signs in.
    EXPECT_EQ(server.Requests(SignInPath).size(), 2u);
}

// Her first town counts her own days: one day received of the month, no paid coins gained yet, no memoria still, where
// the sample player has received on seven days, with 120 paid coins and ten stills.
TEST_F(TutorialFlow, HerFirstTownCountsHerOwnDay)
{
    using namespace ViewNames;
    EnterTheNewWorld(EquipmentEnhanceTips);
    ArriveInTutorial();
    BootstrapDirector::AfterTutorialReboot();
    game.UntilView(TownHome, 60).PassStartUp();

    game.Open(TownMonthlyLoginBonusListDialog);
    EXPECT_EQ(game.TextOf("receivedCountText"), "Received on 1 of 30 days");
    game.Back().Settle();

    const auto asked = QueueRequest(SampleCampaignTop<DailyChargeBonusTopRequest>());
    game.Settle();
    const auto daily = New<TownDailyChargeBonusProperties>();
    daily->SetDailyChargeBonusCampaign(asked->Response()->campaign);
    game.Open(TownDailyChargeBonus, daily);
    EXPECT_EQ(game.TextOf("presentCountText"), "0/100");
    game.Back().Settle();

    game.Open(TownArchiveAlbumMemoriaDialog);
    EXPECT_EQ(game.TextOf("memoriaCountText"), "0 / 12");
}

TEST_F(TutorialFlow, WithTheTownsContentPresentTheEndGoesStraightToTheTown)
{
    EnterTheNewWorld(EquipmentEnhanceTips);
    ArriveInTutorial();
    for (const Ref<DownloadInformation>& entry : DlcUtility::CheckDlc(DlcRequiredTimingType::Title).entries)
        Indexer::Download(*entry);
    game.Until([] { return !Downloader::IsRunning(); }, "the town's content");

    const auto& loaded = Record<ViewLoadStart>();
    BootstrapDirector::AfterTutorialReboot();
    game.UntilView(ViewNames::TownHome, 60);
    EXPECT_FALSE(Any(loaded, [](const ViewLoadStart& view) { return view.View->Name() == ViewNames::CommonDownload; }));
}

} // namespace
} // namespace Orvel
