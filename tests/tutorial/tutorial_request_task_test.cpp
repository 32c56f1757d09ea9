/*
 * Feeds tutorial tasks with answer files written into a temporary folder and checks how they
 * succeed, fail and recover. Write puts a file where Resources will look, Run executes a task and
 * steps until it is done, and the test then calls OnSuccess itself before it counts on the
 * callback's result. The second fixture goes without tasks: it signs in a sample player and parses
 * the main units directly, which registers the TutorialEntity that its tests change.
 */
#include "base/io/files.h"
#include "common/tutorial/tutorial_entity.h"
#include "content/bundles/asset_bundle_spawner.h"
#include "engine/layout/asset_source.h"
#include "network/apis/player/sign_in.h"
#include "network/apis/units/unit.h"
#include "network/apis/units/unit_records.h"
#include "network/entities/units/player_unit_entity.h"
#include "tests/support/api_test.h"
#include "tests/support/content.h"
#include "tests/support/expected_errors.h"
#include "tests/support/master_data.h"
#include "tutorial/tasks/tutorial_request_task.h"

namespace Orvel {
namespace {

/// Canned answers that are read from a folder of the test's own, as if from the content.
class TutorialRequestTaskTest : public ApiTest {
public:
    // Members are built before this body runs, so the folder exists by the time Resources is
    // pointed at it.
    TutorialRequestTaskTest()
    {
        Resources::SetDirectory(content.Path());
        UseBuiltInContentOnly();
    }

    // Takes the path without its extension, in the form the tasks use: "Tutorial/MainUnits"
    // becomes Tutorial/MainUnits.txt in the folder.
    void Write(const std::string& path, std::string_view text) { ReplaceFile(content / (path + ".txt"), text); }

    // A failed ASSERT leaves only this function, not the calling test, so callers check the task's
    // result themselves.
    static void Run(const Ref<TutorialTask>& task)
    {
        task->Execute();
        ASSERT_TRUE(StepUntil([&] { return task->IsDone(); }));
    }

