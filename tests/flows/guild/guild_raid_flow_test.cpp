#include "base/containers/collections.h"
#include "base/json/json.h"
#include "common/thumbnails/avatar_thumbnails.h"
#include "common/widgets/buttons/common_push_button.h"
#include "core/objects/component_locator.h"
#include "core/settings/world_settings.h"
#include "core/system/server_date_time.h"
#include "engine/reactive/broker.h"
#include "engine/render/camera.h"
#include "engine/render/mesh/mesh_renderer.h"
#include "engine/render/render_texture_pool.h"
#include "engine/scene/engine.h"
#include "engine/scene/engine_object.h"
#include "engine/timeline/timeline_asset.h"
#include "engine/timeline/timeline_director.h"
#include "engine/ui/graphics/canvas.h"
#include "engine/ui/graphics/hit_test.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/shape.h"
#include "media/offscreen/offscreen_view_layer.h"
#include "messages/global_menu_messages.h"
#include "messages/tooltip_messages.h"
#include "network/entities/player/item_possession.h"
#include "network/models/deck/team_unit.h"
#include "stage/camera/camera_rig.h"
#include "stage/dance/motion_show.h"
#include "stage/offscreen_rendering_camera.h"
#include "stage/stages/stage_animation_loader.h"
#include "tests/support/every_view.h"
#include "tests/support/expected_errors.h"
#include "tests/support/fixed_time.h"
#include "tests/support/game_flow.h"
#include "tests/support/shared_process.h"
#include "town/guild/raid/guild_raid_battle.h"
#include "town/guild/raid/guild_raid_party_thumbnail.h"
#include "town/guild/raid/guild_raid_ranking_effect.h"
#include "town/guild/raid/guild_raid_result_thumbnails.h"
#include "town/guild/raid/guild_raid_score_properties.h"
#include "town/guild/raid/guild_raid_top.h"
#include "ui/loaders/ui_texture_loader.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"
#include "view/view.h"
#include "view/view_director.h"

#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include <set>

namespace Orvel::Guild {
namespace {

constexpr std::string_view StatusPath = "/api/guild_raid/status";
constexpr std::string_view BattlePath = "/api/guild_raid/battle";
constexpr std::string_view ResultPath = "/api/guild_raid/ranking/result";

/// The raid screen of a guild member, against the stand-in's raid and the sample raid deck.
class GuildRaidFlow : public GameFlow {
protected:
    // The final places of the last day and week have been seen: the cases that play them ask for them again.
    GuildRaidFlow() { SetShowsFinalPlaces(false); }

    void SetShowsFinalPlaces(bool isShown)
    {
        server.EditDocument(std::string(StatusPath), [isShown](JsonValue& status) {
            status["info"]["is_show_ranking_reward_dialog"] = isShown;
        });
    }

    void OpenRaid() { game.Open(ViewNames::TownGuildRaid); }

    void SetCounts(int daily, int weekly)
    {
        server.EditDocument(std::string(StatusPath), [daily, weekly](JsonValue& status) {
            status["info"]["remaining_challenge_count"] = daily;
            status["info"]["remaining_weekly_challenge_count"] = weekly;
        });
    }

    static Handle<GuildRaidTop> Top() { return FindComponent<GuildRaidTop>(Inactive::Include); }

    /// The raid stage's camera pattern on, and the camera tracks that play.
    static std::pair<std::string, std::set<std::string>> CameraWork()
    {
        const Handle<TimelineDirector> work = FirstOrDefault(
            FindComponents<TimelineDirector>(), [](const auto& each) { return each->ObjectName() == "CameraWork"; });
        if (!work)
            return {};
        std::pair<std::string, std::set<std::string>> shown;
        for (const auto& pattern : work->GetTransform()->Children()) {
            if (pattern->GetObject()->IsActiveSelf())
                shown.first += pattern->GetObject()->Name();
        }
        for (const auto& track : work->Asset()->UnmutedTracks())
            shown.second.insert(track->name);
        return shown;
    }
    /// Until the final places' effect stands at its page, where a tap turns it.
    void UntilThePlacesStand()
    {
        game.Until(
            [] {
                const auto effect = FindComponent<RankingEffect>();
                return effect && !effect->GetComponentInChildren<TimelineDirector>()->IsPlaying();
            },
            "the final places to stand");
    }

