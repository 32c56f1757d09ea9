#include "base/containers/collections.h"
#include "base/json/json.h"
#include "base/text/text.h"
#include "common/battle_log/log_lists.h"
#include "common/notices/rank_up.h"
#include "common/thumbnails/avatar_thumbnails.h"
#include "common/toast/toast.h"
#include "core/objects/component_locator.h"
#include "core/settings/stored_settings_keys.h"
#include "core/system/server_date_time.h"
#include "engine/storage/stored_settings.h"
#include "engine/ui/graphics/text.h"
#include "network/apis/events/encore.h"
#include "network/apis/units/battle_records.h"
#include "network/entities/events/game_event_entity.h"
#include "network/entities/player/player_entity.h"
#include "network/models/encore_event_model.h"
#include "tests/flows/event/event_top_flow.h"
#include "tests/support/fixed_time.h"
#include "tests/support/game_flow.h"
#include "tests/support/sample_event_battle.h"
#include "tests/support/shared_process.h"
#include "town/battle/battle_layer.h"
#include "town/battle/model/avatar.h"
#include "town/battle/widgets/avatar_thumbnail.h"
#include "town/event/encore/encore_event_deck.h"
#include "town/event/encore/encore_event_member_widgets.h"
#include "town/event/encore/encore_event_properties.h"
#include "town/event/history/game_event_history_properties.h"
#include "town/event/shared/game_event_battle_play_settings.h"
#include "town/event/shared/game_event_properties.h"
#include "view/view.h"
#include "view/view_director.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <map>

namespace Orvel {
namespace {

/// Each member of a battle's attacking deck as its log leaves her, by the uuid that the log gives her: the health and
/// skill points of the last effect that changes them. A reflection hurts the member who acted.
std::map<std::string, std::pair<int64_t, int>> LeftByTheLog(const BattleBattleResult& log)
{
    using enum BattleActionEffectType;
    std::map<std::string, std::pair<int64_t, int>> left;
    const BattleUnitDeck& deck = *log.attack_unit_deck;
    for (const auto& unit : Concat(deck.forward_units, deck.reserve_units))
        left[unit->uuid] = {unit->hp_at_start, unit->sp_at_start};
    for (const auto& turn : log.turn_logs)
        for (const auto& action : turn->action_logs)
            for (const auto& effect : action->effect_logs) {
                const auto type = static_cast<BattleActionEffectType>(effect->effect_type);
                const std::string& victim = type == damage_reflect ? action->unit_uuid : effect->unit_uuid;
                if (!left.contains(victim))
                    continue;
                if (Contains(std::array{damage, recover_hp, damage_reflect, absorb_hp, revival}, type))
                    left[victim].first = effect->after_hp;
                if (Contains(std::array{use_skill, recover_sp}, type))
                    left[victim].second = effect->after_sp;
            }
    return left;
}

/// The sample run is on normal: floor 1 ("One More Song") cleared, floor 2 ("Lights Back On") to fight, floors 3 to 5
/// locked, and a start over possible nine hours after the run is first read.
class EncoreEventFlow : public GameFlow {
protected:
    static constexpr std::string_view Run = "/api/game_event/encore_event/";

    void SetUp() override
    {
        GameFlow::SetUp();
        server.SetGameTime({2030, 6, 5, 12, 0, 0, ServerDateTime::ServerTimeZone});
    }

    /// From the home by the live tab and the events to the encore's start, as a player would. `inTown` runs once the
    /// town is there.
    void OpenTheRoad(const std::function<void()>& inTown = {})
    {
        game.StartInTown();
        if (inTown)
            inTown();
        game.Tap("live").Tap("Events");
        game.UntilView(ViewNames::TutorialTipsDialog).Tap("Close");
        SelectEventBanner(game, 7);
        game.Tap("startButton");
    }

    void OpenTheMap()
    {
        OpenTheRoad();
        ASSERT_EQ(game.TopView(), ViewNames::TownGameEventEncoreEventMap);
    }

    void EditRun(const std::function<void(JsonValue&)>& edit) { server.EditDocument(Run, edit); }
    /// Its tips come over it the first time.
    void OpenTheMemberSelect(std::string_view floor)
    {
        game.Tap(floor);
        if (game.TopView() == ViewNames::TutorialTipsDialog)
            game.Tap("Close");
    }

    /// Two pages, which must be read to the end before they close.
    void ReadTheResettableTips() { game.Tap("pager.rightButton").Tap("Close"); }

    size_t Sent(std::string_view path) const { return server.Requests(path).size(); }

    /// Fights `floor` of the difficulty with the auto deck, battles off, and compares each member who fought, as the
    /// answer and the run's roster give her, with the log's last word on her.
    void FightWithTheAutoDeck(int difficulty, std::string_view floor, bool isWin)
    {
        EditRun([&](JsonValue& run) {
            run["difficulty"] = difficulty;
            run["cleared_quest_ids"] = JsonValue::Parse(difficulty == 1 ? "[11]" : "[21, 22]");
        });
        OpenTheMap();
        game.Tap("battlePlayButton");
        OpenTheMemberSelect(floor);
        game.Tap("autoEditButton").Tap("battleButton");
        ASSERT_EQ(game.TopView(), ViewNames::TownGameEventEncoreEventLiveResult);

        const auto encore = EntityRepository::Get<GameEventEntity>()->EncoreEvent;
        const GameEventEncoreEventBattleResponse& response = *encore->BattleResponse;
        const BattleBattleResult& log = *response.battle_result->battle_log;
        ASSERT_EQ(log.IsWin(), isWin);
        const auto left = LeftByTheLog(log);
        const JsonValue sent = server.LastBody("/api/game_event/encore_event/battle")["unit_uuids"];
        const BattleUnitDeck& deck = *log.attack_unit_deck;
        const auto fought = Concat(deck.forward_units, deck.reserve_units);
        ASSERT_EQ(fought.size(), sent.Items().size());
        ASSERT_EQ(response.units.size(), fought.size());
        const JsonValue roster = server.Document("shared/events/encore_roster")["units"];
        for (size_t i = 0; i < fought.size(); ++i) {
            SCOPED_TRACE(i);
            const auto& [hp, sp] = left.at(fought[i]->uuid);
            const auto answered =
                FirstOrDefault(response.units, [&](const auto& unit) { return unit->uuid == sent.At(i).Int(); });
            ASSERT_TRUE(answered);
            EXPECT_EQ(std::pair(int64_t{answered->hp}, answered->sp), std::pair(hp, sp));
            EXPECT_EQ((*roster.FindItem("uuid", sent.At(i)))["hp"].Int(), hp) << "the run keeps it";
            EXPECT_EQ(answered->IsDead(), !isWin) << "a win keeps everyone in the run; everyone falls in a loss";
        }
    }

