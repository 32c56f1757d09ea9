#pragma once

#include "masterdata/units/unit_interfaces.h"

namespace Orvel {

class IDeckUnit;
class IPlayerUnit;

/// An avatar as the cell of one particular unit shows it.
class AvatarThumbnailCellAvatar final : public IAvatarThumbnailCell {
public:
    AvatarThumbnailCellAvatar(const Row<IAvatar>& avatar, int unitId, UnitType unitType);

    int GetUnitId() const override { return unitId; }
    AvatarRarity GetRarity() const override { return thumbnail->GetRarity(); }
    /// The title and the name, run together.
    std::string GetName() const override { return avatar->GetTitle() + ShortName(); }
    bool GetIsMainUnit() const override { return thumbnail->GetIsMainUnit(); }
    int GetAvatarId() const override { return thumbnail->GetAvatarId(); }
    UnitType GetUnitType() const override { return unitType; }

    std::string ShortName() const { return thumbnail->GetName(); }
    Row<CharacterData> Character() const { return avatar->GetWearableUnit()->GetCharacter(); }

private:
    Row<IAvatar> avatar;
    /// The same row.
    Row<IAvatarThumbnailCell> thumbnail;
    int unitId;
    UnitType unitType;
};

/// A member's cell, with her place in a deck and the mark of a memoria that favours her.
class IAvatarThumbnailBonus {
public:
    virtual ~IAvatarThumbnailBonus() = default;
    virtual Ref<AvatarThumbnailCellAvatar> Avatar() const = 0;
    virtual bool IsInteractable() const = 0;
    virtual Ref<IDeckUnit> DeckUnit() const = 0;
    virtual bool IsBonus() const = 0;
};

class AvatarThumbnailCellModel : public IAvatarThumbnailBonus {
public:
    AvatarThumbnailCellModel(int deckNumber, const Row<IAvatar>& avatar, bool isInteractable,
                             Ref<IPlayerUnit> playerUnit, Ref<IDeckUnit> deckUnit, bool isIgnoreBonus);
    /// One of the player's members, in no deck. It has no avatar if the player lacks her.
    explicit AvatarThumbnailCellModel(int subUnitId);

    Ref<AvatarThumbnailCellAvatar> Avatar() const override { return avatar; }
    bool IsInteractable() const override { return isInteractable; }
    Ref<IDeckUnit> DeckUnit() const override { return deckUnit; }
    void SetDeckUnit(Ref<IDeckUnit> unit) { deckUnit = std::move(unit); }
    const Ref<IPlayerUnit>& PlayerUnit() const { return playerUnit; }
    /// By the deck's memorias as they were when this was first asked.
    bool IsBonus() const override;

private:
    void WrapAvatar(const Row<IAvatar>& row);

    int deckNumber = 0;
    bool isInteractable = true;
    Ref<IPlayerUnit> playerUnit;
    Ref<IDeckUnit> deckUnit;
    bool isIgnoreBonus = false;
    Ref<AvatarThumbnailCellAvatar> avatar;
    mutable std::optional<bool> isBonus;
};

} // namespace Orvel
