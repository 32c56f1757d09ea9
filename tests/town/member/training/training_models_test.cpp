/*
 * Checks how a training step draws its changes, when a run of steps stops, and what is reported of
 * it afterwards. Tests build a TrainingExecutionModel from a seed, run it over a
 * TrainingStatusModel and compare the changes, the counts and the seed it then reports. Several
 * tests walk a second generator, called shadow, through the expected draws, so equal words prove
 * that no draw was added or lost. In the fixture's tables only one effect has a spread of
 * outcomes, which lets results be worked out by hand, while the golden run uses the sample's
 * tables. Counts and unsettled changes stay in the models between calls, so the order of those
 * calls matters.
 */
#include "town/member/training/training_models.h"

#include "tests/support/expected_errors.h"
#include "tests/support/master_data.h"
#include "town/member/training/training_dialog_rules.h"
#include "town/member/training/training_report.h"

#include <gtest/gtest.h>

namespace Orvel::Training {
namespace {

using Seed = Xorshift::Seed;
using testing::ElementsAre;

constexpr Seed SampleSeed{88675124, 123456789, 362436069, 521288629};

// Takes the words as a vector so that a test can also hand over a seed of the wrong length, such
// as three words instead of four.
Ref<UnitTrainingSeed> SeedOf(int trainingId, std::vector<uint32_t> words, int unitId = 201)
{
    return New<UnitTrainingSeed>(UnitTrainingSeed{std::move(words), trainingId, unitId});
}

Ref<UnitTrainingSeed> SeedOf(int trainingId, const Seed& words = SampleSeed)
{
    return SeedOf(trainingId, std::vector<uint32_t>(words.begin(), words.end()));
}

UnitTrainingStatus Status(int strength, int agility, int intelligence, int vitality)
{
    UnitTrainingStatus status;
    status.strength = strength;
    status.agility = agility;
    status.intelligence = intelligence;
    status.vitality = vitality;
    return status;
}

std::vector<uint32_t> Words(const Xorshift& generator)
{
    const Seed seed = generator.GetSeed();
    return {seed.begin(), seed.end()};
}

std::vector<int> Values(const TrainingMemberParameterModel& model)
{
    return {model.Strength, model.Agility, model.Intelligence, model.Vitality};
}

/// Members of the three types; training 1 has two groups of one fixed outcome each, training 2 the weights 5, 3 and
/// 2 that give 1, 2 and 3, training 3 an outcome of -2 to 2 and two groups at one threshold, training 4 a range of
/// only 0, training 5 one group of +9.
constexpr std::string_view Tables = R"(
    [SubUnit]
    Id  | UnitType
    201 | strength
    202 | agility
    203 | intelligence
    [UnitTrainingEffectGroup]
    Id | TrainingId | GrowGroupId | GrowRate
    11 | 1 | 11 | 0
    12 | 1 | 12 | 0.5
    21 | 2 | 21 | 0
    31 | 3 | 31 | 0
    32 | 3 | 32 | 0.5
    33 | 3 | 33 | 0.5
    41 | 4 | 41 | 0
    51 | 5 | 51 | 0
    [UnitTrainingEffect]
    Id  | GrowGroupId | Weight | MinInt | MaxInt
    111 | 11 | 1 | 9  | 9
    121 | 12 | 1 | -3 | -3
    211 | 21 | 3 | 2  | 2
    212 | 21 | 5 | 1  | 1
    213 | 21 | 2 | 3  | 3
    311 | 31 | 1 | -2 | 2
    321 | 32 | 1 | 5  | 5
    331 | 33 | 1 | 7  | 7
    411 | 41 | 1 | 0  | 0
    511 | 51 | 1 | 9  | 9
)";

// Reloads these tables before each of its tests. The golden run is a plain TEST because it loads
// the sample's tables instead.
class TrainingModels : public testing::Test {
protected:
    void SetUp() override { LoadMasterData(Tables); }
};

// The value is the sum of the three parameters, the one of her type once more, and one and a half
// times vitality, rounded down at the end. For strength that is 10 * 2 + 20 + 30 + 7.5 = 77.5, so
// 77; a vitality of -3 alone gives -4.5, so -5. Without a type only the 7.5 is left.
TEST_F(TrainingModels, TheTrainingValueDoublesTheParameterOfHerTypeAndRoundsDown)
{
    EXPECT_EQ(TrainingMemberParameterModel(UnitType::strength, 10, 20, 30, 5).TrainingValue, 77);
    EXPECT_EQ(TrainingMemberParameterModel(UnitType::agility, 10, 20, 30, 5).TrainingValue, 87);
    EXPECT_EQ(TrainingMemberParameterModel(UnitType::intelligence, 10, 20, 30, 5).TrainingValue, 97);
    EXPECT_EQ(TrainingMemberParameterModel(UnitType::strength, 0, 0, 0, -3).TrainingValue, -5) << "down, not to zero";
    {
        ExpectedErrors missingType("UnitTypeの指定がありません。");
        EXPECT_EQ(TrainingMemberParameterModel(UnitType{}, 10, 20, 30, 5).TrainingValue, 7);
    }
    // Past 2^24 the sum is a float's, as the server adds it: 2 * 8388609 + 1 is a tie that rounds to the even 16777220.
    EXPECT_EQ(TrainingMemberParameterModel(UnitType::strength, 8388609, 1, 0, 0).TrainingValue, 16777220);
}

// The ratio of parameter to maximum picks the group with the largest GrowRate it reaches: 49 of
// 100 stays in group 11, 50 of 100 takes group 12. A positive draw is then cut to the room that is
// left, so at 96 of 100 a +9 becomes 4. A negative draw is not cut.
TEST_F(TrainingModels, AParameterChangesByItsDrawUpToItsMaximum)
{
    struct Case {
        int trainingId;
        int parameter;
        int maximum;
        int change;
    };
    for (const Case& c : {
             Case{1, 10, 100, 9},   // below half: +9
             Case{5, 96, 100, 4},   // 4 below the maximum with a draw of 9
             Case{1, 49, 100, 9},   // 0.49
             Case{1, 50, 100, -3},  // exactly half takes the group of 0.5
             Case{1, 100, 100, -3}, // at the maximum a negative draw counts in full
             Case{3, 100, 100, 7},  // at one threshold the larger id wins, and at the maximum a positive draw is 0...
         }) {
        TrainingExecutionModel model(SeedOf(c.trainingId));
        // For training 3 the table holds the raw draw of group 33, which the missing room at 100
        // of 100 turns into 0.
        const int expected = c.trainingId == 3 ? 0 : c.change;
        EXPECT_EQ(model.DoTrainingByType(c.parameter, c.maximum), expected)
            << "training " << c.trainingId << " at " << c.parameter << " of " << c.maximum;
    }
    TrainingExecutionModel model(SeedOf(3));
    EXPECT_EQ(model.DoTrainingByType(60, 100), 7) << "...as below it the group of id 33 gives its 7";
    EXPECT_EQ(model.DoTrainingByType(150, 100), 0) << "a ratio above 1 counts as 1";
}

TEST_F(TrainingModels, TheDrawPicksTheFirstCandidateWhoseRunningWeightExceedsIt)
{
    // Weights sorted 5, 3, 2: draws 1 to 4 give the first, 5 to 7 the second, 8 to 10 the third.
    for (uint32_t word = 1; word <= 40; ++word) {
        const Seed seed{word, 2, 3, 4};
        Xorshift shadow(seed);
        // The shadow draws in the same order as the model, first from 1 to 10, the sum of the
        // weights. The running weights are 5, 8 and 10, so a draw of 5 passes the first candidate,
        // since 5 is not greater than 5. A draw of 10 is exceeded by none of them and still gives
        // the last.
        const int draw = shadow.Range(1, 10);
        TrainingExecutionModel model(SeedOf(2, seed));
        EXPECT_EQ(model.DoTrainingByType(0, 100), draw <= 4 ? 1 : draw <= 7 ? 2 : 3) << "draw " << draw;
        // Each candidate here has a single possible value, yet the model spends a draw on it, so
        // the shadow must step once more.
        shadow.Next();
        EXPECT_EQ(model.GetUnitTrainingSeed()->seed, Words(shadow))
            << "one draw for the candidate and one for its value";
    }
}

TEST_F(TrainingModels, ZeroIsRedrawnAndEveryRedrawIsAStep)
{
    int redraws = 0;
    for (uint32_t word = 1; word <= 200; ++word) {
        const Seed seed{word, 7, 8, 9};
        Xorshift shadow(seed);
        shadow.Next();
        int steps = 1;
        int value = 0;
        while ((value = shadow.Range(-2, 2)) == 0)
            ++steps;
        redraws += steps - 1;
        TrainingExecutionModel model(SeedOf(3, seed));
        EXPECT_EQ(model.LotInt(-2, 2).has_value(), true);
        // LotInt has already moved the generator on, so the model is built again from the same
        // seed; otherwise DoTrainingByType would begin its draws too late.
        model = TrainingExecutionModel(SeedOf(3, seed));
        EXPECT_EQ(model.DoTrainingByType(0, 100), value);
        EXPECT_EQ(model.GetUnitTrainingSeed()->seed, Words(shadow));
    }
    EXPECT_GT(redraws, 0) << "the seeds must reach a zero";
}

TEST_F(TrainingModels, AStepDrawsStrengthAgilityIntelligenceVitalityInTurn)
{
    // Agility is at half of its maximum, so only it takes the failing group.
    TrainingStatusModel status(201, Status(10, 50, 10, 10), Status(100, 100, 100, 100));
    TrainingExecutionModel model(SeedOf(1));
    // One negative change fails the whole step: 9, -3, 9 and 9 add up to 24, yet IsSuccess is
    // false. The changes then stand only in AfterBaseParameter and DiffBaseParameter until OnSave
    // or OnRestore settles them.
    model.Training(status, 1, false, UnitTrainingType::normal, nullptr);

    EXPECT_FALSE(model.IsSuccess);
    EXPECT_THAT(Values(model.AddBaseParameter), ElementsAre(9, -3, 9, 9));
    EXPECT_THAT(Values(status.CurrentParameter), ElementsAre(10, 50, 10, 10)) << "a failure waits to be kept";
    EXPECT_THAT(Values(status.AfterBaseParameter), ElementsAre(19, 47, 19, 19));
    EXPECT_THAT(Values(status.DiffBaseParameter), ElementsAre(9, -3, 9, 9));
    // The difference is valued like a parameter set of its own: strength, the type of unit 201,
    // counts twice, and the 13.5 of vitality loses its half in the rounding.
    EXPECT_EQ(status.DiffBaseParameter.TrainingValue, 9 * 2 - 3 + 9 + 13);
    Xorshift shadow(SampleSeed);
    for (int draw = 0; draw < 8; ++draw)
        shadow.Next();
    EXPECT_EQ(model.GetUnitTrainingSeed()->seed, Words(shadow)) << "two draws for each of the four";

    status.OnRestore();
    EXPECT_THAT(Values(status.CurrentParameter), ElementsAre(10, 50, 10, 10));
    EXPECT_THAT(Values(status.DiffBaseParameter), ElementsAre(0, 0, 0, 0));
}

TEST_F(TrainingModels, AnAutoRunStopsWhereEveryParameterReachesItsMaximum)
{
    TrainingStatusModel status(202, Status(0, 0, 0, 0), Status(40, 30, 20, 45));
    TrainingExecutionModel model(SeedOf(5));
    model.SetIsAuto(true);
    // Each draw is +9, cut to the room left: strength goes 9, 18, 27, 36, 40, while intelligence
    // is full after 9, 18, 20 and then changes by 0. Such steps still count as successes, and the
    // run ends after five of the ten it was allowed.
    model.Training(status, 10, true, UnitTrainingType::bulk, nullptr);

    EXPECT_TRUE(model.IsMaxStatus);
    EXPECT_EQ(model.SuccessExecutionCount, 5) << "45 of vitality takes five steps of 9";
    EXPECT_THAT(Values(status.AfterBaseParameter), ElementsAre(40, 30, 20, 45));
    EXPECT_THAT(Values(status.CurrentParameter), ElementsAre(40, 30, 20, 45));
    EXPECT_THAT(Values(status.DiffBaseParameter), ElementsAre(40, 30, 20, 45));
    EXPECT_TRUE(status.IsStatusMax());
}

TEST_F(TrainingModels, AnAutoRunEndsWithItsFirstFailureWhichAloneIsShown)
{
    // Strength climbs by 9 from 32 and meets the failing group at 50 of 100.
    TrainingStatusModel status(201, Status(32, 0, 0, 0), Status(100, 100, 100, 100));
    TrainingExecutionModel model(SeedOf(1));
    model.SetIsAuto(true);
    // Strength goes 32, 41, 50 in two successes, and at 50 of 100 the third step draws -3. The
    // successes are kept at once and become the new BeforeParameter, so the difference shows the
    // failed step alone until OnSave brings strength to 47.
    model.Training(status, 10, false, UnitTrainingType::auto_, nullptr);

    EXPECT_EQ(model.SuccessExecutionCount, 2);
    EXPECT_EQ(model.FailedExecutionCount, 1);
    EXPECT_THAT(Values(status.CurrentParameter), ElementsAre(50, 18, 18, 18)) << "the kept steps";
    EXPECT_THAT(Values(status.BeforeParameter), ElementsAre(50, 18, 18, 18));
    EXPECT_THAT(Values(status.DiffBaseParameter), ElementsAre(-3, 9, 9, 9));
    status.OnSave();
    EXPECT_THAT(Values(status.CurrentParameter), ElementsAre(47, 27, 27, 27));
}

TEST_F(TrainingModels, TheReportedSeedContinuesTheSameSequence)
{
    TrainingExecutionModel model(SeedOf(1));
    EXPECT_EQ(model.GetUnitTrainingSeed()->seed, std::vector<uint32_t>(SampleSeed.begin(), SampleSeed.end()));
    TrainingStatusModel status(201, Status(0, 0, 0, 0), Status(100, 100, 100, 100));
    model.Training(status, 1, false, UnitTrainingType::normal, nullptr);
    const std::vector<uint32_t> reported = model.GetUnitTrainingSeed()->seed;
    // One step uses eight draws, so a generator started from the reported words must give the
    // ninth number of the original as its first. The words have to be passed on in the order
    // reported.
    Xorshift continued(Seed{reported[0], reported[1], reported[2], reported[3]});
    Xorshift original(SampleSeed);
    for (int draw = 0; draw < 8; ++draw)
        original.Next();
    EXPECT_EQ(continued.Next(), original.Next());
    EXPECT_EQ(model.UnitTrainingSeed->training_id, 1);
    EXPECT_EQ(model.UnitTrainingSeed->unit_id, 201);
}

TEST_F(TrainingModels, ReportsListHeldBackFailuresThenKeptStepsThenFailures)
{
    TrainingExecutionModel model(SeedOf(1));
    model.FailedExecutionCount = 2;
    model.UnsentFailedExecutionCount = 3;
    // Discarded failures join the unsent ones, 3 + 2 = 5, so that a later report can still tell of
    // their draws.
    model.ResetExecutionCount(false);
    EXPECT_EQ(model.UnsentFailedExecutionCount, 5);
    EXPECT_EQ(model.ExecutionCount(), 5);

    model.SuccessExecutionCount = 2;
    model.FailedExecutionCount = 1;
    // With false the run's own failure is left out: five held back and two kept give seven flags,
    // although the counts add up to eight. The call also clears the counts, so they are set anew
    // before the next one.
    EXPECT_THAT(TakeExecutionFlags(model, false), ElementsAre(false, false, false, false, false, true, true));
    EXPECT_EQ(model.ExecutionCount(), 0);
    model.UnsentFailedExecutionCount = 1;
    model.SuccessExecutionCount = 1;
    model.FailedExecutionCount = 1;
    EXPECT_THAT(TakeExecutionFlags(model, true), ElementsAre(false, true, false));

    struct Case {
        int successes;
        int failures;
        int unsent;
        bool isApply;
        // Whether items remain for another step. It matters only for a discarded failure, which
        // may wait in the model as long as a later report can carry it.
        bool covered;
        bool due;
    };
    for (const Case& c : {
             Case{1, 0, 0, false, true, true},  // a success discarded still tells its draws
             Case{0, 1, 0, false, true, false}, // a failure discarded waits while items remain
             Case{0, 1, 0, false, false, true}, // ...and not once they run out
             Case{0, 1, 0, true, true, true},   // a failure kept
             Case{0, 0, 1, true, true, true},   // held-back failures alone, kept
             Case{0, 0, 0, true, true, false},  // nothing ran
         }) {
        model.SuccessExecutionCount = c.successes;
        model.FailedExecutionCount = c.failures;
        model.UnsentFailedExecutionCount = c.unsent;
        EXPECT_EQ(IsFinalReportDue(model, c.isApply, c.covered), c.due)
            << c.successes << " " << c.failures << " " << c.unsent << " " << c.isApply << " " << c.covered;
    }
}

TEST_F(TrainingModels, StepsTheTablesCannotDrawEndTheRunUncountedAndTakeBackTheirDraws)
{
    struct Case {
        const char* what;
        int trainingId;
        std::vector<uint32_t> seed;
        UnitTrainingStatus max;
        const char* error;
    };
    const std::vector<uint32_t> sample(SampleSeed.begin(), SampleSeed.end());
    // Training 4 can only draw 0, and since 0 is redrawn it has to be refused, or the redraws
    // would never end. The maximum of 0 is agility's, second in turn, so a run that drew strength
    // first must give those draws back too. Training 9 has no rows in the tables.
    for (const Case& c : {
             Case{"a range of only 0", 4, sample, Status(100, 100, 100, 100), "no outcome"},
             Case{"a maximum of 0", 1, sample, Status(100, 0, 100, 100), "no outcome"},
             Case{"no groups", 9, sample, Status(100, 100, 100, 100), "no outcome"},
             Case{"a zero word", 1, {1, 0, 3, 4}, Status(100, 100, 100, 100), "seed値に0が設定されています。"},
             Case{"a short seed", 1, {1, 2, 3}, Status(100, 100, 100, 100), "four words"},
         }) {
        ExpectedErrors refused(c.error);
        TrainingStatusModel status(201, Status(0, 0, 0, 0), c.max);
        TrainingExecutionModel model(SeedOf(c.trainingId, c.seed));
        const std::vector<uint32_t> before = model.UnitTrainingSeed->seed;
        model.SetIsAuto(true);
        model.Training(status, 10, true, UnitTrainingType::bulk, nullptr);
        EXPECT_EQ(model.ExecutionCount(), 0) << c.what;
        EXPECT_THAT(Values(status.AfterBaseParameter), ElementsAre(0, 0, 0, 0)) << c.what;
        if (c.seed.size() == 4 && model.HasValidSeed())
            EXPECT_EQ(model.GetUnitTrainingSeed()->seed, before) << c.what;
    }
}

TEST(TrainingItemRank, IndexesClampToTheFourRanks)
{
    EXPECT_EQ(ToIndex(TrainingItemRank::C), 0);
    EXPECT_EQ(ToIndex(TrainingItemRank::S), 3);
    EXPECT_EQ(ToIndex(TrainingItemRank{9}), 3);
    EXPECT_EQ(ToTrainingItemRank(-1), TrainingItemRank::C);
    EXPECT_EQ(ToTrainingItemRank(2), TrainingItemRank::A);
    EXPECT_EQ(ToTrainingItemRank(INT32_MAX), TrainingItemRank::S);
    EXPECT_EQ(Constants::GetPassingExecutedCount(false), 10);
    EXPECT_EQ(Constants::GetPassingExecutedCount(true), 100);
    // A use quantity of 0 gives a count of 0 where a division would fail; at 200 each, 500 covers
    // two steps and leaves 100. Using 600 of 500 is expected to leave the 500 untouched.
    TrainingItemModel item(TrainingItemRank::C, ItemType::money, 0, 0, 500);
    EXPECT_EQ(item.MaxExecutableCount(), 0) << "a free step";
    item.UseQuantity = 200;
    EXPECT_EQ(item.MaxExecutableCount(), 2);
    item.UseItem(600);
    EXPECT_EQ(item.Possession, 500) << "never below zero";
}

/// A thousand normal steps on the sample's rank C: each success kept, each failure discarded and held back.
///
/// The first steps by hand, from the sample's seed for rank C (groups by the ratio: below 0.5 the weights 70, 20, 10
/// of 1..4, 4..8 and -3..-1):
/// - step 1: strength 24/120 draws 90 of 100, which the running weights 70, 90, 100 first exceed at the third
///   candidate (90 is not greater than 90): -3..-1 draws -2. Agility 22 takes the first: 1..4 draws 1; intelligence
///   14: 3; vitality 81: the second, 4..8 draws 6. A failure (-2, 1, 3, 6), discarded.
/// - step 2: 21 → 2, 72 → 8, 38 → 1, 59 → 2: a success to 26, 20, 10, 17, kept.
/// - step 3: strength 98 → -3: a failure.
TEST(TrainingGoldenRun, AThousandStepsGiveOneFrozenReportAndSeed)
{
    LoadSampleMasterData();
    TrainingStatusModel status(201, Status(24, 12, 9, 15), Status(120, 120, 120, 120));
    TrainingExecutionModel model(SeedOf(1));
    const auto item = New<TrainingItemModel>(TrainingItemRank::C, ItemType::money, 0, 100, 1'000'000);
    std::deque<bool> sent;
    std::vector<std::vector<int>> firstChanges;
    for (int step = 0; step < 1000; ++step) {
        model.Training(status, 1, false, UnitTrainingType::normal, item);
        if (step < 3)
            firstChanges.push_back(Values(status.DiffBaseParameter));
        const bool isApply = model.IsSuccess;
        // Items are said to remain, so only a success is due here. For a failure,
        // ResetExecutionCount moves it to the unsent ones and OnRestore drops its changes, so that
        // the next step starts from the last kept parameters.
        if (!IsFinalReportDue(model, isApply, true)) {
            model.ResetExecutionCount(false);
            status.OnRestore();
            continue;
        }
        // The held-back failures come first and this step last: after the failure of step 1, the
        // success of step 2 sends false, true, which are the first two flags expected below.
        std::deque<bool> flags = TakeExecutionFlags(model, true);
        flags.back() = isApply;
        sent.insert(sent.end(), flags.begin(), flags.end());
        status.OnSave();
    }
    // Failures after the last success are still held back. Without this call they would be missing
    // from the 1000 flags.
    std::deque<bool> flush = TakeExecutionFlags(model, true);
    sent.insert(sent.end(), flush.begin(), flush.end());

    EXPECT_THAT(firstChanges, ElementsAre(ElementsAre(-2, 1, 3, 6), ElementsAre(2, 8, 1, 2), ElementsAre(-3, 5, 1, 5)));
    ASSERT_EQ(sent.size(), 1000u);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), true), 219);
    EXPECT_THAT(std::vector<bool>(sent.begin(), sent.begin() + 20),
                ElementsAre(false, true, false, true, true, false, true, true, true, true, true, false, false, false,
                            true, true, true, true, false, true));
    EXPECT_THAT(Values(status.CurrentParameter), ElementsAre(120, 120, 120, 120));
    // Strength counts twice and vitality one and a half times: 240 + 120 + 120 + 180 = 660.
    EXPECT_EQ(status.CurrentParameter.TrainingValue, 660);
    // One draw more or less anywhere in the thousand steps would change these words.
    EXPECT_EQ(model.GetUnitTrainingSeed()->seed,
              (std::vector<uint32_t>{1205716036, 4260123491, 1522362549, 1093925508}));
}