    size_t StatusRequests() const { return server.Requests(StatusPath).size(); }
    size_t BattleRequests() const { return server.Requests(BattlePath).size(); }
    size_t Requests(std::string_view path) const { return server.Requests(std::string(path)).size(); }
};

/// Longer than each of the score screen's effects, the score's and the rewards', which a tap does not cut short.
constexpr double EffectSeconds = 2;

const CasesPerProcess guildRaidFlowCases("GuildRaidFlow", 4, "most cases fight a battle and wait through its score");

TEST_F(GuildRaidFlow, ABattleFromTheBattleListPlaysItsScoreAndComesBackToANewStatus)
{
    game.StartInTown();
    Broker::Publish(OpenBattleListMessage{true});
    game.Settle().Tap("guildRaidParts.panel").UntilView(ViewNames::TownGuildRaid);
    EXPECT_TRUE(game.Shows("Luna's Harbour Recital")) << "Wednesday's boss";
    // The 860,000 that the sample tells her guild dealt, and Haru's 136,110 of the noon attack: 7 of the day's 24
    // hours of her 466,666 a day, her week's 1,400,000 over its three days.
    EXPECT_TRUE(game.Shows("996,110"));
    EXPECT_TRUE(game.Shows("/ 1,900,000"));
    EXPECT_EQ(StatusRequests(), 1u);
    const auto topWork =
        std::pair<std::string, std::set<std::string>>("Top", {"TopCenter", "TopLeft", "TopRight", "TopWide"});
    EXPECT_EQ(CameraWork(), topWork) << "the stage's camera follows the screen's mode";
    game.Until(
        [] {
            return Any(FindComponents<MeshRenderer>(), [](const auto& part) {
                return part->ObjectName() == "Floor" && part->GetObject()->IsActiveInHierarchy();
            });
        },
        "the boss to stand on the hall's boards");

    game.Tap("runButton").Until([] { return static_cast<bool>(FindComponent<GuildRaidBattle>()); }, "the battle");
    // The replay on the raid's own stage, a few hits in.
    game.Advance(3);
    SavePicture("GuildRaidBattle");
    game.UntilView(ViewNames::TownGuildRaidScore);
    EXPECT_EQ(CameraWork(), (std::pair<std::string, std::set<std::string>>("Battle", {"BattleWide"})));
    EXPECT_EQ(server.LastBody(BattlePath)["consume_type"].Int(), 1) << "a daily challenge goes first";
    EXPECT_EQ(server.LastBody(BattlePath)["round"].Int(), 1);
    EXPECT_TRUE(Top()->IsStartingBattle());
    game.Advance(EffectSeconds);
    const auto members = FindComponents<RaidResultThumbnail>();
    EXPECT_EQ(Sum(members, [](const auto& member) { return member->Pv(); }), 274921) << "each damage counted up";

    // The rewards: two for taking part, shown at once, then a box per threshold passed, opened one by one.
    const auto uncovered = [] {
        return Count(FindComponents<RaidResultRewardThumbnail>(), [](const auto& cell) { return cell->IsUncovered(); });
    };
    game.Tap("scoreScreenButton").Advance(EffectSeconds);
    const int early = uncovered();
    EXPECT_GE(early, 2);
    game.Tap("resultScreenButton");
    EXPECT_GT(uncovered(), early) << "a tap opens the rest at once";
    game.Tap("closeButton").UntilView(ViewNames::TownGuildRaid);
    // The way back veils the top for a moment; the challenge's title, which the start showed, is not on it.
    const auto seen = [&](std::string_view id) {
        float alpha = 1;
        const auto named = FirstOrDefault(FindComponents<Transform>(Inactive::Include),
                                          [id](const auto& each) { return each->ObjectName() == id; });
        for (Handle<Transform> node = named; node; node = node->Parent())
            if (const auto group = node->GetComponent<CanvasGroup>())
                alpha *= group->Alpha();
        return alpha;
    };
    game.Until([&] { return seen("flash") > 0; }, "the way back's veil");
    EXPECT_EQ(seen("flashTitle"), 0.f);
    game.Until([] { return !Top()->IsStartingBattle(); }, "the reward effect to end");
    EXPECT_EQ(StatusRequests(), 2u) << "the status is stale after a battle";
    EXPECT_EQ(CameraWork(), topWork);
    EXPECT_FALSE(Top()->IsStartingBattle()) << "the reward effect after the way back ends the challenge";
    // The five hits of the sample deck against Wednesday's Luna, Sakura's raised by half, every one by the tenth of
    // Harbour Lights on the first half's theme: 274,921 on top of the 996,110 that her guild had dealt by noon.
    EXPECT_EQ(Top()->ShownScore(), 1271031);
    EXPECT_TRUE(game.Find("historyScrollObj")->IsActiveSelf()) << "the history after a battle";
    EXPECT_TRUE(game.Shows("274,921 pt"));
}

// A battle is fought by the party that the screen shows, counts in today's standings, and leaves the round's end
// where it was.
TEST_F(GuildRaidFlow, ABattleIsThePartysCountsInTodaysStandingsAndLeavesTheRoundsEnd)
{
    OpenRaid();
    const JsonValue endsAt = server.Document(std::string(StatusPath))["info"]["battle_finished_at"];
    ASSERT_TRUE(endsAt.IsString());
    EXPECT_FALSE(endsAt.String().starts_with("$now"));
    // The party as its thumbnails show it: the front team's first five.
    const auto shown = FindComponents<GuildRaidPartyThumbnail>();
    ASSERT_EQ(shown.size(), 5u);
    std::vector<int> party;
    for (const Ref<TeamUnit>& unit : Take(GuildRaidFrontTeam(), std::ssize(shown)))
        party.push_back(unit->UnitId());
    const int64_t money = ToPossession(ItemType::money, 0);
    const int64_t films = ToPossession(ItemType::consumable_item, 7);

    game.Tap("runButton").UntilView(ViewNames::TownGuildRaidScore);
    const auto score = ViewDirector::Current().TopView()->Properties.As<TownGuildRaidScoreProperties>();
    ASSERT_TRUE(score);
    std::vector<int> fought = Select(score->DamageResults(), [](const auto& hit) { return hit->unit_id; });
    EXPECT_THAT(fought, testing::UnorderedElementsAreArray(party));
    game.Advance(EffectSeconds).Tap("scoreScreenButton").Advance(EffectSeconds).Tap("resultScreenButton");
    SavePicture("TownGuildRaidScoreRewards");
    game.Tap("closeButton").UntilView(ViewNames::TownGuildRaid);
    game.Until([] { return !Top()->IsStartingBattle(); }, "the reward effect to end");
    // The 2,000 of taking part, and what the six treasure boxes that 274,921 opens hold: 1,000, 2,000 and 3,000, and
    // 2, 4 and 6 of the films, as the rewards page shows them.
    EXPECT_EQ(ToPossession(ItemType::money, 0), money + 2000 + 6000);
    EXPECT_EQ(ToPossession(ItemType::consumable_item, 7), films + 12);

    server.SetGameTime(ServerDateTime::Now() + TimeSpan::FromSeconds(30));
    game.Advance(31); // the status is asked for again every 30 s
    EXPECT_GE(StatusRequests(), 2u);
    EXPECT_EQ(server.Document(std::string(StatusPath))["info"]["battle_finished_at"], endsAt);

    // Her guild's 996,110 by noon and the battle's 274,921; the player's best attack of the day is the battle's.
    game.Tap("rankingButton").UntilView(ViewNames::TownGuildRaidRanking);
    EXPECT_TRUE(game.Shows("1,271,031"));
    game.Tap("Players");
    EXPECT_TRUE(game.Shows("274,921"));
}

// On a new day nobody of her guild has attacked yet: "Today's best" says so instead of standing empty, until her
// battle puts her row there. At 05:30, before the day's first hour, her mates have not attacked either.
TEST_F(GuildRaidFlow, TodaysBestSaysThatNobodyHasAttackedYetUntilSheDoes)
{
    constexpr std::string_view nobody = "Nobody in your guild has attacked today yet.";
    server.SetGameTime(server.GameTime().AddMinutes(-390));
    server.EditDocument(std::string(StatusPath),
                        [](JsonValue& status) { status["daily_max_damage_rankings"] = JsonValue::Array{}; });
    OpenRaid();
    EXPECT_TRUE(game.Shows(nobody));
    EXPECT_FALSE(game.Shows("Nobody in your guild has attacked yet.")) << "the history's tab is not on";

    game.Tap("runButton").UntilView(ViewNames::TownGuildRaidScore);
    game.Advance(EffectSeconds).Tap("scoreScreenButton").Advance(EffectSeconds).Tap("resultScreenButton");
    game.Tap("closeButton").UntilView(ViewNames::TownGuildRaid);
    game.Until([] { return !Top()->IsStartingBattle(); }, "the reward effect to end");
    game.Tap("rankingTab");
    EXPECT_FALSE(game.Shows(nobody));
    EXPECT_TRUE(game.Shows("274,921")) << "her row of the day";
}

// A member opens the raid as soon as she is in a guild: at the rank that opens the guilds her raid party is hers to
// see, the party that the server fights with.
TEST_F(GuildRaidFlow, AMemberAtTheGuildsRankSeesTheRaidParty)
{
    server.EditDocument("shared/player", [](JsonValue& player) {
        player["rank"] = 10;
        player["exp"] = 5700;
    });
    OpenRaid();
    const auto shown = Where(FindComponents<GuildRaidPartyThumbnail>(),
                             [](const auto& thumbnail) { return thumbnail->IsActiveInHierarchy(); });
    EXPECT_EQ(shown.size(), 5u) << "the raid deck's front";
}

// A party without the theme's memorias, as a newcomer's is, has no bonus: its "+0%" reads on its panel as a bonus does.
TEST_F(GuildRaidFlow, NoMemoriaBonusReadsOnItsPanel)
{
    server.EditDocument("shared/units/decks", [](JsonValue& decks) {
        for (JsonValue& deck : decks.Items())
            for (JsonValue& memoria : deck["player_deck_memorias"].Items())
                memoria["memoria_id"] = 0;
    });
    OpenRaid();
    EXPECT_TRUE(game.Shows("+0%"));
    const Color ground = game.Find<Shape>("memoriaBonusPanel")->Style().fill;
    EXPECT_GE(ContrastRatio(game.Find<UILocalizationText>("memoriaBonusUpText")->GetColor(), ground), 3);
}

// The header's help tells how the raid goes.
TEST_F(GuildRaidFlow, TheHelpTellsHowTheRaidGoes)
{
    game.StartInTown();
    OpenRaid();
    game.Tap("help");
    ASSERT_EQ(game.TopView(), ViewNames::CommonHelpDialog);
    game.Tap("Guild raid").Tap("Your party");
    EXPECT_TRUE(game.Shows("your center and the four members beside her"));
}

// The help over the raid covers its stage with the blurred picture taken as it came: the stage's texture, tens of
// megabytes, goes back to the pool meanwhile and its camera draws nothing. As the raid shows again the texture is taken
// again, and the camera draws into it before the first frame that shows it.
TEST_F(GuildRaidFlow, ACoveredStageHoldsNoTextureAndDrawsInTheFrameItIsUncovered)
{
    game.StartInTown();
    OpenRaid();
    game.Until([] { return ComponentLocator::Get<MotionShowManager>()->IsLoaded(); }, "the boss's stage").Advance(0.5);
    const Handle<Camera> camera = OffscreenRenderingCamera::First()->GetCamera();
    const auto picture =
        ComponentLocator::Get<CommonOffscreenViewLayer>()->GetComponentInChildren<RawImage>(Inactive::Include);
    const auto draws = [&] { return camera->IsEnabled() || Contains(Camera::DrawnInFrame(), camera); };
    ASSERT_TRUE(camera->targetTexture);
    EXPECT_EQ(picture->GetTexture(), camera->targetTexture);
    EXPECT_TRUE(draws());
    const Vector2 size = camera->targetTexture->Size();
    const int64_t bytes = static_cast<int64_t>(size.x * size.y) * 4;
    const int64_t held = RenderTexturePool::Held().bytes;

    const Ref<View> raid = ViewDirector::Current().TopView();
    game.Tap("help");
    ASSERT_EQ(game.TopView(), ViewNames::CommonHelpDialog);
    game.Step(RenderTexturePool::IdleFrames + 2);
    ASSERT_EQ(raid->State, ViewState::Paused);
    ASSERT_TRUE(camera) << "the stage stays under the help";
    EXPECT_FALSE(camera->targetTexture);
    EXPECT_FALSE(picture->GetTexture());
    EXPECT_FALSE(draws()) << "a camera with no texture would draw on the screen";
    EXPECT_LE(RenderTexturePool::Held().bytes, held - bytes) << "the pool let it go";

    int framesShown = 0;
    int framesWithout = 0;
    {
        const FrameHook watch(FramePhase::Render, [&] {
            if (raid->State == ViewState::Paused || !camera)
                return;
            ++framesShown;
            framesWithout += !camera->targetTexture || picture->GetTexture() != camera->targetTexture ||
                             !picture->IsActiveInHierarchy() || !draws();
        });
        game.Back().UntilView(ViewNames::TownGuildRaid).Settle();
    }
    EXPECT_GT(framesShown, 0);
    EXPECT_EQ(framesWithout, 0);
    ASSERT_TRUE(camera);
    ASSERT_TRUE(camera->targetTexture);
    EXPECT_EQ(camera->targetTexture->Size(), size);
    SavePicture("GuildRaidUncovered");
}

// The raid's stage cuts between its four shots for as long as the raid stands, not only for the first time through
// its clock: held at its end, the last shot stayed on for good.
TEST_F(GuildRaidFlow, TheTopsCutsGoRoundForAsLongAsTheRaidIsOpen)
{
    game.StartInTown();
    OpenRaid();
    game.Until([] { return ComponentLocator::Get<MotionShowManager>()->IsLoaded(); }, "the boss's stage");
    const Handle<TimelineDirector> stage = ComponentLocator::Get<PlayStageTimeline>()->TimelineDirector();
    game.Until([&] { return stage->Time() > 31; }, "the end of the stage's clock", 40);
    std::set<std::string> shots;
    for (int frame = 0; frame < 9 * 60; ++frame) {
        game.Advance(1.0 / 60);
        if (const auto camera = ComponentLocator::Get<CameraRigBrain>()->ActiveVirtualCamera())
            shots.insert(camera->ObjectName());
    }
    EXPECT_LT(stage->Time(), 9);
    EXPECT_TRUE(shots.contains("TopWide") && shots.contains("TopLeft")) << fmt::format("{}", shots);
}

// The back key turns the final places' pages as a tap does, and leaves the raid only once they are over.
TEST_F(GuildRaidFlow, TheBackKeyTurnsTheFinalPlacesAsATapDoes)
{
    SetShowsFinalPlaces(true);
    OpenRaid();
    ASSERT_TRUE(game.Shows("Yesterday's final results"));
    // Each press comes once the screen is idle, as a player sees it at rest.
    game.Settle().Back().Advance(1.5);
    EXPECT_TRUE(game.Shows("Last week's final results"));
    EXPECT_EQ(game.TopView(), ViewNames::TownGuildRaid);
    game.Settle().Back().Advance(1.5);
    EXPECT_FALSE(game.FindOrNull("bothNext")) << "the places are over";
    EXPECT_EQ(game.TopView(), ViewNames::TownGuildRaid);
    game.Back().Settle();
    EXPECT_NE(game.TopView(), ViewNames::TownGuildRaid) << "then the key leaves the raid";
}

TEST_F(GuildRaidFlow, TheFirstOpeningPlaysTheFinalPlacesOnceAndThenTheQuota)
{
    SetShowsFinalPlaces(true);
    server.EditDocument(std::string(StatusPath),
                        [](JsonValue& status) { status["info"]["is_show_reward_dialog"] = true; });
    OpenRaid();
    EXPECT_EQ(Requests(ResultPath), 1u);
    EXPECT_TRUE(game.Shows("Yesterday's final results"));
    EXPECT_TRUE(game.Shows("No. 3")) << "the player's place of the day";
    EXPECT_TRUE(game.Shows("No. 2")) << "the guild's";
    EXPECT_THROW(game.Tap("runButton"), DriverError) << "the blurred screen takes the taps";
    game.Advance(1); // a while, in which the effect goes on showing
    EXPECT_TRUE(game.Shows("Yesterday's final results")) << "held until a tap on the effect";

    game.Tap("bothNext").Until([&] { return game.Shows("Last week's final results"); }, "last week's results");
    EXPECT_TRUE(game.Shows("Last week's final results"));
    EXPECT_TRUE(game.Shows("No. 14"));
    const auto& tooltips = Record<ActiveCommonTooltipMessage>();
    game.Tap("bothWeekly.personal.rewardThumbnails");
    ASSERT_EQ(tooltips.size(), 1u) << "a reward tells what it is";
    EXPECT_EQ(tooltips.back().TooltipType, TooltipType::GuildIcon);
    EXPECT_EQ(tooltips.back().Id, 6) << "the icon of the week's eleventh to hundredth";
    game.TapEmptySpace();
    EXPECT_TRUE(game.Shows("Last week's final results")) << "nor does closing its tooltip turn the page";
    EXPECT_NE(game.TopView(), ViewNames::TownGuildRaidMissionReward) << "the quota waits for the places";
    game.Tap("bothNext").UntilView(ViewNames::TownGuildRaidMissionReward);
    game.Tap("Close").UntilView(ViewNames::TownGuildRaid);
    EXPECT_FALSE(game.Shows("Last week's final results"));

    game.Back().Settle();
    OpenRaid();
    EXPECT_EQ(Requests(ResultPath), 1u) << "once";
    game.Tap("runButton").UntilView(ViewNames::TownGuildRaidScore);
}

TEST_F(GuildRaidFlow, APeriodWithoutRewardsIsLeftOutOfTheFinalPlaces)
{
    constexpr std::string_view Won = R"({"guild_ranking_result": {"guild_reward_group_id": 4, "ranking": 5},
        "player_ranking_result": {"player_reward_group_id": 5, "ranking": 8}})";
    struct Case {
        bool daily;
        std::string_view shown;
        std::string_view left;
        std::string_view next;
    };
    for (const Case& c : {Case{true, "Yesterday's final results", "Last week's final results", "dailyNext"},
                          Case{false, "Last week's final results", "Yesterday's final results", "weeklyNext"}}) {
        SCOPED_TRACE(c.shown);
        SetShowsFinalPlaces(true);
        server.ReplyNext(std::string(ResultPath), 200,
                         fmt::format(R"({{"daily": {}, "weekly": {}}})", c.daily ? Won : "{}", c.daily ? "{}" : Won));
        OpenRaid();
        UntilThePlacesStand();
        EXPECT_TRUE(game.Shows(c.shown));
        EXPECT_TRUE(game.Shows("No. 8"));
        EXPECT_FALSE(game.Shows(c.left));
        game.Tap(std::string(c.next)).Until([&] { return !game.Shows(c.shown); }, "the next results");
        EXPECT_FALSE(game.Shows(c.shown));
        game.Back().Settle();
    }
}

