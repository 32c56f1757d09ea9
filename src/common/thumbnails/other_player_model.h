#pragma once

#include "common/thumbnails/party_select_batch_thumbnail_model.h"

namespace Orvel {

struct UnitSubUnitAndEquipments;

/// A unit of another player's deck, as her party's thumbnails show it. It is never locked, nor marked for a bonus.
class OtherPlayerModel final : public IPartySelectBatchThumbnail {
public:
    /// Her centre.
    OtherPlayerModel(const Row<IAvatar>& avatar, int unitId, Orvel::UnitType unitType);
    /// A member, or an empty place when there is no record or it is empty.
    explicit OtherPlayerModel(const Ref<UnitSubUnitAndEquipments>& deckUnit);

    bool IsMainUnit() const override { return isMainUnit; }
    bool IsSelected() const override { return isSelected; }
    void SetSelected(bool value) override { isSelected = value; }
    bool IsLocked() const override { return false; }
    int FromRank() const override { return 0; }
    int UnitId() const override { return unitId; }
    Ref<SubUnitMemoriaSubUnitMemoria> SubUnitMemoria() const override { return subUnitMemoria; }
    /// Empty, after an error, without a deck unit or when hers is not a member.
    Ref<IUnitPlayerSubUnit> DeckSubPlayerUnit() const override;
    Ref<AvatarThumbnailCellAvatar> Avatar() const override { return avatar; }
    bool IsInteractable() const override { return true; }
    Ref<IDeckUnit> DeckUnit() const override { return deckUnit; }
    bool IsBonus() const override { return false; }

private:
    bool isMainUnit = false;
    Ref<AvatarThumbnailCellAvatar> avatar;
    Ref<IDeckUnit> deckUnit;
    bool isSelected = false;
    int unitId = 0;
    Ref<SubUnitMemoriaSubUnitMemoria> subUnitMemoria;
};

} // namespace Orvel
