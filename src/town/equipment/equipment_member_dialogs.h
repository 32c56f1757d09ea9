#pragma once

#include "masterdata/table.h"
#include "masterdata/units/unit_types.h"
#include "ui/scroll/scroll_settings.h"

namespace Orvel {
class CommonMemberProfile;
struct EquipmentExclusiveEffectData;
} // namespace Orvel

namespace Orvel::Equipment {

/// One member whom an exclusive piece is made for.
class EquipmentTargetMemberCell final : public InfiniteGridCell {
public:
    struct Model {
        int AvatarId = 0;
        Orvel::UnitType UnitType{};
        /// `none` for a main unit's avatar.
        AvatarRarity Rarity = AvatarRarity::none;
        std::string Title;
        std::string Name;

        std::string RarityText() const;
    };

    void UpdateCell(const Model& model);

private:
    Handle<CommonMemberProfile> memberProfile;
    FIELDS(memberProfile)
};

/// The rows of an exclusive piece, each target sub unit's together, in the order in which each first appears.
Rows<EquipmentExclusiveEffectData> TargetSubUnitRows(int equipmentId);
/// Whom the piece is made for: the avatars of its main-unit type, or each target sub unit's open avatars by rarity.
std::vector<EquipmentTargetMemberCell::Model> TargetMembers(int equipmentId);

} // namespace Orvel::Equipment