    // GoogleTest builds a new fixture for each test, so no test sees files that another one wrote.
    TemporaryDirectory content;
};

// The first line is valid JSON on purpose. If it were read as the answer, the deck number would be
// 9 and not 1.
constexpr std::string_view MainUnits = R"({"strength_main_unit": {"deck_number": 9}}
{"strength_main_unit": {"deck_number": 1, "character": {"unit_id": 101}},
 "agility_main_unit": {"deck_number": 1, "character": {"unit_id": 105}},
 "intelligence_main_unit": {"deck_number": 1, "character": {"unit_id": 109}}})";

TEST_F(TutorialRequestTaskTest, TheFirstLineIsSkippedEvenWhenItIsJson)
{
    Write("Tutorial/MainUnits", MainUnits);
    Ref<TutorialMainUnits> answered;
    const auto task = New<TutorialCommonTask<TutorialMainUnits>>("Tutorial/MainUnits");
    task->OnResponse(this, [&](const Ref<TutorialMainUnits>& units) { answered = units; });
    Run(task);

    ASSERT_EQ(task->TaskResult(), TaskResult::Success);
    task->OnSuccess();
    ASSERT_TRUE(answered);
    EXPECT_EQ(answered->strength_main_unit->deck_number, 1);
    // Reading it registered the entity.
    EXPECT_EQ(EntityRepository::Get<TutorialEntity>()->MainUnits().agility_main_unit->character->unit_id, 105);
    // Done is done.
    task->Execute();
    // No frame runs between these calls and the check, so a task that began anew would be caught
    // out of its Ok state.
    task->Retry();
    EXPECT_EQ(task->GetState(), TutorialTask::State::Ok);
}

// The answer is picked by the request's type and the given name, never by its fields. A request
// for 202 therefore still gets the prepared unit 201.
TEST_F(TutorialRequestTaskTest, EveryRequestOfOneTypeAndFileGetsTheSameAnswer)
{
    SignInSamplePlayer();
    Write("Tutorial/Answers/OpenUnit/MemberOpen1", R"(opens the first member
{"player_avatar": {"avatar_id": 2011, "is_open": true},
 "updated_unit": {"character": {"unit_id": 201, "character_id": 1, "unit_type": 1, "avatar_id": 2011}}})");
    for (const int unitId : {201, 202}) {
        UnitOpenUnitRequest request;
        request.unit_id = unitId;
        int opened = 0;
        const auto task = TutorialRequestTask::ToTutorialTask(request, "MemberOpen1")
                              ->OnResponse(this, [&](const Ref<UnitOpenUnitResponse>& response) {
                                  opened = response->updated_unit->UnitId();
                              });
        Run(task);
        ASSERT_EQ(task->TaskResult(), TaskResult::Success) << unitId;
        task->OnSuccess();
        EXPECT_EQ(opened, 201) << unitId;
        // The task goes by the name of its response type, not of its request.
        EXPECT_EQ(TaskName(task), "UnitOpenUnitResponse");
    }
}

TEST_F(TutorialRequestTaskTest, AFailedTaskNamesWhatFailedAndCanBeRetried)
{
    struct Case {
        std::string file;
        std::string error;
    };
    // An empty string stands for a file that is not there. The second file is a single line, which
    // is skipped and leaves nothing to parse; the third breaks off after its note.
    for (const auto& [file, error] :
         {Case{"", "Could not read: Tutorial/Answers/Signin/start"},
          Case{"{\"player\": {}}", "Could not parse: Tutorial/Answers/Signin/start"},
          Case{"a note\n{\"player\": ", "Could not parse: Tutorial/Answers/Signin/start"}}) {
        // Clears the good file that the previous round left behind. On the first round there is
        // none, and remove then simply returns false.
        std::filesystem::remove(content / "Tutorial/Answers/Signin/start.txt");
        if (!file.empty())
            Write("Tutorial/Answers/Signin/start", file);
        const auto task = TutorialRequestTask::ToTutorialTask(PlayerSigninRequest(), "start");
        {
            const ExpectedErrors expected(error);
            // A missing file logs one more error than a broken one, so this expectation is added
            // for that case alone.
            std::optional<ExpectedErrors> unloaded;
            if (file.empty())
                unloaded.emplace("load failed");
            Run(task);
        }
        EXPECT_EQ(task->TaskResult(), TaskResult::Failure) << file;
        EXPECT_EQ(task->GetState(), TutorialTask::State::ErrorHandle);
        EXPECT_EQ(task->TaskProperty()->InquireMessage(), "");

        // Retry reads the file afresh, and a note followed by an empty object is enough to
        // succeed.
        Write("Tutorial/Answers/Signin/start", "a note\n{}");
        task->Retry();
        ASSERT_TRUE(StepUntil([&] { return task->IsDone(); }));
        EXPECT_EQ(task->TaskResult(), TaskResult::Success) << file;
    }
}

// The error names the request's type and no path: what is lacking is a registration, not a file.
TEST_F(TutorialRequestTaskTest, ARequestThatTheTutorialDoesNotAnswerFails)
{
    const auto task = TutorialRequestTask::ToTutorialTask(UnitListRequest(), "start");
    const ExpectedErrors expected("Request not registered: UnitListRequest");
    Run(task);
    EXPECT_EQ(task->TaskResult(), TaskResult::Failure);
}

// Signing in comes first, so the player's units are there before the tutorial's own are
// registered. The parsed value is dropped, as only the registration is needed.
class TutorialEntityTest : public ApiTest {
public:
    TutorialEntityTest()
    {
        SignInSamplePlayer();
        FromJson<TutorialMainUnits>(CannedResponseBody(MainUnits));
    }
};

// Unit 102 is of the agility type, so the prepared agility unit, 105 in the text, is rewritten in
// place with the ids of 102. The player's own units show the change as well.
TEST_F(TutorialEntityTest, TheChosenMainUnitDressesThePreparedUnitOfHerType)
{
    const auto entity = EntityRepository::Get<TutorialEntity>();
    // Member 2's own main unit is of the agility type.
    entity->SetMainUnitId(102);

    const Ref<UnitPlayerMainUnit> unit = entity->PlayerUnit();
    ASSERT_TRUE(unit);
    EXPECT_EQ(unit, entity->MainUnits().agility_main_unit);
    EXPECT_EQ(entity->MainUnitAvatarId(), 1021);
    const UnitCharacter& character = *unit->character;
    EXPECT_EQ(std::tuple(character.unit_id, character.character_id, character.avatar_id, character.costume_id,
                         character.hair_id),
              std::tuple(102, 2, 1021, 21, 2));
    EXPECT_EQ(EntityRepository::Get<PlayerUnitEntity>()->GetMainUnit(1)->UnitId(), 102);
}

TEST_F(TutorialEntityTest, AMainUnitThatTheTablesLackChangesNothing)
{
    const auto entity = EntityRepository::Get<TutorialEntity>();
    entity->SetMainUnitId(101);
    // The valid choice before this one gives the unknown id something to leave untouched.
    entity->SetMainUnitId(999);
    EXPECT_EQ(entity->PlayerUnit()->UnitId(), 101);
}

// The only avatar row fits unit 101 but is not marked as the default, so the search comes up empty
// and no unit is chosen.
TEST_F(TutorialEntityTest, AMainUnitWithoutADefaultAvatarIsAnError)
{
    LoadSampleMasterData(R"(
        [MainUnitAvatar]
        Id   | WearableMainUnitId | IsDefaultAvatar
        1012 | 101                | false)");
    const auto entity = EntityRepository::Get<TutorialEntity>();
    const ExpectedErrors expected("メインユニットアバター」 has no Id (101)");
    entity->SetMainUnitId(101);
    EXPECT_FALSE(entity->PlayerUnit());
}

} // namespace
} // namespace Orvel
