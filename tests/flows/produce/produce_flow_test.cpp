#include "base/containers/collections.h"
#include "base/json/json.h"
#include "base/text/format.h"
#include "common/arguments/battle_properties.h"
#include "common/arguments/member_detail_properties.h"
#include "common/center_photo_utility.h"
#include "common/notices/rank_up.h"
#include "common/notices/resume_result.h"
#include "common/toast/toast.h"
#include "core/objects/component_locator.h"
#include "core/settings/launch_information.h"
#include "core/system/server_date_time.h"
#include "engine/input/screen.h"
#include "engine/render/camera.h"
#include "engine/render/picture.h"
#include "engine/render/renderer.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_graph.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphics/canvas.h"
#include "engine/ui/graphics/hit_test.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/item_rules.h"
#include "masterdata/resource_paths.h"
#include "masterdata/tables/player/player_ranks.h"
#include "messages/application_messages.h"
#include "messages/overlay_messages.h"
#include "messages/suppress_messages.h"
#include "network/apis/cards/equipment_records.h"
#include "network/apis/guild/friend_records.h"
#include "network/apis/player/item_records.h"
#include "network/apis/player/player_records.h"
#include "network/apis/player/produce.h"
#include "network/entities/player/item_possession.h"
#include "network/entities/player/player_entity.h"
#include "network/entities/player/produce_entity.h"
#include "network/entities/units/deck_entity.h"
#include "network/entities/units/player_unit_entity.h"
#include "stage/dance/dance_scene_manager.h"
#include "stage/graphics/rendering_unit_image.h"
#include "stage/offscreen_rendering_camera.h"
#include "stage/units/avatar/avatar.h"
#include "stage/units/avatar/avatar_pool.h"
#include "tests/flows/newcomer_sign_up.h"
#include "tests/support/fixed_time.h"
#include "tests/support/game_flow.h"
#include "tests/support/kept_picture.h"
#include "tools/standin/api_server.h"
#include "town/battle/dialogs/avatar_status_dialog.h"
#include "town/battle/dialogs/support_avatar_dialog.h"
#include "town/battle/effects/action_effects.h"
#include "town/battle/model/avatar.h"
#include "town/battle/result/result_reward.h"
#include "town/battle/widgets/avatar_status_effects.h"
#include "town/battle/widgets/avatar_thumbnail.h"
#include "town/menu/switch_menu_buttons.h"
#include "town/produce/battle_challenge_counter.h"
#include "town/produce/loop/playback_stage_battle_data.h"
#include "town/produce/loop/produce_states.h"
#include "town/produce/produce_properties.h"
#include "town/produce/schedule/stage_cells.h"
#include "town/produce/schedule/stage_elevator.h"
#include "town/produce/schedule/stage_lists.h"
#include "town/produce/schedule/stage_summary.h"
#include "town/produce/screen/resident_produce_layer.h"
#include "ui/loaders/ui_texture_loader.h"
#include "ui/text/ui_localization_text.h"
#include "view/effects/blurred_capture.h"
#include "view/overlays/overlay_objects.h"
#include "view/overlays/tap_blocker.h"
#include "view/view_director.h"

#include <glm/ext/matrix_clip_space.hpp>

#include <map>
#include <set>
#include <tuple>

namespace Orvel {
namespace {

using Produce::StateEventId;

const std::string StartPath = "/api/produce/stage/start";
const std::string EndPath = "/api/produce/stage/end";
const std::string BulkPath = "/api/produce/stage/bulk_battle";
/// Stage 7's 45, raised by the 10 % of the sample player's weekly passport and the 1 % of her cards: lives pay it in
/// wholes, each carrying its part short of a whole on to the next.
constexpr double ExpPerBattle = 49.95;

/// The sample player produces on stage 7, which is the last that she has cleared.
class ProduceFlow : private FixedTime, public GameFlow {
public:
    // The sample day at noon, as the stand-in's clock: no change of day falls inside a case, whatever the hour of the
    // run.
    ProduceFlow() : FixedTime(DateTimeUtils::ToISOString(StandIn::ApiServer::SampleGameTime()))
    {
        game.playsProduce = true;
    }

    /// Moves the clocks of the client and the server on, and runs no frame.
    void Pass(double seconds) { FixedTime::Advance(TimeSpan::FromSeconds(seconds)); }
    /// Sets the clocks of the client and the server, and runs no frame.
    void SetClocks(std::string_view now) { FixedTime::Set(now); }

    static Ref<Produce::StateContext> Context() { return ComponentLocator::Get<ProduceDirector>()->Context(); }
    static int64_t Exp() { return EntityRepository::Get<PlayerEntity>()->Player->exp; }
    size_t Sent(std::string_view path) const { return server.Requests(path).size(); }

    /// Half a second of the server's time to a frame.
    void PassUntil(const std::function<bool()>& condition, std::string_view what)
    {
        game.Until([&] { return condition() || (Pass(0.5), false); }, what);
        game.Settle();
    }

    void PassUntil(StateEventId state)
    {
        PassUntil([state] { return Context()->LastStateEventId == state; }, "the next state");
    }

    /// Into the produce screen, and on until the next live's opening shows, the server's clock moved that much a frame.
    void UntilTheNextLivesOpening(double secondsAFrame)
    {
        const auto& started = Record<StartProduce>();
        game.StartInTown();
        game.Open(ViewNames::TownProduce);
        const size_t lives = started.size();
        game.Until([&] { return started.size() > lives || (Pass(secondsAFrame), false); }, "the next live");
        game.Until([&] { return game.Shows("LIVE START!"); }, "its opening");
    }

    void PassStage()
    {
        PassUntil(StateEventId::Result);
        PassUntil(StateEventId::Start);
    }

    /// The target of a part of the row of that stage or lesson.
    std::string Row(int stageNumber, std::string_view part)
    {
        for (const auto& cell : game.Find("schedule")->GetComponentsInChildren<Produce::StageCellBase>()) {
            if (cell->StageNumber() == stageNumber) {
                const auto list = cell->GetComponentInParent<Produce::StageListBase>();
                return fmt::format("{}[{}].{}", list->ObjectName(), cell->Index(), part);
            }
        }
        throw DriverError(fmt::format("No row shows stage {}", stageNumber));
    }

