/*
 * Checks the tutorial from its manager down to the player data it rebuilds. The manager holds the
 * current step, and from it come the messages to the resident views, the return point of a restart
 * and the background download. TutorialInitializeTask then reads the step and the chosen main unit
 * from the manager and fills the entity repository with what a player at that point should have.
 * Both the manager and the repository are shared, so the order is to clear the entities, set the
 * step and the unit, and run the task; the tests then read the entities back.
 */
#include "common/tutorial/starting_members.h"
#include "common/tutorial/tutorial_entity.h"
#include "common/tutorial/tutorial_manager.h"
#include "common/tutorial/tutorial_messages.h"
#include "content/bundles/asset_bundle_spawner.h"
#include "core/settings/world_settings.h"
#include "engine/layout/asset_source.h"
#include "masterdata/tables/guides/tutorials.h"
#include "masterdata/units/avatar.h"
#include "masterdata/units/character.h"
#include "masterdata/units/unit.h"
#include "messages/bg_movie_messages.h"
#include "messages/global_menu_messages.h"
#include "network/apis/cards/equipment_records.h"
#include "network/apis/player/account.h"
#include "network/entities/cards/equipment_entities.h"
#include "network/entities/player/player_collections.h"
#include "network/entities/units/deck_entity.h"
#include "network/entities/units/player_avatar_entity.h"
#include "network/entities/units/player_unit_entity.h"
#include "network/models/deck/deck.h"
#include "tests/support/api_test.h"
#include "tests/support/content.h"
#include "tests/support/expected_errors.h"
#include "tests/support/master_data.h"
#include "tutorial/tasks/tutorial_initialize_task.h"
#include "view/view_index.h"

namespace Orvel {
namespace {

using enum TutorialStepType;

// Records each message as a word, so that a test compares both which messages were sent and in
// what order.
class TutorialResidentViewTest : public ApiTest {
public:
    /// What the resident views were told, in order.
    std::string Told()
    {
        std::string told;
        // The exchange empties the list as it is read, so a call returns just what was sent since
        // the one before.
        for (const std::string& message : std::exchange(messages, {}))
            told += (told.empty() ? "" : " ") + message;
        return told;
    }

    void Listen()
    {
        // The subscribers take a copy of this lambda, because the local is gone once Listen
        // returns while they go on being called.
        const auto add = [this](std::string text) { messages.push_back(std::move(text)); };
        Broker::Receive<ActiveBackgroundMessage>().Subscribe(
            this, [add](const auto& message) { add(message.IsActive ? "background" : "no-background"); });
        Broker::Receive<GlobalHeaderButtonsActiveMessage>().Subscribe(
            this, [add](const auto& message) { add(message.IsActive ? "header" : "no-header"); });
        Broker::Receive<ForceSwitchGlobalMenuMessage>().Subscribe(
            this, [add](const auto& message) { add(message.IsOpen ? "menu-open" : "menu-closed"); });
        Broker::Receive<GlobalMenuTouchGuardActiveMessage>().Subscribe(
            this, [add](const auto& message) { add(message.IsActive ? "guard" : "no-guard"); });
        Broker::Receive<InactiveBgMovie>().Subscribe(this, [add](const auto&) { add("stop-movie"); });
        Broker::Receive<RootCanvasGroupFade>().Subscribe(
            this, [add](const auto& message) { add(message.IsActive ? "menu-fades-in" : "menu-fades-out"); });
    }