    template <class T>
    Ref<T> TopArguments() const
    {
        return ViewDirector::Current().TopView()->Properties.As<T>();
    }
};

const CasesPerProcess encoreEventFlowCases("EncoreEventFlow", 4, "many cases fight a floor or edit a deck");

// The sample run's bonus memorias raise two drops, and the panel says there are more; with the medals alone raised,
// once she no longer holds the card that raises the gold, it names their bonus and no more.
TEST_F(EncoreEventFlow, TheBonusPanelSaysMoreOnlyWhenMoreThanOneDropIsRaised)
{
    server.EditDocument("shared/cards/memorias", [](JsonValue& cards) {
        std::erase_if(cards.Items(), [](const JsonValue& card) { return card["id"].Int() == 3014; });
    });
    OpenTheMap();
    EXPECT_EQ(game.TextOf("eventBonus.bonusDropPercentageText"), "+20%");
}

TEST_F(EncoreEventFlow, EachFloorLeadsWhereItsStateSays)
{
    // Held, so that the countdown does not lose a second to a busy machine between the run's reading and the map.
    FixedTime clock("2030-06-05 12:00");
    server.SetGameTime({2030, 6, 5, 12, 0, 0, ServerDateTime::ServerTimeZone});
    OpenTheMap();
    EXPECT_TRUE(game.Shows("Next stage"));
    EXPECT_TRUE(game.Shows("9:00:00")) << "the countdown to the start over";
    clock.Advance(TimeSpan::FromSeconds(1));
    game.Advance(1); // the countdown's tick
    EXPECT_TRUE(game.Shows("8:59:59")) << "the countdown counts down";

    game.Tap("One More Song");
    ASSERT_EQ(game.TopView(), ViewNames::TownGameEventHistoryDialog);
    const auto history = TopArguments<EncoreEventHistoryProperties>();
    EXPECT_EQ(history->EncoreEventQuestId(), 11);
    EXPECT_EQ(history->RaidType(), RaidType::encore_event);
    game.Back();

    // The rival of a locked floor is asked for once; the floor keeps it.
    for (int i = 0; i < 2; ++i) {
        game.Tap("Acoustic Hour");
        ASSERT_EQ(game.TopView(), ViewNames::TownGameEventEncoreEventRivalInformation);
        EXPECT_EQ(TopArguments<EncoreEventRivalInformationProperties>()->EncoreEventQuestId(), 13);
        game.Back();
    }
    EXPECT_EQ(Sent("/api/game_event/encore_event/enemy_detail"), 1u);

    // The floor to fight loads the run's units once, then opens the member select on it.
    for (int i = 0; i < 2; ++i) {
        OpenTheMemberSelect("Lights Back On");
        ASSERT_EQ(game.TopView(), ViewNames::TownGameEventEncoreEventMemberSelect);
        EXPECT_EQ(TopArguments<EncoreEventMemberSelectProperties>()->EncoreEventMapQuest->Quest->Id, 12);
        game.Back();
    }
    EXPECT_EQ(Sent("/api/game_event/encore_event/unit_list"), 1u);
    EXPECT_TRUE(EntityRepository::Get<GameEventEntity>()->EncoreEvent->HasUnits());
}

// The history names no event, only its battle: the formation that replays it looks for no event.
TEST_F(EncoreEventFlow, AFloorsHistoryOpensItsReplayUnderTheQuestsName)
{
    OpenTheMap();
    game.Tap("One More Song");
    ASSERT_EQ(game.TopView(), ViewNames::TownGameEventHistoryDialog);
    game.Tap("scroll[0].detailButton").UntilView(ViewNames::TownGameEventCorpsChoice);
    EXPECT_EQ(game.TextOf("questNameText"), "One More Song");
    EXPECT_EQ(game.TextOf("roomNameText"), "Producer's Room");
}

// Slots 1 and 3 stored: battle first closes the gap with a toast and sends nothing; then the two, too weak for
// floor 2, lose; the map opens the result 0.3 s after the battle.
TEST_F(EncoreEventFlow, TheDeckClosesItsGapsBeforeItFights)
{
    OpenTheRoad([] {
        StoredSettings::SetString(StoredSettingsKeys::EncoreEventDeckData(),
                                  R"({"encoreEventId":6,"deckUnits":[{"position":1,"uuid":3},{"position":2,"uuid":0},)"
                                  R"({"position":3,"uuid":5},{"position":4,"uuid":0},{"position":5,"uuid":0},)"
                                  R"({"position":6,"uuid":0},{"position":7,"uuid":0},{"position":8,"uuid":0},)"
                                  R"({"position":9,"uuid":0},{"position":10,"uuid":0},{"position":11,"uuid":0},)"
                                  R"({"position":12,"uuid":0}]})");
    });
    OpenTheMemberSelect("Lights Back On");
    ASSERT_EQ(game.TopView(), ViewNames::TownGameEventEncoreEventMemberSelect);
    EXPECT_TRUE(game.Shows("12,867")) << "the two stored members' power without a card: Sakura's 6,396 and Rin's 6,471";

    game.Tap("battleButton");
    EXPECT_TRUE(game.Toasted("The gaps were closed up."));
    EXPECT_EQ(Sent("/api/game_event/encore_event/battle"), 0u);

    game.Until([] { return !IsShowingToast(); }, "the toast to go").Tap("battleButton");
    game.UntilView(ViewNames::Battle);
    const auto sent = server.Requests("/api/game_event/encore_event/battle");
    ASSERT_EQ(sent.size(), 1u);
    const JsonValue body = JsonValue::Parse(sent[0].body);
    EXPECT_EQ(body["quest_id"].Int(), 12);
    ASSERT_EQ(body["unit_uuids"].Items().size(), 2u);
    EXPECT_EQ(body["unit_uuids"].At(0).Int(), 3);
    EXPECT_EQ(body["unit_uuids"].At(1).Int(), 5);
    EXPECT_EQ(EntityRepository::Get<GameEventEntity>()->EncoreEvent->BattledDeckUnits.size(), 2u);

    // Skipped, which ends it as playing it would; a floor's win below plays one through.
    game.Until([&] { return bool(game.FindOrNull("skipButton")); }, "the skip button").Tap("skipButton");
    game.Until([&] { return bool(game.FindOrNull("closeButton")); }, "the result").Settle();
    game.Tap("closeButton");
    game.UntilView(ViewNames::TownGameEventEncoreEventLiveResult, 5);

    // The lost floor's rival keeps what the battle took, as its log left her centre, and the map asks for it anew
    // after the result.
    game.TapEmptySpace().Tap("closeButton");
    ASSERT_EQ(game.TopView(), ViewNames::TownGameEventEncoreEventMap);
    OpenTheMemberSelect("Lights Back On");
    game.Tap("rivalButton");
    ASSERT_EQ(game.TopView(), ViewNames::TownGameEventEncoreEventRivalInformation);
    const int left = server.Document("shared/events/encore_rivals")["12"].At(0)["hp"].Int();
    EXPECT_LT(left, 2500) << "the 2,500 HP that the second floor's rival centre entered with";
    EXPECT_TRUE(game.Shows(left < 1000 ? fmt::format("{}", left) : fmt::format("{},{:03}", left / 1000, left % 1000)));
    EXPECT_EQ(Sent("/api/game_event/encore_event/enemy_detail"), 1u);
}

// Auto edit takes the twelve strongest of the thirteen who can still perform, and leaves out the one who is out of the
// run.
TEST_F(EncoreEventFlow, AutoEditLeavesOutTheMemberWhoIsOut)
{
    OpenTheMap();
    OpenTheMemberSelect("Lights Back On");
    game.Tap("autoEditButton").Tap("battleButton");
    game.UntilView(ViewNames::Battle);
    const auto sent = server.Requests("/api/game_event/encore_event/battle");
    ASSERT_EQ(sent.size(), 1u);
    const JsonValue body = JsonValue::Parse(sent[0].body);
    ASSERT_EQ(body["unit_uuids"].Items().size(), 12u);
    for (const JsonValue& uuid : body["unit_uuids"].Items()) {
        EXPECT_NE(uuid.Int(), 12) << "Luna is out";
        EXPECT_NE(uuid.Int(), 9) << "Mio is the weakest of those left";
    }
    const JsonValue run = server.Document(Run);
    EXPECT_TRUE(Any(run["cleared_quest_ids"].Items(), [](const JsonValue& id) { return id.Int() == 12; })) << "a win";
}

// The battle is fought by the team sent, in its order, the front row in front, each with the health and skill points
// that the run has left her; its result shows every one of them.
TEST_F(EncoreEventFlow, TheTeamSentFightsAsTheRunLeftItAndItsResultShowsEveryoneWhoFought)
{
    OpenTheMap();
    OpenTheMemberSelect("Lights Back On");
    const JsonValue roster = server.Document("shared/events/encore_roster")["units"];
    game.Tap("autoEditButton").Tap("battleButton");
    game.UntilView(ViewNames::Battle);
    const JsonValue sent = server.LastBody("/api/game_event/encore_event/battle")["unit_uuids"];
    const auto response = EntityRepository::Get<GameEventEntity>()->EncoreEvent->BattleResponse;
    const BattleUnitDeck& deck = *response->battle_result->battle_log->attack_unit_deck;
    ASSERT_EQ(deck.forward_units.size(), 6u);
    ASSERT_EQ(deck.reserve_units.size(), sent.Items().size() - 6);
    for (size_t i = 0; i < sent.Items().size(); ++i) {
        const BattleUnitInfo& fought = i < 6 ? *deck.forward_units[i] : *deck.reserve_units[i - 6];
        const JsonValue* unit = roster.FindItem("uuid", sent.At(i));
        ASSERT_TRUE(unit);
        EXPECT_EQ(fought.unit_id, (*unit)["unit_id"].Int()) << "place " << i;
        EXPECT_EQ(fought.avatar_id, (*unit)["avatar_id"].Int()) << "place " << i;
        const JsonValue* hp = unit->Find("hp");
        EXPECT_EQ(fought.hp_at_start, hp ? hp->Int() : 4000) << "place " << i;
    }

    game.Until([&] { return bool(game.FindOrNull("speedButton")); }, "the speed button");
    game.Tap("speedButton").Tap("speedButton");
    game.Until([&] { return bool(game.FindOrNull("closeButton")); }, "the battle's result", 120).Settle();
    game.Tap("closeButton");
    game.UntilView(ViewNames::TownGameEventEncoreEventLiveResult, 5);
    game.Tap("closeButton");
    EXPECT_EQ(std::ssize(game.Find("membersPanel")->GetComponentsInChildren<AvatarThumbnailCell>()),
              std::ssize(sent.Items()));
    SavePicture("EncoreEventLiveResultOfElevenMembers");
}

// The rival comes on stage worn, with the health that the floor's details give her (2,500 of her 5,760): her panels
// show what she has, and the opening line names her maximum as such, so that the two figures do not seem to disagree.
TEST_F(EncoreEventFlow, TheOpeningNamesTheRivalsMaximumBesideTheHealthHerPanelsShow)
{
    OpenTheMap();
    OpenTheMemberSelect("Lights Back On");
    game.Tap("autoEditButton").Tap("battleButton");
    game.UntilView(ViewNames::Battle);
    const auto layer = ComponentLocator::Get<Battle::BattleLayer>();
    game.Until([&] { return layer->Context().IsBattleTimeCalculation; }, "the opening's lines", 30).Advance(0.2);
    // The log keeps its words together with no-break spaces.
    const std::vector<std::string> lines = Select(game.Find<SimpleLogList>("log")->GetComponentsInChildren<Text>(),
                                                  [](const auto& text) { return text->GetText(); });
    int rivals = 0;
    for (const auto& slot : layer->GetComponentsInChildren<Battle::AvatarThumbnail>()) {
        const Ref<Battle::Avatar>& rival = slot->GetAvatar();
        if (!rival || rival->IsPlayer)
            continue;
        ++rivals;
        SCOPED_TRACE(rival->Name());
        ASSERT_LT(rival->CurrentHp, rival->UserInfo->max_hp) << "she starts below her maximum";
        const auto hp = FirstOrDefault(slot->GetComponentsInChildren<Text>(),
                                       [](const auto& text) { return text->ObjectName() == "hpText"; });
        ASSERT_TRUE(hp);
        EXPECT_EQ(hp->GetText(), "2,500");
        EXPECT_THAT(lines,
                    testing::Contains(ToNoBreakingSpace(fmt::format("Lv. 14 {} (max HP 5,760)", rival->Name()))));
    }
    EXPECT_EQ(rivals, 3);
}

// The back key skips a floor's live as its skip button does, the only control that it shows: the replay ends on its
// result at once.
TEST_F(EncoreEventFlow, TheBackKeySkipsTheLiveAsItsSkipButtonDoes)
{
    OpenTheMap();
    OpenTheMemberSelect("Lights Back On");
    game.Tap("autoEditButton").Tap("battleButton");
    game.UntilView(ViewNames::Battle);
    game.Until([&] { return bool(game.FindOrNull("skipButton")); }, "the skip button").Back();
    game.Until([&] { return bool(game.FindOrNull("closeButton")); }, "the battle's result", 5);
    EXPECT_EQ(game.TopView(), ViewNames::Battle);
}

// The run keeps each member as the live that she fought left her, a win and a loss alike: the answer and the unit
// list that the run keeps read the health and skill points that the replay ends on. In a win no one falls, so the run
// goes on with everyone; in a loss everyone who fought falls and is out. The sample's strongest clear normal's second
// floor and fall short on hard's third.
TEST_F(EncoreEventFlow, AWonLiveLeavesEveryMemberAsItsReplayEnds)
{
    FightWithTheAutoDeck(1, "Lights Back On", true);
}

TEST_F(EncoreEventFlow, ALostLivePutsEveryMemberWhoFoughtOutAsItsReplayDoes)
{
    FightWithTheAutoDeck(2, "Acoustic Hour", false);
}

// A lost floor's battle ends on a banner that names the floor that the deck fought; its result, which brings nothing,
// says so where the drops would stand.
TEST_F(EncoreEventFlow, ALostFloorsBannerNamesItAndItsResultSaysItBroughtNothing)
{
    EditRun([](JsonValue& run) {
        run["difficulty"] = 2;
        run["cleared_quest_ids"] = JsonValue::Parse("[21, 22]");
    });
    OpenTheMap();
    OpenTheMemberSelect("Acoustic Hour");
    game.Tap("autoEditButton").Tap("battleButton");
    game.UntilView(ViewNames::Battle);
    game.Until([&] { return bool(game.FindOrNull("skipButton")); }, "the skip button").Tap("skipButton");
    game.Until([&] { return bool(game.FindOrNull("closeButton")); }, "the battle's result").Advance(2);
    EXPECT_EQ(game.TextOf("failedEffect.tagText"), "This round");
    EXPECT_EQ(game.TextOf("failedEffect.deckNameText"), "Acoustic Hour");
    SavePicture("EncoreEventBattleLost");

    game.Tap("closeButton");
    game.UntilView(ViewNames::TownGameEventEncoreEventLiveResult, 5);
    game.Tap("closeButton");
    EXPECT_TRUE(game.Shows("The encore fell short"));
    EXPECT_TRUE(game.Shows("No rewards this time."));
    SavePicture("EncoreEventLiveResultLost");
}

// Every rung of the total point that the reward dialog lists pays what it lists, the last one too: a win that passes
// 1,800 points brings its memoria.
TEST_F(EncoreEventFlow, TheLastRungOfTheTotalPointPaysItsMemoria)
{
    EditRun([](JsonValue& run) { run["total_point"] = 1750; });
    OpenTheMap();
    game.Tap("battlePlayButton");
    OpenTheMemberSelect("Lights Back On");
    game.Tap("autoEditButton").Tap("battleButton");
    ASSERT_EQ(game.TopView(), ViewNames::TownGameEventEncoreEventLiveResult);
    const auto rewards = EntityRepository::Get<GameEventEntity>()->EncoreEvent->BattleResponse->total_point_rewards;
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0]->ItemType(), ItemType::memoria);
    EXPECT_EQ(rewards[0]->id, 3007);
    EXPECT_TRUE(server.Document("shared/cards/memorias").FindItem("id", JsonValue(3007))) << "hers from now";