    /// The target of the elevator's floor of that number.
    std::string Floor(int number)
    {
        for (const auto& cell : game.Find("stageElevator")->GetComponentsInChildren<Produce::StageElevatorCell>()) {
            const std::string target = fmt::format("stageElevator.floors[{}]", cell->Index());
            if (game.TextOf(target + ".numberText") == std::to_string(number))
                return target;
        }
        throw DriverError(fmt::format("No floor shows {}", number));
    }
};

TEST_F(ProduceFlow, RunsStageAfterStageBehindOtherScreensAndKeepsOnlySoManyLines)
{
    const auto& started = Record<StartProduce>();
    game.StartInTown();
    EXPECT_TRUE(EntityRepository::Get<ProduceEntity>()->IsRespondedFirstProduceStageStart);
    EXPECT_FALSE(game.FindOrNull("scheduleButton"));
    const int64_t expBefore = Exp();

    Context()->StockMessageLogs.resize(1000);
    PassStage();
    PassStage();

    EXPECT_EQ(started.size(), 3u);
    EXPECT_EQ(Sent(EndPath), 2u);
    EXPECT_EQ(Exp(), expBefore + static_cast<int64_t>(2 * ExpPerBattle));
    EXPECT_FALSE(server.LastBody(StartPath)["is_stage_changed"].Bool());
    EXPECT_LT(Context()->StockMessageLogs.size(), Produce::StartState::MaxStockedLines + 10u);
}

// A new song's stage comes in under the curtain, which dims the produce but not the global menu opened over it.
TEST_F(ProduceFlow, TheCurtainOfANewSongLeavesTheOpenMenuAsItWas)
{
    game.StartInTown();
    game.Open(ViewNames::TownProduce);
    const Vector2 screenButton = game.PointOn("scheduleButton");
    game.Tap("menu");
    const Vector2 menuButton = game.PointOn("information");
    const auto at = [](const Picture& picture, Vector2 point) {
        const Pixel pixel = picture.At(static_cast<int>(point.x), picture.Height() - 1 - static_cast<int>(point.y));
        return pixel.r + pixel.g + pixel.b;
    };
    const Picture open = Renderer::CaptureScreen();

    Broker::Publish(CurtainMessage{.IsFadeIn = true, .IsAnimation = false});
    game.Step();
    const Picture covered = Renderer::CaptureScreen();
    EXPECT_EQ(at(covered, menuButton), at(open, menuButton)) << "the menu's own button";
    EXPECT_LT(at(covered, screenButton), at(open, screenButton) * 3 / 4) << "the produce under the menu";
    Broker::Publish(CurtainMessage{});
}

TEST_F(ProduceFlow, ShowsTheFightWhereItHasGotToAndThenItsResult)
{
    const auto& rankUps = Record<PlayerRankUpSuppressMessage>();
    game.StartInTown();
    Pass(12);
    game.Step(5).Advance(0.1);
    game.Open(ViewNames::TownProduce);
    EXPECT_TRUE(game.Shows("Stage 7"));
    EXPECT_GT(Context()->CurrentTurnNumber, 0);
    EXPECT_TRUE(Context()->StockMessageLogs.empty());
    EXPECT_TRUE(rankUps.back().IsSuppress);
    // Behind it the party dances on the stage, each in her own place.
    EXPECT_TRUE(ComponentLocator::Get<DanceSceneManager>()->IsLoaded());
    std::set<std::pair<int, int>> places;
    for (const auto& avatar : ComponentLocator::Get<AvatarPool>()->RentAll()) {
        const Vector3 at = avatar->GetTransform()->Position();
        places.emplace(static_cast<int>(std::lround(at.x * 10)), static_cast<int>(std::lround(at.z * 10)));
    }
    EXPECT_EQ(places.size(), 5u);
    SavePicture("ProduceFight");
    // A skill's name slides in where the log's window leaves it seen.
    const auto named = [&] { return Context()->CurrentTurnNumber >= 2 && game.FindOrNull("skillNameText"); };
    game.Until([&] { return named() || (Pass(0.5), false); }, "a skill's name", 120).Advance(0.3);
    EXPECT_FALSE(ScreenRect(*game.Find("skillNameText")->GetRectTransform())
                     .Overlaps(ScreenRect(*game.Find("simpleLogList")->GetRectTransform())));

    PassUntil(StateEventId::Result);
    // The win, and the result's panel after it, come in.
    game.Until([&] { return bool(game.FindOrNull("winEffect")); }, "the win", 2).UntilStill();
    EXPECT_FALSE(rankUps.back().IsSuppress);
    // The log is drawn over the announcements: the card stands whole above it.
    EXPECT_FALSE(ScreenRect(*game.Find("winEffect.card")->GetRectTransform())
                     .Overlaps(ScreenRect(*game.Find("simpleLogList")->GetRectTransform())));
    SavePicture("ProduceResult");

    PassUntil(StateEventId::Start);
    EXPECT_FALSE(game.FindOrNull("winEffect"));
}

// The produce catches up with a server that ran on: the live's end comes at once, and what the last turn left playing
// does not stand under the next live's opening.
TEST_F(ProduceFlow, TheNextLiveOpensWithoutTheLastOnesBanners)
{
    const auto& started = Record<StartProduce>();
    game.StartInTown();
    game.Open(ViewNames::TownProduce);
    game.Until([&] { return game.FindOrNull("skillNameText") || (Pass(0.5), false); }, "a skill's name", 120);
    const size_t lives = started.size();
    game.Until([&] { return started.size() > lives || (Pass(5), false); }, "the next live");
    game.Until([&] { return game.Shows("LIVE START!"); }, "its opening");
    EXPECT_FALSE(game.FindOrNull("skillNameText"));
}

// A live's opening names it under its band, clear of the turn counter, which stands lower here than in a battle.
TEST_F(ProduceFlow, TheOpeningsCaptionStandsClearOfTheTurnCounter)
{
    UntilTheNextLivesOpening(5);
    // The caption has slid in.
    game.Advance(0.8);
    ASSERT_TRUE(game.FindOrNull("modeText"));
    EXPECT_EQ(game.TextOf("modeText"), "Produce");
    const Rect caption = ScreenRect(*game.Find("startEffect.modeText")->GetRectTransform());
    const Rect counter = ScreenRect(*game.Find("field.turn")->GetRectTransform());
    EXPECT_FALSE(caption.Overlaps(counter))
        << caption.y << "+" << caption.height << " against " << counter.y << "+" << counter.height;
    SavePicture("ProduceLiveStart");
}

// On a busy device a frame takes a second, of which the game's clock counts a third, while the live goes by the
// server's clock: its opening's banner goes by real time as well, and is gone when the first appeals come.
TEST_F(ProduceFlow, OnASlowDeviceTheOpeningsBannerIsGoneWhenTheLiveBegins)
{
    // Half a second a frame: the live has hardly begun when its opening shows.
    UntilTheNextLivesOpening(0.5);
    ASSERT_LT(Time::MaximumDelta(), 1.0f);
    for (int frame = 0; frame < 3; ++frame) {
        Pass(1);
        Engine::Step(1);
    }
    EXPECT_EQ(Context()->LastStateEventId, StateEventId::Action) << "past the opening's three seconds";
    EXPECT_FALSE(game.Shows("LIVE START!")) << "three seconds after its banner came, over the first appeals";
}

// A live that drops something shows its gold, its EXP and its drop at once: the small card of the produce screen keeps
// room for three rows, so that the gold does not roll out of sight behind the first drop.
TEST_F(ProduceFlow, AResultWithADropShowsItsGoldItsExpAndTheDrop)
{
    game.Open(ViewNames::TownProduce);
    // Each row's name, and its place on the screen.
    std::vector<std::pair<std::string, Rect>> rows;
    for (int live = 0; live < 12 && rows.size() != 3; ++live) {
        PassUntil(StateEventId::Result);
        game.Until([&] { return bool(game.FindOrNull("winEffect")); }, "the win", 2).UntilStill();
        rows.clear();
        for (const auto& text : game.Find("winEffect")->GetComponentsInChildren<Text>())
            if (text->GetObject()->Name() == "nameText" && text->IsActiveInHierarchy())
                rows.emplace_back(text->GetText(),
                                  ScreenRect(*text->GetComponentInParent<Battle::ResultReward>()->GetRectTransform()));
        if (rows.size() != 3)
            PassUntil(StateEventId::Start);
    }
    ASSERT_EQ(rows.size(), 3u) << "a live with a single drop";
    const Rect window = ScreenRect(*game.Find("winEffect.mask")->GetRectTransform());
    for (const auto& [name, shown] : rows)
        EXPECT_TRUE(window.Contains(shown.Min() + Vector2{1, 1}) && window.Contains(shown.Max() - Vector2{1, 1}))
            << name << " stands outside the card's window";
    SavePicture("ProduceResultWithADrop");
}

// A live that ended while she was away shows, when she comes back during its pause, what that live brought: not what
// the last one that she watched did.
TEST_F(ProduceFlow, TheResultShownOnComingBackIsThatOfTheLiveThatEnded)
{
    const auto rewards = [&] {
        std::vector<std::string> shown;
        for (const auto& text : game.Find("winEffect")->GetComponentsInChildren<Text>())
            if (text->GetObject()->Name() == "quantityText" && text->IsActiveInHierarchy())
                shown.push_back(text->GetText());
        // The gold and the EXP; what the live dropped comes after them.
        shown.resize(std::min<size_t>(shown.size(), 2));
        return shown;
    };
    game.Open(ViewNames::TownProduce);
    PassUntil(StateEventId::Result);
    EXPECT_EQ(rewards(), (std::vector<std::string>{"236", "49"}))
        << "stage 7, with her passport's 10 % of EXP and her Sweet Fizz's 5 % of gold";
    game.Tap("scheduleButton").Tap(Row(8, "selectButton")).Tap("OK");

    ViewDirector::Current().Pop();
    game.Settle();
    PassStage();
    PassUntil(StateEventId::Result);
    game.Open(ViewNames::TownProduce).Advance(0.5);
    EXPECT_EQ(rewards(), (std::vector<std::string>{"262", "55"})) << "stage 8: 250 and 5 %";
}

TEST_F(ProduceFlow, CatchesUpAfterLosingTheFocus)
{
    game.StartInTown();
    PassUntil(StateEventId::Action);
    const float clock = Context()->CurrentBattleMilliseconds;
    const size_t applied = Context()->ExecutionBattleActions.size();

    Engine::SetFocused(false);
    Pass(8);
    game.Step(5);
    EXPECT_EQ(Context()->ExecutionBattleActions.size(), applied);

    Engine::SetFocused(true);
    EXPECT_NEAR(Context()->CurrentBattleMilliseconds, clock + 8000, 1);
    EXPECT_GT(Context()->ExecutionBattleActions.size(), applied);
    PassStage();
}

TEST_F(ProduceFlow, EndsAStageThatWasLeftOpenBeforeStartingAgain)
{
    server.FailNext(StartPath, 400, "Orvel.Produce.EndProcessNotExecutedError");
    game.StartInTown().Until([] { return Context()->ProduceStageStart != nullptr; }, "the start");
    EXPECT_EQ(Sent(EndPath), 1u);
    EXPECT_EQ(Sent(StartPath), 2u);
}

TEST_F(ProduceFlow, AStageThatCannotBeEndedIsNotCreditedWithTheLastReward)
{
    game.StartInTown();
    PassStage();
    ASSERT_TRUE(Context()->Reward);

    server.FailNext(EndPath, 400, "Orvel.Produce.AlreadyExecutedEndProgressError");
    PassUntil(StateEventId::Result);
    EXPECT_TRUE(Context()->IsAlreadyExecutedEnd);
    EXPECT_FALSE(Context()->Reward);

    // The refused end never reached the server, which still held that live open. The next start comes after its end
    // time, so the server counts it among the lives played on their own and tells it there, paid once.
    PassUntil(StateEventId::Start);
    EXPECT_EQ(Sent(EndPath), 2u);
    EXPECT_EQ(Sent(StartPath), 3u);
    ASSERT_TRUE(Context()->ProduceStageStart);
    const Ref<ProduceBatchBattleResult> left = Context()->StartResponse->start_result->batch_battle_result;
    ASSERT_TRUE(left);
    EXPECT_EQ(left->battle_count, 1);
}

TEST_F(ProduceFlow, RestsWhileRegularRequestsArePaused)
{
    game.StartInTown();
    Broker::Publish(ToggleRegularlyApiRequest{.IsPause = true});
    PassStage();
    Pass(120);
    game.Advance(1); // frames in which a paused request would go out
    EXPECT_EQ(Sent(StartPath), 1u);
    EXPECT_EQ(Sent(EndPath), 0u);
}

TEST_F(ProduceFlow, AStageChosenInTheScheduleIsAskedForOnceAtTheNextStart)
{
    game.Open(ViewNames::TownProduce).Tap("scheduleButton");
    game.Tap(Row(8, "selectButton"));
    EXPECT_TRUE(game.Shows("Move from stage 7 to stage 8"));
    game.Tap("OK");
    EXPECT_FALSE(game.FindOrNull("schedule"));
    EXPECT_TRUE(game.Shows("Next up: Stage 8"));
    SavePicture("ProduceStageChange");

    PassStage();
    EXPECT_TRUE(server.LastBody(StartPath)["is_stage_changed"].Bool());
    EXPECT_EQ(server.LastBody(StartPath)["changed_stage_id"].Int(), 8);
    PassStage();
    EXPECT_FALSE(server.LastBody(StartPath)["is_stage_changed"].Bool());
}

TEST_F(ProduceFlow, TheStageChangeToastGoesWhenTheScheduleOpensAgain)
{
    game.Open(ViewNames::TownProduce).Tap("scheduleButton");
    game.Tap(Row(8, "selectButton")).Tap("OK");
    ASSERT_TRUE(game.FindOrNull("stageChangeToast"));
    game.Tap("scheduleButton");
    EXPECT_TRUE(game.FindOrNull("schedule"));
    EXPECT_FALSE(game.FindOrNull("stageChangeToast")) << "over the schedule's rows";
    SavePicture("ProduceScheduleAfterAStageChange");
}

TEST_F(ProduceFlow, BeatingTheNextBossReservesTheStageAfterIt)
{
    game.Open(ViewNames::TownProduce).Tap("bossButton").Tap("Cancel");
    EXPECT_EQ(Sent("/api/produce/boss/start"), 0u);

    game.Tap("bossButton").Tap("OK");
    EXPECT_EQ(game.TopView(), ViewNames::Battle);
    EXPECT_EQ(server.LastBody("/api/produce/boss/start")["stage_id"].Int(), 8);
    EXPECT_EQ(Context()->NextStageId, 9);
    EXPECT_FALSE(Context()->IsActive);

    game.Until([&] { return game.FindOrNull("skipButton") != nullptr; }, "the boss's skip").Tap("skipButton");
    game.Until([&] { return game.FindOrNull("closeButton") != nullptr; }, "the result").Tap("closeButton");
    EXPECT_EQ(game.TopView(), ViewNames::TownProduce);
    EXPECT_TRUE(game.Shows("A new rival awaits!"));
    // Its log said that a first clear gives the challenge back, and the day's three are all left, on the stage's
    // button as on the schedule.
    EXPECT_THAT(game.TextOf("bossButton.countText"), testing::EndsWith(">3</color> left"));
    game.Tap("scheduleButton");
    EXPECT_TRUE(game.Shows("Rival lives left: 3"));
}

// A move that the next start was to make is still made when the client stops before that start, as a killed one does:
// the stage that a boss's first fall opened, or the one she chose in the schedule, is asked for by the start after the
// next launch, and once.
TEST_F(ProduceFlow, AStageMoveThatAStopCutOffIsMadeByTheStartAfterIt)
{
    const std::vector<std::pair<std::string, std::function<void()>>> moves = {
        {"the stage that the boss opened",
         [&] {
             game.Open(ViewNames::TownProduce).Tap("bossButton").Tap("OK");
             ASSERT_EQ(game.TopView(), ViewNames::Battle);
         }},
        {"the stage chosen in the schedule",
         [&] { game.Open(ViewNames::TownProduce).Tap("scheduleButton").Tap(Row(8, "selectButton")).Tap("OK"); }},
    };
    const std::vector<int> asked = {9, 8};
    for (size_t move = 0; move < moves.size(); ++move) {
        SCOPED_TRACE(moves[move].first);
        game.Launch().StartInTown();
        PassUntil(StateEventId::Action);
        moves[move].second();
        ASSERT_EQ(Context()->NextStageId, asked[move]);

        const size_t starts = Sent(StartPath);
        game.Launch().StartInTown();
        PassUntil([&] { return Sent(StartPath) > starts && Context()->ProduceStageStart; }, "the start after the stop");
        EXPECT_TRUE(server.LastBody(StartPath)["is_stage_changed"].Bool());
        EXPECT_EQ(server.LastBody(StartPath)["changed_stage_id"].Int(), asked[move]);
        PassStage();
        EXPECT_FALSE(server.LastBody(StartPath)["is_stage_changed"].Bool()) << "asked for once";
        game.Launch().StartInTown();
        PassUntil([] { return Context()->ProduceStageStart != nullptr; }, "a start");
        EXPECT_FALSE(server.LastBody(StartPath)["is_stage_changed"].Bool()) << "and not again after a launch";
    }
}

// The rival live goes by the back key as by its buttons: during the fight the key skips it, as the skip button, its
// only control, does; its result goes by the key as by its close button, back to the produce.
TEST_F(ProduceFlow, TheRivalLivesResultIsLeftByTheBackKey)
{
    game.Open(ViewNames::TownProduce).Tap("bossButton").Tap("OK");
    game.Until([&] { return game.FindOrNull("skipButton") != nullptr; }, "the boss's skip").Back();
    game.Until([&] { return game.FindOrNull("closeButton") != nullptr; }, "the result", 5);
    EXPECT_EQ(game.TopView(), ViewNames::Battle) << "the result stands until it is closed";
    game.Back();
    EXPECT_EQ(game.TopView(), ViewNames::TownProduce);
    EXPECT_EQ(game.Stack(),
              (std::vector<std::string>{std::string(ViewNames::TownHome), std::string(ViewNames::TownProduce)}));
}

TEST_F(ProduceFlow, ALinkOpensTheLessonsAndOneCanBeFought)
{
    const auto arguments = New<TownProduceProperties>();
    arguments->SetIsOpenLesson(true);
    game.Open(ViewNames::TownProduce, arguments);
    SavePicture("ProduceLessons");
    game.Tap(Row(3, "challengeButton"));
    EXPECT_EQ(game.TopView(), ViewNames::Battle);
    EXPECT_EQ(server.LastBody("/api/produce/lesson_stage/start")["lesson_stage_id"].Int(), 3);
    // Its details name her rivals by the lesson that she played, not by the stage of the same number.
    game.Until([&] { return game.FindOrNull("skipButton") != nullptr; }, "the lesson's skip").Tap("skipButton");
    game.Until([&] { return game.FindOrNull("closeButton") != nullptr; }, "the result").UntilStill();
    game.Tap("Details").UntilView(ViewNames::CommonLiveResultDetail);
    EXPECT_TRUE(game.Shows("Vocal Lesson 3"));
    EXPECT_FALSE(game.Shows("Stage 3"));
}

TEST_F(ProduceFlow, AClearedBossCanBeSkippedSeveralTimesOver)
{
    server.EditDocument("shared/player", [](JsonValue& player) { player["vip_point"] = 1'000'000; });
    game.Open(ViewNames::TownProduce).Tap("scheduleButton").Tap("disableSkipButton");
    game.Tap(Row(7, "skipButton"));
    game.Tap("Cancel");
    EXPECT_EQ(Sent("/api/produce/boss/skip"), 0u);

    game.Tap(Row(7, "skipButton"));
    game.Tap("minusButton").Tap("primaryButton");
    EXPECT_EQ(server.LastBody("/api/produce/boss/skip")["challenge_count"].Int(), 2);
    SavePicture("ProduceSkipResult");
    game.Tap("closeButtonRoot");
    EXPECT_TRUE(game.Shows("Rival lives left: 1"));
}

TEST_F(ProduceFlow, ASkipWithNoChallengesLeftGoesOnOnlyIfSomeAreBought)
{
    // The skip is open to a player of a high enough service rank.
    server.EditDocument("shared/player", [](JsonValue& player) { player["vip_point"] = 1'000'000; });
    server.EditDocument("shared/produce/status", [](JsonValue& status) { status["boss"]["today_clear_count"] = 3; });
    game.Open(ViewNames::TownProduce).Tap("scheduleButton").Tap("disableSkipButton");
    for (const int bought : {0, 1}) {
        game.Tap(Row(7, "skipButton"));
        EXPECT_TRUE(game.Settle().TopView().starts_with("CommonAddCount"));
        EntityRepository::Get<ProduceEntity>()->Boss->PurchasedChallengeCount = bought;
        game.Back();
        EXPECT_EQ(game.TopView(), bought ? ViewNames::TownProduceLiveSkipDialog : ViewNames::TownProduce);
    }
}

TEST_F(ProduceFlow, TheElevatorScrollsTheListAndTheBackKeyClosesOnlyTheSchedule)
{
    game.Open(ViewNames::TownProduce).Tap("scheduleButton");
    const auto elevator = game.Find<Produce::StageElevator>("stageElevator");
    EXPECT_EQ(elevator->MarkerNumber(), 1);

    game.Tap(Floor(20)).Step(3);
    EXPECT_TRUE(game.Shows("Stage 20"));
    EXPECT_EQ(elevator->MarkerNumber(), 20);

    game.Tap("topButton");
    EXPECT_EQ(elevator->MarkerNumber(), 1);

    game.Back();
    EXPECT_FALSE(game.FindOrNull("schedule"));
    EXPECT_EQ(game.TopView(), ViewNames::TownProduce);
}

/// The produce screen, shown or not.
Handle<TownResidentProduceLayer> ProduceScreen()
{
    for (const Scene* scene : SceneGraph::AllScenes())
        for (const Transform* root : scene->RootsView())
            if (const auto screen =
                    SceneGraph::HostOf(*root).GetComponentInChildren<TownResidentProduceLayer>(Inactive::Include))
                return screen;
    throw DriverError("No produce screen");
}

/// The objects under it.
size_t Held(const Handle<TownResidentProduceLayer>& screen)
{
    return SceneGraph::Subtree(*screen->GetObject()).size();
}

// Hidden, the screen keeps the machine and her choices but not what is made for her to see: the units' slots and the
// schedule's rows go when she leaves it, and come again when she is back, the schedule where she had scrolled it.
TEST_F(ProduceFlow, TheScreenLeftHoldsNoUnitsSlotsOrScheduleRowsAndMakesThemAgainOnHerReturn)
{
    game.StartInTown();
    const auto screen = ProduceScreen();
    const size_t unseen = Held(screen);
    const auto slots = [&] { return screen->GetComponentsInChildren<Battle::AvatarThumbnail>(Inactive::Include); };
    const auto rows = [&] { return screen->GetComponentsInChildren<Produce::StageCellBase>(Inactive::Include); };

    game.Open(ViewNames::TownProduce);
    PassUntil(StateEventId::Action);
    const size_t shownSlots = Count(slots(), [](const auto& slot) { return slot->IsActiveInHierarchy(); });
    EXPECT_GE(shownSlots, 6u) << "her party and the rivals";
    game.Tap("scheduleButton").Tap(Floor(20)).Step(3);
    ASSERT_TRUE(game.Shows("Stage 20"));
    game.Back();
    const size_t shown = Held(screen);

    ViewDirector::Current().Pop();
    game.Settle();
    ASSERT_FALSE(screen->IsActiveInHierarchy());
    EXPECT_EQ(slots().size(), 2u) << "the first slot of each column";
    EXPECT_EQ(rows().size(), 2u) << "the model row of each list";
    EXPECT_LT(Held(screen), unseen + 100) << "against " << unseen << " before she first came, " << shown << " shown";

    PassStage();
    game.Open(ViewNames::TownProduce).Settle();
    EXPECT_EQ(Count(slots(), [](const auto& slot) { return slot->IsActiveInHierarchy(); }), shownSlots);
    game.Tap("scheduleButton").Step(3);
    EXPECT_TRUE(game.Shows("Stage 20"));
    EXPECT_EQ(game.Find<Produce::StageElevator>("stageElevator")->MarkerNumber(), 20);

    // Left open, the schedule is open on her return, as she left it.
    ViewDirector::Current().Pop();
    game.Settle();
    EXPECT_EQ(rows().size(), 2u);
    game.Open(ViewNames::TownProduce).Settle();
    ASSERT_TRUE(game.FindOrNull("schedule"));
    EXPECT_TRUE(game.Shows("Stage 20"));
    game.Tap("topButton").Tap(Row(8, "selectButton"));
    EXPECT_TRUE(game.Shows("Move from stage 7 to stage 8")) << "a row made again answers its taps";
}

// The dialogs that she opens over the screen's battle, which the town keeps for its whole life, go as they close: the
// next tap makes them again, showing the battle then played.
TEST_F(ProduceFlow, TheScreensBattleDialogsGoAsTheyCloseAndATapMakesThemAgain)
{
    game.StartInTown();
    const auto screen = ProduceScreen();
    const auto dialogs = [&] {
        return std::pair{Count(screen->GetComponentsInChildren<Battle::AvatarStatusDialog>(Inactive::Include)),
                         Count(screen->GetComponentsInChildren<Battle::SupportAvatarDialog>(Inactive::Include))};
    };
    const auto openStatus = [&] {
        PassUntil(StateEventId::Action);
        const auto slot = First(screen->GetComponentsInChildren<Battle::AvatarThumbnail>(),
                                [](const auto& each) { return each->GetAvatar() && each->GetAvatar()->IsPlayer; });
        game.TapAt(Vector2(slot->GetTransform()->Position()));
        EXPECT_TRUE(game.Shows("Member status") && game.Shows(slot->GetAvatar()->Name()));
        EXPECT_EQ(dialogs(), std::pair(1, 0));
    };

    game.Open(ViewNames::TownProduce);
    const size_t field = Held(screen);
    openStatus();
    EXPECT_GT(Held(screen), field + 300) << "a status dialog is some 430 objects";
    game.Back();
    game.Settle();
    EXPECT_EQ(dialogs(), std::pair(0, 0));
    game.Tap("supportPlayerButton");
    EXPECT_TRUE(game.Shows("Waiting in the wings"));
    EXPECT_EQ(dialogs(), std::pair(0, 1));
    game.Back();
    game.Settle();
    EXPECT_EQ(dialogs(), std::pair(0, 0));

    ViewDirector::Current().Pop();
    game.Settle();
    PassStage();
    game.Open(ViewNames::TownProduce).Settle();
    openStatus();
}

TEST_F(ProduceFlow, TheSchedulesCloseButtonClosesIt)
{
    game.Open(ViewNames::TownProduce).Tap("scheduleButton");
    ASSERT_TRUE(game.FindOrNull("schedule"));
    game.Tap("closeScheduleButton");
    EXPECT_FALSE(game.FindOrNull("schedule"));
    EXPECT_EQ(game.TopView(), ViewNames::TownProduce);
}

// At the rank her evolutions let her reach (25 before the first), no time of producing brings the next rank, and the
// schedule says so with its dash, whatever EXP she holds past the limit; below it, it tells the time to the next.
TEST_F(ProduceFlow, AtHerRankLimitTheScheduleTellsNoTimeToTheNextRank)
{
    game.StartInTown();
    const Ref<PlayerPlayer> player = EntityRepository::Get<PlayerEntity>()->Player;
    for (const auto& [rank, exp, limited] : {std::tuple{24, 50'000, false}, std::tuple{25, 546'374, true}}) {
        player->rank = rank;
        player->exp = exp;
        player->UpdateExp(-1);
        game.Open(ViewNames::TownProduce).Tap("scheduleButton");
        const std::string estimate = game.TextOf("lvUpText");
        EXPECT_EQ(estimate == "-", limited) << rank << ": " << estimate;
        game.Tap("closeScheduleButton");
    }
}

TEST_F(ProduceFlow, ARowShowsItsMissionAndItsFriendInTurnsAndNeverBoth)
{
    server.EditDocument("shared/produce/status",
                        [](JsonValue& status) { status["stage"]["cleared_max_stage_id"] = 13; });
    game.Open(ViewNames::TownProduce).Tap("scheduleButton");
    // Stage 15 has its mission still to do, and a friend has got just that far.
    Handle<CanvasGroup> mission, player;
    for (const auto& cell : game.Find("schedule")->GetComponentsInChildren<Produce::StageCell>()) {
        if (cell->StageNumber() != 15)
            continue;
        for (const auto& group : cell->GetComponentsInChildren<CanvasGroup>()) {
            if (group->GetObject()->Name() == "missionCanvasGroup")
                mission = group;
            else if (group->GetObject()->Name() == "friendProfileCanvasGroup")
                player = group;
        }
    }
    ASSERT_TRUE(mission && player);

    int framesWithBoth = 0;
    float mostMission = 0;
    float mostPlayer = 0;
    for (int frame = 0; frame < 400; ++frame) {
        game.Step();
        framesWithBoth += mission->Alpha() > 0 && player->Alpha() > 0;
        mostMission = std::max(mostMission, mission->Alpha());
        mostPlayer = std::max(mostPlayer, player->Alpha());
    }
    EXPECT_EQ(framesWithBoth, 0);
    EXPECT_GT(mostMission, 0.99f);
    EXPECT_GT(mostPlayer, 0.99f);
}

TEST_F(ProduceFlow, UnfriendingTheLastFriendClosesTheirList)
{
    const auto& resumes = Record<ResumeResidentProduceView>();
    // The friend's row is open to the player, and so is its friend button.
    server.EditDocument("shared/produce/status",
                        [](JsonValue& status) { status["stage"]["cleared_max_stage_id"] = 18; });
    game.Open(ViewNames::TownProduce).Tap("scheduleButton");
    const Ref<FriendFriend> player = EntityRepository::Get<ProduceEntity>()->FriendList().at(0);
    ASSERT_EQ(player->cleared_max_stage_id, 18);
    game.Tap(Row(18, "friendProfileThumbnail"));
    EXPECT_TRUE(game.Shows(player->name));

    game.Tap("scroll[0].profileButton").UntilView(ViewNames::TownOtherPlayerProfile);
    game.Tap("friendButton");
    game.Tap("mountDialog.primaryButton");
    EXPECT_EQ(server.LastBody("/api/friend/remove")["target_player_id"].String(), player->player_id);
    game.Until([] { return !IsShowingToast(); }, "the toast to go", 8);
    game.Back().UntilView(ViewNames::TownProduce);
    EXPECT_TRUE(resumes.back().Properties.As<PopTownProduceFriendListDialogProperties>()->IsRemovedPlayer());
}

TEST_F(ProduceFlow, BulkProduceSpendsTheTicketsChosen)
{
    constexpr int TicketId = 12;
    game.Open(ViewNames::TownProduce).Tap("bulkButton").Tap("primaryButton");
    EXPECT_TRUE(game.Toasted("Choose how many tickets"));
    EXPECT_FALSE(game.FindOrNull("itemSelectButtons.uses")) << "no count while none is chosen";

    const int64_t expBefore = Exp();
    game.Tap("plusButton").Tap("plusButton");
    EXPECT_EQ(game.TextOf("itemSelectButtons.uses.badgeText"), "2");
    game.Tap("primaryButton");
    EXPECT_EQ(ToPossession(ItemType::consumable_item, TicketId), 2);
    EXPECT_GT(Exp(), expBefore);
}

// On a busy device the frames take half a second each, longer than the game's clock steps (1/30 s). The produce screen
// under the bulk dialog holds the taps while it fades to its pause, and that goes by real time: the dialog's tabs take
// a tap a frame or two after they show, where by the game's clock the screen held them three frames more.
TEST_F(ProduceFlow, OnSlowFramesTheBulkDialogTakesATapOnceItsTabsShow)
{
    game.Open(ViewNames::TownProduce);
    const auto blocker = ComponentLocator::Get<TapBlocker>();
    const GameDriver::SlowFrames slow(0.5);
    game.Press(game.PointOn("bulkButton")).Release();
    game.Until([&] { return game.Shows("Coins"); }, "the bulk dialog").Step(2);
    EXPECT_FALSE(blocker->IsBlocking()) << "the screen under the dialog holds the taps";
    game.Tap("Coins");
    EXPECT_TRUE(game.Shows("Collect two hours of producing at once?"));
}

// On a busy device the rival's confirmation takes its OK as soon as it stands, whatever the live under it is doing:
// starting, fighting or showing its result. The rival's live is asked for a few frames after the tap.
TEST_F(ProduceFlow, OnSlowFramesTheRivalsConfirmationTakesItsOkInEveryStateOfTheLive)
{
    const auto tapAtOnce = [&](std::string_view target) { game.Press(game.PointOn(target)).Release(); };
    for (const StateEventId state : {StateEventId::Start, StateEventId::Action, StateEventId::Result}) {
        SCOPED_TRACE(static_cast<int>(state));
        game.Launch().StartInTown();
        game.Open(ViewNames::TownProduce);
        PassUntil(state);
        const size_t starts = Sent("/api/produce/boss/start");
        const GameDriver::SlowFrames slow(0.5);
        tapAtOnce("bossButton");
        game.Until([&] { return game.FindOrNull("OK") != nullptr; }, "the confirmation", 10).Step(2);
        EXPECT_FALSE(ComponentLocator::Get<TapBlocker>()->IsBlocking()) << "the confirmation holds the taps";
        tapAtOnce("OK");
        game.Until([&] { return Sent("/api/produce/boss/start") > starts; }, "the rival's live", 5);
    }
}

// The bulk dialog comes up with its tickets drawn: their pictures are asked for as the dialog is made, while it comes
// in, and not once its tab first shows, when a busy device left the ticket a blank square for a second.
TEST_F(ProduceFlow, TheBulkDialogComesUpWithItsTicketsDrawn)
{
    game.Open(ViewNames::TownProduce);
    const GameDriver::SlowFrames slow(0.5);
    game.Press(game.PointOn("bulkButton")).Release();
    game.Until([&] { return game.Shows("Express Ticket"); }, "the ticket tab");
    const auto loader = game.Find<UITextureLoader>("itemSelectButtons");
    ASSERT_FALSE(loader->CurrentCallPath().empty());
    EXPECT_TRUE(loader->IsFinished() && loader->GetComponent<RawImage>()->GetTexture())
        << loader->CurrentCallPath() << " was still loading as the dialog showed";
}

// Under the bulk dialog's opaque still the stage is not seen, and a frame of it costs far more than the rest: its
// camera is passed over, and the screen is the same picture as with it drawn. As the dialog goes, the camera draws
// again in each frame that does not stand wholly under the still.
TEST_F(ProduceFlow, TheStageUnderTheBulkDialogsStillIsPassedOverUntilTheStillBeginsToGo)
{
    game.Open(ViewNames::TownProduce);
    PassUntil(StateEventId::Action);
    game.Until([] { return ComponentLocator::Get<DanceSceneManager>()->IsLoaded(); }, "the stage").Settle();
    const Handle<Camera> camera = OffscreenRenderingCamera::First()->GetCamera();
    int draws = 0;
    const Lifetime watching;
    camera->OnBeforeRender().Subscribe(watching, [&] { ++draws; });
    const auto drawsAStill = [&] {
        draws = 0;
        Renderer::CaptureScreen();
        return draws > 0;
    };
    ASSERT_TRUE(drawsAStill()) << "the produce alone";

    game.Tap("bulkButton").UntilStill();
    ASSERT_EQ(game.TopView(), ViewNames::TownBulkProduceDialog);
    const auto still = At(ViewDirector::Current().TopView()->Layers(), 0)->GetComponentInChildren<BlurredCapture>();
    ASSERT_TRUE(still);
    EXPECT_FALSE(drawsAStill()) << "the stage under the dialog's still";

    game.Press(game.PointOn("backButton")).Release();
    int framesUnder = 0, framesSeen = 0;
    for (int frame = 0; frame < 60 && still; ++frame) {
        float alpha = still && still->IsActiveAndEnabled() ? still->GetColor().a : 0;
        for (Handle<Transform> part = still ? still->GetTransform() : nullptr; part; part = part->Parent())
            if (const auto group = part->GetComponent<CanvasGroup>())
                alpha *= group->Alpha();
        const bool isUnder = alpha >= 1;
        EXPECT_EQ(drawsAStill(), !isUnder) << "frame " << frame << " of the dialog's leaving, the still at " << alpha;
        ++(isUnder ? framesUnder : framesSeen);
        game.Step();
    }
    EXPECT_GT(framesUnder, 0) << "the dialog goes over its still";
    EXPECT_GT(framesSeen, 0) << "the still fades";
    ASSERT_FALSE(still) << "the dialog's leaving";
    EXPECT_TRUE(drawsAStill()) << "the produce once the dialog has gone";

    // The same picture, drawn or passed over.
    game.UntilStill().Tap("bulkButton").UntilStill();
    const Picture passedOver = Renderer::CaptureScreen();
    game.Advance(0.5);
    camera->SetIsSeen({});
    const Picture drawn = Renderer::CaptureScreen();
    EXPECT_TRUE(std::ranges::equal(passedOver.Pixels(), drawn.Pixels())) << "the stage showed through the still";
}

// A tap over the stage is answered in the frames that take its press and its release, over the stage's last picture:
// a frame of the stage cost ten times the rest, and held the first motion back by as long again as the frame that the
// press came in. The frames between, and those after, draw the stage.
TEST_F(ProduceFlow, TheStageKeepsItsLastPictureInTheFramesThatTakeATapsPressAndRelease)
{
    game.Open(ViewNames::TownProduce);
    PassUntil(StateEventId::Action);
    game.Until([] { return ComponentLocator::Get<DanceSceneManager>()->IsLoaded(); }, "the stage").Settle();
    ExpectPictureKeptForATap(game, *OffscreenRenderingCamera::First()->GetCamera(), "bulkButton");
}

// Her rank is her members' level: the lives that raise it raise the level that a member's card shows.
TEST_F(ProduceFlow, TheLivesThatRaiseHerRankRaiseHerMembersLevel)
{
    constexpr int Hinata = 202;
    const auto level = [] {
        return EntityRepository::Get<PlayerUnitEntity>()->GetSubUnitOrNull(Hinata)->Character()->unit_level;
    };
    game.Open(ViewNames::TownProduce);
    ASSERT_EQ(level(), 12);

    game.Tap("bulkButton").Tap("primaryButton").Tap("plusButton").Tap("primaryButton");
    game.Until([&] { return level() > 12; }, "the units of her new rank");
    const int rank = EntityRepository::Get<PlayerEntity>()->Player->rank;
    EXPECT_GT(rank, 12);
    EXPECT_EQ(level(), rank);
    const auto missions = New<TownMemberMissionDialogProperties>();
    missions->SetUnitId(Hinata);
    game.Open(ViewNames::TownMemberMissionDialog, missions);
    EXPECT_EQ(game.TextOf("memberProfile.levelText"), fmt::format("Lv {}", rank));
}

// A bulk run that raises her rank shows its report, and then the rank-up in the pause after the fight that is on; each
// of them, and then each view under them, goes at the first press of the back key.
TEST_F(ProduceFlow, ABulkRunsReportAndRankUpAndTheViewsUnderThemGoOneBackKeyEach)
{
    game.Open(ViewNames::TownProduce).Tap("bulkButton").Tap("primaryButton");
    game.Tap("plusButton").Tap("plusButton").Tap("primaryButton");
    const auto report = ComponentLocator::Get<ResumeResult>();
    const auto rankUp = ComponentLocator::Get<RankUp>();
    game.Until([&] { return report->IsShow(); }, "the report").Advance(1.3);
    game.Back();
    EXPECT_FALSE(report->IsShow());
    EXPECT_FALSE(rankUp->IsShow()) << "during the fight";

    PassUntil([&] { return rankUp->IsShow(); }, "the rank-up");
    EXPECT_EQ(Context()->LastStateEventId, StateEventId::Result);
    EXPECT_EQ(game.TextOf("afterRankText.rankText"),
              std::to_string(EntityRepository::Get<PlayerEntity>()->Player->rank));
    game.Advance(1.3).Back();
    EXPECT_FALSE(rankUp->IsShow());
    game.Back();
    EXPECT_EQ(game.TopView(), ViewNames::TownProduce);
    game.Back();
    EXPECT_EQ(game.TopView(), ViewNames::TownHome);
}

// A bulk run's report comes up whole: its member and its drops are loaded while it waits its turn, and do not fill in
// over its first second, as they did when they were asked for only once it showed.
TEST_F(ProduceFlow, ABulkRunsReportComesUpWithItsMemberAndItsDropsDrawn)
{
    game.Open(ViewNames::TownProduce).Tap("bulkButton").UntilView(ViewNames::TownBulkProduceDialog).Tap("Coins");
    const auto report = ComponentLocator::Get<ResumeResult>();
    const auto producer = ComponentLocator::Get<ProduceDirector>();
    // Held back, as a screen that must not be covered holds it, for as long as the loads take.
    Broker::Publish(ResumeResultSuppressMessage{{producer, true}});
    game.Tap("primaryButton");
    ASSERT_TRUE(report->IsWaitUntilShow());
    game.Advance(2);
    ASSERT_FALSE(report->IsShow());

    Broker::Publish(ResumeResultSuppressMessage{{producer, false}});
    while (!report->IsShow())
        game.Step();
    int pictures = 0;
    for (const auto& loader : report->GetComponentsInChildren<UITextureLoader>()) {
        if (loader->CurrentCallPath().empty())
            continue;
        ++pictures;
        EXPECT_TRUE(loader->IsFinished() && loader->GetComponent<RawImage>()->GetTexture())
            << loader->CurrentCallPath() << " was still loading as the report showed";
    }
    EXPECT_GT(pictures, 10) << "her centre and some pieces";
}

// A bulk run's report lists, beside its pieces, each item that its lives dropped and how many came of it, which is
// what her holding of the item rose by: nothing that she gains goes untold.
TEST_F(ProduceFlow, ABulkRunsReportTellsEveryItemThatItsLivesDropped)
{
    const auto drinks = [] { return ToPossession(ItemType::consumable_item, 4); };
    game.Open(ViewNames::TownProduce).Tap("bulkButton").UntilView(ViewNames::TownBulkProduceDialog);
    const int64_t before = drinks();
    game.Tap("Coins").Tap("primaryButton");
    game.Until([] { return ComponentLocator::Get<ResumeResult>()->IsShow(); }, "the report").Advance(1.3);
    const auto& dropped = EntityRepository::Get<ProduceEntity>()->LastBatchBattleResult->drop_items;
    const auto drink = std::ranges::find_if(dropped, [](const auto& item) { return item->id == 4; });
    ASSERT_NE(drink, dropped.end()) << "some 200 lives at stage 7 drop Sports Drinks";
    EXPECT_EQ(drinks() - before, (*drink)->GainedQuantity());
    for (const auto& item : dropped)
        EXPECT_TRUE(game.Shows(fmt::format("×{}", item->GainedQuantity()))) << item->id;
}

// A rise in rank that a rival live brings, or that comes while one is on, waits for its result to be closed and for
// the produce's next pause, and is then shown in front of the produce, where the first tap closes it, and no later.
class ProduceRankUpFlow : public ProduceFlow {
public:
    /// The sample player is one EXP short of her next rank, on the server and in the client, as signing in would tell
    /// it: an answer moves the figure that the client holds by its own change.
    void OneExpShort()
    {
        int64_t shortOfIt = 0;
        server.EditDocument("shared/player", [&](JsonValue& player) {
            int64_t total = 0;
            for (const PlayerRankData& row : Table<PlayerRankData>()) {
                if (row.Rank <= player["rank"].Int() + 1)
                    total += row.DiffFromPrevExp;
            }
            shortOfIt = total - 1;
            player["exp"] = shortOfIt;
        });
        EntityRepository::Get<PlayerEntity>()->Player->UpdateExp(shortOfIt);
    }

