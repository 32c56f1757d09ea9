/*
 * Turns the unit enums into localized texts and bonus values into the numbers shown to the player.
 * Names are built as localization keys from the enum value. For bonuses, the type is first
 * converted together with the value, and the converted type then decides both the text's key and
 * the scale of the number, so the two have to come from the same pair.
 */
#include "masterdata/units/unit_types.h"

#include "base/log.h"
#include "base/numbers/numeric.h"
#include "masterdata/cards/rainbow_fragment.h"
#include "masterdata/localization_text.h"
#include "masterdata/units/unit.h"

namespace Orvel {

namespace {

constexpr std::string_view AddTypeLocalization = "AddType.";
constexpr float Percent = 100;

/// The text under `templateKey` is itself the pattern of a key, which the value's name completes.
template <NamedEnum E>
std::string NameThroughTemplate(std::string_view templateKey, E value)
{
    return LocalizationText::Get(LocalizationText::Format(templateKey, value));
}

bool IsFraction(float value)
{
    // The bound is inclusive: an `add` of 1 is shown as 100 percent, while 1.5 stays as it is.
    return value <= 1;
}

} // namespace

std::string ToName(UnitType type)
{
    return LocalizationText::Get(Format("unit_type_{0}", type));
}

std::string ToDescription(UnitType type)
{
    return LocalizationText::Get(Format("unit_type_description_{0}", type));
}

std::string ToName(UnitParameterType type)
{
    return NameThroughTemplate("UnitParameterTypeFormat", type);
}

std::string ToParameterBoxName(UnitParameterType type)
{
    return NameThroughTemplate("ParameterBoxFormat", type);
}

bool IsMainStatus(UnitParameterType type, int unitId)
{
    // The cast relies on the shared numbers 1 to 3. `vitality` is 4, no unit type, and so fails
    // `IsDefined`; an unknown unit has type 0, which equals no defined type.
    const auto asUnitType = static_cast<UnitType>(type);
    return IsDefined(asUnitType) && asUnitType == GetUnitType(unitId);
}

UnitType GetUnitType(int unitId)
{
    if (unitId < 1)
        return {};
    // Main units are asked first, so an id found in both tables gets the main unit's type.
    if (const auto unit = Table<MainUnitData>().FirstOrDefault(unitId))
        return unit->UnitType;
    if (const auto unit = Table<SubUnitData>().FirstOrDefault(unitId))
        return unit->UnitType;
    return {};
}

AddType GetConvertedAddType(AddType type, float value)
{
    // Only `add` is ever changed; `by_level` stays `by_level` even for 0.5.
    return type == AddType::add && IsFraction(value) ? AddType::ratio : type;
}

float GetConvertedValue(AddType convertedType, float value)
{
    // Expects a type that `GetConvertedAddType` has answered. A raw `add` with 0.05 would come
    // back as 0.05 instead of 5.
    return convertedType == AddType::ratio ? value * Percent : value;
}

std::string GetAddTypeLocalization(AddType type, float value)
{
    return std::string(AddTypeLocalization) + ToString(GetConvertedAddType(type, value));
}

std::string GetParameterText(AddType type, float value)
{
    const float shown = GetConvertedValue(GetConvertedAddType(type, value), value);
    return LocalizationText::Format(GetAddTypeLocalization(type, value), shown);
}

std::string ToParameterLocalizationKey(AddType type, float value)
{
    return Format("add_type_{0}_format", GetConvertedAddType(type, value));
}

int ToDisplayedValue(AddType type, float value)
{
    if (!IsDefined(type)) {
        LogError("Invalid add_type {0}", type);
        return TruncateToInt(value);
    }
    // Here a `by_level` of 0.5 becomes 50 too, though `GetConvertedValue` would leave it alone.
    // Percentages are rounded because the float product can fall just short of a whole number;
    // other values lose their fraction, so an `add` of 2.7 gives 2.
    return type == AddType::ratio || IsFraction(value) ? RoundToInt(value * Percent) : TruncateToInt(value);
}

std::string ToName(AllUnitDeckType type)
{
    switch (type) {
    case AllUnitDeckType::gvg: return LocalizationText::Get("AllUnitDeckType-01");
    case AllUnitDeckType::encore_event: return LocalizationText::Get("AllUnitDeckType-02");
    }
    // Reached only by a value outside the enum, as both cases return.
    LogError("Unsupported AllUnitDeckType : {0}", type);
    return {};
}

std::string ToName(AvatarRarity rarity)
{
    // `none` is answered before any key is built, so it needs no text.
    return rarity == AvatarRarity::none ? "" : NameThroughTemplate("UnitAvatarRarityFormat", rarity);
}

bool IsLrUnitAvatar(AvatarRarity rarity)
{
    return rarity == AvatarRarity::lr;
}

TargetRarity ToRainbowFragmentRarity(AvatarRarity rarity)
{
    if (const auto relation =
            Table<AvatarRarityRelationData>().FirstWhere(&AvatarRarityRelationData::AvatarRarity, rarity))
        return relation->TargetRarity;
    LogError("No rainbow piece for rarity {}. Check the data in rainbow_fragment.xlsx.", rarity);
    return {};
}

} // namespace Orvel
