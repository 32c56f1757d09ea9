#pragma once

#include "base/ref.h"

namespace Orvel {

class AvatarThumbnailCellModel;
class SubUnitMemoriaEntity;
class TeamUnit;

/// One unit as the unit dialog lists it, with the marks that its cell shows.
class UnitDialogModel {
public:
    UnitDialogModel(int deckNumber, Ref<Orvel::TeamUnit> teamUnit, bool isSelectable, bool isIgnoreBonus);

    const Ref<AvatarThumbnailCellModel>& Avatar() const { return avatar; }
    const Ref<Orvel::TeamUnit>& TeamUnit() const { return teamUnit; }
    /// She had not been seen in the dialog when this was made.
    bool IsBadge() const { return isBadge; }
    /// Only deck members carry one.
    bool IsEquippedSubUnitMemoria() const;
    bool HasActivatedSubUnitMemoriaExclusiveSkillEffect() const;
    /// As the cache has it now.
    static Ref<Orvel::SubUnitMemoriaEntity> SubUnitMemoriaEntity();

private:
    Ref<AvatarThumbnailCellModel> avatar;
    Ref<Orvel::TeamUnit> teamUnit;
    bool isBadge = false;
};

} // namespace Orvel