TEST_F(GuildRaidFlow, FinalPlacesThatFailOrWonNothingGiveTheTopBackItsTaps)
{
    for (const bool fails : {true, false}) {
        SCOPED_TRACE(fails ? "failed" : "nothing won");
        SetShowsFinalPlaces(true);
        if (fails)
            server.FailNext(std::string(ResultPath), 400, "Orvel.GuildRaid.BattleNotJoinableError");
        else
            server.ReplyNext(std::string(ResultPath), 200, R"({"daily": {}, "weekly": {}})");
        OpenRaid();
        game.Settle();
        if (fails)
            game.Tap("primaryButton");
        EXPECT_FALSE(game.Shows("final results"));
        game.Tap("rankingButton").UntilView(ViewNames::TownGuildRaidRanking);
        game.Tap("Close").UntilView(ViewNames::TownGuildRaid);
        game.Back().Settle();
    }
}

TEST_F(GuildRaidFlow, TheCutInPanelsStayUnseenUntilTheirHitsPlayThem)
{
    OpenRaid();
    game.Tap("runButton");
    for (const char* panel : {"skillCutinLeft.panel", "skillCutinRight.panel"})
        EXPECT_EQ(game.Find<CanvasGroup>(panel)->Alpha(), 0) << panel << ", under the challenge's start";
    game.Until([&] { return game.Find<CanvasGroup>("skillCutinLeft.panel")->Alpha() > 0.9f; }, "the first hit", 5);
}

