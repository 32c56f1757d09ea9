/*
 * Declares the widgets that show a member's parameters and training value on both sides of a
 * training run. The before and after widgets each hold one child per parameter and hand the
 * numbers down, while the children own the texts and colours. Each Setup replaces what an earlier
 * one showed, so the widgets can be filled again for another member or run.
 */
#pragma once

#include "base/colour.h"
#include "engine/scene/component.h"
#include "network/apis/units/unit_growth.h"

namespace Orvel {
class Graphic;
class UILocalizationText;
} // namespace Orvel

namespace Orvel::Training {

class TrainingMemberParameterModel;

/// One parameter before training, against its maximum.
class TrainingMemberStatus final : public Component {
public:
    // Has to come before IsOverflow, which answers false until then.
    void Setup(int beforeValue, int maxValue);
    bool IsOverflow() const { return isOverflow; }

private:
    Handle<UILocalizationText> beforeValueText;
    Handle<UILocalizationText> maxValueText;
    FIELDS(beforeValueText, maxValueText)

    bool isOverflow = false;
};

/// The four parameters before training, which block it once all are at their maxima.
class TrainingMemberStatusBefore final : public Component {
public:
    void Setup(const UnitTrainingStatus& base, const UnitTrainingStatus& max);
    void Setup(const TrainingMemberParameterModel& base, const UnitTrainingStatus& max);
    bool IsStatusMax() const;

    // The values that Setup last received, there for callers that need the numbers behind the
    // texts.
    UnitTrainingStatus BaseParameter;

private:
    Handle<TrainingMemberStatus> strength;
    Handle<TrainingMemberStatus> agility;
    Handle<TrainingMemberStatus> intelligence;
    Handle<TrainingMemberStatus> vitality;
    FIELDS(strength, agility, intelligence, vitality)
};

/// One parameter after the last run, coloured by the sign of its change.
class TrainingMemberStatusResult final : public Component {
public:
    // The change is taken as given and not checked against the value, so the caller has to pass a
    // matching pair.
    void Setup(int afterValue, int change);

private:
    Handle<UILocalizationText> afterValueText;
    Handle<Graphic> balloon;
    Handle<UILocalizationText> diffText;
    // The text has its own set of colours, apart from the balloon's: a gain is 136, 225, 124 in
    // the text and 106, 162, 98 in the balloon.
    Color valuePlusColor = Color::FromBytes(136, 225, 124);
    Color valueMinusColor = Color::FromBytes(255, 141, 162);
    Color valueDefaultColor = Color::White();
    Color balloonPlusColor = Color::FromBytes(106, 162, 98);
    Color balloonMinusColor = Color::FromBytes(214, 97, 132);
    Color balloonDefaultColor = Color::FromBytes(139, 123, 154);
    FIELDS(afterValueText, balloon, diffText, valuePlusColor, valueMinusColor, valueDefaultColor, balloonPlusColor,
           balloonMinusColor, balloonDefaultColor)
};

/// The training value after the last run, with a balloon for its change.
class TrainingMemberTrainingValue final : public Component {
public:
    // Sets the number in its default colour and leaves the balloon as it was; UpdateTrainingValue
    // shows or hides that.
    void Setup(int trainingValue);
    void ResetColor();
    void UpdateTrainingValue(int after, int change);

private:
    Handle<UILocalizationText> trainingValueText;
    Handle<UILocalizationText> balloonTrainingValueText;
    Handle<Graphic> balloonBase;
    Handle<Graphic> balloonArrow;
    // The same green and red as the balloon of TrainingMemberStatusResult, used here for the
    // number and the balloon alike.
    Color valuePlusColor = Color::FromBytes(106, 162, 98);
    Color valueMinusColor = Color::FromBytes(214, 97, 132);
    Color valueDefaultColor = Color::FromBytes(131, 115, 146);
    FIELDS(trainingValueText, balloonTrainingValueText, balloonBase, balloonArrow, valuePlusColor, valueMinusColor,
           valueDefaultColor)
};

/// The four parameters and the training value after the last run, covered while there is none.
class TrainingMemberStatusAfter final : public Component {
public:
    // Sets the four parameters to 0 and shows the given training value. The cover is not touched,
    // so SetActivateResultStatus has to be called as well.
    void Setup(int trainingValue);
    void SetupResultParameter(const TrainingMemberParameterModel& after, const TrainingMemberParameterModel& change);
    void UpdateTrainingValue(int after, int change) { trainingValue->UpdateTrainingValue(after, change); }
    // Puts the number of the training value back to its default colour; the balloon parts keep
    // theirs.
    void ResetColorOfBalloon() { trainingValue->ResetColor(); }
    void SetActivateResultStatus(bool isActive);

private:
    Handle<TrainingMemberStatusResult> strength;
    Handle<TrainingMemberStatusResult> agility;
    Handle<TrainingMemberStatusResult> intelligence;
    Handle<TrainingMemberStatusResult> vitality;
    Handle<EngineObject> statusAfterCover;
    Handle<EngineObject> statusAfterResult;
    Handle<TrainingMemberTrainingValue> trainingValue;
    // Active while the training value is hidden, and hidden while it is active.
    Handle<EngineObject> defaultTrainingValueObject;
    FIELDS(strength, agility, intelligence, vitality, statusAfterCover, statusAfterResult, trainingValue,
           defaultTrainingValueObject)
};

} // namespace Orvel::Training