    std::vector<std::string> messages;
};

TEST_F(TutorialResidentViewTest, EachStepHasItsResidentViews)
{
    Listen();
    struct Case {
        TutorialStepType step;
        std::string told;
    };
    // Messages that a step does not send matter too: the first two steps leave the background
    // alone, AfterDemoProduceMovie no longer stops the movie, and from MemberFragment on the menu
    // is guarded instead of closed.
    for (const auto& [step, told] : {
             Case{Start, "no-header menu-closed no-guard stop-movie"},
             Case{SelectCenter, "no-header menu-closed no-guard stop-movie"},
             Case{AfterSelectCenterAdv, "no-background no-header menu-closed no-guard stop-movie"},
             Case{AfterDemoProduceMovie, "no-background no-header menu-closed no-guard"},
             Case{MemberFragment, "no-background header guard"},
             Case{MemberOpen1, "no-background header guard menu-fades-in"},
             Case{End, "no-background header guard menu-fades-in"},
         }) {
        TutorialManager::Instance()->SetStep(step);
        TutorialManager::Instance()->UpdateResidentView();
        EXPECT_EQ(Told(), told) << ToString(step);
    }
}

using TutorialWorldsTest = ApiTest;

TEST_F(TutorialWorldsTest, AWorldInWhichThePlayerHasAnAccountHasItsTutorialEnded)
{
    LoadSampleMasterData();
    const auto tutorial = TutorialManager::Instance();
    // Asked before the response as well, so that the change can be put down to the list that is
    // applied next.
    EXPECT_FALSE(tutorial->IsTutorialEnd(2));
    Apply<PlayerUnsignedWorldListResponse>(R"({"player_world_list": [{"world_id": 2, "player_name": "Mika"}]})");
    EXPECT_TRUE(tutorial->IsTutorialEnd(2));
    // World 3 is not in the list, so one account does not end the tutorial everywhere.
    EXPECT_FALSE(tutorial->IsTutorialEnd(3));
}

/// With the sample content's index, so that what the device lacks is known.
using TutorialRestartTest = SampleContentFlow;

TEST_F(TutorialRestartTest, ARestartFallsBackToTheReturnPointAndFetchesWhatTheTutorialLacks)
{
    // Row 3 is no return point, so a restart there has to go back to row 2, the nearest one before
    // it, and not to Start. Row 2 leaves its view name empty on purpose.
    LoadSampleMasterData(R"(
        [TutorialStep]
        Id | StepType       | IsReturnPoint | ReturnPointViewName
        1  | Start          | true          | TutorialStepMoviePlayer
        2  | MemberFragment | true          |
        3  | MemberOpen1    | false         |)");
    // Held by reference and taken before the restart, so that it fills as messages are published.
    const auto& started = Record<StartBackgroundDownloadMessage>();
    const auto tutorial = TutorialManager::Instance();
    tutorial->SetStep(MemberOpen1);
    {
        // The missing view name is reported as an error, but the step still moves. The scope
        // limits the expectation to the restart itself.
        const ExpectedErrors expected("TutorialStepType [MemberFragment] has no ReturnPointViewName");
        tutorial->RestartStep();
    }
    EXPECT_EQ(tutorial->CurrentStep(), MemberFragment);
    ASSERT_EQ(started.size(), 1u);
    // The request is for what the tutorial requires, not for the content as a whole.
    EXPECT_EQ(started[0].RequiredTimingType, DlcRequiredTimingType::Tutorial);
    EXPECT_TRUE(tutorial->IsBackgroundDownloading);

    // The flag is cleared by this message, not by the restart having returned.
    Broker::Publish(FinishBackgroundDownloadMessage{});
    EXPECT_FALSE(tutorial->IsBackgroundDownloading);
}

/// Canned answers from the sample content, as the tutorial reads them.
class TutorialInitializeTest : public ApiTest {
public:
    TutorialInitializeTest()
    {
        // The tutorial's files are copied to a temporary directory, which then becomes the
        // resource directory, so the tests read from the copy.
        std::filesystem::copy(SourceDirectory() / "assets/bundles/Tutorial", content / "Tutorial",
                              std::filesystem::copy_options::recursive);
        Resources::SetDirectory(content.Path());
        UseBuiltInContentOnly();
    }