// Under the challenge's flash the replay's panels hold the party and the score already, not empty tiles and a bare
// gauge; and a second challenge shows them again, which the first hid behind its score.
TEST_F(GuildRaidFlow, TheChallengesPanelsHoldThePartyFromTheFlashOnEveryTime)
{
    OpenRaid();
    const auto shownAvatars = [](const std::vector<Handle<GuildRaidPartyThumbnail>>& tiles) {
        return Select(Where(tiles, [](const auto& tile) { return tile->IsActiveInHierarchy(); }),
                      [](const auto& tile) { return tile->AvatarId(); });
    };
    const std::vector<int> party = shownAvatars(FindComponents<GuildRaidPartyThumbnail>());
    ASSERT_EQ(party.size(), 5u);
    const auto battleTiles = [&] {
        return shownAvatars(FindComponent<GuildRaidBattle>()->GetComponentsInChildren<GuildRaidPartyThumbnail>());
    };
    for (const char* challenge : {"first", "second"}) {
        game.Tap("runButton");
        EXPECT_EQ(battleTiles(), party) << challenge;
        EXPECT_TRUE(game.Shows("Boxes × 0")) << challenge;
        EXPECT_TRUE(game.Shows("/ 10,000")) << challenge;
        game.UntilView(ViewNames::TownGuildRaidScore).Tap("closeButton").UntilView(ViewNames::TownGuildRaid);
        game.Until([] { return !Top()->IsStartingBattle(); }, "the reward effect to end");
    }
}

