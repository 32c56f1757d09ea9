#pragma once

#include "base/colour.h"
#include "engine/scene/component.h"
#include "engine/text/font.h"
#include "masterdata/units/unit_types.h"

namespace Orvel {

class Text;
class UILocalizationText;
struct UnitBaseBattleParameter;

/// One labelled value.
class CommonParameter final : public Component {
public:
    struct Parameter {
        /// When empty, the title stays as it is.
        std::string Title{};
        float Value = 0;
        /// Replaces the layout's format of the value.
        std::string ValueLocalizationKey{};
        /// Greys it.
        bool DisabledColor = false;
        /// Shown instead of the number.
        std::string CustomText{};
        /// A tag also needs a text.
        bool IsActiveTag = false;
        std::string TagText{};
    };

    /// Both also show it.
    void Setup(const Parameter& parameter);
    void Setup(float value) { Setup({.Value = value}); }
    void Hide() { SetActive(false); }
    void ChangeValueColorWithFont(Color color, FontWeight font);

private:
    Handle<UILocalizationText> title;
    Handle<UILocalizationText> valueLocalization;
    Handle<EngineObject> tagObject;
    Handle<UILocalizationText> tagLocalizationText;
    Handle<EngineObject> overlay;
    FIELDS(title, valueLocalization, tagObject, tagLocalizationText, overlay)
};

/// A value with the rate by which it is raised, and what it comes to in percent.
class CommonBattleParameter final : public Component {
public:
    void Setup(int battleParameterValue, float upRate, float percentage, bool isPercentageActive);

private:
    Handle<CommonParameter> parameter;
    Handle<UILocalizationText> upRateText;
    Handle<UILocalizationText> percentageText;
    FIELDS(parameter, upRateText, percentageText)
};

/// The values that go with one unit type. For a unit of that type it is highlighted, and shows her attack too.
class CommonStatus final : public Component {
public:
    void Setup(UnitType typeOfUnit, const UnitBaseBattleParameter& baseBattleParameter, int value,
               const std::vector<float>& values);

private:
    UnitType unitType{};
    OptionalHandle<EngineObject> mainObject;
    Handle<UILocalizationText> valueText;
    std::vector<Handle<CommonParameter>> parameters;
    Handle<CommonParameter> minAttackParameter;
    Handle<CommonParameter> maxAttackParameter;
    FIELDS(unitType, mainObject, valueText, parameters, minAttackParameter, maxAttackParameter)
};

class CommonTitleParameterRow final : public Component {
public:
    const std::vector<Handle<CommonParameter>>& TitleParameters() const { return titleParameters; }
    void HideAll();
    /// In the next frame, keeps a lone value from taking the whole row.
    void UpdatePaddingActive();

private:
    std::vector<Handle<CommonParameter>> titleParameters;
    OptionalHandle<EngineObject> padding;
    FIELDS(titleParameters, padding)
};

/// Values under a title, filled in row by row.
class CommonTitleParameterSet final : public Component {
public:
    /// No more than the rows have room for.
    void Setup(const std::vector<CommonParameter::Parameter>& parameters);
    void HideAllParameters();
    void SetTitleValue(std::string_view value);

private:
    std::vector<Handle<CommonTitleParameterRow>> parameterRows;
    Handle<UILocalizationText> title;
    FIELDS(parameterRows, title)
};

} // namespace Orvel
