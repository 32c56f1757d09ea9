#include "base/json/json.h"
#include "base/text/format.h"
#include "core/settings/stored_settings_keys.h"
#include "core/settings/world_settings.h"
#include "engine/storage/stored_settings.h"
#include "engine/timeline/timeline_director.h"
#include "network/apis/units/unit_growth.h"
#include "network/apis/units/unit_records.h"
#include "network/entities/units/player_unit_entity.h"
#include "network/entity_repository.h"
#include "tests/support/game_flow.h"
#include "tests/support/shared_process.h"
#include "town/member/lesson/lesson_models.h"
#include "town/member/lesson/lesson_widgets.h"

#include <gmock/gmock.h>

namespace Orvel {
namespace {

constexpr std::string_view ExecutionPath = "/api/unit/lesson/execution";
constexpr std::string_view BreakthroughPath = "/api/unit/breakthrough";

/// The lesson dialog opened from the member top. Its stones are Lesson Notes (100 points, "stone1"), Lesson Memo (30,
/// "stone2") and Lesson Score (500, "stone3"). Hinata is at star level 6 of her first breakthrough with 2,100 points,
/// 700 short of the next; Sakura is at the star cap of no breakthrough, which she can pay for.
class LessonFlow : public GameFlow {
public:
    static constexpr int Hinata = 202;
    static constexpr int Sakura = 203;
    // Item ids, as requests and stock use them, of the stones whose widgets are stone2 and stone3.
    // Lesson Notes, stone1, is item 3 and stands as a bare number below.
    static constexpr int Memo = 61;
    static constexpr int Score = 62;

    void Start(std::string_view icon)
    {
        game.StartInTown();
        game.Tap("footerButtons.member");
        game.Tap("Members");
        game.UntilView(ViewNames::TownMember);
        game.Tap(icon);
        game.Tap("lessonButton");
        game.UntilView(ViewNames::TownMemberLessonDialog);
    }

    /// The lessons of a stone as the device will draw them, from the seed that the stand-in deals first.
    Lesson::LessonExecutionModel Predicted(int itemId) const
    {
        // The named local keeps the document alive while the loop below walks words inside it. The
        // item must have an entry in the seeds, because the result of FindItem is dereferenced
        // directly.
        const JsonValue tables = server.Document("shared/units/lesson");
        UnitLessonSeed seed;
        seed.item_id = itemId;
        for (const JsonValue& word : (*tables["seeds"].FindItem("item_id", itemId))["seed"].Items())
            seed.seed.push_back(static_cast<uint32_t>(word.Long()));
        return Lesson::LessonExecutionModel(seed);
    }

    // Turns a seed into the JSON form that a request carries. Widening to int64_t keeps the upper
    // half of the range positive: 0xFFFFFFFF becomes 4294967295 and not -1.
    static JsonValue Words(const Xorshift::Seed& seed)
    {
        JsonValue::Array words;
        for (const uint32_t word : seed)
            words.push_back(int64_t{word});
        return words;
    }

    JsonValue Her(int unitId) const
    {
        const JsonValue units = server.Document("shared/units/sub_units");
        for (const JsonValue& unit : units.Items())
            if (unit["character"]["unit_id"].Int() == unitId)
                return unit["character"];
        return {};
    }

    Ref<UnitPlayerSubUnit> Cached(int unitId) const
    {
        return EntityRepository::Get<PlayerUnitEntity>()->GetSubUnit(unitId);
    }

    int64_t Held(std::string_view stone) const { return game.Find<Lesson::LessonItem>(stone)->PossessionCount(); }