    // The reward dialog tells her so: a rung's rewards do not wait in the present box.
    game.Tap("closeButton");
    if (game.Shows("Items received"))
        game.Tap("backgroundButton");
    game.Tap("closeButton").UntilView(ViewNames::TownGameEventEncoreEventMap).Settle();
    game.Tap("pointRewardButton").UntilView(ViewNames::CommonPointRewardDialog).Settle();
    EXPECT_TRUE(game.Shows("Each reward is yours as soon as you reach its points."));
    EXPECT_FALSE(game.Shows("present box"));
}

// A won floor brings the centre the experience of its row, 40 for "Lights Back On" on normal, and the result says so;
// a lost one brings none.
TEST_F(EncoreEventFlow, AWonFloorBringsTheExperienceOfItsRow)
{
    EditRun([](JsonValue& run) { run["total_point"] = 0; });
    const int64_t before = server.Document("shared/player")["exp"].Long();
    OpenTheMap();
    game.Tap("battlePlayButton");
    OpenTheMemberSelect("Lights Back On");
    game.Tap("autoEditButton").Tap("battleButton");
    ASSERT_EQ(game.TopView(), ViewNames::TownGameEventEncoreEventLiveResult);
    game.Tap("closeButton");
    ASSERT_TRUE(game.FindOrNull("centerExpText"));
    EXPECT_EQ(game.TextOf("centerExpText"), "40");
    EXPECT_EQ(server.Document("shared/player")["exp"].Long(), before + 40);
}

