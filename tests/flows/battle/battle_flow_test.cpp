#include "base/containers/collections.h"
#include "common/battle_log/log_lists.h"
#include "common/live_result/live_result_properties.h"
#include "core/objects/component_locator.h"
#include "engine/reactive/broker.h"
#include "engine/render/camera.h"
#include "engine/scene/engine.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/text.h"
#include "media/offscreen/offscreen_view_layer.h"
#include "network/api_request_task.h"
#include "network/apis/player/produce.h"
#include "network/apis/pvp/pvp_records.h"
#include "stage/dance/dance_messages.h"
#include "stage/dance/dance_scene_manager.h"
#include "stage/offscreen_rendering_camera.h"
#include "stage/units/avatar/avatar.h"
#include "stage/units/avatar/avatar_pool.h"
#include "tests/support/game_flow.h"
#include "tests/support/sample_battle.h"
#include "tests/support/shared_process.h"
#include "town/battle/battle_layer.h"
#include "town/battle/battle_messages.h"
#include "town/battle/failed_tips_save.h"
#include "town/battle/widgets/avatar_thumbnail.h"
#include "ui/loaders/ui_texture_loader.h"

#include <cmath>
#include <set>

namespace Orvel {
namespace {

class BattleFlow : public GameFlow {
public:
    void Watch(Ref<IBattleResult> result, Ref<ProduceReward> reward = {})
    {
        const auto arguments = New<BattleProperties>();
        arguments->SetBattleResult(result);
        arguments->SetReward(reward);
        game.Open(ViewNames::Battle, arguments);
    }

    const Battle::StateContext& Context() { return ComponentLocator::GetOrNull<Battle::BattleLayer>()->Context(); }

    void UntilFight()
    {
        game.Until([&] { return Context().CurrentTurnNumber > 0; }, "the first turn");
    }

    /// Answers how many frames it took, counted by the clock: the frames that the driver steps while a request is in
    /// flight take no time, and how many there are depends on how fast the machine answers.
    int UntilResult()
    {
        const size_t before = results.size();
        const double start = Time::UnscaledNow();
        game.Until([&] { return results.size() > before; }, "the result", 120);
        return static_cast<int>(std::lround((Time::UnscaledNow() - start) / UiDriver::FrameSeconds));
    }

    /// Every unit's gauges and states, the timeline's lines, and those on the screen.
    std::vector<std::string> Outcome()
    {
        std::vector<std::string> facts;
        for (const auto& avatar : Context().Avatars()) {
            facts.push_back(fmt::format("{}: {} HP, {} SP, slot {}", avatar->Uuid(), avatar->CurrentHp,
                                        avatar->CurrentSp, avatar->Order));
            for (const auto& status : avatar->StatusList())
                facts.push_back(fmt::format("{} for {}", status->Name(), status->RemainingActionCount()));
        }
        for (const auto& action : Context().ExecutionBattleActions) {
            if (action->LogCellParameter)
                facts.push_back(action->LogCellParameter->Message);
        }
        const auto shown = game.Find<SimpleLogList>("log")->GetComponentsInChildren<Text>();
        return Concat(facts, OrderBy(Select(shown, [](const auto& text) { return text->GetText(); })));
    }

