#include "network/apis/units/unit_growth.h"
#include "tests/support/session_flow.h"
#include "town/member/training/training_models.h"
#include "town/member/training/training_report.h"

namespace Orvel::Training {
namespace {

/// The client's simulation against the stand-in's own copy of the rules: what one replays, the other must have drawn.
class TrainingSessionFlow : public SessionFlow {
public:
    void SetUp() override
    {
        RefreshSession();
        SignInSamplePlayer();
        UnitTrainingStatusRequest request;
        request.unit_id = 201;
        status = Send(request)->Response();
    }

    Ref<UnitTrainingSeed> SeedOf(int rank) const
    {
        for (const Ref<UnitTrainingSeed>& seed : status->training_seeds)
            if (seed->training_id == rank)
                return Clone(seed);
        return nullptr;
    }

    static UnitTrainingSubmitRequest Report(std::deque<bool> flags, Ref<UnitTrainingSeed> seed)
    {
        UnitTrainingSubmitRequest request;
        request.execution = std::move(flags);
        request.training_seed = std::move(seed);
        request.training_type = ToInt(UnitTrainingType::normal);
        request.use_item_type = ToInt(ItemType::consumable_item);
        request.use_item_id = 60;
        return request;
    }

    /// Up to three auto steps at rank B, the first failure kept too, as the client's simulation plays them.
    struct Run {
        TrainingStatusModel model;
        std::deque<bool> flags;
        Ref<UnitTrainingSeed> reached;
    };
    Run ThreeAutoStepsAtRankB() const
    {
        Run run{TrainingStatusModel(201, *status->before_base_parameter, *status->max_base_parameter), {}, nullptr};
        TrainingExecutionModel execution(SeedOf(2));
        execution.SetIsAuto(true);
        execution.Training(run.model, 3, false, UnitTrainingType::auto_, nullptr);
        run.model.OnSave();
        run.flags = TakeExecutionFlags(execution, true);
        run.flags.back() = true;
        run.reached = Clone(execution.GetUnitTrainingSeed());
        return run;
    }

    Ref<UnitTrainingStatusResponse> status;
};

TEST_F(TrainingSessionFlow, TheStandInKeepsWhatItsReplayGivesAndRefusesAnyOtherSeed)
{
    ASSERT_EQ(status->training_seeds.size(), 4u) << "a seed for every rank";
    EXPECT_EQ(status->before_base_parameter->strength, 310);
    EXPECT_EQ(status->max_base_parameter->strength, 408) << "400, raised by her member memorias' 2 %";
    EXPECT_EQ(status->before_base_parameter->training_value, 1360);

    // Up to three auto steps at rank B (what her eight bottles pay for).
    const auto [model, flags, reached] = ThreeAutoStepsAtRankB();

    const Ref<UnitTrainingSeed> early = Clone(reached);
    early->seed[0] ^= 1;
    const auto refused = Send(Report(flags, early));
    EXPECT_EQ(refused->ErrorCode(), "Orvel.Unit.TrainingSeedMismatchError");

    const auto kept = Send(Report(flags, reached));
    ASSERT_TRUE(kept->IsSuccess());
    const Ref<UnitTrainingSubmitResponse> answer = kept->Response();
    ASSERT_EQ(answer->updated_units.size(), 1u);
    const UnitBaseParameter& base = answer->updated_units[0]->base_parameter;
    EXPECT_EQ(base.strength, model.CurrentParameter.Strength);
    EXPECT_EQ(base.agility, model.CurrentParameter.Agility);
    EXPECT_EQ(base.intelligence, model.CurrentParameter.Intelligence);
    EXPECT_EQ(base.vitality, model.CurrentParameter.Vitality);
    ASSERT_EQ(answer->training_seeds.size(), 1u);
    EXPECT_NE(answer->training_seeds[0]->seed, reached->seed) << "a fresh seed";
    EXPECT_EQ(answer->updated_items.at(0)->after_quantity, 8 - 2 * static_cast<int64_t>(flags.size()))
        << "her own bottle, two a step at rank B";

    const auto again = Send(Report(flags, reached));
    EXPECT_EQ(again->ErrorCode(), "Orvel.Unit.TrainingSeedMismatchError") << "the old seed is spent";
}

// Coins pay for the steps as for any price: those that she did not buy go first, her paid ones last, and all of them
// count, as the training screen counts them. With no free coins, one common and 100 paid, rank B's two coins a step
// were refused.
TEST_F(TrainingSessionFlow, CoinsPayForItsStepsAsForAnyPrice)
{
    server.EditDocument("shared/coin", [](JsonValue& coin) {
        coin["free_coin"] = 0;
        coin["common_coin"] = 1;
        coin["paid_coin"] = 100;
    });
    const Run run = ThreeAutoStepsAtRankB();
    UnitTrainingSubmitRequest request = Report(run.flags, run.reached);
    request.use_item_type = ToInt(ItemType::coin);
    request.use_item_id = 0;
    const auto paid = Send(request);
    ASSERT_TRUE(paid->IsSuccess()) << paid->ErrorCode().value_or("");
    const JsonValue coin = server.Document("shared/coin");
    const auto cost = 2 * static_cast<int64_t>(run.flags.size());
    EXPECT_EQ(std::tuple(coin["free_coin"].Long(), coin["common_coin"].Long(), coin["paid_coin"].Long()),
              std::tuple(int64_t{0}, int64_t{0}, 101 - cost));
}

} // namespace
} // namespace Orvel::Training