// Her party's pictures are on the device: while the challenge's answer is on its way they load behind the top, so
// that the challenge opens on their faces rather than on blank tiles that fill a moment later.
TEST_F(GuildRaidFlow, TheChallengeOpensOnThePartysFacesHoweverLateItsAnswerComes)
{
    OpenRaid();
    server.HoldNext(std::string(BattlePath));
    game.Tap("runButton").Advance(1);
    server.Release();
    const Handle<GuildRaidBattle> battle = FindComponent<GuildRaidBattle>(Inactive::Include);
    game.Until([&] { return battle->IsActiveInHierarchy(); }, "the challenge's answer");
    const auto faces =
        Select(Where(battle->GetComponentsInChildren<GuildRaidPartyThumbnail>(),
                     [](const auto& tile) { return tile->IsActiveInHierarchy(); }),
               [](const auto& tile) { return tile->template GetComponentInChildren<UITextureLoader>(); });
    ASSERT_EQ(faces.size(), 5u);
    for (const auto& face : faces)
        EXPECT_TRUE(face->IsFinished() && face->TargetRawImage()->GetTexture()) << face->ObjectName() << " is blank";
}

// Each hit lights its member's tile with a light, a line and sparks, which stay once it has played: drawn as what they
// are, not as bare squares of colour, and resting clear of the other members' faces.
TEST_F(GuildRaidFlow, AHitsLightStaysOnItsOwnTileAndDrawsNoBareSquares)
{
    OpenRaid();
    game.Tap("runButton");
    const auto tiles = Where(FindComponent<GuildRaidBattle>()->GetComponentsInChildren<GuildRaidPartyThumbnail>(),
                             [](const auto& tile) { return tile->IsActiveInHierarchy(); });
    ASSERT_EQ(tiles.size(), 5u);
    const auto lights = [](const Handle<GuildRaidPartyThumbnail>& tile) {
        return tile->GetComponentInChildren<GuildRaidThumbnailAnimation>()->GetComponentsInChildren<Image>(
            Inactive::Include);
    };
    game.Until(
        [&] {
            return All(tiles, [&](const auto& tile) {
                return All(lights(tile), [](const auto& image) { return image->GetColor().a == 1; });
            });
        },
        "every hit's light to have played", 15);
    for (const auto& tile : tiles) {
        for (const auto& image : lights(tile)) {
            const Rect rect = ScreenRect(*image->GetRectTransform());
            const std::string name = fmt::format("{} of avatar {}", image->ObjectName(), tile->AvatarId());
            EXPECT_GT(rect.width, 0) << name << " never grew";
            EXPECT_TRUE(image->GetSprite() || image.As<Shape>()) << name << " is a bare square";
            for (const auto& other : tiles) {
                const auto face = other->GetComponentInChildren<AvatarThumbnail>();
                if (other != tile)
                    EXPECT_FALSE(rect.Overlaps(ScreenRect(*face->GetRectTransform())))
                        << name << " lies on the face of avatar " << other->AvatarId();
            }
        }
    }
}

TEST_F(GuildRaidFlow, AChallengeThatFailsOrBringsNoHitReturnsToTheTop)
{
    OpenRaid();
    {
        server.FailNext(std::string(BattlePath), 400, "Orvel.GuildRaid.BattleNotJoinableError");
        game.Tap("runButton").Settle();
        EXPECT_TRUE(game.Shows("You can't join this battle."));
        game.Tap("primaryButton").Until([] { return !Top()->IsStartingBattle(); }, "the top to take taps again");
    }
    EXPECT_FALSE(Top()->IsStartingBattle()) << "the buttons and the back key work again";
    EXPECT_EQ(StatusRequests(), 2u);

    server.ReplyNext(std::string(BattlePath), 200, R"({"damage_results": [], "guild_hunt_rewards": []})");
    game.Tap("runButton")
        .Until([&] { return StatusRequests() == 3 && !Top()->IsStartingBattle(); }, "the top after the battle");
    EXPECT_NE(game.TopView(), ViewNames::TownGuildRaidScore);
    EXPECT_EQ(StatusRequests(), 3u) << "a battle without hits still goes back to a new status";
    EXPECT_FALSE(Top()->IsStartingBattle());
    EXPECT_TRUE(Top()->IsActiveInHierarchy()) << "the top is shown again";
}