// A floor's experience that raises her rank is held back on the encore's screens and shows at the home she goes to.
TEST_F(EncoreEventFlow, ARankGainedOnAFloorShowsItsRankUpAtTheHome)
{
    Ref<PlayerPlayer> player;
    OpenTheRoad([&] {
        player = EntityRepository::Get<PlayerEntity>()->Player;
        const int64_t justShort = player->NextRankTotalExp - 1;
        server.EditDocument("shared/player", [&](JsonValue& profile) { profile["exp"] = justShort; });
        player->UpdateExp(justShort); // as signing in would tell it: an answer moves the held figure by its change
    });
    const int rankBefore = player->rank;
    ASSERT_EQ(game.TopView(), ViewNames::TownGameEventEncoreEventMap);
    game.Tap("battlePlayButton");
    OpenTheMemberSelect("Lights Back On");
    game.Tap("autoEditButton").Tap("battleButton");
    ASSERT_GT(player->rank, rankBefore);
    const auto rankUp = ComponentLocator::Get<RankUp>();
    for (int i = 0; i < 6 && game.TopView() != ViewNames::TownGameEventEncoreEventMap; ++i) {
        if (game.Shows("Items received"))
            game.Tap("backgroundButton");
        else
            game.Tap("closeButton");
    }
    ASSERT_EQ(game.TopView(), ViewNames::TownGameEventEncoreEventMap);
    game.Advance(1.5);
    EXPECT_FALSE(rankUp->IsShow()) << "on the map";
    game.Tap("Back").UntilView(ViewNames::TownGameEventTop).Advance(1.5);
    EXPECT_FALSE(rankUp->IsShow()) << "on the event top";
    game.Back().UntilView(ViewNames::TownHome);
    game.Until([&] { return rankUp->IsShow(); }, "the rank-up at the home");
}