TEST(TrainingDialogRules, EachRanksConfirmationIsAskedOnceUntilAnotherItemOfItIsChosen)
{
    ConfirmationDialogModel confirmations;
    for (const TrainingItemRank rank :
         {TrainingItemRank::C, TrainingItemRank::B, TrainingItemRank::A, TrainingItemRank::S})
        EXPECT_TRUE(confirmations.IsNeedShow(rank)) << ToInt(rank);

    confirmations.ShowConfirmationDialog(TrainingItemRank::A);
    EXPECT_FALSE(confirmations.IsNeedShow(TrainingItemRank::A));
    EXPECT_TRUE(confirmations.IsNeedShow(TrainingItemRank::S)) << "Each rank is asked for itself.";

    confirmations.ResetConfirmationDialog(TrainingItemRank::A);
    EXPECT_TRUE(confirmations.IsNeedShow(TrainingItemRank::A));
}

TEST(TrainingDialogRules, ChoosingOffersStartAndCloseAndATrainedStepOffersDiscardKeepAndStop)
{
    // The order of the buttons is compared too. The outer parentheses keep the commas within the
    // braces from splitting the macro's arguments.
    EXPECT_EQ(ActiveDialogButtons(TrainingState::Select), (std::vector{ButtonType::Back, ButtonType::Normal1}));
    for (const TrainingState trained : {TrainingState::Auto, TrainingState::Save})
        EXPECT_EQ(ActiveDialogButtons(trained),
                  (std::vector{ButtonType::Normal2, ButtonType::Normal3, ButtonType::Alert}));
}

} // namespace
} // namespace Orvel::Training