    /// The stage deck's power as the stand-in counts it: its centre's and each of its members'.
    int64_t StageDeckPower() const
    {
        int64_t total = server.Document("shared/units/center")["total_battle_point"].Long();
        const JsonValue members = server.Document("shared/units/sub_units");
        const JsonValue decks = server.Document("shared/units/decks");
        for (const JsonValue& slot : decks.At(0)["player_deck_units"].Items())
            for (const JsonValue& unit : members.Items())
                if (slot["unit_id"].Int() != 0 && unit["character"]["unit_id"] == slot["unit_id"])
                    total += unit["character"]["total_battle_point"].Long();
        return total;
    }

    /// Only the centre takes the stage, and every rival outdoes her.
    void Weaken()
    {
        server.EditDocument("shared/units/decks", [](JsonValue& decks) {
            for (JsonValue& deck : decks.Items())
                deck["player_deck_units"] = JsonValue::Array{};
        });
    }

    /// Skips the rival's live to its result, won or lost, and closes that. The rise waits behind both.
    void EndRivalLive(bool isWon)
    {
        const auto rankUp = ComponentLocator::Get<RankUp>();
        game.Until([&] { return game.FindOrNull("skipButton") != nullptr; }, "the rival's skip");
        EXPECT_FALSE(rankUp->IsShow()) << "over the rival's live";
        game.Tap("skipButton");
        game.Until([&] { return game.FindOrNull("closeButton") != nullptr; }, "the result").UntilStill();
        EXPECT_FALSE(rankUp->IsShow()) << "over the rival's result";
        EXPECT_EQ(game.Shows("LIVE SUCCESS!"), isWon);
        game.Tap("closeButton");
        ASSERT_EQ(game.TopView(), ViewNames::TownProduce);
    }

