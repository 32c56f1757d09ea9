/*
 * Shows labelled numbers, from a single value up to titled rows of them. The larger widgets pass
 * their numbers to CommonParameter, whose Setup also shows it, so a widget with more places than
 * values has to hide the rest itself. Rows in a titled set are cleared, filled in order and then
 * asked to update their padding, which happens a frame later.
 */
#include "common/status/parameters.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "engine/reactive/timers.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/units/unit_types.h"
#include "network/apis/units/unit_parameters.h"
#include "ui/text/ui_localization_text.h"

#include <cmath>

namespace Orvel {

void CommonParameter::Setup(const Parameter& parameter)
{
    if (!parameter.Title.empty())
        title->Set(parameter.Title);

    // A custom text wins over both the number and its key. A key is set only when given, so a
    // reused widget otherwise keeps the one it has.
    if (!parameter.CustomText.empty()) {
        valueLocalization->Set(parameter.CustomText);
    } else {
        if (!parameter.ValueLocalizationKey.empty())
            valueLocalization->SetLocalizationKey(parameter.ValueLocalizationKey);
        valueLocalization->Set(parameter.Value);
    }

    tagObject->SetActive(parameter.IsActiveTag && !parameter.TagText.empty());
    tagLocalizationText->Set(parameter.TagText);
    overlay->SetActive(parameter.DisabledColor);
    SetActive(true);
}

void CommonParameter::ChangeValueColorWithFont(Color color, FontWeight font)
{
    valueLocalization->SetColor(color);
    valueLocalization->Graphic()->SetWeight(font);
}

void CommonBattleParameter::Setup(int battleParameterValue, float upRate, float percentage, bool isPercentageActive)
{
    parameter->Setup(static_cast<float>(battleParameterValue));
    // A rate of 0 or less hides its text.
    upRateText->SetActive(upRate > 0);
    upRateText->Set(upRate);
    percentageText->SetActive(isPercentageActive);
    percentageText->Set(percentage);
}

void CommonStatus::Setup(UnitType typeOfUnit, const UnitBaseBattleParameter& baseBattleParameter, int value,
                         const std::vector<float>& values)
{
    // Without a highlight object this is false even for a matching type, so such a layout hides
    // the attack values too.
    const bool isMain = mainObject && typeOfUnit == unitType;
    if (mainObject)
        mainObject->SetActive(isMain);
    valueText->Set(value);

    // This is only logged: with 5 numbers and 3 places, the loop below shows the first 3.
    if (values.size() > parameters.size())
        LogError("There are more numbers ({0}) than places to show them ({1})", values.size(), parameters.size());
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (i < values.size())
            parameters[i]->Setup(std::trunc(values[i]));
        else
            parameters[i]->Hide();
    }

    if (isMain) {
        minAttackParameter->Setup(static_cast<float>(baseBattleParameter.min_attack));
        maxAttackParameter->Setup(static_cast<float>(baseBattleParameter.max_attack));
    } else {
        minAttackParameter->Hide();
        maxAttackParameter->Hide();
    }
}

void CommonTitleParameterRow::HideAll()
{
    for (const auto& parameter : titleParameters)
        parameter->Hide();
}

void CommonTitleParameterRow::UpdatePaddingActive()
{
    // A row of one column has no other value to share its width with.
    if (!padding || Count(titleParameters) < 2)
        return;
    // The count is taken a frame later, so it includes what is shown or hidden after this call in
    // the same frame. In a row of three, one visible value switches the padding on; none, two or
    // three switch it off.
    RunNextFrame(this, [this] {
        padding->SetActive(Count(titleParameters, [](const auto& parameter) { return parameter->IsActiveSelf(); }) ==
                           1);
    });
}

void CommonTitleParameterSet::Setup(const std::vector<CommonParameter::Parameter>& parameters)
{
    // Clearing comes first, since the loop below touches only the places it fills and older values
    // would stay in the others.
    HideAllParameters();
    // The rows are joined into one list in order. With rows of two, three values fill the first
    // row and half of the second, which then gets its padding.
    const auto widgets = SelectMany(parameterRows, [](const auto& row) { return row->TitleParameters(); });
    for (int i = 0; i < Count(parameters); ++i)
        At(widgets, i)->Setup(parameters[i]);
    for (const auto& row : parameterRows)
        row->UpdatePaddingActive();
}

void CommonTitleParameterSet::HideAllParameters()
{
    for (const auto& row : parameterRows)
        row->HideAll();
}

void CommonTitleParameterSet::SetTitleValue(std::string_view value)
{
    title->Set(value);
}

REGISTER_COMPONENT(CommonParameter);
REGISTER_COMPONENT(CommonBattleParameter);
REGISTER_COMPONENT(CommonStatus);
REGISTER_COMPONENT(CommonTitleParameterRow);
REGISTER_COMPONENT(CommonTitleParameterSet);

} // namespace Orvel
