#pragma once

#include "base/enum.h"
#include "view/properties.h"

namespace Orvel {

class BaseDeck;

/// For "TownSubUnitMemoriaDetailDialog".
class SubUnitMemoriaDetailProperties : public Properties {
public:
    /// A card the player owns, the card a member wears, or the card at its highest level and awakening.
    NESTED_ENUM(DetailDialogType, Self, Equipped, MaxStatus);

    BAG_ENTRY(DetailDialogType, DialogType, "KeyDialogType", DetailDialogType::Self)
    BAG_ENTRY(int, SubUnitMemoriaId, "KeySubUnitMemoriaId")
    BAG_ENTRY(int, DeckNumber, "KeyDeckNumber")
    /// The member who wears it.
    BAG_ENTRY(int, UnitId, "KeyUnitId")
    /// The player holds only fragments of it.
    BAG_ENTRY(bool, IsFragment, "KeyIsFragment")
    BAG_ENTRY(bool, CanDisplayPhotoForMaxStatus, "KeyCanDisplayPhotoForMaxStatus")
    /// At its highest status, it still shows how many fragments of it the player holds.
    BAG_ENTRY(bool, IsDisplayFragmentCount, "KeyIsDisplayFragmentCount")
};

/// For "TownSubUnitMemoriaAwakeningDialog".
class SubUnitMemoriaAwakeningDialogProperties : public Properties {
public:
    BAG_ENTRY(int, SubUnitMemoriaId, "SubUnitMemoriaId")
    /// After the show, the box of how the carrying member's parameters changed.
    BAG_ENTRY(bool, IsShowParameterBox, "IsShowParameterBox")
};

/// For "TownSubUnitMemoriaAwakeningInformationDialog": a card's skills at each awakening count.
class SubUnitMemoriaAwakeningInformationDialogProperties : public Properties {
public:
    BAG_ENTRY(int, SubUnitMemoriaId, "SubUnitMemoriaId")
    /// The count shown first.
    BAG_ENTRY(int, AwakeningCount, "AwakeningCount")
};

/// For "TownSubUnitMemoriaLevelBonusInformationDialog": the type of bonus that it shows first.
class SubUnitMemoriaLevelBonusInformationProperties : public Properties {
public:
    BAG_ENTRY(int, FocusBonusType, "FocusBonusType")
};

/// For "TownSubUnitMemoriaChangeDialog", which picks the card that one member of a deck wears.
class SubUnitMemoriaChangeProperties : public Properties {
public:
    BAG_ENTRY(Ref<BaseDeck>, Deck, "KeyDeck")
    BAG_ENTRY(int, UnitId, "KeyUnitId")
    /// The dialog sends the change itself.
    BAG_ENTRY(bool, IsRequest, "KeyIsRequest")
    /// Offers to take the member's card off, when she carries one.
    BAG_ENTRY(bool, IsEnableRemove, "KeyIsEnableRemove")
};

/// For "TownSubUnitMemoriaChangeConfirmDialog", which asks before a card moves from the member who carries it.
class SubUnitMemoriaChangeConfirmProperties : public Properties {
public:
    BAG_ENTRY(int, SubUnitMemoriaId, "SubUnitMemoriaId")
    BAG_ENTRY(Ref<BaseDeck>, Deck, "Deck")
    BAG_ENTRY(int, UnitId, "UnitId")
    BAG_ENTRY(bool, IsRequest, "IsRequest")
};

/// What "TownSubUnitMemoriaChangeDialog" hands back.
class PopSubUnitMemoriaChangeProperties : public Properties {
public:
    /// The member now wears another card.
    BAG_ENTRY(bool, IsChange, "KeyIsChange")
    BAG_ENTRY(int, SubUnitMemoriaId, "KeySubUnitMemoriaId")
    BAG_ENTRY(int, UnitId, "KeyUnitId")
};

} // namespace Orvel