    /// A new account, past her welcome, with the coins of her present box that pay for a bulk run, at the produce.
    void ToTheProduceAsANewcomer(std::string_view name)
    {
        SignUpSkippingTheTutorial(game, name, 1);
        PassTheWelcome(game);
        game.Tap("Presents").UntilView(ViewNames::TownPresentDialog).Tap("Receive all");
        game.UntilView(ViewNames::CommonItemReceivedDialog).Back().Back();
        game.Tap("footerButtons.produce").UntilView(ViewNames::TownProduce);
    }

    /// The rise is shown, seen and in front, from its rank before to the one she has; a tap closes it at once, and the
    /// next goes to `under`.
    void ExpectRankUpSeenAndClosed(int before, std::string_view under = "menu")
    {
        const auto rankUp = ComponentLocator::Get<RankUp>();
        PassUntil([&] { return rankUp->IsShow(); }, "the rank-up");
        game.Advance(1.3);
        EXPECT_TRUE(game.Shows("RANK UP!"));
        EXPECT_EQ(game.TextOf("beforeRankText.rankText"), std::to_string(before));
        EXPECT_EQ(game.TextOf("afterRankText.rankText"),
                  std::to_string(EntityRepository::Get<PlayerEntity>()->Player->rank));
        game.Tap("closeButton");
        EXPECT_FALSE(rankUp->IsShow());
        EXPECT_FALSE(rankUp->IsStandbyShow());
        EXPECT_NO_THROW(game.PointOn(under)) << "the next tap goes to the screen";
    }
};

// Asked for in the pause, where nothing holds a rise back, the rival's live comes right after the answer that raised
// her rank: the pop-up waits for the live and its result, and does not stand over them, where it took the first tap.
TEST_F(ProduceRankUpFlow, ARiseThatARivalLiveBringsWaitsForItsResult)
{
    game.Open(ViewNames::TownProduce);
    PassUntil(StateEventId::Result);
    OneExpShort();
    const int before = EntityRepository::Get<PlayerEntity>()->Player->rank;
    game.Tap("bossButton").Tap("OK");
    EXPECT_GT(EntityRepository::Get<PlayerEntity>()->Player->rank, before) << "the rival's reward";
    EXPECT_EQ(game.TopView(), ViewNames::Battle);
    EndRivalLive(true);
    ExpectRankUpSeenAndClosed(before);
}

// A rise that a produce live brings while a rival's live from the schedule is on, and lost, waits for the rival's
// result and the produce's next pause.
TEST_F(ProduceRankUpFlow, ARiseDuringALostRivalLiveWaitsForTheNextPause)
{
    game.Open(ViewNames::TownProduce);
    OneExpShort();
    // The live that is on was won when it started; the rival is met with the centre alone.
    Weaken();
    const int before = EntityRepository::Get<PlayerEntity>()->Player->rank;
    game.Tap("scheduleButton").Tap(Row(8, "challengeButton"));
    ASSERT_EQ(game.TopView(), ViewNames::Battle);
    PassUntil([&] { return EntityRepository::Get<PlayerEntity>()->Player->rank > before; }, "the produce live's EXP");
    EndRivalLive(false);
    ExpectRankUpSeenAndClosed(before);
}

// A rival's live lost shows her centre as a lost live leaves her, not in the cheerful picture that her wins show.
TEST_F(ProduceRankUpFlow, ALostRivalLiveShowsHerCentreDownhearted)
{
    game.Open(ViewNames::TownProduce);
    Weaken();
    game.Tap("scheduleButton").Tap(Row(8, "challengeButton"));
    ASSERT_EQ(game.TopView(), ViewNames::Battle);
    game.Until([&] { return game.FindOrNull("skipButton") != nullptr; }, "the rival's skip").Tap("skipButton");
    game.Until([&] { return game.FindOrNull("closeButton") != nullptr; }, "the result").UntilStill();
    ASSERT_TRUE(game.Shows("LIVE FAILED"));
    const auto figure = game.Find<UITextureLoader>("avatarTexture");
    const int centre = EntityRepository::Get<DeckEntity>()->CenterAvatarId();
    EXPECT_EQ(figure->CurrentCallPath(), ResourcePaths::Format(PathType::BattleFailedAvatar, centre));
    EXPECT_NE(figure->CurrentCallPath(), CenterPhotoUtility::GetAvatarLargePath(centre, true));
    EXPECT_NE(figure->CurrentCallPath(), CenterPhotoUtility::GetAvatarLargePath(centre, false));
    EXPECT_TRUE(figure->IsFinished()) << "her picture is there";
    SavePicture("ProduceRivalLiveLost");
}

// A new account's first rival live takes her up a rank, and the bulk produce that she runs next several at once: each
// rise is shown once, in front, the second after the run's report and over the dialog, each closed by her tap, and
// her next tap goes to the dialog.
TEST_F(ProduceRankUpFlow, ANewcomersBulkRunShowsItsRiseInFrontOfTheDialog)
{
    ToTheProduceAsANewcomer("Yuna");
    PassUntil(StateEventId::Result);
    OneExpShort();
    const int first = EntityRepository::Get<PlayerEntity>()->Player->rank;
    game.Tap("bossButton").Tap("OK");
    EndRivalLive(true);
    ExpectRankUpSeenAndClosed(first);

    const int before = EntityRepository::Get<PlayerEntity>()->Player->rank;
    game.Tap("bulkButton").UntilView(ViewNames::TownBulkProduceDialog).Tap("primaryButton");
    const auto report = ComponentLocator::Get<ResumeResult>();
    game.Until([&] { return report->IsShow(); }, "the report").Advance(1.3);
    ASSERT_GT(EntityRepository::Get<PlayerEntity>()->Player->rank, before + 1);
    game.Tap("ResumeResult.showObject.closeButton");
    ExpectRankUpSeenAndClosed(before, "Tickets");
    game.Tap("Tickets");
    EXPECT_TRUE(game.Shows("Express Ticket"));
}

// The produce takes her up a rank while she waits on the member screens, whose pictures are drawn by cameras of their
// own: the rise stands in front of them, whole, is closed by its own tap or by the back key, which leaves the screen
// under it where it was, and her next tap goes to the screen.
TEST_F(ProduceRankUpFlow, ARiseOnTheMemberScreensIsSeenInFrontAndLeavesHerNextTapToTheScreen)
{
    struct Case {
        std::string picture;
        std::function<void()> road;
        std::string_view screen;
        bool closesByBackKey;
    };
    const auto toMemberTop = [&] {
        game.Tap("footerButtons.member").Tap("Members").UntilView(ViewNames::TownMember).UntilStill();
    };
    const std::vector<Case> cases = {
        {"RankUpOverTheFootersList", [&] { game.Tap("footerButtons.member").UntilStill(); }, ViewNames::TownHome,
         false},
        {"RankUpOverTheMemberTop", [] {}, ViewNames::TownMember, false},
        {"RankUpOverHer3DModel",
         [&] {
             toMemberTop();
             game.Tap("avatarChangeButton");
             const auto image = game.Find<RenderingUnitImage>("avatar3DImage");
             game.Until([&] { return !image->IsLoading(); }, "her model").Advance(1).UntilStill();
         },
         ViewNames::TownMember, true},
    };
    game.StartInTown();
    const auto rankUp = ComponentLocator::Get<RankUp>();
    const auto menuIsOpen = [] { return FindComponent<SwitchMenuButtons>(Inactive::Include)->IsCurrentOn(); };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.picture);
        each.road();
        OneExpShort();
        const int before = EntityRepository::Get<PlayerEntity>()->Player->rank;
        PassUntil([&] { return rankUp->IsShow(); }, "the rank-up");
        game.Advance(1.3).UntilStill();
        EXPECT_EQ(game.TopView(), each.screen) << "the screen that it stands over is still there";
        EXPECT_TRUE(game.Shows("RANK UP!"));
        EXPECT_EQ(game.TextOf("beforeRankText.rankText"), std::to_string(before));
        EXPECT_NO_THROW(game.PointOn("RankUp.showObject.closeButton")) << "in front of the screen";
        SavePicture(each.picture);

