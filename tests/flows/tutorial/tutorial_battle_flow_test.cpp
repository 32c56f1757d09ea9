#include "app/scenes/scene_loaders.h"
#include "common/tutorial/tutorial_manager.h"
#include "core/objects/component_locator.h"
#include "core/scenes/scene_transition.h"
#include "core/tasks/task_queue.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/ui/graphics/canvas.h"
#include "engine/ui/graphics/hit_test.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/units/avatar.h"
#include "masterdata/units/character.h"
#include "masterdata/units/unit.h"
#include "network/entities/player/player_entity.h"
#include "network/entities/units/player_unit_entity.h"
#include "network/entity_repository.h"
#include "stage/units/avatar/avatar.h"
#include "tests/support/expected_errors.h"
#include "tests/support/game_flow.h"
#include "tests/support/shared_process.h"
#include "town/battle/result/result_drop_item_list.h"
#include "town/battle/result/result_effect.h"
#include "tutorial/battle/tutorial_battle_layer_base.h"
#include "tutorial/battle/tutorial_states.h"
#include "tutorial/tasks/tutorial_initialize_task.h"
#include "view/view_names.h"

#include <gmock/gmock.h>

#include <map>
#include <set>

namespace Orvel::TutorialBattles {
namespace {

using enum TutorialStepType;
class TutorialBattleFlow : public GameFlow {
public:
    /// The avatars of the dancers who stand in the loaded scenes: one set, the forward members. The stage's big screen
    /// may show them again, as the live picture that its capture takes of the stage.
    static std::vector<int> Dancers()
    {
        std::vector<Handle<Scene>> scenes = Scenes::Loaded();
        scenes.push_back(Scenes::Persistent());
        std::vector<int> dancers;
        for (const Handle<Scene>& scene : scenes)
            for (const Handle<EngineObject>& root : scene->RootObjects())
                for (const Handle<Avatar>& avatar : root->GetComponentsInChildren<Avatar>())
                    dancers.push_back(avatar->AvatarId);
        std::ranges::sort(dancers);
        return dancers;
    }

    /// The player has chosen her centre and got as far as that step, and the tutorial resumes at its return point.
    void ResumeAt(TutorialStepType step, int centre = 101)
    {
        if (!std::exchange(isStarted, true))
            game.StartInTutorial();
        TutorialManager::Instance()->SetCurrentTutorialMainUnitId(centre);
        TutorialManager::Instance()->SetStep(step);
        AddToTaskQueue(New<TutorialInitializeTask>());
        const auto arrival = QueueSceneSwitch(New<TutorialLoader>());
        game.Until([&] { return arrival->IsDone(); }, "the tutorial again");
        game.Settle();
    }

    /// Resumes before that step, and opens its screen as the one before it would.
    void EnterAt(TutorialStepType step, std::string_view viewName, int centre = 101)
    {
        ResumeAt(step, centre);
        TutorialManager::Instance()->SetStep(step);
        game.Open(viewName);
    }

    static TutorialStepType Step() { return TutorialManager::Instance()->CurrentStep(); }

    /// Waits until the live's log is loaded.
    void UntilTheLive(std::string_view what)
    {
        game.Until(
            [&] {
                const auto battle = ComponentLocator::GetOrNull<TutorialBattleLayerBase>();
                return battle && battle->Context() && battle->Context()->BattleResult();
            },
            what, 60);
    }

    static const TutorialStateContext& Context()
    {
        return *ComponentLocator::GetOrNull<TutorialBattleLayerBase>()->Context();
    }

    /// Waits for the line to be typed out, and taps on.
    void ReadOn(std::string_view line, std::string_view picture = {})
    {
        game.Until([&] { return game.Shows(line) && static_cast<bool>(game.FindOrNull("goNextArrow")); }, line);
        if (!picture.empty())
            SavePicture(picture);
        const float clock = Context().CurrentBattleMilliseconds;
        game.Advance(1);
        EXPECT_EQ(Context().CurrentBattleMilliseconds, clock) << "the clock stands while the tutorial speaks";
        game.Tap("TutorialMessageWindow.button");
    }

