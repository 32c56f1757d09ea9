/*
 * Declares what a party place offers to the screens, and the editable version for the player's own
 * party. The model answers some questions from its own fields, but the avatar, interactability and
 * bonus by way of Model, which creates the cell model when it is missing. Those getters are
 * therefore const yet may allocate, and what they return follows the last unit set.
 */
#pragma once

#include "common/thumbnails/avatar_thumbnail_cell_model.h"

namespace Orvel {

class IUnitPlayerSubUnit;
struct SubUnitMemoriaSubUnitMemoria;

/// A place in a party, be it the player's or another's.
class IPartySelectBatchThumbnail : public IAvatarThumbnailBonus {
public:
    virtual bool IsMainUnit() const = 0;
    virtual bool IsSelected() const = 0;
    virtual void SetSelected(bool value) = 0;
    virtual bool IsLocked() const = 0;
    /// The player rank that unlocks it.
    virtual int FromRank() const = 0;
    virtual int UnitId() const = 0;
    virtual Ref<SubUnitMemoriaSubUnitMemoria> SubUnitMemoria() const = 0;
    // Can be null, so callers have to check the result.
    virtual Ref<IUnitPlayerSubUnit> DeckSubPlayerUnit() const = 0;
};

class IPlayerPartySelectBatchThumbnail : public IPartySelectBatchThumbnail {
public:
    virtual Ref<IPlayerUnit> PlayerUnit() const = 0;
};

/// A unit in the party editor. With no deck unit, it stands for the centre.
class PartySelectBatchThumbnailModel : public IPlayerPartySelectBatchThumbnail {
public:
    PartySelectBatchThumbnailModel(int deckNumber, Ref<IPlayerUnit> playerUnit, bool isInteractable,
                                   Ref<IDeckUnit> deckUnit, bool isLocked, int fromRank);

    Ref<IPlayerUnit> PlayerUnit() const override { return playerUnit; }
    void SetPlayerUnit(Ref<IPlayerUnit> unit);
    Ref<IDeckUnit> DeckUnit() const override { return deckUnit; }
    // Pass false to swap the deck unit and keep the memoria now shown.
    void SetDeckUnit(Ref<IDeckUnit> unit, bool isUpdateSubUnitMemoria);
    bool IsSelected() const override { return isSelected; }
    void SetSelected(bool value) override { isSelected = value; }

    // Follows the deck unit at the time of the call, so SetDeckUnit can change the answer.
    bool IsMainUnit() const override { return !deckUnit; }
    bool IsLocked() const override { return isLocked; }
    int FromRank() const override { return fromRank; }
    /// 0 for an empty place.
    int UnitId() const override;
    Orvel::UnitType UnitType() const;
    Ref<SubUnitMemoriaSubUnitMemoria> SubUnitMemoria() const override { return subUnitMemoria; }
    Ref<IUnitPlayerSubUnit> DeckSubPlayerUnit() const override;

    // The reference is to the cached field, which both setters reset. Copy the Ref to hold on to a
    // model beyond such a call.
    const Ref<AvatarThumbnailCellModel>& Model() const;
    Ref<AvatarThumbnailCellAvatar> Avatar() const override { return Model()->Avatar(); }
    bool IsInteractable() const override { return Model()->IsInteractable(); }
    bool IsBonus() const override { return Model()->IsBonus(); }

private:
    int deckNumber;
    Ref<IPlayerUnit> playerUnit;
    // Handed to the cell model when that is built; IsInteractable asks the cell model and not this
    // field.
    bool isInteractable;
    bool isLocked;
    int fromRank;
    bool isSelected = false;
    Ref<IDeckUnit> deckUnit;
    Ref<SubUnitMemoriaSubUnitMemoria> subUnitMemoria;
    // Null means that it must be built on the next read. It is mutable because the const getters
    // fill it.
    mutable Ref<AvatarThumbnailCellModel> model;
};

} // namespace Orvel