        if (each.closesByBackKey)
            game.Back();
        else
            game.Tap("RankUp.showObject.closeButton");
        EXPECT_FALSE(rankUp->IsShow());
        EXPECT_FALSE(rankUp->IsStandbyShow());
        EXPECT_EQ(game.TopView(), each.screen);
        EXPECT_FALSE(menuIsOpen());
        // The list's first tile, or the menu over the member top.
        if (each.screen == ViewNames::TownHome) {
            game.Tap("Members").UntilView(ViewNames::TownMember).UntilStill();
            continue;
        }
        game.Tap("menu");
        EXPECT_TRUE(menuIsOpen()) << "her first tap after the rise opened the menu";
        game.Tap("footerButtons.home").UntilView(ViewNames::TownHome).UntilStill();
    }
}

// The produce's lives take her up a rank while she is at home: her members and her centre rise with it, and the
// header's power follows them, as the stand-in counts the stage deck.
TEST_F(ProduceRankUpFlow, ARiseAtHomeRaisesTheHeadersPowerWithHerUnits)
{
    game.StartInTown();
    const auto headerPower = [&] { return game.TextOf("totalPower"); };
    const int64_t before = StageDeckPower();
    ASSERT_EQ(headerPower(), FormatNumber(before, "#,0"));
    OneExpShort();
    const int rank = EntityRepository::Get<PlayerEntity>()->Player->rank;
    PassUntil([&] { return EntityRepository::Get<PlayerEntity>()->Player->rank > rank; }, "the produce's EXP");
    const auto rankUp = ComponentLocator::Get<RankUp>();
    PassUntil([&] { return rankUp->IsShow(); }, "the rank-up");
    game.Advance(1.3).Tap("closeButton");
    game.Settle();
    const int64_t now = StageDeckPower();
    EXPECT_GT(now, before) << "her units rose with her rank";
    EXPECT_EQ(headerPower(), FormatNumber(now, "#,0"));
}

