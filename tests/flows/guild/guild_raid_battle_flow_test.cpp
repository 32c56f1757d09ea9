#include "base/containers/collections.h"
#include "base/json/json.h"
#include "base/numbers/random.h"
#include "engine/layout/layouts.h"
#include "engine/layout/markup.h"
#include "engine/scene/engine_object.h"
#include "engine/ui/graphics/canvas.h"
#include "masterdata/events/game_mode.h"
#include "messages/town_broker.h"
#include "network/apis/guild/guild_raid.h"
#include "network/entities/units/deck_entity.h"
#include "network/models/deck/deck.h"
#include "sound/sound_manager.h"
#include "tests/support/game_flow.h"
#include "town/guild/raid/guild_raid_battle.h"
#include "town/guild/raid/guild_raid_battle_pv_counter.h"
#include "town/guild/raid/guild_raid_messages.h"

namespace Orvel::Guild {
namespace {

/// The replay of a raid battle on a sheet over the town, against the raid deck of the sample player.
class GuildRaidBattleFlow : public GameFlow {
protected:
    GuildRaidBattleFlow()
    {
        game.StartInTown();
        // Draws in rising order keep the server's order of the hits, which are drawn for together.
        Random::SetSource([next = 0.0]() mutable { return next = std::fmod(next + 0.001, 1.0); });
        sheet = EngineObject::CreateRect("Sheet");
        sheet->AddComponent<CanvasScaler>();
        sheet->AddComponent<Canvas>()->SetSortingLayerName("FrontEffect");
        const Markup markup = Markup::Parse(R"(<Node><Node id="backUI" script="CanvasGroup"/>
                                                 <GuildRaidBattle id="battle" backUICanvasGroup="backUI"/></Node>)",
                                            "sheet.xml");
        Layouts::Build(markup, "Battle")->GetTransform()->SetParent(sheet->GetTransform());
        game.Step();
        battle = sheet->GetComponentInChildren<GuildRaidBattle>();
    }
    ~GuildRaidBattleFlow() override { Random::SetSource({}); }

    /// The units of the front team, in the order of their positions.
    static std::vector<int> FrontUnitIds()
    {
        const Ref<Team> front =
            EntityRepository::Get<DeckEntity>()->GetDeck(GameMode::guild_raid)->GetTeam(TeamType::Front);
        std::vector<int> ids;
        for (const Ref<TeamUnit>& unit : front->TeamUnits()) {
            if (!unit->IsEmpty())
                ids.push_back(unit->UnitId());
        }
        return ids;
    }

    /// The answer of a battle of these hits, `{unit id, damage}`.
    static Ref<GuildRaidBattleResponse> Battle(const std::vector<std::pair<int, int64_t>>& hits)
    {
        JsonValue::Array results;
        for (const auto& [unitId, damage] : hits)
            results.push_back(JsonValue::Object{{"unit_id", unitId}, {"damage", damage}, {"is_critical", false}});
        const JsonValue answer = JsonValue::Object{{"damage_results", std::move(results)},
                                                   {"before_max_damage", 0},
                                                   {"guild_hunt_rewards", JsonValue::Array{1}}};
        return FromJson<GuildRaidBattleResponse>(answer.ToJson());
    }

    /// Plays the battle of these hits to its end.
    void Fight(const std::vector<std::pair<int, int64_t>>& hits)
    {
        const Ref<GuildRaidBattleResponse> response = Battle(hits);
        // The town's greeting is cut, so that only the battle's own voice is heard.
        ComponentLocator::Get<SoundManager>()->StopVoice();
        game.Step();
        battle->Setup(response, {}, [this] { ++cameraChanges; });
        for (int step = 1; step <= 120; ++step) {
            game.Advance(0.1);
            // The score view's own voice of the end is not the hits'.
            if (game.TopView() != ViewNames::TownGuildRaidScore)
                voiced = voiced || AnyVoicePlaying();
        }
    }

    static bool AnyVoicePlaying()
    {
        const auto sound = ComponentLocator::Get<SoundManager>();
        for (int channel = 0; channel < SoundManager::MaxVoice; ++channel)
            if (sound->IsVoicePlaying(channel))
                return true;
        return false;
    }

    float BackUIAlpha() const
    {
        for (const auto& group : sheet->GetComponentsInChildren<CanvasGroup>(Inactive::Include))
            if (group->ObjectName() == "backUI")
                return group->Alpha();
        throw std::runtime_error("no back UI");
    }

