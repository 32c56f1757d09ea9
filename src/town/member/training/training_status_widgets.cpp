/*
 * Fills the texts and colours of the before and after sides of a training run, from plain numbers
 * or from parameter models. The before side also compares each value with its maximum and
 * remembers the outcome, so Setup has to run before IsStatusMax is asked. The after side takes the
 * four parameters and the training value through separate calls, and SetActivateResultStatus
 * decides whether the results or their cover are seen.
 */
#include "town/member/training/training_status_widgets.h"

#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/ui/graphics/graphic.h"
#include "town/member/training/training_models.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel::Training {

namespace {

UnitTrainingStatus StatusOf(const TrainingMemberParameterModel& model)
{
    return model.ToStatus();
}

/// A change always shows its sign.
std::string Signed(int change)
{
    return change > 0 ? fmt::format("+{}", change) : fmt::format("{}", change);
}

} // namespace

void TrainingMemberStatus::Setup(int beforeValue, int maxValue)
{
    beforeValueText->Set(beforeValue);
    maxValueText->Set(maxValue);
    // Reaching the maximum already counts: 100 of 100 gives true, 99 of 100 false.
    isOverflow = beforeValue >= maxValue;
}

void TrainingMemberStatusBefore::Setup(const UnitTrainingStatus& base, const UnitTrainingStatus& max)
{
    strength->Setup(base.strength, max.strength);
    agility->Setup(base.agility, max.agility);
    intelligence->Setup(base.intelligence, max.intelligence);
    vitality->Setup(base.vitality, max.vitality);
    // Keeps the plain numbers, since the child widgets hold only texts and a flag.
    BaseParameter = base;
}

void TrainingMemberStatusBefore::Setup(const TrainingMemberParameterModel& base, const UnitTrainingStatus& max)
{
    // Going through the other overload keeps BaseParameter in step for models too.
    Setup(StatusOf(base), max);
}

bool TrainingMemberStatusBefore::IsStatusMax() const
{
    // A single parameter below its maximum is enough for false.
    return strength->IsOverflow() && agility->IsOverflow() && intelligence->IsOverflow() && vitality->IsOverflow();
}

void TrainingMemberStatusResult::Setup(int afterValue, int change)
{
    afterValueText->Set(afterValue);
    diffText->Set(Signed(change));
    // Only the sign of the change picks the colours: 120 after a change of -5 is shown in the
    // minus colours, however high the value.
    afterValueText->SetColor(change > 0 ? valuePlusColor : change < 0 ? valueMinusColor : valueDefaultColor);
    balloon->SetColor(change > 0 ? balloonPlusColor : change < 0 ? balloonMinusColor : balloonDefaultColor);
}

void TrainingMemberTrainingValue::Setup(int trainingValue)
{
    trainingValueText->Set(trainingValue);
    ResetColor();
}

void TrainingMemberTrainingValue::ResetColor()
{
    trainingValueText->SetColor(valueDefaultColor);
}

void TrainingMemberTrainingValue::UpdateTrainingValue(int after, int change)
{
    // Without a change the balloon parts are hidden and keep their last colour, which the next
    // change replaces.
    const bool hasChange = change != 0;
    balloonBase->SetActive(hasChange);
    balloonArrow->SetActive(hasChange);
    const Color color = change > 0 ? valuePlusColor : change < 0 ? valueMinusColor : valueDefaultColor;
    if (hasChange) {
        balloonBase->SetColor(color);
        balloonArrow->SetColor(color);
    }
    trainingValueText->SetColor(color);
    trainingValueText->Set(after);
    balloonTrainingValueText->Set(Signed(change));
}

void TrainingMemberStatusAfter::Setup(int value)
{
    // No run has a result yet, so each parameter reads 0 with a change of 0, in the default
    // colours.
    for (const auto& part : {strength, agility, intelligence, vitality})
        part->Setup(0, 0);
    trainingValue->Setup(value);
}

void TrainingMemberStatusAfter::SetupResultParameter(const TrainingMemberParameterModel& after,
                                                     const TrainingMemberParameterModel& change)
{
    strength->Setup(after.Strength, change.Strength);
    agility->Setup(after.Agility, change.Agility);
    intelligence->Setup(after.Intelligence, change.Intelligence);
    vitality->Setup(after.Vitality, change.Vitality);
}

void TrainingMemberStatusAfter::SetActivateResultStatus(bool isActive)
{
    statusAfterCover->SetActive(!isActive);
    statusAfterResult->SetActive(isActive);
    // The two objects swap together, and only when the training value's own state differs from the
    // wanted one.
    if (trainingValue->IsActiveSelf() != isActive) {
        trainingValue->SetActive(isActive);
        defaultTrainingValueObject->SetActive(!isActive);
    }
}

REGISTER_COMPONENT(TrainingMemberStatus);
REGISTER_COMPONENT(TrainingMemberStatusBefore);
REGISTER_COMPONENT(TrainingMemberStatusResult);
REGISTER_COMPONENT(TrainingMemberTrainingValue);
REGISTER_COMPONENT(TrainingMemberStatusAfter);

} // namespace Orvel::Training