// The road of a newcomer's tour: her first rival live, then, while the next stage's live is on, a bulk run. The report
// holds the rise back; once she has closed the report and the dialog, the rise waits only for the live that is on, and
// shows on the produce at its pause, not once she has gone home.
TEST_F(ProduceRankUpFlow, ABulkRunMadeDuringALiveShowsItsRiseOnTheProduceAtThePause)
{
    ToTheProduceAsANewcomer("Kaede");
    const auto rankUp = ComponentLocator::Get<RankUp>();
    const auto closeAnyRise = [&] {
        if (rankUp->IsShow())
            ExpectRankUpSeenAndClosed(std::stoi(game.TextOf("beforeRankText.rankText")));
    };
    PassUntil(StateEventId::Result);
    closeAnyRise();
    game.Tap("bossButton").Tap("OK");
    EndRivalLive(true);
    PassUntil(StateEventId::Action);
    closeAnyRise();
    PassUntil(StateEventId::Action);

    const int before = EntityRepository::Get<PlayerEntity>()->Player->rank;
    game.Tap("bulkButton").UntilView(ViewNames::TownBulkProduceDialog).Tap("primaryButton");
    const auto report = ComponentLocator::Get<ResumeResult>();
    game.Until([&] { return report->IsShow(); }, "the report").Advance(1.3);
    ASSERT_GT(EntityRepository::Get<PlayerEntity>()->Player->rank, before + 1);
    EXPECT_FALSE(rankUp->IsShow()) << "over the report";
    game.Tap("ResumeResult.showObject.closeButton");
    game.Tap("Close").UntilView(ViewNames::TownProduce);
    ASSERT_EQ(Context()->LastStateEventId, StateEventId::Action) << "the live that is on";
    PassUntil([&] { return rankUp->IsShow() || game.TopView() != ViewNames::TownProduce; },
              "the rise or another screen");
    EXPECT_EQ(game.TopView(), ViewNames::TownProduce);
    EXPECT_EQ(Context()->LastStateEventId, StateEventId::Result) << "shown at the pause";
    ExpectRankUpSeenAndClosed(before);
}

// A client that stops over a bulk run's report (killed, or its device turned off) has shown her neither the report to
// its end nor the rank that she reached: the next start shows the report again over the home, with the run's figures,
// and then the rise, from the rank before the run; each once.
TEST_F(ProduceRankUpFlow, AReportAndTheRiseThatItHeldBackWhenTheClientStoppedAreShownOnceOnTheNextStart)
{
    const auto& shown = Record<ShowPlayerRankUpMessage>();
    const auto& reports = Record<ShowResumeResultMessage>();
    game.Open(ViewNames::TownProduce);
    OneExpShort();
    const int before = EntityRepository::Get<PlayerEntity>()->Player->rank;
    game.Tap("bulkButton").UntilView(ViewNames::TownBulkProduceDialog).Tap("Coins").Tap("primaryButton");
    game.Until([] { return ComponentLocator::Get<ResumeResult>()->IsShow(); }, "the report").Advance(1.3);
    ASSERT_GT(EntityRepository::Get<PlayerEntity>()->Player->rank, before);
    ASSERT_TRUE(shown.empty()) << "held back by the report";
    const std::string exp = game.TextOf("ResumeResult.exp.value");
    const std::string battles = game.TextOf("ResumeResult.battles.value");

    Pass(60);
    game.Launch().StartInTown();
    const auto report = ComponentLocator::Get<ResumeResult>();
    PassUntil([&] { return report->IsShow(); }, "the report again");
    EXPECT_TRUE(reports.back().IsBulk);
    EXPECT_EQ(game.TextOf("ResumeResult.exp.value"), exp);
    EXPECT_EQ(game.TextOf("ResumeResult.battles.value"), battles);
    EXPECT_TRUE(shown.empty()) << "the rise waits for the report, as it did";
    game.Advance(1.3).Tap("ResumeResult.showObject.closeButton");
    // Her return's report, of the lives played while she was away, follows it; the rise waits for it too.
    PassUntil([&] { return report->IsShow(); }, "her return's report");
    EXPECT_FALSE(reports.back().IsBulk);
    EXPECT_TRUE(shown.empty()) << "the rise waits for her return's report";
    game.Advance(1.3).Tap("ResumeResult.showObject.closeButton");
    ExpectRankUpSeenAndClosed(before);
    EXPECT_EQ(game.TopView(), ViewNames::TownHome);
    EXPECT_EQ(shown.size(), 1u);

    const auto bulkReports = [&] { return std::ranges::count_if(reports, &ShowResumeResultMessage::IsBulk); };
    const auto reported = bulkReports();
    game.Launch().StartInTown();
    game.Advance(3);
    EXPECT_EQ(shown.size(), 1u) << "seen, it is not shown again";
    EXPECT_EQ(bulkReports(), reported) << "closed, it is not shown again";
}

// A rise that no answer told this device, because the produce raised her while the client stood stopped: her sign-in
// already carries the rank, and after a longer stop her return's report raises it further. The next home tells it from
// the rank that she last saw to the one that she has, once.
TEST_F(ProduceRankUpFlow, ARiseThatCameWhileTheClientWasStoppedIsToldFromTheRankSheLastSaw)
{
    const auto totalExp = [](int rank) {
        int64_t total = 0;
        for (const PlayerRankData& row : Table<PlayerRankData>())
            if (row.Rank <= rank)
                total += row.DiffFromPrevExp;
        return total;
    };
    const auto rank = [] { return EntityRepository::Get<PlayerEntity>()->Player->rank; };
    const auto& shown = Record<ShowPlayerRankUpMessage>();
    struct Case {
        const char* name;
        int bySignIn;
        int byReport;
    };
    for (const Case& each : {Case{"told by her sign-in", 1, 0}, Case{"by her sign-in and then her report", 1, 3}}) {
        SCOPED_TRACE(each.name);
        game.Launch().StartInTown();
        game.Advance(3);
        const int seen = rank();
        const size_t shownBefore = shown.size();
        server.EditDocument("shared/player", [&](JsonValue& player) {
            player["exp"] = totalExp(seen + each.bySignIn);
            player["rank"] = seen + each.bySignIn;
        });

        game.Launch().ArriveInTown();
        ASSERT_EQ(rank(), seen + each.bySignIn) << "her sign-in carries the rise";
        // The report's answer comes during the home's start-up.
        if (each.byReport) {
            const int64_t exp = EntityRepository::Get<PlayerEntity>()->Player->exp;
            EntityRepository::Get<PlayerEntity>()->UpdateRankExp(exp, totalExp(seen + each.bySignIn + each.byReport));
        }
        game.PassStartUp();
        ExpectRankUpSeenAndClosed(seen);
        EXPECT_EQ(shown.size(), shownBefore + 1);

        game.Launch().StartInTown();
        game.Advance(3);
        EXPECT_EQ(shown.size(), shownBefore + 1) << "seen, it is not told again";
    }
}

// A client stopped over a bulk run's report, and started again after a while away, has two reports to give her: the
// run's, kept on the device, and her return's, of the lives that the produce played meanwhile. Each is shown once, the
// kept run first; neither takes the other's place, though her return's comes only after the start-up, with a live's
// answer while the kept run stands (a client started again at once, which then slept twenty minutes; the live that the
// stop cut short is told between the two).
TEST_F(ProduceFlow, ARunStoppedOverAndTheLivesOfHerTimeAwayAreBothReportedOnTheNextStart)
{
    const auto& reports = Record<ShowResumeResultMessage>();
    for (const bool isAwayAfterTheStartUp : {false, true}) {
        SCOPED_TRACE(isAwayAfterTheStartUp ? "away after the start-up" : "away before the start");
        if (const auto rankUp = ComponentLocator::GetOrNull<RankUp>(); rankUp && rankUp->IsShow())
            game.Advance(1.3).Tap("RankUp.showObject.closeButton");
        game.Open(ViewNames::TownProduce);
        game.Tap("bulkButton").UntilView(ViewNames::TownBulkProduceDialog).Tap("Coins").Tap("primaryButton");
        game.Until([] { return ComponentLocator::Get<ResumeResult>()->IsShow(); }, "the run's report").Advance(1.3);
        const std::string runBattles = game.TextOf("ResumeResult.battles.value");
        const int64_t expBefore = server.Document("shared/player")["exp"].Long();

        if (!isAwayAfterTheStartUp)
            Pass(20 * 60);
        const size_t before = reports.size();
        game.Launch().StartInTown();
        const auto report = ComponentLocator::Get<ResumeResult>();
        if (isAwayAfterTheStartUp) {
            PassUntil([&] { return report->IsShow(); }, "the kept run's report");
            Pass(20 * 60);
            game.Advance(3);
        }
        std::vector<std::pair<bool, std::string>> told;
        const size_t count = isAwayAfterTheStartUp ? 3 : 2;
        while (told.size() < count) {
            PassUntil([&] { return report->IsShow(); }, fmt::format("report {}", told.size() + 1));
            game.Advance(1.3);
            told.emplace_back(reports.back().IsBulk, game.TextOf("ResumeResult.battles.value"));
            game.Tap("ResumeResult.showObject.closeButton");
        }
        game.Advance(3);
        EXPECT_EQ(reports.size(), before + count) << "each once";
        EXPECT_FALSE(report->IsShow() || report->IsWaitUntilShow());
        EXPECT_EQ(game.TopView(), ViewNames::TownHome);
        EXPECT_EQ(told.front(), std::pair(true, runBattles)) << "the kept run first";
        if (isAwayAfterTheStartUp)
            EXPECT_EQ(told[1], std::pair(false, std::string("1"))) << "the live cut short";
        EXPECT_FALSE(told.back().first);
        const int awayBattles = std::stoi(told.back().second);
        EXPECT_GE(awayBattles, 20) << "lives of about 40 s in 20 minutes";
        EXPECT_LE(static_cast<int64_t>(awayBattles * ExpPerBattle),
                  server.Document("shared/player")["exp"].Long() - expBefore)
            << "what she was told of, she gained";
    }
}