// With battles switched off on the map, the result comes as soon as the battle is answered, and a win clears the
// floor as after a battle watched.
TEST_F(EncoreEventFlow, WithBattlesOffTheResultComesAtOnceAndAWinClearsTheFloor)
{
    OpenTheMap();
    game.Tap("battlePlayButton");
    ASSERT_FALSE(GameEventBattlePlaySettings::IsOn());
    OpenTheMemberSelect("Lights Back On");
    game.Tap("autoEditButton").Tap("battleButton");
    EXPECT_EQ(game.TopView(), ViewNames::TownGameEventEncoreEventLiveResult);
    EXPECT_THAT(game.Stack(), testing::Not(testing::Contains(std::string(ViewNames::Battle))));
    EXPECT_THAT(game.Stack(),
                testing::Not(testing::Contains(std::string(ViewNames::TownGameEventEncoreEventMemberSelect))));
    // The first close skips to the end, where the toast of the rung reached shows.
    game.Tap("closeButton");
    if (game.Shows("Items received"))
        game.Tap("backgroundButton");
    game.Tap("closeButton");
    ASSERT_EQ(game.TopView(), ViewNames::TownGameEventEncoreEventMap);
    EXPECT_EQ(Sent(Run), 2u) << "the won floor's clear asks for the run again";
    game.Until([&] { return game.Shows("Acoustic Hour"); }, "the next floor").Settle();
    EXPECT_TRUE(game.Shows("Acoustic Hour"));
    EXPECT_EQ(EntityRepository::Get<GameEventEntity>()->EncoreEvent->MapModel->ChallengeableQuest->Quest->Id, 13);
}

// The map wears its event's name.
TEST_F(EncoreEventFlow, TheMapIsTitledWithItsEvent)
{
    OpenTheMap();
    EXPECT_EQ(game.TextOf("titleText"), "Midnight Encore");
}

// A won floor plays its clear once the result closes: the next floor opens with no jump of the map, and the top
// floor's win plays the all-clear once.
TEST_F(EncoreEventFlow, AWinClearsTheFloorAndTheTopFloorClearsTheRun)
{
    EditRun([](JsonValue& run) { run["cleared_quest_ids"] = JsonValue::Parse("[11, 12, 13, 14]"); });
    OpenTheMap();
    game.Wheel("mapScroll", -20);
    OpenTheMemberSelect("Last Curtain Call");
    game.Tap("autoEditButton").Tap("battleButton");
    // Played through, at the fastest speed.
    game.UntilView(ViewNames::Battle).Until([&] { return bool(game.FindOrNull("speedButton")); }, "the speed button");
    game.Tap("speedButton").Tap("speedButton");
    game.Until([&] { return bool(game.FindOrNull("closeButton")); }, "the battle's result", 120).Settle();
    game.Tap("closeButton");
    game.UntilView(ViewNames::TownGameEventEncoreEventLiveResult, 5);
    // The first close only skips to the end, with the toast of the rung that the win reached, once.
    game.Tap("closeButton");
    EXPECT_EQ(game.TopView(), ViewNames::TownGameEventEncoreEventLiveResult);
    EXPECT_TRUE(game.Shows("Items received: 2")) << "620 points pass the rungs of 200 and 450";
    game.Tap("backgroundButton");
    EXPECT_FALSE(game.Shows("Items received")) << "the toast came once";
    game.Tap("closeButton");
    ASSERT_EQ(game.TopView(), ViewNames::TownGameEventEncoreEventMap);
    EXPECT_EQ(Sent(Run), 2u) << "the won floor's clear asks for the run again";
    game.Until([&] { return game.Shows("ALL CLEAR!"); }, "the map's end").Settle();
    EXPECT_TRUE(game.Shows("ALL CLEAR!"));
    EXPECT_FALSE(game.Shows("Next stage"));
    const auto encore = EntityRepository::Get<GameEventEntity>()->EncoreEvent;
    EXPECT_TRUE(encore->MapModel->IsAllCleared());
    SavePicture("EncoreEventMapAllClear");
}

/// A slot of the deck that fought, as the result screen reads it: only its member's uuid.
class FoughtSlot final : public Shared, public IEncoreEventDeckUnit {
public:
    explicit FoughtSlot(int uuid) : uuid(uuid) {}
    int Uuid() const override { return uuid; }

private:
    int uuid;
};