    /// Once the result's panel shows, it stands whole for a few seconds before anything is put over it: it takes
    /// 1.4 s to come in, and is there to be read for 3 more at least.
    void ExpectTheResultToBeRead(std::string_view view)
    {
        game.Until([&] { return static_cast<bool>(game.FindOrNull("resultEffect")); }, "the result", 90);
        game.Advance(4.4);
        EXPECT_EQ(game.TopView(), view) << "nothing over the result yet";
        EXPECT_TRUE(game.FindOrNull("resultEffect"));
        EXPECT_FALSE(game.FindOrNull("detailButton")) << "no details, which the tutorial cannot open";
    }

private:
    bool isStarted = false;
};

const CasesPerProcess tutorialBattleFlowCases("TutorialBattleFlow", 1, "each case plays the tutorial's battles");

// Her first live is her centre and four others, with one in reserve: whoever she chose, nobody stands twice.
TEST_F(TutorialBattleFlow, WhateverHerCentreTheDemonstrationsUnitHasNobodyTwice)
{
    for (int centre = 101; centre <= 112; ++centre) {
        ResumeAt(DemoProduce, centre);
        UntilTheLive("the demonstration");
        const BattleUnitDeck& hers = *Context().BattleResult()->RealtimeBattleResult()->attack_unit_deck;
        std::vector<int> members;
        for (const auto* units : {&hers.forward_units, &hers.reserve_units})
            for (const Ref<BattleUnitInfo>& unit : *units)
                members.push_back(UnitAvatar::AvatarIdToCharacterId(unit->avatar_id));
        ASSERT_EQ(members.size(), 6u);
        EXPECT_EQ(members.front(), Table<MainUnitData>().FirstOrDefault(centre)->CharacterId) << centre;
        EXPECT_EQ(std::set(members.begin(), members.end()).size(), members.size()) << centre;
    }
}

TEST_F(TutorialBattleFlow, TheDemonstrationTalksThroughItsLiveAndLeadsToTheNextMovie)
{
    ResumeAt(DemoProduce);
    // What she is about to watch is told before the live begins, and the live waits for her.
    game.UntilView(ViewNames::TutorialTextDialog, 60).Settle();
    SavePicture("TutorialProduceDialog");
    EXPECT_TRUE(game.Shows("Your first live"));
    EXPECT_EQ(game.Stack(), (std::vector<std::string>{std::string(ViewNames::TutorialProduce),
                                                      std::string(ViewNames::TutorialTextDialog)}));
    game.Advance(3).Tap("Close");
    EXPECT_FALSE(game.FindOrNull("resultEffect"));
    ASSERT_LE(Context().ExecutionBattleActions.size(), 1u) << "no more than the first turn's call was played";
    EXPECT_LT(Context().CurrentBattleMilliseconds, Context().BattleActions.front()->StartMilliseconds)
        << "the live's clock stood while she read";
    ReadOn("The live has begun! Your members appeal one after another.", "TutorialProduceMessage");
    // Aoi leads, and Yuzu, of her type, takes the place that the demonstration gives to Aoi's card.
    EXPECT_EQ(Dancers(), (std::vector{1011, 2041, 2102, 2111, 2122}));
    EXPECT_EQ(Context().CurrentTurnNumber, 1);
    const BattleUnitInfo& center = *Context().Avatars().front()->UserInfo;
    EXPECT_EQ(std::tuple(center.unit_id, center.avatar_id, center.costume_id), std::tuple(101, 1011, 3))
        << "the demonstration of her unit type keeps its stage costume";
    ReadOn("Your center leads the unit. Her appeal is the strongest.");
    ReadOn("When the gauge leans your way, the audience is yours.");
    EXPECT_EQ(Context().CurrentTurnNumber, 2);
    ReadOn("That's the live! Every stage you clear brings experience and gold.");
    EXPECT_TRUE(Context().BattleActions.empty());
    EXPECT_EQ(Dancers(), (std::vector{1011, 2021, 2102, 2111, 2122}))
        << "the reserve who stepped in took a fallen member's place";

    ExpectTheResultToBeRead(ViewNames::TutorialProduce);
    SavePicture("TutorialProduceResult");
    EXPECT_EQ(Step(), DemoProduce);

    game.UntilView(ViewNames::TutorialStepMoviePlayer);
    EXPECT_FALSE(game.Stands(ViewNames::TutorialTextDialog)) << "nothing is left to tell after the live";
    EXPECT_EQ(game.Stack(), std::vector<std::string>{std::string(ViewNames::TutorialStepMoviePlayer)});
    EXPECT_EQ(Step(), AfterDemoProduceMovie);
}

TEST_F(TutorialBattleFlow, TheFirstStageLeadsThroughTheScheduleAndTheBossToTheEquipment)
{
    EnterAt(Produce, ViewNames::TutorialProduce);
    ReadOn("The live has begun! Your members appeal one after another.");
    EXPECT_EQ(Context().Avatars().front()->UserInfo->costume_id, 11) << "her own everyday costume";
    EXPECT_EQ(Dancers().size(), 3u);
    game.Until([&] { return static_cast<bool>(game.FindOrNull("winRateAndBattleSecondsText")); }, "the result", 90);
    EXPECT_EQ(game.TextOf("winRateAndBattleSecondsText"), "Win rate 100%  ·  30 s a live")
        << "the live she won, and how long it took from its start to the next, as the town's results count a live";
    ExpectTheResultToBeRead(ViewNames::TutorialProduce);
    game.UntilView(ViewNames::TutorialTipsDialog, 90);
    EXPECT_EQ(Step(), ProduceTips);
    game.Settle();
    SavePicture("TutorialProduceTips-1");
    game.Tap("pager.rightButton").Settle();
    SavePicture("TutorialProduceTips-2");
    game.Tap("Close");
    // What producing is was said when her members joined; the tips lead straight on to the schedule.
    game.Until([&] { return Step() == ProduceBossChallengeGuide; }, "the schedule's guide").Settle();
    EXPECT_FALSE(game.Stands(ViewNames::TutorialTextDialog));
    SavePicture("TutorialProduceGuide");
    // The arrow, wherever it bobs, hides none of the result's figures above the button.
    const auto arrow = game.Find("scheduleGuide.goGuideArrow")->GetTransform()->Child(0)->GetRectTransform();
    Rect reach = ScreenRect(*arrow);
    reach.y -= 22 * (reach.height / arrow->Size().y);
    reach.height *= 1 + 2 * 22 / arrow->Size().y;
    EXPECT_FALSE(
        reach.Overlaps(ScreenRect(*game.Find("resultEffect.winRateAndBattleSecondsText")->GetRectTransform())));
    game.Tap("scheduleButton");
    game.Until([&] { return Step() == ProduceBossChallenge; }, "the challenge's guide").Settle();
    SavePicture("TutorialProduceSchedule");
    // The schedule's figures follow from that live as the lives that follow are counted, from one start to the next
    // and never under the target time of 30 s: 120 such lives an hour, each of 15 EXP and 75 money.
    EXPECT_FALSE(game.Shows("22 s")) << "the fight alone is not a live";
    for (const char* figure : {"100%", "120", "1,800", "9,000"})
        EXPECT_TRUE(game.Shows(figure)) << figure;
    EXPECT_EQ(game.TextOf("challengeButton"), "Boss challenge <color=#52245C>×3</color>");
    EXPECT_EQ(game.TextOf("remainingChallengeCountText"), "Rival lives left: 3") << "as many as the button offers";
    EXPECT_FALSE(game.FindOrNull("stageList.detailButton")) << "no stage's details, which the tutorial cannot open";
    game.Tap("challengeButton");

    game.UntilView(ViewNames::TutorialBattle);
    game.UntilView(ViewNames::TutorialTextDialog, 60);
    EXPECT_EQ(Dancers().size(), 3u);
    SavePicture("TutorialBattleDialog");
    EXPECT_TRUE(game.Shows("Boss challenge"));
    game.Tap("Close");
    game.Until([&] { return static_cast<bool>(game.FindOrNull("skipButton")); }, "the skip button").Tap("skipButton");

    ExpectTheResultToBeRead(ViewNames::TutorialBattle);
    game.UntilView(ViewNames::TutorialTextDialog, 60);
    EXPECT_EQ(Step(), EquipmentAdv);
    SavePicture("TutorialBattleResult");
    game.Tap("Close");
    game.UntilView(ViewNames::TutorialMember);
    EXPECT_EQ(Step(), EquipmentMember);
}

// Her lives field her centre and members with the health that their pages show as their stamina, the produce's live
// and the boss's alike; every figure of hers in the log stays within it.
TEST_F(TutorialBattleFlow, HerUnitsFightWithTheStaminaThatTheirPagesShow)
{
    for (const auto& [step, view] :
         {std::pair{Produce, ViewNames::TutorialProduce}, std::pair{ProduceBossChallenge, ViewNames::TutorialBattle}}) {
        EnterAt(step, view);
        UntilTheLive("the live");
        const auto units = EntityRepository::Get<PlayerUnitEntity>();
        const BattleBattleResult& result = *Context().BattleResult()->RealtimeBattleResult();
        for (const Ref<BattleUnitInfo>& unit : result.attack_unit_deck->forward_units) {
            const int64_t stamina = unit->is_main_unit
                                        ? units->GetMainUnit(1)->battle_parameter.max_hp
                                        : units->GetSubUnitOrNull(unit->unit_id)->battle_parameter.max_hp;
            EXPECT_EQ(unit->max_hp, stamina) << view << " " << unit->unit_id;
            EXPECT_EQ(unit->hp_at_start, stamina) << view << " " << unit->unit_id;
        }
        // Every figure of health in the log, hers and the rivals', stays within its unit's.
        std::map<std::string, int64_t> maxHp;
        for (const BattleUnitDeck* deck : {result.attack_unit_deck.Get(), result.defense_unit_deck.Get()})
            for (const auto* line : {&deck->forward_units, &deck->reserve_units})
                for (const Ref<BattleUnitInfo>& unit : *line)
                    maxHp[unit->uuid] = unit->max_hp;
        for (const Ref<BattleTurnLog>& turn : result.turn_logs)
            for (const Ref<BattleActionLog>& action : turn->action_logs)
                for (const Ref<BattleEffectLog>& effect : action->effect_logs)
                    if (maxHp.contains(HealthOwner(*action, *effect)))
                        EXPECT_LE(std::max(effect->before_hp, effect->after_hp), maxHp[HealthOwner(*action, *effect)])
                            << view << " effect " << effect->effect_type << " of " << HealthOwner(*action, *effect);
    }
}

TEST_F(TutorialBattleFlow, ABossFoughtBeforeIsShownDecidedAndLeadsToTheEquipment)
{
    EnterAt(ProduceBossChallengeResult, ViewNames::TutorialBattle);
    ExpectTheResultToBeRead(ViewNames::TutorialBattle);
    game.UntilView(ViewNames::TutorialTextDialog, 30);
    SavePicture("TutorialBattleSkipped");
    EXPECT_TRUE(game.Shows("Equipment raises a member's strength. Let's give her something to wear."));
    EXPECT_EQ(Step(), EquipmentAdv);
    game.Tap("Close");
    game.UntilView(ViewNames::TutorialMember);
    EXPECT_EQ(Step(), EquipmentMember);
}

/// Skipped or watched to its end, the boss's live leads to the same next step, and the result's close button, tapped as
/// soon as it shows, goes where the result read to its end goes: the equipment, not a home that knows no such step.
class TutorialBossRoadFlow : public TutorialBattleFlow, public testing::WithParamInterface<bool> {};

TEST_P(TutorialBossRoadFlow, TheResultsCloseLeadsToTheEquipment)
{
    const bool isSkipped = GetParam();
    EnterAt(ProduceBossChallenge, ViewNames::TutorialBattle);
    game.UntilView(ViewNames::TutorialTextDialog, 60);
    EXPECT_TRUE(game.Shows("Boss challenge"));
    game.Tap("Close");
    game.Until([&] { return static_cast<bool>(game.FindOrNull("skipButton")); }, "the skip button");
    if (isSkipped)
        game.Tap("skipButton");
    game.Until([&] { return static_cast<bool>(game.FindOrNull("closeButton")); }, "the result's close button", 120);
    EXPECT_EQ(Step(), ProduceBossChallengeResult) << "the fight is recorded, so that a relaunch resumes at its result";

    game.Tap("closeButton");
    game.UntilView(ViewNames::TutorialTextDialog, 30);
    EXPECT_TRUE(game.Shows("Equipment raises a member's strength. Let's give her something to wear."));
    EXPECT_EQ(Step(), EquipmentAdv);
    game.Tap("Close");
    game.UntilView(ViewNames::TutorialMember);
    EXPECT_EQ(Step(), EquipmentMember);
}

INSTANTIATE_TEST_SUITE_P(SkippedOrWatched, TutorialBossRoadFlow, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& road) { return road.param ? "Skipped" : "Watched"; });

// On a device too slow for the frame step's limit, the script's pause of real seconds ends while the result's
// animation, on the game clock, has hardly begun: the tip of the equipment waits until what she won has shown, and then
// covers a result that shows it, the gold of the boss among it.
TEST_F(TutorialBattleFlow, OnASlowDeviceTheBossResultShowsWhatSheWonBeforeTheNextTip)
{
    EnterAt(ProduceBossChallenge, ViewNames::TutorialBattle);
    game.UntilView(ViewNames::TutorialTextDialog, 60);
    game.Tap("Close");
    game.Until([&] { return static_cast<bool>(game.FindOrNull("skipButton")); }, "the skip button");
    game.Tap("skipButton");
    game.Until([&] { return static_cast<bool>(game.FindOrNull("closeButton")); }, "the result's close button", 120);
    for (int frame = 0; frame < 8; ++frame)
        Engine::Step(1);
    EXPECT_FALSE(game.Stands(ViewNames::TutorialTextDialog)) << "the tip before the result had shown";

    const Battle::ResultEffect& result = ComponentLocator::GetOrNull<TutorialBattleLayerBase>()->ResultEffect();
    game.Until([&] { return !result.IsPlaying(); }, "the result's animation");
    EXPECT_FALSE(game.Stands(ViewNames::TutorialTextDialog)) << "the tip as soon as the result had shown";
    const auto lists = FindComponents<Battle::ResultDropItemList>();
    ASSERT_EQ(lists.size(), 1u);
    game.Advance(0.5);
    std::vector<float> drops;
    for (const auto& cell : lists.front()->GetComponentsInChildren<CanvasGroup>())
        if (cell->GetObject()->Name() == "canvasGroup" && cell->GetObject()->IsActiveInHierarchy())
            drops.push_back(cell->Alpha());
    EXPECT_THAT(drops, testing::Not(testing::IsEmpty()));
    EXPECT_THAT(drops, testing::Each(1.0f)) << "every drop shown whole";
    std::vector<std::string> texts;
    for (const auto& text : lists.front()->GetComponentsInChildren<Text>())
        if (text->GetObject()->IsActiveInHierarchy())
            texts.push_back(text->GetText());
    EXPECT_THAT(texts, testing::Contains(testing::HasSubstr("225"))) << "the boss's gold";

    game.UntilView(ViewNames::TutorialTextDialog, 30);
    EXPECT_TRUE(game.Shows("Equipment raises a member's strength. Let's give her something to wear."));
}

TEST_F(TutorialBattleFlow, WithoutAChosenCentreThereIsNothingToReplay)
{
    const ExpectedErrors noAvatar("The main unit avatar does not exist");
    game.StartInTutorial();
    TutorialManager::Instance()->SetStep(DemoProduce);
    AddToTaskQueue(New<TutorialInitializeTask>());
    game.Settle();
    TutorialManager::Instance()->SetCurrentTutorialMainUnitId(TutorialManager::NotSelectMainUnitId);
    game.Open(ViewNames::TutorialProduce);
    EXPECT_EQ(ComponentLocator::GetOrNull<TutorialBattleLayerBase>()->Context(), nullptr);
}

/// Whichever centre a newcomer chooses, none of her own members stands among the rivals of the tutorial's lives: the
/// demonstration's unit, the one she builds for the first stage and the boss. Her side bears the rank she has.
class TutorialRivalsFlow : public TutorialBattleFlow, public testing::WithParamInterface<int> {};

TEST_P(TutorialRivalsFlow, NoRivalIsOneOfHerMembers)
{
    const int centre = GetParam();
    for (const auto& [step, view] :
         {std::pair(DemoProduce, ViewNames::TutorialProduce), std::pair(Produce, ViewNames::TutorialProduce),
          std::pair(ProduceBossChallenge, ViewNames::TutorialBattle)}) {
        const std::string live = ToString(step);
        EnterAt(step, view, centre);
        const auto battle = [] { return ComponentLocator::GetOrNull<TutorialBattleLayerBase>(); };
        game.Until([&] { return battle() && battle()->Context(); }, live);
        std::set<int> hers;
        std::vector<std::string> rivals;
        std::set<int> rivalCharacters;
        for (const Ref<Battle::Avatar>& avatar : Context().Avatars())
            if (avatar->IsPlayer) {
                hers.insert(UnitAvatar::AvatarIdToCharacterId(avatar->AvatarId()));
            } else {
                rivals.push_back(avatar->Name());
                rivalCharacters.insert(UnitAvatar::AvatarIdToCharacterId(avatar->AvatarId()));
                EXPECT_EQ(avatar->UserInfo->avatar_id, avatar->AvatarId()) << live << ": her picture is the rival's";
            }
        ASSERT_TRUE(hers.contains(Table<MainUnitData>().FirstWhere(&MainUnitData::Id, centre)->CharacterId)) << live;
        EXPECT_EQ(Context().PlayerRank, EntityRepository::Get<PlayerEntity>()->Player->rank) << live;
        EXPECT_EQ(rivalCharacters.size(), 3u) << live << ": three rivals, each someone else";
        for (const int member : hers)
            EXPECT_FALSE(rivalCharacters.contains(member))
                << live << ": " << Table<CharacterData>().FirstWhere(&CharacterData::Id, member)->Name
                << " among the rivals " << testing::PrintToString(rivals);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryCentre, TutorialRivalsFlow, testing::Range(101, 113));

} // namespace
} // namespace Orvel::TutorialBattles