    // Puts the player where a return to this step would. A failed ASSERT leaves only this helper,
    // so the calling test goes on with whatever the repository then holds.
    static void Resume(TutorialStepType step, int mainUnitId)
    {
        // Without this, entities from an earlier call in the same test could pass for the work of
        // the new one.
        EntityRepository::ClearAll();
        const auto tutorial = TutorialManager::Instance();
        // The step and the unit must be set before Execute, since the task is given neither of
        // them.
        tutorial->SetStep(step);
        tutorial->SetCurrentTutorialMainUnitId(mainUnitId);
        const auto task = New<TutorialInitializeTask>();
        task->Execute();
        // The task finishes over several steps, so its result is read only once it reports that it
        // is done.
        ASSERT_TRUE(StepUntil([&] { return task->IsDone(); })) << ToString(step);
        ASSERT_EQ(task->TaskResult(), TaskResult::Success) << ToString(step);
        // Nothing else runs the task here, so its success handler has to be called by hand.
        task->OnSuccess();
    }

    static EquipmentList Worn(int mainUnitId)
    {
        // The first argument asks for a main unit, the second says which one.
        return EntityRepository::Get<PlayerEquipmentEntity>()->Find(true, mainUnitId);
    }

    TemporaryDirectory content;
};

TEST_F(TutorialInitializeTest, EveryReturnPointRebuildsThePlayerAndHasAView)
{
    for (const TutorialStepData& row : Table<TutorialStepData>()) {
        // Other steps are not resumed directly: a restart falls back from them to a return point.
        if (!row.IsReturnPoint)
            continue;
        EXPECT_TRUE(ViewIndex::Find(row.ReturnPointViewName))
            << ToString(row.StepType) << " " << row.ReturnPointViewName;
        // This relies on the order of the enum: before DemoProduce no centre has been chosen yet,
        // from there on 105 stands in for the choice.
        Resume(row.StepType, row.StepType < DemoProduce ? TutorialManager::NotSelectMainUnitId : 105);
        EXPECT_TRUE(EntityRepository::GetOrNull<TutorialEntity>()) << ToString(row.StepType);
        // The player owns one piece for each row of the initial equipment, whatever the step.
        EXPECT_EQ(EntityRepository::Get<PlayerEquipmentEntity>()->Equipments().size(),
                  Table<InitialEquipmentsData>().size())
            << ToString(row.StepType);
    }
}

TEST_F(TutorialInitializeTest, TheChosenCenterStandsForTheMainUnitWithTheTutorialsPhotos)
{
    // Member 5's own main unit is of the agility type.
    Resume(MemberJoin1, 105);
    const auto entity = EntityRepository::Get<TutorialEntity>();
    EXPECT_EQ(entity->PlayerUnit(), entity->MainUnits().agility_main_unit);
    // The 1 is not the unit's own id: the main unit found under it must carry the chosen 105.
    EXPECT_EQ(EntityRepository::Get<PlayerUnitEntity>()->GetMainUnit(1)->UnitId(), 105);
    const auto& photos = EntityRepository::Get<PlayerHomePhotoEntity>()->Galleries();
    // Asserted rather than expected, since the next line reads the first element.
    ASSERT_EQ(photos.size(), 1u);
    EXPECT_EQ(photos[0]->id, 14);
    // The home setting stores an avatar id, not a unit id, so the avatar that 105 can wear is
    // looked up first.
    const auto avatar = Table<MainUnitAvatarData>().FirstWhere(&MainUnitAvatarData::WearableMainUnitId, 105);
    ASSERT_TRUE(avatar);
    EXPECT_EQ(EntityRepository::Get<PlayerHomePhotoEntity>()->Setting()->unit_avatar_id, avatar->Id)
        << "the home shows the tutorial's main unit";
}

TEST_F(TutorialInitializeTest, EquipmentIsWornAgainOnlyAfterTheEquipmentStep)
{
    Resume(EquipmentMember, 105);
    EXPECT_TRUE(Worn(105).empty());

    // Resume clears the repository, so the worn piece comes from this step alone and is not left
    // from the one above.
    Resume(EquipmentEnhance, 105);
    const EquipmentList worn = Worn(105);
    ASSERT_EQ(worn.size(), 1u);
    // The first initial piece that an agility unit can wear.
    EXPECT_EQ(worn[0]->equipment_id, 2);
}

/// The centres that a new player may choose: every member who has joined, as the centre select lists them.
std::vector<Row<MainUnitData>> OfferedCentres()
{
    return Table<MainUnitData>().Where([](const MainUnitData& unit) {
        // All three must hold: an avatar that the unit can wear, a character who has joined, and
        // one whose main unit is open.
        return Table<MainUnitAvatarData>().FirstWhere(&MainUnitAvatarData::WearableMainUnitId, unit.Id) &&
               unit.Character()->IsJoin() && unit.Character()->IsOpenMainUnit();
    });
}

TEST_F(TutorialInitializeTest, WhateverHerCentreHerFirstMembersAreTwoOthersAtEveryReturnPoint)
{
    // These are avatar ids; the ids of the units come separately from UnitIds below.
    constexpr int Hinata = 2021, Rin = 2051, Akane = 2081;
    // The usual pair is Hinata and Rin. Characters 2 and 5 get Akane in place of one of them: 2
    // has no Hinata and 5 has no Rin.
    const std::map<int, std::vector<int>> othersOf{{2, {Rin, Akane}}, {5, {Hinata, Akane}}};
    const auto centres = OfferedCentres();
    // Guards against a loop over too few centres, or none, which would pass without checking much.
    ASSERT_GE(centres.size(), 12u);
    for (const Row<MainUnitData>& centre : centres) {
        const std::vector<int> avatars = TutorialStartingMembers::AvatarIds(centre->Id);
        const auto other = othersOf.find(centre->CharacterId);
        const std::vector<int> hers = other == othersOf.end() ? std::vector{Hinata, Rin} : other->second;
        // Compared in order, because the deck further down is filled in the same order.
        EXPECT_EQ(avatars, hers) << centre->Id;
        const std::vector<int> units = TutorialStartingMembers::UnitIds(centre->Id);

        // Her pieces before they open, her members once they have, and the two in her deck after they joined.
        for (const TutorialStepType step : {MemberFragment, MemberAdv, BeforeProduceAdv}) {
            Resume(step, centre->Id);
            const auto pieces = EntityRepository::Get<PlayerAvatarEntity>();
            // All three candidates are asked for, so that a piece of the one who was not picked is
            // noticed as well. The pieces are there at each of the three steps.
            for (const int avatar : {Hinata, Rin, Akane})
                EXPECT_EQ(static_cast<bool>(pieces->GetSubUnitAvatar(avatar)), std::ranges::count(avatars, avatar) == 1)
                    << centre->Id << " " << ToString(step) << " " << avatar;
            std::vector<int> members;
            for (const auto& unit : EntityRepository::Get<PlayerUnitEntity>()->SubUnits())
                members.push_back(unit->UnitId());
            const std::vector<int> opened = step == MemberFragment ? std::vector<int>{} : units;
            // The order of the owned units does not matter, unlike the places in the deck.
            EXPECT_THAT(members, testing::UnorderedElementsAreArray(opened)) << centre->Id << " " << ToString(step);
            const auto deck = EntityRepository::Get<DeckEntity>()->ProduceDeck()->PlayerDeck();
            std::vector<int> places;
            for (const auto& place : deck->player_deck_units)
                places.push_back(place->unit_id);
            // A place holding 0 is empty. The deck has three, and the third stays empty even after
            // both members have joined.
            const std::vector<int> joined =
                step == BeforeProduceAdv ? std::vector{units[0], units[1], 0} : std::vector{0, 0, 0};
            EXPECT_EQ(places, joined) << centre->Id << " " << ToString(step);
        }
    }
}

TEST_F(TutorialInitializeTest, WithNoCentreChosenThePreparedUnitsStayAsTheyCame)
{
    // With no choice made there is no player unit to put in place of a prepared one, so it has to
    // stay null.
    Resume(Start, TutorialManager::NotSelectMainUnitId);
    EXPECT_FALSE(EntityRepository::Get<TutorialEntity>()->PlayerUnit());
}

} // namespace
} // namespace Orvel
