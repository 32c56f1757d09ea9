/*
 * Runs the start conditions of tutorial sequences, each built from the JSON that a sequence list
 * would hold. Some read the entities or the view stack at the moment they are asked. Others are
 * latches: they listen for messages from the time they are initialised, remember the last state,
 * and publish a TriggerCheckConditionsMessage when they come true. The tests therefore create the
 * condition first, then publish or open views, and then ask.
 */
#include "base/containers/collections.h"
#include "base/json/json.h"
#include "common/dialogs/acquisition/acquisition_properties.h"
#include "core/objects/component_locator.h"
#include "core/settings/sort_filter_data_manager.h"
#include "messages/guild_messages.h"
#include "messages/overlay_messages.h"
#include "messages/town_broker.h"
#include "network/entities/cards/memoria_entities.h"
#include "network/entities/guild/guild_entity.h"
#include "network/entities/guild/guild_flower_stand_entity.h"
#include "network/entities/player/player_collections.h"
#include "network/entities/player/player_entity.h"
#include "network/entities/units/deck_entity.h"
#include "tests/support/api_test.h"
#include "tests/support/view_test.h"
#include "town/battle/battle_messages.h"
#include "town/gvg/gvg_messages.h"
#include "town/gvg/map_landmark_information_model.h"
#include "town/lottery/gacha_messages.h"
#include "tutorial/sequence/conditions/tutorial_conditions.h"
#include "tutorial/sequence/sequence_kinds.h"
#include "view/ui_screen.h"
#include "view/view_director.h"
#include "view/view_messages.h"

namespace Orvel {
namespace {

// Reads a condition and initialises it, without which a latch would not be ready for the messages
// published next. Each one is tied to the Pvp tutorial, which matters where a condition asks
// whether its own tutorial is finished.
Ref<BaseCondition> ConditionOf(std::string_view json)
{
    const Ref<BaseCondition> condition = SequenceKinds::ReadCondition(JsonValue::Parse(json));
    condition->Initialize(TutorialAfterSignupType::Pvp);
    return condition;
}

class StartConditions : public ApiTest {
public:
    StartConditions()
    {
        SignInSamplePlayer();
        // A view, which some messages carry, belongs to a scene's screens.
        ComponentLocator::Create<UIScreen>();
        ComponentLocator::Create<ViewDirector>();
    }