    const std::vector<Battle::ShowBattleResult>& results = Record<Battle::ShowBattleResult>();
};

const CasesPerProcess battleFlowCases("BattleFlow", 1, "each case plays whole battles, one at every speed");

TEST_F(BattleFlow, OneLogEndsTheSameAtEverySpeedAndWhenSkipped)
{
    game.StartInTown();
    Ref<ProduceLessonStageStartResponse> lesson;
    ProduceLessonStageStartRequest request;
    request.lesson_stage_id = 1;
    QueueRequest(request, Forever, [&](const auto& response) { lesson = response; });
    game.Settle();

    const auto play = [&](std::string_view button) {
        Watch(lesson, lesson->reward);
        UntilFight();
        if (!button.empty())
            game.Tap(button);
        const int frames = button == "skipButton" ? 0 : UntilResult();
        game.Advance(2);
        const auto outcome = Outcome();
        ViewDirector::Current().Pop();
        game.Settle();
        EXPECT_EQ(Time::Scale(), 1);
        EXPECT_FALSE(ComponentLocator::Get<DanceSceneManager>()->IsLoaded());
        return std::pair(frames, outcome);
    };
    const auto [normalFrames, normal] = play("");
    const auto [doubleFrames, doubled] = play("speedButton");
    const auto [quadrupleFrames, quadrupled] = play("speedButton");
    const auto skipped = play("skipButton").second;

    EXPECT_GT(normal.size(), 30u);
    EXPECT_EQ(doubled, normal);
    EXPECT_EQ(quadrupled, normal);
    EXPECT_EQ(skipped, normal);
    EXPECT_NEAR(doubleFrames, normalFrames / 2, 40);
    EXPECT_NEAR(quadrupleFrames, normalFrames / 4, 40);
    EXPECT_EQ(results.size(), 4u);
}

TEST_F(BattleFlow, APvpBattleOpensIsFoughtAndIsWon)
{
    Watch(New<SampleBattle>(SampleBattle::Plan(4)));
    game.Until([&] { return game.Shows("LIVE START!"); }, "the opening").Advance(0.9);
    SavePicture("BattleOpening");
    UntilFight();
    EXPECT_FALSE(game.Shows("Skip"));

    game.Until(
            [&] {
                return Context().CurrentTurnNumber == 2 && game.FindOrNull("skillNameText") &&
                       game.FindOrNull("numberText");
            },
            "a skill's blow", 60)
        .Advance(0.2);
    SavePicture("BattleFight");

    game.Tap("speedButton").Tap("speedButton");
    UntilResult();
    game.UntilStill();
    SavePicture("BattleWon");
    EXPECT_TRUE(game.Shows("LIVE SUCCESS!"));
    EXPECT_TRUE(game.Shows("Daybreak"));
    game.Tap("closeButton");
    EXPECT_EQ(game.TopView(), ViewNames::TownHome);
}

TEST_F(BattleFlow, AMembersStatusStaysOpenAsTheReplayPlaysUntilItsResult)
{
    Watch(New<SampleBattle>(SampleBattle::Plan(4)));
    UntilFight();
    const auto slot = game.Find("leftAvatarScroll")->GetComponentsInChildren<Battle::AvatarThumbnail>().at(0);
    game.TapAt(Vector2(slot->GetTransform()->Position()));
    ASSERT_TRUE(game.Shows("Member status"));
    const int opened = Context().CurrentTurnNumber;

    // Every frame of the replay's turns, the blows and skills that its figures follow, until the result closes it.
    const size_t before = results.size();
    const auto shown = [&] { return static_cast<bool>(game.FindOrNull("avatarStatusDialog")); };
    game.Until([&] { return results.size() > before || !shown(); }, "the result, or the status gone", 120);
    EXPECT_GT(results.size(), before) << "the status went in turn " << Context().CurrentTurnNumber;
    EXPECT_GT(Context().CurrentTurnNumber, opened);
    game.Until([&] { return !shown(); }, "the status closed with the result", 1);
}

// A reserve who steps into a fallen member's place shows her portrait as she does: it was made ready when the battle
// laid out its sides, where it used to be loaded only then, and the place stood empty for a second.
TEST_F(BattleFlow, AReserveShowsHerPortraitAsSheStepsOn)
{
    Watch(New<SampleBattle>(SampleBattle::Plan(4)));
    UntilFight();
    const auto layer = ComponentLocator::Get<Battle::BattleLayer>();
    std::set<std::string> first;
    for (const auto& slot : layer->GetComponentsInChildren<Battle::AvatarThumbnail>())
        first.insert(slot->GetAvatar()->Uuid());
    std::vector<std::string> shown, blank;
    Broker::Receive<Battle::UpdateSupportAvatar>().Subscribe(this, [&] {
        for (const auto& slot : layer->GetComponentsInChildren<Battle::AvatarThumbnail>()) {
            if (first.contains(slot->GetAvatar()->Uuid()) || Contains(shown, slot->GetAvatar()->Uuid()))
                continue;
            const auto pictures = slot->GetComponentsInChildren<UITextureLoader>();
            const auto picture = std::ranges::find(pictures, std::string("thumbnail"), &UITextureLoader::ObjectName);
            ASSERT_NE(picture, pictures.end());
            shown.push_back(slot->GetAvatar()->Uuid());
            if (!(*picture)->IsFinished() || !(*picture)->TargetRawImage()->GetTexture())
                blank.push_back(slot->GetAvatar()->Name());
        }
    });
    game.Tap("speedButton").Tap("speedButton");
    UntilResult();
    EXPECT_FALSE(shown.empty());
    EXPECT_EQ(blank, std::vector<std::string>());
}

TEST_F(BattleFlow, ABossLoadsItsStageBehindTheSongsTitleAndListsItsDrops)
{
    game.StartInTown();
    QueueRequest(ProduceStageStartRequest()); // Its answer tells of the boss.
    ProduceBossStartRequest request;
    request.stage_id = 3;
    Ref<ProduceBossStartResponse> boss;
    QueueRequest(request, Forever, [&](const auto& response) { boss = response; });
    game.Settle();
    Watch(boss, boss->reward);
    game.Advance(1);
    SavePicture("BattleMusicTitle");
    EXPECT_FALSE(Context().IsBattleTimeCalculation);

    UntilFight();
    EXPECT_TRUE(ComponentLocator::Get<DanceSceneManager>()->IsLoaded());
    game.Tap("skipButton").UntilStill();
    SavePicture("BattleBossWon");
    EXPECT_TRUE(game.Shows("EXP +25")) << "the middle of the stage's range";
    game.Tap("closeButton");
    EXPECT_EQ(game.TopView(), ViewNames::TownProduce);
}

TEST_F(BattleFlow, EachLossGivesANewTipThatLeadsToItsScreen)
{
    for (const int tipId : {1, 2}) {
        Watch(New<SampleBattle>(SampleBattle::Plan(1, false), GameMode::boss));
        UntilFight();
        game.Tap("skipButton").UntilStill();
        EXPECT_EQ(Battle::FailedTipsSave().TargetDisplayedTips().CurrentTipsId(), tipId);
        SavePicture("BattleLost");
        game.Tap("transitionButton");
        EXPECT_EQ(game.TopView(), tipId == 1 ? ViewNames::TownMember : ViewNames::TownInventory);
    }
}

// The log tells the outcome from the start, so the tip's picture is loaded while the battle plays, not after it.
TEST_F(BattleFlow, ALostVersusLiveShowsItsTipWholeAtOnce)
{
    std::vector<int> shown;
    for (const uint32_t seed : {1, 3}) {
        Watch(New<SampleBattle>(SampleBattle::Plan(seed, false)));
        UntilFight();
        game.Tap("speedButton").Tap("speedButton");
        UntilResult();
        const auto tip = game.Find<UITextureLoader>("tipsTexture");
        EXPECT_TRUE(tip->IsFinished()) << "loss " << shown.size() + 1;
        EXPECT_TRUE(tip->TargetRawImage()->GetTexture()) << "loss " << shown.size() + 1;
        EXPECT_FALSE(game.Shows("Take me there")) << "never after a Versus Live";
        shown.push_back(Battle::FailedTipsSave().TargetDisplayedTips().CurrentTipsId());
        game.UntilStill();
        SavePicture(fmt::format("BattleLostVersusLive{}", shown.size()));
        game.Tap("closeButton");
    }
    EXPECT_EQ(shown.front(), 1);
}

TEST_F(BattleFlow, ADefenceIsShownOnTheLeftAndWaitsWhileItIsCovered)
{
    StandIn::BattlePlan plan = SampleBattle::Plan(2, false);
    std::swap(plan.attack, plan.defense);
    plan.isViewedByDefender = true;
    const auto arguments = New<PvpBattleProperties>();
    arguments->SetBattleResult(New<SampleBattle>(plan));
    arguments->SetBattleType(PvpBattleType::defense);
    game.Open(ViewNames::Battle, arguments);
    UntilFight();
    const Battle::StateContext& context = Context();
    EXPECT_TRUE(context.Avatars().front()->IsPlayerCenter);

    game.Tap("speedButton");
    game.Open(ViewNames::TownMember);
    const float clock = context.CurrentBattleMilliseconds;
    game.Advance(2); // the covered battle stands meanwhile
    EXPECT_EQ(context.CurrentBattleMilliseconds, clock);
    EXPECT_EQ(Time::Scale(), 1);

    // The member top's back key opens the preparation list, so the cover is taken away by hand.
    ViewDirector::Current().Pop();
    game.Settle().Tap("speedButton");
    game.Until([&] { return game.FindOrNull("backgroundObject") || !results.empty(); }, "a cut-in", 60).Advance(0.15);
    SavePicture("BattleCutIn");
    ASSERT_TRUE(results.empty());
    UntilResult();
    EXPECT_TRUE(results[0].IsWin);
    EXPECT_TRUE(context.BattleActions.empty());

    game.UntilStill().Tap("detailButton"); // after the result's entrance, before which its buttons take no tap
    EXPECT_TRUE(ViewDirector::Current().TopView()->Properties.As<CommonLiveResultDetailProperties>()->IsDefenseLeft());
}

// A stage takes frames to load: the busy mark shows while it does, and goes when the dancers stand, or with the screen.
TEST_F(BattleFlow, TheBusyMarkShowsWhileTheStageLoads)
{
    game.StartInTown();
    const auto manager = ComponentLocator::Get<DanceSceneManager>();
    // Not through `Watch`, which settles until the load is over.
    const auto push = [&] {
        const auto arguments = New<BattleProperties>();
        arguments->SetBattleResult(New<SampleBattle>());
        ViewDirector::Current().Push(ViewNames::Battle, arguments);
    };
    push();
    game.Until([&] { return game.Shows("Loading"); }, "the busy mark", 1);
    EXPECT_FALSE(manager->IsLoaded());
    ViewDirector::Current().Pop();
    EXPECT_FALSE(game.Settle().Shows("oading")) << "closed while it loaded";

    manager->Clear();
    push();
    bool isMarked = false;
    game.Until(
        [&] {
            isMarked = isMarked || game.Shows("Loading");
            return manager->IsLoaded();
        },
        "the stage");
    EXPECT_TRUE(isMarked);
    EXPECT_FALSE(game.Settle().Shows("oading"));
    UntilFight();
}

// The stage's camera does not draw, nor does the stage show, before its dancers stand on it: no empty stage, and no
// frame paid for drawing one while the dancers load.
TEST_F(BattleFlow, TheStageIsDrawnOnlyOnceItsDancersStand)
{
    game.StartInTown();
    const auto manager = ComponentLocator::Get<DanceSceneManager>();
    const auto arguments = New<BattleProperties>();
    arguments->SetBattleResult(New<SampleBattle>());
    ViewDirector::Current().Push(ViewNames::Battle, arguments);
    const auto drawn = [] {
        const auto stage = OffscreenRenderingCamera::FirstOrNull();
        return stage && stage->GetCamera() && Contains(Camera::All(), stage->GetCamera());
    };
    int framesWithAStage = 0;
    game.Until(
        [&] {
            if (manager->IsLoaded())
                return true;
            if (OffscreenRenderingCamera::FirstOrNull()) {
                ++framesWithAStage;
                EXPECT_FALSE(drawn()) << "drawn without its dancers, frame " << framesWithAStage;
            }
            return false;
        },
        "the stage");
    EXPECT_GT(framesWithAStage, 0) << "the stage stood before its dancers";
    // Drawn once the timeline has put each dancer in her place, not while they stand together at the centre.
    game.Until(drawn, "the stage drawn", 1);
    const auto placed = ComponentLocator::Get<AvatarPool>()->RentAll();
    ASSERT_GT(placed.size(), 1u);
    for (size_t one = 1; one < placed.size(); ++one) {
        const Vector3 apart = placed[one]->GetTransform()->Position() - placed[0]->GetTransform()->Position();
        EXPECT_GT(std::hypot(apart.x, apart.z), 0.8f)
            << placed[one]->PositionIndex() << " and " << placed[0]->PositionIndex();
    }
    UntilFight();
}

// "LIVE START!" comes over the stage that shows, from its first frame: not over the dimmed board before it. The live
// opens once the stage is told to stand, so that is never before the stage is drawn and uncovered.
TEST_F(BattleFlow, TheOpeningBannerComesOnceTheStageShows)
{
    game.StartInTown();
    const auto manager = ComponentLocator::Get<DanceSceneManager>();
    const auto arguments = New<BattleProperties>();
    arguments->SetBattleResult(New<SampleBattle>());
    const auto shows = [] {
        const auto stage = OffscreenRenderingCamera::FirstOrNull();
        const auto offscreen = ComponentLocator::GetOrNull<CommonOffscreenViewLayer>();
        return stage && stage->GetCamera() && Contains(Camera::All(), stage->GetCamera()) && offscreen &&
               !offscreen->IsCovered();
    };
    int framesOpenBeforeTheStage = 0;
    {
        const FrameHook watch(FramePhase::Render, [&] { framesOpenBeforeTheStage += manager->IsLoaded() && !shows(); });
        ViewDirector::Current().Push(ViewNames::Battle, arguments);
        game.Until([&] { return game.Shows("LIVE START!"); }, "the opening");
    }
    EXPECT_EQ(framesOpenBeforeTheStage, 0);
    EXPECT_TRUE(shows()) << "under the banner";
    UntilFight();
}

// The opening has no control to leave by: the close comes with the fight. Until then the back key leaves the replay
// where it is, and is not remembered for later; then it closes the replay as the close does.
TEST_F(BattleFlow, TheBackKeyLeavesTheOpeningStandingAndClosesTheReplayOnceItsCloseShows)
{
    Watch(New<SampleBattle>(SampleBattle::Plan(4)));
    game.Until([&] { return game.Shows("LIVE START!"); }, "the opening").Back().Settle();
    EXPECT_EQ(game.TopView(), ViewNames::Battle);
    EXPECT_FALSE(game.Shows("You can't go back right now."));
    UntilFight();
    EXPECT_EQ(game.TopView(), ViewNames::Battle) << "the press during the opening was not kept";
    game.Back().Settle();
    EXPECT_EQ(game.TopView(), ViewNames::TownHome);
}

TEST_F(BattleFlow, AnUnknownSongIsPlayedWithoutAStage)
{
    const auto battle = New<SampleBattle>();
    battle->BattleResource()->battle_music_id = 999;
    Watch(battle);
    UntilFight();

    EXPECT_FALSE(ComponentLocator::Get<DanceSceneManager>()->IsLoaded());
    game.Tap("closeButton");
    EXPECT_EQ(game.TopView(), ViewNames::TownHome);
}

TEST_F(BattleFlow, TheSameDanceSceneStartsOverAndFollowsItsDancers)
{
    game.StartInTown();
    const auto manager = ComponentLocator::Get<DanceSceneManager>();
    const auto recipe = [](int secondAvatar) {
        return New<DanceSceneCreateInfo>(std::vector<DanceSceneCreateInfo::AvatarCostumeInfo>{{secondAvatar, 1, 1, 1},
                                                                                              {1011, 1, 1, 0},
                                                                                              {2051, 1, 1, 99}},
                                         1, 1, -1, true);
    };
    const auto& finishes = Record<FinishCreateDanceSceneMessage>();
    manager->CreateDanceScene(recipe(2021));
    game.Until([&] { return manager->IsLoaded(); }, "the scene");
    EXPECT_EQ(Select(manager->CreateInfo()->AvatarCostumeInfoList, &DanceSceneCreateInfo::AvatarCostumeInfo::AvatarId),
              (std::vector{1011, 2021}));

    manager->ChangeAvatars({{2021, 2031, 1, 1, 1, true}}, 1);
    manager->CreateDanceScene(recipe(2031));
    EXPECT_TRUE(manager->IsLoaded());
    EXPECT_EQ(finishes.size(), 3u);

    manager->CreateDanceScene(recipe(2041));
    EXPECT_FALSE(manager->IsLoaded());
    EXPECT_EQ(manager->DanceSceneDuration(), 0);
}

} // namespace
} // namespace Orvel
