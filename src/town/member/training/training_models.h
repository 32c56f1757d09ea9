#pragma once

#include "base/numbers/random.h"
#include "base/ref.h"
#include "masterdata/table.h"
#include "masterdata/units/unit_types.h"
#include "network/apis/units/unit_growth.h"
#include "town/member/training/training_item_model.h"

#include <optional>

namespace Orvel {
struct SubUnitData;
}

namespace Orvel::Training {

/// A member's four base parameters and the training value that they add up to.
class TrainingMemberParameterModel {
public:
    TrainingMemberParameterModel() = default;
    TrainingMemberParameterModel(Orvel::UnitType type, int strength, int agility, int intelligence, int vitality);
    TrainingMemberParameterModel(Orvel::UnitType type, const UnitTrainingStatus& status);

    void Setup(int strength, int agility, int intelligence, int vitality);
    void Setup(const TrainingMemberParameterModel& values);
    /// Twice the parameter of her type, the other two, and one and a half times vitality, rounded down. In float, as
    /// the server adds it up.
    int GetTrainingValue() const;
    /// With the training value left at 0, as the status answer would carry it.
    UnitTrainingStatus ToStatus() const;

    Orvel::UnitType unitType{};
    int Strength = 0;
    int Agility = 0;
    int Intelligence = 0;
    int Vitality = 0;
    int TrainingValue = 0;
};

/// The parameter sets that the training screen shows of one member.
class TrainingStatusModel {
public:
    TrainingStatusModel(int unitId, const UnitTrainingStatus& base, const UnitTrainingStatus& max);

    /// The change shown becomes hers.
    void OnSave();
    /// The change shown is dropped.
    void OnRestore();
    bool IsStatusMax() const;

    Row<SubUnitData> subUnit;
    TrainingMemberParameterModel CurrentParameter;
    TrainingMemberParameterModel MaxBaseParameter;
    /// After minus before, of the change shown.
    TrainingMemberParameterModel DiffBaseParameter;
    TrainingMemberParameterModel BeforeParameter;
    TrainingMemberParameterModel AfterBaseParameter;
};

/// The outcomes that one training rank draws from, sorted once for every draw to come.
struct TrainingEffectTable {
    struct Effect {
        int Weight;
        int MinInt;
        int MaxInt;
    };
    struct Group {
        float GrowRate;
        /// By weight, then id, both descending.
        std::vector<Effect> Effects;
        int64_t TotalWeight;
    };
    /// By grow rate, then id, both descending.
    std::vector<Group> Groups;

    static TrainingEffectTable Of(int trainingId);
};

/// One member's trainings of one rank, drawn from the seed that the server dealt for it.
///
/// The server replays the reported steps from the same seed, so every draw, bound and tie-break here is part of the
/// protocol.
class TrainingExecutionModel {
public:
    explicit TrainingExecutionModel(Ref<Orvel::UnitTrainingSeed> seed);

    /// One run: a single step, or while `IsAuto` up to `bulkCount` steps that end with the first failure or the
    /// maxima. A step that the tables cannot draw ends the run uncounted and takes back its draws.
    void Training(TrainingStatusModel& status, int bulkCount, bool isBulk, UnitTrainingType type,
                  Ref<TrainingItemModel> item);
    /// False when the step could not be drawn; the generator then stands where it stood.
    bool DoTraining(TrainingStatusModel& status);
    /// The change of one parameter, or none when the tables hold no outcome for it.
    std::optional<int> DoTrainingByType(int parameter, int maximum);
    /// A value between both bounds that is not 0; none for a range that holds only 0.
    std::optional<int> LotInt(int minimum, int maximum);

    void SetIsAuto(bool isAuto) { IsAuto = isAuto; }
    /// Failures that were not reported move to the unsent count unless `allSent`.
    void ResetExecutionCount(bool allSent);
    /// The seed record with the generator's state after the last step, which continues the same sequence.
    Ref<Orvel::UnitTrainingSeed> GetUnitTrainingSeed();
    /// A seed of fewer than four words or with a 0 among them draws nothing.
    bool HasValidSeed() const { return isValidSeed; }

    int ExecutionCount() const { return SuccessExecutionCount + FailedExecutionCount + UnsentFailedExecutionCount; }
    int ExecutionCountExcludingUnsent() const { return SuccessExecutionCount + FailedExecutionCount; }

    Ref<Orvel::UnitTrainingSeed> UnitTrainingSeed;
    TrainingMemberParameterModel AddBaseParameter;
    int SuccessExecutionCount = 0;
    int FailedExecutionCount = 0;
    /// Failures that were discarded and ride along with the next report.
    int UnsentFailedExecutionCount = 0;
    bool IsSuccess = false;
    bool IsMaxStatus = false;
    bool IsAuto = false;
    std::optional<UnitTrainingType> LastSelectedType;
    Ref<TrainingItemModel> LastSelectedTrainingItem;

private:
    Xorshift xorshift;
    TrainingEffectTable effects;
    bool isValidSeed = false;
};

} // namespace Orvel::Training
