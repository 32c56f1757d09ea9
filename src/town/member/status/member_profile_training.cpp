/*
 * Fills a member's short profile from a sub unit record: thumbnail, title, name, level, unit type
 * name and total power. Setup writes everything in one pass and sends the power through
 * SetTotalPower, which can also be called alone to refresh just that figure.
 */
#include "town/member/status/member_profile_training.h"

#include "base/log.h"
#include "common/thumbnails/avatar_thumbnails.h"
#include "engine/scene/component_registry.h"
#include "network/apis/units/unit_records.h"
#include "ui/text/ui_localization_text.h"

#include <algorithm>

namespace Orvel {

REGISTER_COMPONENT(MemberProfileTraining);

void MemberProfileTraining::Setup(const UnitPlayerSubUnit& model)
{
    const auto avatar = model.Avatar();
    const auto cell = avatar.As<const IAvatarThumbnailCell>();
    const auto& character = *model.character;
    const auto unitType = character.GetUnitType();
    avatarThumbnail->Setup(cell->GetAvatarId(), unitType, false, true, true, "", false);
    title->Format(ToName(cell->GetRarity()), avatar->GetTitle());
    level->Format(character.unit_level);
    memberName->Set(cell->GetName());
    SetTotalPower(character.total_battle_point);

    // The first entry with a matching unit type wins, so a duplicate further down the list has no
    // effect. Without a match the label keeps the text it had, and the log names the type.
    const auto localization =
        std::find_if(unitTypeLocalizations.begin(), unitTypeLocalizations.end(),
                     [&](const UnitTypeLocalization& entry) { return entry.unitType == unitType; });
    if (localization != unitTypeLocalizations.end())
        unitTypeName->SetLocalizationKey(localization->localization);
    else
        LogError("No localisation for unit type ({0})", ToString(unitType));
}

void MemberProfileTraining::SetTotalPower(int value)
{
    totalPower->Format(value);
}

void MemberProfileTraining::SetTotalPowerTitle(std::string_view localizationKey)
{
    totalPowerTitle->SetLocalizationKey(localizationKey);
}

} // namespace Orvel