// The icon row has room for ten drops: a win that brings twelve draws the first ten, and still counts their money.
TEST_F(EncoreEventFlow, AResultWithMoreThanTenDropsDrawsTheFirstTen)
{
    game.StartInTown();
    const auto encore = New<EncoreEventModel>();
    encore->SetEncoreEventId(6);
    const auto response = New<GameEventEncoreEventBattleResponse>();
    // The sample's twelve, the centre first, worn down by the fight; the last one fell.
    std::vector<Ref<IEncoreEventDeckUnit>> battled;
    for (int uuid = 1; uuid <= 12; ++uuid) {
        const auto unit = New<GameEventEncoreEventUnit>();
        unit->uuid = uuid;
        unit->unit_id = uuid == 1 ? 101 : 200 + uuid;
        unit->avatar_id = unit->unit_id * 10 + 1;
        unit->is_main_unit = uuid == 1;
        unit->max_hp = 4000;
        unit->hp = uuid == 12 ? 0 : 4000 - uuid * 250;
        unit->max_sp = 100;
        unit->sp = uuid == 12 ? 0 : 100 - uuid * 7;
        unit->Update();
        response->units.push_back(unit);
        battled.push_back(New<FoughtSlot>(uuid));
    }
    encore->UpdateBattledDeckUnits(battled);
    response->battle_result = SampleEventBattle::Result(true);
    std::vector<Ref<ItemUpdatedItem>>& drops = response->battle_result->drop_items;
    drops = {SampleEventBattle::Gain(ItemType::money, 0, 1000, 4000)};
    // Eleven kinds of item, in the handfuls that a stage drops.
    constexpr int amounts[] = {12, 3, 5, 2, 1, 4, 6, 2, 8, 1, 3};
    for (int id = 1; id <= 11; ++id)
        drops.push_back(SampleEventBattle::Gain(ItemType::consumable_item, id, 0, amounts[id - 1]));
    response->total_point = 300;
    encore->UpdateBattleResponse(response);
    const auto arguments = New<EncoreEventLiveResultProperties>();
    arguments->EncoreEvent = encore;
    game.Open(ViewNames::TownGameEventEncoreEventLiveResult, arguments);
    game.Tap("closeButton");

    const auto icons = game.Find("rewardIcon")->GetTransform()->Parent()->Children();
    EXPECT_EQ(std::ranges::count_if(icons, [](const auto& icon) { return icon->IsActiveSelf(); }), 10);
    EXPECT_EQ(std::ssize(icons), 11) << "with the hidden template";
    EXPECT_EQ(game.TextOf("moneyText"), "3,000");
    SavePicture("EncoreEventLiveResultOfTwelveDrops");
}

// A slot is chosen and a member tapped into it; a member from another slot trades places; the chosen filled slot
// empties at a second tap; a drag moves a member; the member who is out can be held but not placed.
TEST_F(EncoreEventFlow, TheMemberSelectPlacesSwapsEmptiesAndDrags)
{
    OpenTheMap();
    OpenTheMemberSelect("Lights Back On");
    const auto uuidAt = [&](int index) {
        return game.Find<EncoreEventMemberSelectCell>(fmt::format("batchScroll[{}]", index))->Model()->Unit()->uuid;
    };
    const auto slots = [&] {
        std::vector<int> uuids;
        for (int n = 1; n <= 4; ++n) {
            const auto slot = game.Find<EncoreEventMemberSelectThumbnail>(fmt::format("slot{}", n))->Model();
            uuids.push_back(slot ? slot->Uuid() : -1);
        }
        return uuids;
    };
    const int a = uuidAt(0);
    const int b = uuidAt(1);

    game.Tap("batchScroll[0]").Tap("batchScroll[1]");
    EXPECT_EQ(slots(), (std::vector{b, 0, 0, 0})) << "the chosen slot takes the new member; the choice stays";
    game.Tap("slot2").Tap("batchScroll[0]");
    EXPECT_EQ(slots(), (std::vector{b, a, 0, 0}));
    game.Tap("batchScroll[1]");
    EXPECT_EQ(slots(), (std::vector{a, b, 0, 0})) << "b leaves slot 1 for slot 2, and a goes the other way";

    game.Wheel("batchScroll", -20);
    EXPECT_EQ(uuidAt(13), 12) << "the member who is out closes the list of her fourteen";
    game.Tap("batchScroll[13]");
    EXPECT_EQ(slots(), (std::vector{a, b, 0, 0})) << "the member who is out cannot be placed";
    game.Tap("slot2");
    EXPECT_EQ(slots(), (std::vector{a, 0, 0, 0})) << "the chosen filled slot empties";

    game.Drag("slot1", {324, 0});
    EXPECT_EQ(slots(), (std::vector{0, 0, a, 0}));

    game.Hold("batchScroll[13]", 1);
    EXPECT_EQ(game.TopView(), ViewNames::TownMemberSubUnitDetail) << "her details still open";
    game.Back();

    game.Tap("closeButton");
    const std::string stored = StoredSettings::GetString(StoredSettingsKeys::EncoreEventDeckData());
    EXPECT_NE(stored.find(fmt::format(R"({{"position":3,"uuid":{}}})", a)), std::string::npos) << stored;
}

// The sort dialog offers every key of the list, each named as the button then says; the order flips by its own
// button; the filter narrows the list to the rarity ticked. The member who is out stays last through all of it.
TEST_F(EncoreEventFlow, TheMemberListSortsAndFiltersByTaps)
{
    OpenTheMap();
    OpenTheMemberSelect("Lights Back On");
    // The twelve that the list shows before it is scrolled.
    const auto listed = [&] {
        std::vector<int> uuids;
        for (int index = 0; const auto cell = game.FindOrNull(fmt::format("batchScroll[{}]", index)); ++index)
            uuids.push_back(cell->GetComponentInChildren<EncoreEventMemberSelectCell>()->Model()->Unit()->uuid);
        return uuids;
    };
    const auto sortBy = [&](std::string_view key) {
        game.Tap("sortButton.sortButton");
        ASSERT_EQ(game.TopView(), ViewNames::TownGameEventEncoreEventMemberSort);
        game.Tap(key).Tap("Sort");
        ASSERT_EQ(game.TopView(), ViewNames::TownGameEventEncoreEventMemberSelect);
        EXPECT_EQ(game.TextOf("sortButton.sortButton"), key);
    };
    // Her centre Aoi (1), her member Aoi (13) and Koharu (11) are the strongest: the encore fields every member as the
    // decks that field every unit take her, without the card that she wears in a numbered deck.
    EXPECT_EQ(listed(), (std::vector{1, 13, 11, 2, 4, 5, 3, 7, 8, 10, 6, 14})) << "the strongest first";

    // Each at her own full health but Koharu (11, 900 HP and 10 SP); Luna (12) is out of the run. Her member Aoi has
    // the most HP, then her centre, who wears no memorias in the sample's encore deck.
    sortBy("HP");
    EXPECT_EQ(listed(), (std::vector{13, 1, 2, 3, 4, 5, 7, 6, 8, 9, 10, 14}));
    game.Tap("sortButton.orderButton");
    EXPECT_EQ(listed(), (std::vector{11, 14, 10, 9, 8, 6, 7, 5, 4, 3, 2, 1})) << "the order flipped";
    sortBy("SP");
    EXPECT_EQ(listed(), (std::vector{11, 14, 10, 9, 8, 6, 7, 5, 4, 3, 2, 1})) << "the others' 60 SP tie";
    sortBy("Name");
    EXPECT_EQ(listed(), (std::vector{8, 1, 13, 2, 10, 11, 9, 7, 5, 3, 14, 6})) << "Akane, Aoi, Aoi, Hinata, ... Sumire";

    game.Tap("filterButton");
    game.Tap("Intelligence");
    EXPECT_TRUE(game.Shows("Showing 4 of 14"));
    game.Tap("Apply");
    EXPECT_EQ(listed(), (std::vector{9, 3, 6, 12})) << "Mio, Sakura, Sumire, and Luna still last";
    EXPECT_EQ(game.TextOf("possessionText"), "Members 4/14");
    SavePicture("EncoreEventMemberSelectFiltered");
}