TEST_F(GuildRaidFlow, AStatusThatFailsAfterABattleLeavesTheLastOneAndIsAskedAgain)
{
    OpenRaid();
    game.Tap("runButton").UntilView(ViewNames::TownGuildRaidScore);
    server.FailNext(std::string(StatusPath), 400, "Orvel.GuildRaid.RoundFinishedError");
    game.Tap("closeButton").Settle().Tap("primaryButton").UntilView(ViewNames::TownGuildRaid);
    game.Until([] { return !Top()->IsStartingBattle(); }, "the reward effect to end");
    EXPECT_TRUE(game.Shows("Luna's Harbour Recital")) << "not a blank screen";
    EXPECT_FALSE(Top()->IsStartingBattle());
    EXPECT_EQ(StatusRequests(), 3u) << "asked again once the error's box has closed";
    EXPECT_EQ(Top()->ShownScore(), 1271031) << "the guild's 996,110 by noon and the battle's 274,921";
}

TEST_F(GuildRaidFlow, WeeklyChallengesAskFirstUnlessTheBoxIsTickedAndNoneLeftToasts)
{
    SetCounts(0, 3);
    OpenRaid();
    game.Tap("runButton").UntilView(ViewNames::TownGuildRaidWeeklyCountConfirmDialog);
    EXPECT_TRUE(game.Shows("Weekly challenges left: 3"));
    game.Tap("Cancel").UntilView(ViewNames::TownGuildRaid);
    EXPECT_EQ(BattleRequests(), 0u) << "nothing is spent before the confirmation";

    game.Tap("runButton").UntilView(ViewNames::TownGuildRaidWeeklyCountConfirmDialog);
    const size_t statuses = StatusRequests();
    game.Tap("primaryButton").UntilView(ViewNames::TownGuildRaidScore);
    EXPECT_EQ(server.LastBody(BattlePath)["consume_type"].Int(), 2);
    EXPECT_EQ(StatusRequests(), statuses) << "the confirmed battle is under way: no status on the way back";
    game.Tap("closeButton").UntilView(ViewNames::TownGuildRaid);
    game.Until([] { return !Top()->IsStartingBattle(); }, "the reward effect to end");

    game.Tap("weeklyCountCheckBox");
    EXPECT_TRUE(GuildRaidTop::IsSkipWeeklyCountCheckDialog());
    for (int left = 1; left >= 0; --left) {
        game.Tap("runButton").UntilView(ViewNames::TownGuildRaidScore);
        EXPECT_EQ(server.LastBody(BattlePath)["consume_type"].Int(), 2) << "at once, with the box ticked";
        game.Tap("closeButton").UntilView(ViewNames::TownGuildRaid);
        game.Until([] { return !Top()->IsStartingBattle(); }, "the reward effect to end");
        EXPECT_EQ(server.Document(std::string(StatusPath))["info"]["remaining_weekly_challenge_count"].Int(), left);
    }
    game.Tap("runButton");
    EXPECT_TRUE(game.Toasted("You have no challenges left."));
    EXPECT_EQ(BattleRequests(), 3u);
}

TEST_F(GuildRaidFlow, TheWeeklyCheckBoxIsKeptOverARestartInItsWorldOnly)
{
    OpenRaid();
    game.Tap("weeklyCountCheckBox");
    game.Launch().StartInTown();
    SetCounts(0, 3);
    OpenRaid();
    EXPECT_TRUE(game.Find<CommonPushButton>("weeklyCountCheckBox")->IsOn());
    game.Tap("runButton").UntilView(ViewNames::TownGuildRaidScore);
    EXPECT_EQ(server.LastBody(BattlePath)["consume_type"].Int(), 2) << "no question after the restart";

    const int world = WorldSettings::CurrentWorldId();
    WorldSettings::SetCurrentWorldId(world + 1);
    EXPECT_FALSE(GuildRaidTop::IsSkipWeeklyCountCheckDialog()) << "another world asks";
    WorldSettings::SetCurrentWorldId(world);
}

TEST_F(GuildRaidFlow, ARoundThatEndsWhileIdleSaysSoAndBringsANewStatus)
{
    // The first half ends at five in the afternoon, as the round schedule has it.
    FixedTime time("2026-12-29 16:59:55");
    OpenRaid();
    EXPECT_TRUE(game.Shows("00:00:05 left"));
    time.Advance(TimeSpan::FromSeconds(10));
    game.UntilView(ViewNames::CommonDialog);
    EXPECT_TRUE(game.Shows("First half is over. The raid will now update."));
    game.Tap("OK").UntilView(ViewNames::TownGuildRaid);
    EXPECT_EQ(StatusRequests(), 2u) << "the dialog's close brings the new round";
    EXPECT_TRUE(game.Shows("11:59:55 left")) << "the second half, to five in the morning; the clock stands still here";
    time.Advance(TimeSpan::FromSeconds(31));
    game.Advance(31);
    EXPECT_EQ(StatusRequests(), 2u) << "the new round's end is ahead";
    EXPECT_FALSE(game.Shows("Second half is over. The raid will now update."));
}

TEST_F(GuildRaidFlow, TheScoreSkipsAHitOfAnotherUnitAndARewardTheTablesLack)
{
    const auto score = New<TownGuildRaidScoreProperties>();
    const auto hit = [](int unitId, int64_t damage) {
        auto result = New<GuildRaidDamageResult>();
        result->unit_id = unitId;
        result->damage = damage;
        return result;
    };
    score->SetDamageResults({hit(999999, 5000), hit(202, 48000)});
    score->SetHuntIds({999, 11});
    game.StartInTown();
    game.Open(ViewNames::TownGuildRaidScore, score).Advance(EffectSeconds);
    const auto members = FindComponents<RaidResultThumbnail>();
    ASSERT_EQ(members.size(), 1u) << "the unknown unit's thumbnail is hidden";
    EXPECT_EQ(members[0]->Pv(), 48000);
    EXPECT_TRUE(game.Shows("53,000")) << "the total is the server's";

    game.Tap("scoreScreenButton");
    EXPECT_EQ(FindComponents<RaidResultRewardThumbnail>().size(), 3u) << "two for taking part and the known box";
}