    Handle<EngineObject> sheet;
    Handle<GuildRaidBattle> battle;
    int cameraChanges = 0;
    /// Whether a voice sounded while the hits played, before the score view.
    bool voiced = false;
};

TEST_F(GuildRaidBattleFlow, FiveHitsAlternateSidesAndTheScoreFollows)
{
    const std::vector<int> front = FrontUnitIds();
    ASSERT_GE(front.size(), 5u);
    const auto& stale = Record<GuildRaidStatusResumeUpdateMessage>(*TownBroker::Current());
    Fight({{front[0], 100}, {front[1], 200}, {front[2], 300}, {front[3], 400}, {front[4], 500}});

    EXPECT_EQ(cameraChanges, 1);
    EXPECT_TRUE(voiced) << "the first hit's member calls out";
    EXPECT_EQ(battle->Intervals(), (std::vector<float>{0.2f, 1.5f, 0.2f, 1.5f, 0.2f}));
    EXPECT_EQ(sheet->GetComponentInChildren<GuildRaidBattlePVCounter>()->NowPVScore(), 1500);
    EXPECT_EQ(game.TopView(), ViewNames::TownGuildRaidScore);
    EXPECT_EQ(stale.size(), 1u);
    EXPECT_EQ(BackUIAlpha(), 0);
}

// The screen hides the replay when its score comes up, the last panel still sweeping out; the next challenge shows the
// replay again under its flash, where no panel of the last battle may stand.
TEST_F(GuildRaidBattleFlow, TheNextChallengeShowsNoPanelOfTheLastBattle)
{
    const std::vector<int> front = FrontUnitIds();
    const Ref<GuildRaidBattleResponse> response = Battle({{front[0], 100}, {front[1], 200}, {front[2], 300}});
    game.Step();
    battle->Setup(response, {}, {});
    for (int step = 1; step <= 120 && game.TopView() != ViewNames::TownGuildRaidScore; ++step)
        game.Advance(0.1);
    ASSERT_EQ(game.TopView(), ViewNames::TownGuildRaidScore);
    const auto panels = [&] {
        std::vector<float> alphas;
        for (const auto& group : sheet->GetComponentsInChildren<CanvasGroup>(Inactive::Include))
            if (group->ObjectName() == "panel")
                alphas.push_back(group->Alpha());
        return alphas;
    };
    ASSERT_THAT(panels(), testing::Contains(testing::Gt(0.f))) << "the last hit's panel is still out";
    sheet->SetActive(false);
    game.Advance(1);

    sheet->SetActive(true);
    battle->Fill(*Battle({{front[0], 100}}), {});
    game.Step();
    EXPECT_THAT(panels(), testing::Each(0.f));
}

TEST_F(GuildRaidBattleFlow, AHitOfAnotherUnitIsSkippedButTakesItsSide)
{
    const std::vector<int> front = FrontUnitIds();
    Fight({{front[0], 100}, {999999, 5000}, {front[1], 200}});
    // The second hit has no unit: its right side and its wait are skipped.
    EXPECT_EQ(battle->Intervals(), (std::vector<float>{0.2f, 0.2f}));
    EXPECT_EQ(sheet->GetComponentInChildren<GuildRaidBattlePVCounter>()->NowPVScore(), 300);
}

TEST_F(GuildRaidBattleFlow, NoVoiceSoundsWhenTheFirstHitHasNoUnit)
{
    const std::vector<int> front = FrontUnitIds();
    Fight({{999999, 5000}, {front[0], 100}});
    // Only the first hit calls out; the second, though shown, on the right, stays silent.
    EXPECT_FALSE(voiced);
    EXPECT_EQ(battle->Intervals(), (std::vector<float>{1.5f}));
}

TEST_F(GuildRaidBattleFlow, NoHitsLeaveOnlyTheCameraChange)
{
    const auto& stale = Record<GuildRaidStatusResumeUpdateMessage>(*TownBroker::Current());
    Fight({});
    EXPECT_EQ(cameraChanges, 1);
    EXPECT_TRUE(battle->Intervals().empty());
    EXPECT_NE(game.TopView(), ViewNames::TownGuildRaidScore);
    EXPECT_TRUE(stale.empty());
    EXPECT_EQ(BackUIAlpha(), 1);
}

} // namespace
} // namespace Orvel::Guild