// The rival opens on its main unit; a sub-unit shows her own status and her card area, empty when she wears none;
// holding opens her details.
TEST_F(EncoreEventFlow, TheRivalShowsTheUnitChosen)
{
    OpenTheMap();
    game.Tap("Acoustic Hour");
    ASSERT_EQ(game.TopView(), ViewNames::TownGameEventEncoreEventRivalInformation);
    EXPECT_TRUE(game.Shows("[In the Spotlight] Aoi Kirisawa")) << "the main unit first";
    EXPECT_TRUE(game.Shows("Rival's center cards"));

    game.Tap("rival2");
    EXPECT_FALSE(game.Shows("[In the Spotlight] Aoi Kirisawa"));
    EXPECT_TRUE(game.Shows("Her card")) << "a sub-unit shows her own card's area";
    game.Tap("rival2");
    EXPECT_TRUE(game.Shows("Her card")) << "choosing her again changes nothing";
    game.Tap("subUnitMemoriaThumnailButton");
    EXPECT_EQ(game.TopView(), ViewNames::TownGameEventEncoreEventRivalInformation) << "she wears no card";

    game.Hold("rival2", 1);
    EXPECT_EQ(game.TopView(), ViewNames::TownMemberSubUnitDetail);
    game.Back();
    game.Tap("rival1");
    EXPECT_TRUE(game.Shows("[In the Spotlight] Aoi Kirisawa"));
    game.Tap("rival7");
    EXPECT_TRUE(game.Shows("[In the Spotlight] Aoi Kirisawa")) << "an empty slot does nothing";
}

TEST_F(EncoreEventFlow, ARunWithoutADifficultyShowsNothingForgetsTheDeckAndAsksForOne)
{
    EditRun([](JsonValue& run) { run["difficulty"] = 0; });
    OpenTheRoad([] {
        StoredSettings::SetString(StoredSettingsKeys::EncoreEventDeckData(), R"({"encoreEventId":6,"deckUnits":[]})");
    });
    game.UntilView(ViewNames::TutorialTipsDialog).Tap("Close");

    ASSERT_EQ(game.TopView(), ViewNames::TownGameEventEncoreEventDifficultySelect);
    const auto choice = TopArguments<EncoreEventDifficultSelectProperties>();
    EXPECT_EQ(choice->EncoreEventId(), 6);
    EXPECT_EQ(choice->TotalPoint(), 120);
    EXPECT_FALSE(StoredSettings::HasKey(StoredSettingsKeys::EncoreEventDeckData()));
    EXPECT_FALSE(EntityRepository::Get<GameEventEntity>()->EncoreEvent) << "the next answer builds a new run";
}

// The choice's tips come once; each confirmation names the hard condition; the map then opens on floor 1 alone.
TEST_F(EncoreEventFlow, ChoosingADifficultyStartsTheRunOnItsFirstFloor)
{
    EditRun([](JsonValue& run) {
        run["difficulty"] = 0;
        run["cleared_quest_ids"] = JsonValue::Array{};
    });
    OpenTheRoad();
    ASSERT_EQ(game.TopView(), ViewNames::TutorialTipsDialog);
    game.Tap("Close");
    ASSERT_EQ(game.TopView(), ViewNames::TownGameEventEncoreEventDifficultySelect);

    game.Tap("normalPress");
    ASSERT_EQ(game.TopView(), ViewNames::CommonDialog);
    EXPECT_TRUE(game.Shows("You will climb on Normal. Hard takes members with 1 or more breakthroughs."));
    game.Tap("Close");
    EXPECT_EQ(Sent("/api/game_event/encore_event/select_difficulty"), 0u);

    game.Tap("hardPress").Tap("primaryButton");
    const auto sent = server.Requests("/api/game_event/encore_event/select_difficulty");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(JsonValue::Parse(sent[0].body)["difficulty"].Int(), 2);
    ASSERT_EQ(game.TopView(), ViewNames::TownGameEventEncoreEventMap);
    EXPECT_EQ(Sent(Run), 2u) << "the map asks again";
    EXPECT_EQ(EntityRepository::Get<GameEventEntity>()->EncoreEvent->SelectedDifficulty,
              RaidEncoreEventDifficulty::hard);
    EXPECT_TRUE(game.Shows("Hard"));
    OpenTheMemberSelect("One More Song");
    EXPECT_EQ(game.TopView(), ViewNames::TownGameEventEncoreEventMemberSelect) << "floor 1 is the one to fight";
    game.Back();
    game.Tap("Lights Back On");
    EXPECT_EQ(game.TopView(), ViewNames::TownGameEventEncoreEventRivalInformation) << "floor 2 is locked";
}