TEST_F(GuildRaidFlow, RankingsFetchEachListOnceAnOpeningAndFindTheOwnRow)
{
    constexpr std::string_view Guilds = "/api/guild_raid/ranking/guild/list";
    constexpr std::string_view Players = "/api/guild_raid/ranking/player/list";
    // Yesterday the guild was not ranked, and last week nobody was.
    server.EditDocument("shared/guild/raid_rankings", [](JsonValue& kept) {
        JsonValue& yesterday = kept["guild"]["3"];
        yesterday["info"]["ranking"] = 0;
        std::erase_if(yesterday["rankings"].Items(), [](const JsonValue& row) { return row["guild_id"].Int() == 1; });
        kept["guild"]["4"]["rankings"] = JsonValue::Array{};
    });
    OpenRaid();
    game.Tap("rankingButton").UntilView(ViewNames::TownGuildRaidRanking);
    EXPECT_TRUE(game.Shows("Moonlit Parade"));
    EXPECT_EQ(server.LastBody(std::string(Guilds))["to_rank"].Int(), 100);

    // The guild's mark, and the search toasts.
    game.Tap("groupYesterdayButton");
    EXPECT_EQ(server.LastBody(std::string(Guilds))["ranking_period"].Int(), 3);
    EXPECT_TRUE(game.Shows("Not ranked"));
    game.Tap("groupStatus.searchButton");
    EXPECT_TRUE(game.Toasted("You are not in this list."));
    game.Tap("groupLastWeekButton");
    EXPECT_TRUE(game.Shows("Nobody is ranked for this period yet."));
    game.Tap("groupDailyButton");
    EXPECT_EQ(Requests(Guilds), 3u) << "a list already fetched is kept";

    // The player's week: 12 rows, the player seventh, brought into view by the search.
    game.Tap("Players").Tap("personalWeeklyButton");
    EXPECT_EQ(server.LastBody(std::string(Players))["to_rank"].Int(), 300);
    const auto grid = game.Find("personalWeeklyGrid")->GetComponent<InfiniteGridScroll>();
    EXPECT_EQ(grid->StartDistance(), 0);
    game.Tap("personalStatus.searchButton");
    EXPECT_GT(grid->StartDistance(), 0) << "scrolled to the own row";
    // Her 840,000 is seventh: the others' weeks hold their share of today by noon, not the sample's whole day.
    EXPECT_TRUE(game.Shows("No. 7"));

    game.Tap("Close").UntilView(ViewNames::TownGuildRaid);
    game.Tap("rankingButton").UntilView(ViewNames::TownGuildRaidRanking);
    EXPECT_EQ(Requests(Guilds), 4u) << "each opening asks again";
}

TEST_F(GuildRaidFlow, TheBossAndTheDamageCorrectionsAreThoseThatTheScheduleNamesForTheDay)
{
    // The sample's day is a Wednesday, the third of the week, in the first half.
    OpenRaid();
    game.Settle();
    EXPECT_TRUE(game.Shows("Luna's Harbour Recital"));
    EXPECT_TRUE(game.Shows("/ 1,900,000")) << "her HP";
    EXPECT_EQ(server.Document(std::string(StatusPath))["schedule"]["damage_correction_schedule_id"].Int(), 31)
        << "the members raised and lowered, as the limited bonuses show them";
}

TEST_F(GuildRaidFlow, TheFinalPlacesAreThePlacesThatTheRankingsKeepAndHerRowIsHerAsSheIs)
{
    SetShowsFinalPlaces(true);
    server.EditDocument("shared/player", [](JsonValue& player) { player["rank"] = 13; });
    OpenRaid();
    UntilThePlacesStand();
    EXPECT_TRUE(game.Shows("No. 3")) << "her place yesterday";
    EXPECT_TRUE(game.Shows("No. 2")) << "the guild's";
    game.Tap("bothNext").Until([&] { return game.Shows("Last week's final results"); }, "last week's results");
    EXPECT_TRUE(game.Shows("No. 14"));
    EXPECT_TRUE(game.Shows("No. 4"));
    UntilThePlacesStand();
    game.Tap("bothNext").Until([&] { return !game.Shows("Last week's final results"); }, "the places to close");
    game.Settle();

    game.Tap("rankingButton").UntilView(ViewNames::TownGuildRaidRanking);
    struct Period {
        std::string_view tab;
        std::string_view button;
        std::string_view place;
    };
    for (const Period& period :
         {Period{"Guilds", "groupYesterdayButton", "No. 2"}, Period{"Guilds", "groupLastWeekButton", "No. 4"},
          Period{"Players", "personalYesterdayButton", "No. 3"},
          Period{"Players", "personalLastWeekButton", "No. 14"}}) {
        SCOPED_TRACE(period.button);
        game.Tap(std::string(period.tab)).Tap(std::string(period.button));
        EXPECT_TRUE(game.Shows(period.place));
        EXPECT_FALSE(game.Shows("Not ranked"));
    }
    game.Tap("personalDailyButton");
    EXPECT_TRUE(game.Shows("Rank 13")) << "her row of the day";
    EXPECT_FALSE(game.Shows("Rank 12"));
}

TEST_F(GuildRaidFlow, TheBattleThatMeetsTheQuotaShowsItsRewardsOnce)
{
    // With Haru's 136,110 of the noon attack the boss stands at 1,836,110 of 1,900,000: her battle meets the quota.
    server.EditDocument(std::string(StatusPath), [](JsonValue& status) { status["boss"]["total_damage"] = 1700000; });
    OpenRaid();
    game.Tap("runButton").UntilView(ViewNames::TownGuildRaidScore);
    game.Advance(EffectSeconds).Tap("scoreScreenButton").Advance(EffectSeconds).Tap("resultScreenButton");
    game.Tap("closeButton").UntilView(ViewNames::TownGuildRaidMissionReward);
    EXPECT_TRUE(game.Shows("+400")) << "the boss's guild experience";
    EXPECT_TRUE(game.Shows("+140")) << "and its guild points";
    EXPECT_TRUE(game.Shows("Bouquet")) << "the quota's rewards";
    game.Tap("Close").UntilView(ViewNames::TownGuildRaid);
    game.Until([] { return !Top()->IsStartingBattle(); }, "the reward effect to end");
    EXPECT_FALSE(Top()->IsStartingBattle());

    game.Open(ViewNames::TownGuildRaidRanking).Tap("Close").UntilView(ViewNames::TownGuildRaid);
    // Time for the rewards to be told again, had they been.
    game.Advance(2);
    EXPECT_NE(game.TopView(), ViewNames::TownGuildRaidMissionReward) << "told once";
}