    void CloseParameterBox()
    {
        if (game.FindOrNull("backgroundButton"))
            game.Tap("backgroundButton");
    }
};

const CasesPerProcess lessonFlowCases("LessonFlow", 3, "each case opens the lessons and waits through their effects");

TEST_F(LessonFlow, TapsSpendAtOnceAndReportOnlyWhenTheStarLevelRises)
{
    Start("icon2");
    Lesson::LessonExecutionModel memo = Predicted(Memo);
    Lesson::LessonExecutionModel score = Predicted(Score);

    game.Tap("stone2");
    int gained = memo.Lesson()->AddLessonPoint;
    EXPECT_EQ(Held("stone2"), 39) << "spent at once";
    EXPECT_TRUE(server.Requests(ExecutionPath).empty()) << "30 to 150 points raise nothing";

    int taps = 0;
    // The number of taps depends on the draws, so the loop stops on the points. Two taps are
    // enough at worst: 2,100 + 30 + 500 + 500 = 3,130, which stays within the stock of three
    // Scores.
    while (2100 + gained < 2800) {
        ASSERT_TRUE(server.Requests(ExecutionPath).empty()) << "no star level yet after " << taps << " taps";
        game.Tap("stone3");
        gained += score.Lesson()->AddLessonPoint;
        ++taps;
    }
    ASSERT_EQ(server.Requests(ExecutionPath).size(), 1u) << "the tap that raised her star level reported at once";
    const JsonValue sent = server.LastBody(ExecutionPath);
    EXPECT_EQ(sent["unit_id"].Int(), Hinata);
    const JsonValue& infos = sent["lesson_execution_infos"];
    ASSERT_EQ(infos.Items().size(), 2u) << "the unused Lesson Notes are not reported";
    EXPECT_EQ(infos.At(0)["item_id"].Int(), Memo);
    EXPECT_EQ(infos.At(0)["execution_count"].Int(), 1);
    EXPECT_EQ(infos.At(0)["seed"], Words(memo.GetLessonInfo().Seed)) << "the state after the last draw";
    EXPECT_EQ(infos.At(1)["item_id"].Int(), Score);
    EXPECT_EQ(infos.At(1)["execution_count"].Int(), taps);
    // One entry covers all the taps on a stone, so its points are the sum that the model keeps and
    // not the last draw: two plain Scores would report 1,000.
    EXPECT_EQ(infos.At(1)["add_point"].Int(), score.GetLessonInfo().AddLessonPoint);

    CloseParameterBox();
    EXPECT_EQ(Her(Hinata)["total_lesson_point"].Int(), 2100 + gained);
    // A lower bound, because a big draw can pass more than one level: 3,600 points are already
    // level 8.
    EXPECT_GE(Her(Hinata)["star_level"].Int(), 7);
    EXPECT_EQ(Cached(Hinata)->character->total_lesson_point, 2100 + gained);
    EXPECT_EQ(Cached(Hinata)->character->star_level, Her(Hinata)["star_level"].Int());
    EXPECT_EQ((*server.Document("shared/player_items").FindItem("item_id", Score))["quantity"].Int(), 3 - taps);

    // The fresh seeds start a new count: the next report holds only what follows.
    game.Tap("stone2");
    game.Tap("Close");
    EXPECT_EQ(game.TopView(), ViewNames::TownMember);
    ASSERT_EQ(server.Requests(ExecutionPath).size(), 2u) << "closing reported the pending use";
    const JsonValue last = server.LastBody(ExecutionPath)["lesson_execution_infos"];
    ASSERT_EQ(last.Items().size(), 1u);
    EXPECT_EQ(last.At(0)["execution_count"].Int(), 1);
    // Read from the request and not predicted, because this use was drawn from seeds dealt after
    // the first report, which the models above do not know.
    const int closingPoints = last.At(0)["add_point"].Int();
    EXPECT_EQ(Cached(Hinata)->character->total_lesson_point, 2100 + gained + closingPoints)
        << "the closing answer reached the cache after the dialog was gone";
    EXPECT_EQ(Cached(Hinata)->character->total_lesson_point, Her(Hinata)["total_lesson_point"].Int());
}

// Each use tells its own success, and that alone: the three effects shared one name for their words, so that every use,
// a plain one too, showed "Ultra great success!!" over the other two, and a great success was never seen as one.
TEST_F(LessonFlow, EachUseShowsTheWordsOfItsOwnSuccessAlone)
{
    Start("icon2");
    const std::vector<std::string> words{"Success", "Great success!", "Ultra great success!!"};
    // The effects are gathered from the top of the hierarchy, inactive objects included, so that
    // one which is not playing is found too. The order of the search has to match the success
    // types, as the index serves as the type below.
    Handle<Transform> root = game.Find("stone1")->GetTransform();
    while (root->Parent())
        root = root->Parent();
    std::vector<Handle<TimelineDirector>> effects;
    for (const auto& effect : root->GetComponentsInChildren<TimelineDirector>(Inactive::Include))
        if (effect->GetObject()->Name() == "successEffects")
            effects.push_back(effect);
    ASSERT_EQ(effects.size(), words.size()) << "one effect per success type, in the order of their values";
    std::vector<size_t> played;
    // Declared after played, so it is destroyed first and the subscriptions end before the vector
    // that their handlers refer to.
    Lifetime watching;
    for (size_t type = 0; type < effects.size(); ++type)
        effects[type]->OnPlayed().Subscribe(&watching, [&played, type] { played.push_back(type); });
    // The words that an effect shows halfway through, of the three.
    const auto shownHalfway = [&](TimelineDirector& effect) {
        effect.SetTime(effect.Duration() / 2);
        effect.Evaluate();
        std::vector<std::string> shown;
        for (const std::string& text : game.VisibleTexts())
            if (std::ranges::find(words, text) != words.end())
                shown.push_back(text);
        // Runs the effect to its end, so that its words do not linger when the next stone is
        // tapped.
        effect.SetTime(effect.Duration());
        effect.Evaluate();
        return shown;
    };

    // The first draws that the stand-in's seeds deal: a great success for Lesson Notes, a plain one for Lesson Memo.
    for (const auto& [stone, itemId] : {std::pair{"stone1", 3}, std::pair{"stone2", Memo}}) {
        // Success types count from 1 and the vectors from 0: a great success is 2, which gives
        // index 1 and "Great success!".
        const auto type = static_cast<size_t>(Predicted(itemId).Lesson()->SuccessType) - 1;
        played.clear();
        game.Tap(stone);
        ASSERT_THAT(played, testing::ElementsAre(type)) << stone;
        EXPECT_THAT(shownHalfway(*effects[type]), testing::ElementsAre(words[type])) << stone;
    }
}

TEST_F(LessonFlow, AHoldSpendsUntilReleaseAndReportsThen)
{
    Start("icon2");
    // Two Lesson Scores are 1,000 points at least: the hold raises her star level, but stock and cap remain.
    game.Hold("stone3", 0.8);
    // How many stones a hold uses depends on its timing and the draws, so the count is taken from
    // the stock and compared with the report. Two or more show that the hold repeats and that
    // passing 2,800 points midway sent no report of its own, as it does with a tap.
    const int64_t used = 3 - Held("stone3");
    EXPECT_GE(used, 2);
    ASSERT_EQ(server.Requests(ExecutionPath).size(), 1u) << "one report, on release";
    EXPECT_EQ(server.LastBody(ExecutionPath)["lesson_execution_infos"].At(0)["execution_count"].Int(), used);
    CloseParameterBox();

    game.Tap("Close");
    EXPECT_EQ(server.Requests(ExecutionPath).size(), 1u) << "closing with nothing pending sends nothing";
}

TEST_F(LessonFlow, ThePriorityStoneIsStoredAndBatchesAskOnceADay)
{
    Start("icon2");
    EXPECT_EQ(StoredSettings::GetInt(StoredSettingsKeys::PriorityLessonStoneId()), Memo) << "the smallest at first";
    game.Tap("stone3.priorityButton");
    EXPECT_TRUE(game.Toasted("Lesson Score will be spent first."));
    EXPECT_EQ(StoredSettings::GetInt(StoredSettingsKeys::PriorityLessonStoneId()), Score);

    // The dialog is opened twice: cancelling the first time must neither send a report nor store
    // the skip for today.
    game.Tap("One star up");
    game.UntilView(ViewNames::TownMemberLessonBatchConfirmDialog);
    EXPECT_TRUE(game.Shows("Lesson Score first, until her star level rises by one?"));
    game.Tap("Cancel");
    EXPECT_EQ(game.TopView(), ViewNames::TownMemberLessonDialog);
    EXPECT_TRUE(server.Requests(ExecutionPath).empty()) << "cancelled";

    game.Tap("One star up");
    game.UntilView(ViewNames::TownMemberLessonBatchConfirmDialog);
    game.Tap("checkBox");
    game.Tap("Start");
    ASSERT_EQ(server.Requests(ExecutionPath).size(), 1u);
    // Score first while it fits the points still wanted; the smaller stones close the gap.
    const JsonValue infos = server.LastBody(ExecutionPath)["lesson_execution_infos"];
    const JsonValue* spentScore = infos.FindItem("item_id", Score);
    ASSERT_NE(spentScore, nullptr);
    EXPECT_GE((*spentScore)["execution_count"].Int(), 1);
    int total = 2100;
    for (const JsonValue& info : infos.Items())
        total += info["add_point"].Int();
    EXPECT_GE(total, 2800);
    EXPECT_EQ(Her(Hinata)["total_lesson_point"].Int(), total);
    // Level n takes n * (n + 1) * 50 points, and the loop climbs while the total covers the next
    // level. With 2,800 it reaches 6 (2,100) and 7 (2,800) and stops before 8 (3,600). The bound
    // of 10 is her cap at this breakthrough.
    int starLevel = 5;
    while (starLevel < 10 && (starLevel + 1) * (starLevel + 2) * 50 <= total)
        ++starLevel;
    EXPECT_TRUE(game.Shows("Lessons done"));
    EXPECT_TRUE(game.Shows(Format("Star level {0}!", starLevel)));
    SavePicture("LessonFlow-BatchResult");
    EXPECT_FALSE(StoredSettings::GetString(
                     Format(StoredSettingsKeys::SkipLessonBatchConfirmToday, WorldSettings::CurrentWorldId()))
                     .empty());
    game.Tap("skipButton");
    CloseParameterBox();

    game.Tap("One star up");
    EXPECT_NE(game.TopView(), ViewNames::TownMemberLessonBatchConfirmDialog) << "not asked again today";
    EXPECT_EQ(server.Requests(ExecutionPath).size(), 2u);
    // This needs the first batch to stop below level 10, since from the cap a second one could
    // raise nothing.
    EXPECT_GT(Her(Hinata)["star_level"].Int(), starLevel);
}

TEST_F(LessonFlow, ClosingDuringTheBatchResultStillKeepsItsAnswer)
{
    Start("icon2");
    // Puts the skip in place directly rather than through the check box. The key carries the world
    // id, and it must be written before the batch button is tapped.
    StoredSettings::SetString(Format(StoredSettingsKeys::SkipLessonBatchConfirmToday, WorldSettings::CurrentWorldId()),
                              "2026-01-01T00:00:00+09:00");
    game.Tap("Up to the limit");
    EXPECT_NE(game.TopView(), ViewNames::TownMemberLessonBatchConfirmDialog) << "skipped for today";
    ASSERT_TRUE(game.Shows("Lessons done"));
    game.Back();
    EXPECT_EQ(game.TopView(), ViewNames::TownMember);
    EXPECT_EQ(server.Requests(ExecutionPath).size(), 1u) << "the batch was reported once";
    EXPECT_EQ(Cached(Hinata)->character->total_lesson_point, Her(Hinata)["total_lesson_point"].Int());
    // Level 10 takes 5,500 points by the formula of the batch test, 3,400 more than she starts
    // with.
    EXPECT_EQ(Cached(Hinata)->character->star_level, 10) << "up to the cap of her first breakthrough";
}

TEST_F(LessonFlow, WithoutStonesTheBatchButtonsOnlyToast)
{
    server.EditDocument("shared/player_items", [](JsonValue& items) {
        for (const int id : {3, Memo, Score})
            (*items.FindItem("item_id", id))["quantity"] = 0;
    });
    Start("icon2");
    // With nothing in stock this tap must leave no pending use, which the dialog would otherwise
    // report on closing.
    game.Tap("stone1");
    game.Tap("Up to the limit");
    EXPECT_TRUE(game.Toasted("You have no lesson stones."));
    EXPECT_EQ(game.TopView(), ViewNames::TownMemberLessonDialog);
    game.Tap("Close");
    EXPECT_TRUE(server.Requests(ExecutionPath).empty());
}

TEST_F(LessonFlow, APaidBreakthroughPlaysTheAwakeningAndShowsTheNewCountAfterIt)
{
    Start("icon3");
    EXPECT_TRUE(game.Shows("5,000")) << "the money it costs";
    game.Tap("Break through");
    game.UntilView(ViewNames::TownMemberAwakening).Until([&] { return game.Shows("New skill"); }, "the new skill");
    const JsonValue sent = server.LastBody(BreakthroughPath);
    EXPECT_EQ(sent["current_breakthrough_count"].Int(), 0);
    // Compared as a whole, so order counts as well as amounts: the 5,000 shown in the dialog, then
    // five of item 5.
    EXPECT_EQ(sent["use_items"], JsonValue::Parse(R"([{"id": 0, "quantity": 5000, "type": 102},
                                                      {"id": 5, "quantity": 5, "type": 111}])"));
    EXPECT_EQ(Cached(Sakura)->character->breakthrough, 0) << "the cache waits for the awakening to close";
    EXPECT_TRUE(game.Shows("New skill"));
    SavePicture("LessonFlow-Awakening");

    game.Tap("closeButton");
    game.UntilView(ViewNames::TownMemberLessonDialog);
    CloseParameterBox();
    EXPECT_EQ(Cached(Sakura)->character->breakthrough, 1);
    EXPECT_EQ(Her(Sakura)["breakthrough"].Int(), 1);
    EXPECT_EQ((*server.Document("shared/player_items").FindItem("item_id", 5))["quantity"].Int(), 7);
    EXPECT_TRUE(game.Shows("Lesson stones")) << "lessons again under the raised cap";
}

TEST_F(LessonFlow, AnUnaffordableBreakthroughOnlyToasts)
{
    server.EditDocument("shared/player_items",
                        [](JsonValue& items) { (*items.FindItem("item_id", 5))["quantity"] = 2; });
    Start("icon3");
    game.Tap("Break through");
    EXPECT_TRUE(game.Toasted("You don't have enough for this breakthrough."));
    EXPECT_TRUE(server.Requests(BreakthroughPath).empty());
}

TEST_F(LessonFlow, AfterAReportIsGivenUpTheDialogStillReportsAndCloses)
{
    Start("icon2");
    // Refuses the report that the hold sends on release. The refused request is still recorded, so
    // the two counted at the end are this one and the closing one.
    server.FailNext(std::string(ExecutionPath), 400, "Orvel.Unit.LessonSeedMismatchError");
    game.Hold("stone3", 0.8);
    EXPECT_TRUE(game.Shows("Your lesson could not be confirmed. Please try again."));
    game.Tap("Back");
    game.Tap("Close");
    EXPECT_EQ(game.TopView(), ViewNames::TownMember);
    EXPECT_EQ(server.Requests(ExecutionPath).size(), 2u) << "the closing report still went out";
}

} // namespace
} // namespace Orvel