// A wait of more than a day reads in whole hours; once the time has come the countdown ends, so the start-over tips
// open once and not again each second while the player reads them.
TEST_F(EncoreEventFlow, TheCountdownCountsWholeHoursAndEndsWhenTheStartOverIsPossible)
{
    FixedTime clock("2030-06-05 12:00");
    server.SetGameTime({2030, 6, 5, 12, 0, 0, ServerDateTime::ServerTimeZone});
    EditRun([](JsonValue& run) { run["resetable_at"] = "$now+30h"; });
    OpenTheMap();
    EXPECT_TRUE(game.Shows("30:00:00") || game.Shows("29:59:59"));
    game.Back();

    EditRun([](JsonValue& run) { run["resetable_at"] = "$now+3s"; });
    game.Tap("startButton");
    ASSERT_EQ(game.TopView(), ViewNames::TownGameEventEncoreEventMap);
    for (int second = 0; second < 8; ++second) {
        clock.Advance(TimeSpan::FromSeconds(1));
        game.Advance(1);
    }
    ASSERT_EQ(game.TopView(), ViewNames::TutorialTipsDialog) << "the start over's tips, the first time";
    const auto stack = game.Stack();
    EXPECT_EQ(std::count(stack.begin(), stack.end(), std::string(ViewNames::TutorialTipsDialog)), 1);
    ReadTheResettableTips();
    EXPECT_EQ(game.TopView(), ViewNames::TownGameEventEncoreEventMap);
    EXPECT_TRUE(game.Shows("You may start over"));
}

// The encore closes on 30 June at 23:59:59, and every request of it is refused after that. A start over due after the
// close is never offered: the panel counts down to the close, then says that the event has ended, and the button stays
// off even once the start over's own time has passed.
TEST_F(EncoreEventFlow, AStartOverDueAfterTheCloseIsNeverOffered)
{
    FixedTime clock("2030-06-30 22:00");
    server.SetGameTime({2030, 6, 30, 22, 0, 0, ServerDateTime::ServerTimeZone});
    EditRun([](JsonValue& run) { run["resetable_at"] = "$now+9h"; });
    OpenTheMap();
    EXPECT_TRUE(game.Shows("The event ends in"));
    EXPECT_TRUE(game.Shows("1:59:59") || game.Shows("1:59:58"));
    EXPECT_FALSE(game.Shows("Start over in"));
    EXPECT_FALSE(game.Shows("8:59:59") || game.Shows("9:00:00")) << "no count to a start over that would be refused";
    game.Tap("Start over");
    EXPECT_EQ(game.TopView(), ViewNames::TownGameEventEncoreEventMap);
    EXPECT_EQ(Sent("/api/game_event/encore_event/reset"), 0u);

    // The last second still counts; the next one is after the close.
    clock.Advance(TimeSpan::FromSeconds(7199));
    game.Advance(1);
    EXPECT_TRUE(game.Shows("0:00:00") || game.Shows("0:00:01"));
    for (const int seconds : {2, 9 * 3600}) {
        SCOPED_TRACE(seconds);
        clock.Advance(TimeSpan::FromSeconds(seconds));
        game.Advance(1);
        EXPECT_TRUE(game.Shows("The event has ended"));
        EXPECT_TRUE(game.Shows("No start over"));
        EXPECT_FALSE(game.Shows("You may start over"));
        game.Tap("Start over");
        EXPECT_EQ(game.TopView(), ViewNames::TownGameEventEncoreEventMap) << "no tips, no question";
    }
    EXPECT_EQ(Sent("/api/game_event/encore_event/reset"), 0u);
}

// The events' tips and the start over's, read to their last page, are kept on the device: after a restart neither
// comes over its screen again, and the start over's own button still opens them.
TEST_F(EncoreEventFlow, TipsReadToTheirLastPageStayReadAfterARestart)
{
    EditRun([](JsonValue& run) { run["resetable_at"] = "2030-06-05T11:00:00+09:00"; });
    OpenTheRoad();
    game.UntilView(ViewNames::TutorialTipsDialog);
    ReadTheResettableTips();
    ASSERT_EQ(game.TopView(), ViewNames::TownGameEventEncoreEventMap);

    game.Launch().StartInTown();
    game.Tap("live").Tap("Events");
    ASSERT_EQ(game.TopView(), ViewNames::TownGameEventTop) << "the events' tips were read";
    SelectEventBanner(game, 7);
    game.Tap("startButton");
    EXPECT_EQ(game.TopView(), ViewNames::TownGameEventEncoreEventMap) << "the start over's tips were read";

    game.Tap("tipsButton");
    ASSERT_EQ(game.TopView(), ViewNames::TutorialTipsDialog);
    game.Tap("Close");
    EXPECT_EQ(game.TopView(), ViewNames::TownGameEventEncoreEventMap) << "read once, they may be closed early";
}

TEST_F(EncoreEventFlow, TheStartOverIsRefusedBeforeItsTimeAndThenLeadsToTheChoice)
{
    OpenTheMap();
    game.Tap("Start over");
    EXPECT_EQ(game.TopView(), ViewNames::TownGameEventEncoreEventMap) << "the button is off until the time";
    EXPECT_EQ(Sent("/api/game_event/encore_event/reset"), 0u);
    game.Back();

    EditRun([](JsonValue& run) { run["resetable_at"] = "2030-06-05T11:00:00+09:00"; });
    game.Tap("startButton");
    game.UntilView(ViewNames::TutorialTipsDialog);
    ReadTheResettableTips();
    game.Tap("Start over");
    ASSERT_EQ(game.TopView(), ViewNames::CommonDialog);
    game.Tap("Close");
    EXPECT_EQ(Sent("/api/game_event/encore_event/reset"), 0u) << "closing the question does nothing";

    game.Tap("Start over").Tap("primaryButton");
    EXPECT_EQ(Sent("/api/game_event/encore_event/reset"), 1u);
    game.UntilView(ViewNames::TutorialTipsDialog).Tap("Close");
    ASSERT_EQ(game.TopView(), ViewNames::TownGameEventEncoreEventDifficultySelect);

    // A new run: nothing cleared, and a day until the next start over.
    game.Tap("normalPress").Tap("primaryButton");
    ASSERT_EQ(game.TopView(), ViewNames::TownGameEventEncoreEventMap);
    EXPECT_TRUE(EntityRepository::Get<GameEventEntity>()->EncoreEvent->ClearedQuestIds.empty());
    EXPECT_TRUE(game.Shows("23:59:")) << "a day to the next start over";
}

} // namespace
} // namespace Orvel