// The schedule's figures an hour are the server's, raised by her bonuses and the day's campaigns; the lives that an
// hour plays pay as much, give or take a whole EXP or gold that the lives carry from one to the next and the
// figures' own truncation. Stage 7 pays 45 EXP and 225 gold: her weekly passport's 10 % and her cards' 1 % raise the
// EXP, her party's Sweet Fizz the gold by 5 %, Saturday's campaign the EXP and Sunday's the gold by half.
TEST_F(ProduceFlow, TheSchedulesFiguresAnHourAreWhatAnHourOfHerLivesPays)
{
    struct Case {
        const char* noon;
        bool hasPassport;
        const char* why;
    };
    const auto report = [] { return ComponentLocator::Get<ResumeResult>(); };
    // Closes what her return tells her: its report and the rises that came with it.
    const auto closeWhatHerReturnTells = [&] {
        for (int look = 0; look < 20; ++look) {
            game.Advance(1.5);
            const auto rankUp = ComponentLocator::GetOrNull<RankUp>();
            if (report()->IsShow())
                game.Advance(1.3).Tap("ResumeResult.showObject.closeButton");
            else if (rankUp && rankUp->IsShow())
                game.Advance(1.3).Tap("RankUp.showObject.closeButton");
            else if (!report()->IsWaitUntilShow())
                return;
        }
    };
    for (const Case& each : {Case{"2030-06-05T12:00:00", true, "Wednesday, with the passport"},
                             Case{"2030-06-08T12:00:00", true, "Saturday's EXP campaign on the passport's bonus"},
                             Case{"2030-06-09T12:00:00", false, "Sunday's gold campaign, without the passport"}}) {
        SCOPED_TRACE(each.why);
        SetClocks(each.noon);
        server.EditDocument("shared/initialize/shop", [&](JsonValue& shop) {
            shop["passports"].At(0)["expire_at"] =
                each.hasPassport ? "2030-06-20T05:00:00+09:00" : "2030-06-01T05:00:00+09:00";
        });
        game.Launch().StartInTown();
        closeWhatHerReturnTells();
        const auto produce = EntityRepository::Get<ProduceEntity>();
        const Statistics figures = *produce->Statistics;
        ASSERT_GT(figures.BattleCount, 0);
        ASSERT_EQ(figures.WinRate, 100) << "every live won, as the figures count them";

        const Ref<ProduceBatchBattleResult> before = produce->LastBatchBattleResult;
        Pass(3600);
        PassUntil([&] { return produce->LastBatchBattleResult != before; }, "the lives of the hour");
        const ProduceBatchBattleResult& hour = *produce->LastBatchBattleResult;
        ASSERT_GE(hour.battle_count, figures.BattleCount - 2) << "an hour's lives, less the live that ran";
        const double share = static_cast<double>(hour.battle_count) / figures.BattleCount;
        const double slack = 1 + share;
        EXPECT_NEAR(static_cast<double>(hour.gained_exp), static_cast<double>(figures.Exp) * share, slack)
            << figures.Exp << " EXP an hour, " << hour.gained_exp << " for " << hour.battle_count << " lives";
        EXPECT_NEAR(static_cast<double>(hour.gained_money), static_cast<double>(figures.Money) * share, slack)
            << figures.Money << " gold an hour, " << hour.gained_money << " for " << hour.battle_count << " lives";
        closeWhatHerReturnTells();
    }
}

TEST_F(ProduceFlow, BulkProduceTakesTheFreeRunThatTheServerKnowsOf)
{
    server.FailNext(BulkPath, 400, "Orvel.Produce.RemainingBulkBattleCountWithFreeButCoinCalledError");
    game.Open(ViewNames::TownBulkProduceDialog).Tap("Coins").Tap("primaryButton");
    ASSERT_EQ(Sent(BulkPath), 2u);
    EXPECT_EQ(server.LastBody(BulkPath)["payment_type"].Int(), ToInt(ProducePaymentType::free));
}

TEST_F(ProduceFlow, TheUprightViewTurnsBackWhenTheScreenIsLeft)
{
    game.Open(ViewNames::TownProduce);
    PassUntil(StateEventId::Action);
    game.Until([] { return ComponentLocator::Get<DanceSceneManager>()->IsLoaded(); }, "the stage").Settle();

    game.Tap("viewModeButton");
    EXPECT_FALSE(game.FindOrNull("scheduleButton"));
    game.Tap("viewModeButton").Tap("cameraIcon");
    EXPECT_TRUE(Screen::IsPortrait());
    SavePicture("ProducePortrait");
    game.Tap("viewModeButton").Tap("scheduleButton").Back();

    game.Tap("viewModeButton").Tap("viewModeButton");
    ViewDirector::Current().Pop();
    game.Settle();
    EXPECT_FALSE(Screen::IsPortrait());
}

// Drawn upright, the stage's shots keep every dancer that they frame on the level screen, from her feet to the top of
// her head: across the picture each stands where the level picture has her.
TEST_F(ProduceFlow, TheUprightViewFramesEveryDancerThatTheLevelViewDoes)
{
    game.Open(ViewNames::TownProduce);
    PassUntil(StateEventId::Action);
    game.Until([] { return ComponentLocator::Get<DanceSceneManager>()->IsLoaded(); }, "the stage").Settle();
    game.Tap("viewModeButton").Tap("viewModeButton");
    ASSERT_TRUE(Screen::IsPortrait());
    const auto dancers = ComponentLocator::Get<AvatarPool>()->RentAll();
    ASSERT_GE(dancers.size(), 5u) << "the party on the stage";
    const auto inside = [](Vector3 clip) { return std::abs(clip.x) <= 1 && std::abs(clip.y) <= 1 && clip.z > 0; };
    int framedLevel = 0;
    for (int frame = 0; frame < 8 * 60; frame += 20) {
        game.Advance(20.0 / 60);
        const auto camera = OffscreenRenderingCamera::First()->GetCamera();
        ASSERT_LT(camera->Aspect(), 1);
        const Matrix4 view = camera->ViewMatrix();
        const Matrix4 upright = camera->ProjectionMatrix() * view;
        const Matrix4 level = glm::perspectiveLH_NO(camera->fieldOfView * RadiansPerDegree, 16.0f / 9, camera->nearClip,
                                                    camera->farClip) *
                              view;
        const auto project = [](const Matrix4& matrix, Vector3 world) {
            const Vector4 clip = matrix * Vector4(world, 1);
            return Vector3(Vector2(clip) / clip.w, clip.w);
        };
        for (const auto& dancer : dancers) {
            for (const float height : {0.05f, 1.6f}) {
                const Vector3 world = dancer->GetTransform()->Position() + Vector3(0, height, 0);
                const Vector3 seenLevel = project(level, world);
                if (!inside(seenLevel))
                    continue;
                ++framedLevel;
                const Vector3 seen = project(upright, world);
                EXPECT_TRUE(inside(seen)) << "dancer " << dancer->PositionIndex() << " at " << height << " m, "
                                          << frame / 60.0 << " s in: " << seen.x << ", " << seen.y;
                EXPECT_NEAR(seen.x, seenLevel.x, 0.01f);
            }
        }
    }
    EXPECT_GT(framedLevel, static_cast<int>(dancers.size()) * 2 * 12)
        << "the level shots frame most dancers most of the time";
}

// Upright, the picture's lower third looks over the audience in front of the stage: their lights show in every part of
// it, where the floor alone left a dark band.
TEST_F(ProduceFlow, TheUprightViewsLowerThirdShowsTheAudiencesLights)
{
    game.Open(ViewNames::TownProduce);
    PassUntil(StateEventId::Action);
    game.Until([] { return ComponentLocator::Get<DanceSceneManager>()->IsLoaded(); }, "the stage").Settle();
    game.Tap("viewModeButton").Tap("viewModeButton");
    ASSERT_TRUE(Screen::IsPortrait());
    const Picture picture = Renderer::CaptureScreen();
    // Clear of the round buttons at the bottom left; three bands from the lower third's top to the bottom.
    const int left = picture.Width() * 3 / 10, top = picture.Height() * 2 / 3;
    const int band = (picture.Height() - top) / 3;
    for (int each = 0; each < 3; ++each) {
        int lit = 0, all = 0;
        for (int y = top + each * band; y < top + (each + 1) * band; y += 2) {
            for (int x = left; x < picture.Width(); x += 2) {
                const Pixel pixel = picture.At(x, y);
                lit += std::max({pixel.r, pixel.g, pixel.b}) > 150;
                ++all;
            }
        }
        EXPECT_GT(lit, all / 200) << "band " << each << " of the lower third: " << lit << " lit of " << all;
    }
}

// The view without its screen's controls dims the stage as a light turned down does: every colour darker in the same
// proportion, none lighter and none turned another hue, so that it reads as dimmer and not as under a veil.
TEST_F(ProduceFlow, TheDimmedViewDarkensTheStageWithoutAVeil)
{
    game.Open(ViewNames::TownProduce);
    PassUntil(StateEventId::Action);
    game.Until([] { return ComponentLocator::Get<DanceSceneManager>()->IsLoaded(); }, "the stage").Settle();
    for (const bool isPortrait : {false, true}) {
        SCOPED_TRACE(isPortrait ? "upright" : "level");
        game.Tap("viewModeButton");
        ASSERT_EQ(Screen::IsPortrait(), isPortrait);
        const Handle<EngineObject> darken = game.Find("darkenObject");
        ASSERT_TRUE(darken->IsActiveSelf());
        // The same frame, with and without the dimming.
        const Picture dimmed = Renderer::CaptureScreen();
        darken->SetActive(false);
        const Picture clear = Renderer::CaptureScreen();
        darken->SetActive(true);

        std::array<double, 3> sums{}, clearSums{};
        int lighter = 0;
        for (int y = 0; y < clear.Height(); y += 4) {
            for (int x = 0; x < clear.Width(); x += 4) {
                const Pixel a = dimmed.At(x, y), b = clear.At(x, y);
                lighter += a.r > b.r + 1 || a.g > b.g + 1 || a.b > b.b + 1;
                for (const auto& [sum, value] : {std::pair{&sums[0], a.r}, {&sums[1], a.g}, {&sums[2], a.b}})
                    *sum += value;
                clearSums[0] += b.r, clearSums[1] += b.g, clearSums[2] += b.b;
            }
        }
        EXPECT_EQ(lighter, 0) << "pixels that the dimming made lighter";
        const std::array<double, 3> kept{sums[0] / clearSums[0], sums[1] / clearSums[1], sums[2] / clearSums[2]};
        EXPECT_LT(kept[0], 0.9) << "it dims";
        EXPECT_NEAR(kept[1], kept[0], 0.01) << "green against red";
        EXPECT_NEAR(kept[2], kept[0], 0.01) << "blue against red";
    }
}