    // Collects the requests for a check over the whole test, so the sizes compared below are
    // running totals.
    std::vector<TriggerCheckConditionsMessage>& triggers = Record<TriggerCheckConditionsMessage>();
};

TEST_F(StartConditions, WhatThePlayerHasIsReadAtTheCheck)
{
    EntityRepository::Get<PlayerEntity>()->Player->rank = 10;
    const int memorias = Count(EntityRepository::Get<MemoriaEntity>()->Memorias());
    const bool isJoined = EntityRepository::Get<GuildEntity>()->IsGuildJoined();
    // The thresholds sit right at the edge: rank 10 meets 10 but not 11, and the memoria count
    // meets itself but not one more. An empty list of other tutorials is met, and a list with one
    // unfinished entry, as in 1 and 2, is not. fmt writes a bool as true or false, which is valid
    // JSON as it stands.
    const struct {
        std::string json;
        bool isMet;
    } cases[] = {
        {R"({"kind": "PlayerRank", "rank": 10})", true},
        {R"({"kind": "PlayerRank", "rank": 11})", false},
        {fmt::format(R"({{"kind": "MemoriaPossession", "possession": {}}})", memorias), true},
        {fmt::format(R"({{"kind": "MemoriaPossession", "possession": {}}})", memorias + 1), false},
        {R"({"kind": "OtherTutorialCompleted", "tutorialTypes": []})", true},
        {R"({"kind": "OtherTutorialCompleted", "tutorialTypes": [1]})", true},
        {R"({"kind": "OtherTutorialCompleted", "tutorialTypes": [1, 2]})", false},
        {fmt::format(R"({{"kind": "GuildStatus", "isJoin": {}}})", isJoined), true},
        {fmt::format(R"({{"kind": "GuildStatus", "isJoin": {}}})", !isJoined), false},
        {R"({"kind": "CanFlowerStandEnhance"})", false},
        {R"({"kind": "IsSubUnitSetToDeck"})", true},
    };
    // Cleared before the checks, so CanFlowerStandEnhance has to answer false without a flower
    // stand entity and not fail.
    EntityRepository::Clear<GuildFlowerStandEntity>();
    for (const auto& c : cases)
        EXPECT_EQ(ConditionOf(c.json)->IsMeetCondition(), c.isMet) << c.json;
}

TEST_F(StartConditions, ALatchFollowsItsScreenAndAsksForACheckWhenItComesTrue)
{
    const auto single = ConditionOf(R"({"kind": "ShowResumeResult"})");
    Broker::Publish(ShowResumeResultMessage{.IsBulk = true});
    EXPECT_FALSE(single->IsMeetCondition()) << "bulk results do not count";
    Broker::Publish(ShowResumeResultMessage{});
    EXPECT_TRUE(single->IsMeetCondition());
    EXPECT_EQ(triggers.size(), 1u);
    Broker::Publish(HideResumeResultMessage{});
    EXPECT_FALSE(single->IsMeetCondition());

    const auto lost = ConditionOf(R"({"kind": "LoseBoss"})");
    Broker::Publish(Battle::ShowBattleResult{.Mode = GameMode::boss, .IsWin = false});
    EXPECT_TRUE(lost->IsMeetCondition());
    EXPECT_EQ(triggers.size(), 2u);
    // Leaving the battle view resets the latch. This has to come before the stage defeat, or the
    // condition would still be true from the boss.
    Broker::Publish(ViewExit{{View::Create(ViewNames::Battle)}});
    EXPECT_FALSE(lost->IsMeetCondition());
    Broker::Publish(Battle::ShowBattleResult{.Mode = GameMode::stage, .IsWin = false});
    EXPECT_FALSE(lost->IsMeetCondition()) << "only a boss counts";

    const auto memoriaTab = ConditionOf(R"({"kind": "SelectLibraryTab", "libraryTabType": 1})");
    Broker::Publish(ChangeLibraryTabMessage{LibraryTabType::Memoria});
    EXPECT_TRUE(memoriaTab->IsMeetCondition());
    Broker::Publish(ChangeLibraryTabMessage{LibraryTabType::Arcanum});
    EXPECT_FALSE(memoriaTab->IsMeetCondition());
    EXPECT_EQ(triggers.size(), 3u) << "a latch that came false asks for nothing";

    memoriaTab->Cleanup();
    Broker::Publish(ChangeLibraryTabMessage{LibraryTabType::Memoria});
    EXPECT_FALSE(memoriaTab->IsMeetCondition()) << "a condition that was cleaned up hears nothing more";

    const auto result = ConditionOf(R"({"kind": "ShowGachaSceneType", "gachaSceneType": 1})");
    // The top scene is a scene of the lottery as well, but not the one named by the condition, so
    // the latch stays down and no check is asked for.
    Broker::Publish(Lottery::CurrentGachaSceneNotificationMessage{Lottery::GachaSceneType::Top});
    EXPECT_FALSE(result->IsMeetCondition());
    Broker::Publish(Lottery::CurrentGachaSceneNotificationMessage{Lottery::GachaSceneType::Result});
    EXPECT_TRUE(result->IsMeetCondition()) << "the lottery's scenes are heard on the process-wide broker";

    const auto guild = ConditionOf(R"({"kind": "GuildStatus", "isJoin": true})");
    Broker::Publish(UpdateGuildEntityMessage{});
    // The five are the resume result, the lost boss, the memoria tab, the lottery result and now
    // the guild update. Messages that were ignored or that reset a latch added none.
    EXPECT_EQ(triggers.size(), 5u);
}

// Builds the message that opens the member selection for a site. The site's row is used to find
// its group, so the id has to exist in the sample master data.
OpenMemberSelectMessage OpenSelection(int siteId)
{
    const auto site = Table<GvgSiteData>().FirstOrDefault(siteId);
    return {New<MapLandmarkInformationModel>(Table<GvgSiteGroupData>().FirstOrDefault(site->SiteGroupId), site, 1)};
}

TEST_F(StartConditions, TheGuildWarsMemberSelectionIsAbandonedWhenItsOwnSiteChanges)
{
    // Set up before the condition is initialised. The openings are published on this broker, while
    // the changes of owner below go through the guild war's own broker.
    TownBroker town;
    const auto& cancels = Record<TutorialSequenceCancelMessage>();
    const auto selection = ConditionOf(R"({"kind": "OpenGvgMemberSelect"})");
    town.Publish(OpenSelection(5));
    EXPECT_TRUE(selection->IsMeetCondition());

    // Site 6 is not the one selected, so its change of owner neither resets the latch nor cancels
    // the sequence. Site 5 does both.
    GvgZemMessageBroker::Broker().Publish(ZemReceivedChangeOwnerMessage{6});
    EXPECT_TRUE(selection->IsMeetCondition());
    EXPECT_TRUE(cancels.empty());
    GvgZemMessageBroker::Broker().Publish(ZemReceivedFixedOwnerMessage{.SiteId = 5});
    EXPECT_FALSE(selection->IsMeetCondition());
    EXPECT_EQ(cancels.size(), 1u);

    // Her own list, whatever the sample's says she has been through: the guide is not finished yet.
    EntityRepository::Set(New<PlayerTutorialEntity>(std::vector<int>{}));
    // Unlike the memoria tab's condition in the latch test, this one keeps listening after a
    // cleanup as long as its tutorial is unfinished.
    selection->Cleanup();
    town.Publish(OpenSelection(7));
    EXPECT_TRUE(selection->IsMeetCondition()) << "an unfinished tutorial still hears of the next opening";
    // Marks Pvp as finished, the type ConditionOf initialised the condition with. The next cleanup
    // is then final and the opening of site 7 goes unheard.
    EntityRepository::Get<PlayerTutorialEntity>()->Add(ToInt(TutorialAfterSignupType::Pvp));
    selection->Cleanup();
    town.Publish(OpenSelection(7));
    EXPECT_FALSE(selection->IsMeetCondition());
}

TEST_F(StartConditions, AListNamesOnlyKindsAndParametersThatThereAre)
{
    // In turn: no kind, an unknown kind, a misspelt parameter, and a parameter that the kind does
    // not take. Each is refused while reading, so a typing error in a list cannot pass as a
    // condition that is never met.
    for (const std::string_view json : {R"({"rank": 1})", R"({"kind": "Sunshine"})",
                                        R"({"kind": "PlayerRank", "rnak": 1})", R"({"kind": "LoseBoss", "mode": 2})"})
        EXPECT_THROW(SequenceKinds::ReadCondition(JsonValue::Parse(json)), JsonError) << json;
}

class ScreenConditions : public ViewTest {};

class MemberTopConditions : public ViewTest {
public:
    // The member top reads what it stores per world.
    // The memoria list reads the player's stored order.
    MemberTopConditions()
    {
        // Called by its class name because this fixture derives from ViewTest and not from
        // ApiTest.
        ApiTest::UseSampleEnvironment();
        ComponentLocator::Create<SortFilterDataManager>();
    }
};

TEST_F(ScreenConditions, TheScreenOnTopIsReadAtTheCheck)
{
    for (const std::string_view json : {R"({"kind": "OpenLive"})", R"({"kind": "OpenManagement"})"})
        EXPECT_FALSE(ConditionOf(json)->IsMeetCondition()) << json << " without its list";
    // The same condition object is asked before and after the view opens, which shows that it
    // looks at the stack anew each time.
    const auto home = ConditionOf(R"({"kind": "TransitionView", "viewNames": ["TemplateView", "TownHome"]})");
    EXPECT_FALSE(home->IsMeetCondition()) << "with no screen on the stack";
    Open(ViewNames::TemplateView);
    EXPECT_TRUE(home->IsMeetCondition());

    const auto movie = New<GetMovieProperties>();
    movie->SetMovieId(3);
    Open(ViewNames::CommonGetMovie, movie);
    const auto eyecatch = ConditionOf(R"({"kind": "GetEyecatchMovie"})");
    EXPECT_FALSE(eyecatch->IsMeetCondition());
    // The view shares these properties, so a new movie id changes the answer without opening the
    // view again.
    movie->SetMovieId(1);
    EXPECT_TRUE(eyecatch->IsMeetCondition());
}

// The memoria list reads the player's stored order, which is kept per world.
TEST_F(MemberTopConditions, TheMemoriaListsTabIsReadAtTheCheck)
{
    const auto home = ConditionOf(R"({"kind": "TransitionView", "viewNames": ["TemplateView", "TownHome"]})");
    Open(ViewNames::TemplateView);
    Open(ViewNames::TownMemoriaList);
    // The template view is still open underneath, but only the view on top counts.
    EXPECT_FALSE(home->IsMeetCondition());
    EXPECT_FALSE(ConditionOf(R"({"kind": "SelectTabInMemoriaList", "tabType": 1})")->IsMeetCondition())
        << "it shows its first tab";
    EXPECT_TRUE(ConditionOf(R"({"kind": "SelectTabInMemoriaList", "tabType": 0})")->IsMeetCondition());
}

TEST_F(MemberTopConditions, TheSelectionAndTheTabAreReadAtTheCheck)
{
    const auto home = ConditionOf(R"({"kind": "TransitionView", "viewNames": ["TemplateView", "TownHome"]})");
    Open(ViewNames::TemplateView);
    const auto member = New<TownMemberProperties>();
    member->SetUnitId(201);
    member->SetTabType(MemberTopTabType::Memoria);
    Open(ViewNames::TownMember, member);
    EXPECT_FALSE(home->IsMeetCondition());
    EXPECT_TRUE(ConditionOf(R"({"kind": "IsSelectSubUnitInMemberTop"})")->IsMeetCondition());
    EXPECT_TRUE(ConditionOf(R"({"kind": "SelectStatusTabInMemberTop", "tabType": 1})")->IsMeetCondition());
    EXPECT_FALSE(ConditionOf(R"({"kind": "SelectStatusTabInMemberTop", "tabType": 0})")->IsMeetCondition());
    // Unit 201 was a sub unit and 101 is a main unit; the change reaches the open view through the
    // properties it was given.
    member->SetUnitId(101);
    EXPECT_FALSE(ConditionOf(R"({"kind": "IsSelectSubUnitInMemberTop"})")->IsMeetCondition()) << "a main unit";

    Open(ViewNames::TownMemoriaList);
    // The member top's properties still say Memoria, but with the memoria list above it the tab
    // condition no longer holds.
    EXPECT_FALSE(ConditionOf(R"({"kind": "SelectStatusTabInMemberTop", "tabType": 1})")->IsMeetCondition());
}

} // namespace
} // namespace Orvel