// The quota that the reward button promises is within her guild's reach on the sample's day: the 996,110 that her guild
// has dealt by noon and four of her challenges, the day's two and two of the week's, bring Wednesday's Luna to her HP,
// and the fourth battle gives the guild what its notice shows.
TEST_F(GuildRaidFlow, HerChallengesOfTheSamplesDayBringHerGuildToItsQuota)
{
    const auto guild = [&] { return server.Document("shared/guild/info"); };
    const int64_t exp = guild()["exp"].Long();
    const int64_t points = guild()["guild_point"].Long();
    OpenRaid();
    game.Settle().Tap("weeklyCountCheckBox");
    int battles = 0;
    while (game.TopView() != ViewNames::TownGuildRaidMissionReward && battles < 5) {
        game.Settle().Tap("runButton").UntilView(ViewNames::TownGuildRaidScore);
        game.Advance(EffectSeconds).Tap("scoreScreenButton").Advance(EffectSeconds).Tap("resultScreenButton");
        game.Tap("closeButton")
            .Until(
                [&] { return game.TopView() == ViewNames::TownGuildRaidMissionReward || !Top()->IsStartingBattle(); },
                "the battle's end");
        game.Settle();
        ++battles;
    }
    EXPECT_EQ(battles, 4) << "996,110 and four battles of 274,921 pass 1,900,000, three do not";
    ASSERT_EQ(game.TopView(), ViewNames::TownGuildRaidMissionReward);
    EXPECT_TRUE(game.Shows("+400"));
    EXPECT_TRUE(game.Shows("+140"));
    EXPECT_EQ(guild()["exp"].Long(), exp + 400);
    EXPECT_EQ(guild()["guild_point"].Long(), points + 140);

    // Back on the raid, the met quota's mark stands within the boss's panel, beside the damage of seven figures.
    game.Tap("Close").UntilView(ViewNames::TownGuildRaid);
    game.Settle();
    const Handle<EngineObject> mark = game.Find("dayScoreAchievementObj");
    ASSERT_TRUE(mark->IsActiveInHierarchy());
    const Rect panel = ScreenRect(*game.Find("bossThumbnail")->GetTransform()->Parent()->GetRectTransform());
    const Rect shown = ScreenRect(*mark->GetRectTransform());
    EXPECT_LE(shown.Max().x, panel.Max().x);
    EXPECT_GE(shown.Min().x, panel.Min().x);
}

TEST_F(GuildRaidFlow, TheRewardButtonShowsTheQuotaAndTheGuildsProgress)
{
    OpenRaid();
    game.Tap("rewardButton").UntilView(ViewNames::TownGuildRaidRewardConfirmation);
    EXPECT_TRUE(game.Shows("996,110")) << "the boss's damage by noon, Haru's attack of 12:00 with it";
    EXPECT_TRUE(game.Shows("/ 1,900,000"));
    EXPECT_TRUE(game.Shows("+400"));
    EXPECT_TRUE(game.Shows("Coins"));
    EXPECT_TRUE(game.Shows("Starlight Circle")) << "the player's guild";
    EXPECT_FALSE(game.Shows("Quota met")) << "not met yet";
    game.Tap("Close").UntilView(ViewNames::TownGuildRaid);
}

TEST_F(GuildRaidFlow, TheRankingRewardsAskEachPlaceOnceAnOpening)
{
    constexpr std::string_view GuildInfo = "/api/guild_raid/ranking/guild/info";
    constexpr std::string_view PlayerInfo = "/api/guild_raid/ranking/player/info";
    OpenRaid();
    game.Tap("rewardButton").UntilView(ViewNames::TownGuildRaidRewardConfirmation);
    EXPECT_EQ(Requests(GuildInfo), 0u) << "not before its tab";
    game.Tap("Rankings");
    EXPECT_EQ(Requests(GuildInfo), 1u);
    EXPECT_EQ(server.LastBody(GuildInfo)["ranking_period"].Int(), 1);
    EXPECT_TRUE(game.Shows("No. 2 to 10"));
    const auto& tooltips = Record<ActiveCommonTooltipMessage>();
    game.Tap("rewardGroupDailyGrid[0].thumbnails").TapEmptySpace();
    ASSERT_EQ(tooltips.size(), 1u);
    EXPECT_EQ(tooltips.back().TooltipType, TooltipType::Item);

    // A standing that fails is asked again when its list is chosen again.
    server.FailNext(std::string(PlayerInfo), 400, "Orvel.GuildRaid.RoundFinishedError");
    game.Tap("rewardPlayerDailyButton").Settle().Tap("primaryButton");
    game.Tap("rewardGroupDailyButton").Tap("rewardPlayerDailyButton");
    EXPECT_EQ(Requests(PlayerInfo), 2u);
    EXPECT_TRUE(game.Find("rewardPersonalStatus")->IsActiveInHierarchy());
    game.Tap("rewardGroupDailyButton");
    game.Tap("PV rewards").Tap("Rankings");
    EXPECT_EQ(Requests(GuildInfo), 1u) << "kept for the opening";
    EXPECT_TRUE(game.Find("rewardGroupStatus")->IsActiveInHierarchy()) << "a tab change starts at the first list";

    // The players' weekly bands run on below the hundredth, which takes the unranked; the guilds' do not.
    server.ReplyNext(std::string(GuildInfo), 200,
                     R"({"info": {"guild_icon_id": 1, "guild_name": "Starlight Circle", "ranking": 0}})");
    game.Tap("rewardGroupWeeklyButton");
    EXPECT_EQ(server.LastBody(GuildInfo)["ranking_period"].Int(), 2);
    game.Tap("rewardGroupStatus.searchButton");
    EXPECT_TRUE(game.Toasted("No reward covers your place yet."));
    server.ReplyNext(std::string(PlayerInfo), 200, R"({"info": {"emblem_id": 1, "player_name": "Producer",
        "profile_icon_frame_id": 1, "profile_icon_id": 1, "ranking": 0}})");
    game.Tap("rewardPlayerWeeklyButton");
    game.Tap("rewardPersonalStatus.searchButton");
    EXPECT_TRUE(game.Shows("No. 101 and below"));

    game.Tap("Close").UntilView(ViewNames::TownGuildRaid);
    game.Tap("rewardButton").UntilView(ViewNames::TownGuildRaidRewardConfirmation);
    game.Tap("Rankings");
    EXPECT_EQ(Requests(GuildInfo), 3u) << "asked again at the next opening";
}

} // namespace
} // namespace Orvel::Guild