// A unit's states are named beside her gauges, towards the middle of the screen, and her column shows them whole: a
// name that reaches past the column's edge is cut off there ("Spotligh").
TEST_F(ProduceFlow, TheUnitsStateNamesStandWhollyInsideTheirColumns)
{
    game.Open(ViewNames::TownProduce);
    PassUntil(StateEventId::Action);
    for (const std::string side : {"leftAvatarScroll", "rightAvatarScroll"}) {
        const Rect column = ScreenRect(*game.Find<RectTransform>(side + ".viewport"));
        int names = 0, cut = 0;
        for (const auto& unit : game.Find(side)->GetComponentsInChildren<Battle::AvatarThumbnail>()) {
            for (const auto& name : unit->GetComponentsInChildren<Battle::AvatarStatusNameEffect>()) {
                const Rect shown = ScreenRect(*name->GetRectTransform());
                cut += shown.Min().x < column.Min().x || shown.Max().x > column.Max().x;
                ++names;
            }
        }
        EXPECT_GT(names, 0) << side;
        EXPECT_EQ(cut, 0) << side << ": names cut off at the column's edge, of " << names;
    }
}

/// Where a line's letters stand on the screen, as it aligns them in its box, rather than the whole width of the box.
Rect LettersOf(const Text& line)
{
    const Rect box = ScreenRect(*line.GetRectTransform());
    const float width = std::min(box.width, line.PreferredWidth() * box.width / line.GetRectTransform()->Size().x);
    return {box.x + (box.width - width) * AnchorFractions(line.Alignment()).x, box.y, width, box.height};
}

// The figures that pop up over a unit, small or large, stand over her picture and wholly on the screen, and leave every
// HP figure of both columns to be read: an SP gain of 15, a heal of 861, slips of 1,163 and a critical 11,180, hits of
// 7 and a critical 24,680.
TEST_F(ProduceFlow, TheFiguresOverTheUnitsLeaveEveryHpFigureToBeRead)
{
    game.Open(ViewNames::TownProduce);
    PassUntil(StateEventId::Action);
    const auto layer = ComponentLocator::Get<TownResidentProduceLayer>();
    std::vector<Ref<Battle::Avatar>> units;
    std::vector<Handle<Text>> hpFigures;
    for (const auto& slot : layer->GetComponentsInChildren<Battle::AvatarThumbnail>()) {
        if (!slot->GetAvatar())
            continue;
        units.push_back(slot->GetAvatar());
        hpFigures.push_back(FirstOrDefault(slot->GetComponentsInChildren<Text>(),
                                           [](const auto& text) { return text->ObjectName() == "hpText"; }));
    }
    ASSERT_GE(Count(units, [](const auto& unit) { return unit->IsPlayer; }), 3);
    ASSERT_GE(Count(units, [](const auto& unit) { return !unit->IsPlayer; }), 2);
    const Rect screen{0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    const auto rival = [&](const Ref<Battle::Avatar>& unit) {
        return *std::ranges::find_if(units, [&](const auto& other) { return other->IsPlayer != unit->IsPlayer; });
    };
    const std::vector<std::pair<std::string_view, std::function<void(const Ref<Battle::Avatar>&)>>> figures{
        {"SP 15", [&](const auto& unit) { layer->SetSpRecoveryAction(unit, 15, false); }},
        {"heal 861", [&](const auto& unit) { layer->SetHpRecoveryAction(unit, 861, false); }},
        {"slip 1,163", [&](const auto& unit) { layer->SetSlipDamageAction(unit, 1163, false); }},
        {"critical slip 11,180", [&](const auto& unit) { layer->SetSlipDamageAction(unit, 11180, true); }},
        {"hit 7", [&](const auto& unit) { layer->SetAttackAction(rival(unit), unit, 7, false, false); }},
        {"hit 24,680", [&](const auto& unit) { layer->SetAttackAction(rival(unit), unit, 24680, false, false); }},
        {"critical hit 8,888", [&](const auto& unit) { layer->SetAttackAction(rival(unit), unit, 8888, true, false); }},
    };
    for (const auto& [figure, show] : figures) {
        SCOPED_TRACE(figure);
        // One unit of each side at a time, so that a hit lands on each.
        for (const bool isPlayer : {true, false}) {
            for (const auto& unit : Where(units, [&](const auto& one) { return one->IsPlayer == isPlayer; })) {
                show(unit);
                const auto numbers = [&] { return layer->GetComponentsInChildren<Battle::NumberEffect>(); };
                game.Until([&] { return !numbers().empty(); }, "the figure", 3).Advance(0.25);
                for (const auto& number : numbers()) {
                    const Rect letters = LettersOf(*number->NumberText()->Graphic());
                    EXPECT_GE(letters.Min().x, screen.Min().x) << unit->Name();
                    EXPECT_LE(letters.Max().x, screen.Max().x) << unit->Name();
                    for (const auto& hp : hpFigures)
                        EXPECT_FALSE(letters.Overlaps(LettersOf(*hp)))
                            << number->NumberText()->Graphic()->GetText() << " on " << unit->Name() << " covers "
                            << hp->GetText();
                }
                game.Until([&] { return numbers().empty(); }, "the figure's end", 3);
            }
        }
    }
}

TEST_F(ProduceFlow, TheDailyCapRefusesFightsAcrossRestartsOfTheScreen)
{
    game.StartInTown();
    LaunchInformation::LimitChallengeCount = 4;
    const auto counter = [] {
        return ComponentLocator::Get<ProduceDirector>()->AddComponent<BattleChallengeCounter>();
    };
    for (int fight = 1; fight < 4; ++fight)
        EXPECT_FALSE(counter()->IsStopChallengeBoss(1)) << fight;
    EXPECT_FALSE(counter()->IsStopChallengeLesson(1));
    EXPECT_TRUE(counter()->IsStopChallengeBoss(1));
    LaunchInformation::LimitChallengeCount = 0;
    EXPECT_TRUE(game.Settle().Shows("today's limit"));
}

TEST_F(ProduceFlow, AStoredStageStartsWhenItIsRead)
{
    game.StartInTown();
    const ProduceStageStartResponse& live = *Context()->StartResponse;
    const auto stored =
        Produce::PlaybackStageBattleData::CreateFromJson(ToJson(Produce::PlaybackStageBattleData(live, nullptr)));
    EXPECT_EQ(stored->StageId(), 7);
    EXPECT_EQ(stored->EndTime(), ServerDateTime::Now().AddMilliseconds(live.EndMilliseconds()));
    EXPECT_EQ(stored->BattleResult()->BattleEndMilliseconds(), live.BattleEndMilliseconds());
}

TEST(NextRankEstimate, IsInMinutesUnderAnHourAndWholeHoursAbove)
{
    using Estimate = Produce::CenterRankExp::Estimate;
    const std::pair<int64_t, Estimate> cases[] = {
        {30, {0, 0, 30}}, {90, {0, 2, 0}}, {120, {0, 3, 0}}, {49 * 60 + 1, {2, 2, 0}}};
    for (const auto& [remainingExp, expected] : cases)
        EXPECT_EQ(Produce::CenterRankExp::EstimateFor(remainingExp, 60), expected) << remainingExp;
}

// A tap on the rival live is answered at once, and the live's opening waits for nothing but its own title: the stage
// loads while the title loops, and the title goes on as soon as the stage stands. By the virtual clock, so that what
// is measured is what the client waits for, and not how fast the machine draws.
TEST_F(ProduceFlow, TheRivalLiveAnswersItsTapsAtOnceAndItsOpeningWaitsOnlyForItsTitle)
{
    game.Open(ViewNames::TownProduce).UntilStill();
    // The engine's own clock: it stands while a request is on its way, however many frames that takes.
    double since = Time::UnscaledNow();
    const auto within = [&](double limit, const std::function<bool()>& condition, std::string_view what) {
        while (!condition()) {
            if (Time::UnscaledNow() - since > limit)
                throw DriverError(fmt::format("{} took longer than {} virtual seconds", what, limit));
            game.Step();
        }
    };
    const auto overlays = ComponentLocator::Get<CommonOverlayObjects>();

    game.Press(game.PointOn("bossButton")).Release();
    within(0.1, [&] { return game.TopView() == ViewNames::CommonDialog; }, "the rival's question");
    within(
        1, [&] { return ViewDirector::Current().IsIdle() && Tweens::EndingWithin(1).empty(); }, "the question at rest");

    since = Time::UnscaledNow();
    game.Press(game.PointOn("OK")).Release();
    within(0.1, [&] { return !Tweens::EndingWithin(1).empty() || overlays->IsIndicatorShowing(); }, "an answer to OK");
    within(1, [&] { return game.Shows("NOW ON STAGE"); }, "the rival's title");
    const double titleShown = Time::UnscaledNow() - since;
    // Its timeline is 2.8 s long, and it loops while the stage loads.
    within(titleShown + 3.2, [&] { return !game.Shows("NOW ON STAGE"); }, "the title's end");
    EXPECT_EQ(game.TopView(), ViewNames::Battle);
    EXPECT_TRUE(ComponentLocator::Get<DanceSceneManager>()->IsLoaded()) << "the title ended on the stage";
}

// A new account's first clear of a rival, skipped to its result and raising her rank, shows every reward that it gave
// her: each item, her gold and each kind of piece, one thumbnail each with what came of it, all in sight once they
// have come in.
TEST_F(ProduceRankUpFlow, ASkippedFirstClearThatRaisesHerRankShowsEveryRewardThatItGave)
{
    ToTheProduceAsANewcomer("Yuna");
    PassUntil(StateEventId::Result);
    OneExpShort();
    const int before = EntityRepository::Get<PlayerEntity>()->Player->rank;
    game.Tap("bossButton").Tap("OK");
    game.Until([&] { return game.FindOrNull("skipButton") != nullptr; }, "the rival's skip").Tap("skipButton");
    game.Until([&] { return game.FindOrNull("closeButton") != nullptr; }, "the result").UntilStill();
    ASSERT_GT(EntityRepository::Get<PlayerEntity>()->Player->rank, before) << "the rival's EXP raised her rank";

    const auto battle = std::ranges::find_if(ViewDirector::Current().Views(),
                                             [](const Ref<View>& view) { return view->Name() == ViewNames::Battle; });
    ASSERT_NE(battle, ViewDirector::Current().Views().end());
    const Ref<ProduceReward> reward = (*battle)->Properties.As<BattleProperties>()->Reward();
    ASSERT_TRUE(reward && reward->GainedMoney() > 0);
    std::multiset<std::string> given{"×" + FormatNumber(reward->GainedMoney(), "#,0")};
    for (const Ref<ItemUpdatedItem>& item : reward->drop_items)
        given.insert("×" + FormatNumber(item->GainedQuantity(), "#,0"));
    std::map<int, int> pieces;
    for (const Ref<EquipmentEquipment>& piece : reward->drop_equipments)
        ++pieces[piece->equipment_id];
    for (const auto& [kind, count] : pieces)
        given.insert("×" + FormatNumber(count, "#,0"));
    ASSERT_GE(given.size(), 4u) << "the first-clear reward beside the rival's drop and her gold";

    std::multiset<std::string> shown;
    const auto list = game.Find("bossSuccessEffect.resultDropItemList.scroll");
    for (const auto& cell : list->GetComponentsInChildren<CanvasGroup>()) {
        if (cell->GetObject()->Name() != "canvasGroup" || !cell->IsActiveInHierarchy())
            continue;
        EXPECT_EQ(cell->Alpha(), 1) << "a reward in sight";
        for (const auto& text : cell->GetComponentsInChildren<Text>())
            if (text->GetObject()->Name() == "outerBottomText" && text->IsActiveInHierarchy())
                shown.insert(text->GetText());
    }
    EXPECT_EQ(shown, given);
}

} // namespace
} // namespace Orvel
