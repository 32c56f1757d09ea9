#pragma once

#include "base/enum.h"
#include "view/properties.h"

namespace Orvel {

class BaseDeck;

/// For "TownSubUnitMemoriaDetailDialog".
class SubUnitMemoriaDetailProperties : public Properties {
public:
    /// The card a member wears, or the card at its highest level and awakening.
    NESTED_ENUM(DetailDialogType, Equipped = 1, MaxStatus);

    BAG_ENTRY(DetailDialogType, DialogType, "KeyDialogType", DetailDialogType::Equipped)
    BAG_ENTRY(int, SubUnitMemoriaId, "KeySubUnitMemoriaId")
    BAG_ENTRY(int, DeckNumber, "KeyDeckNumber")
    /// The member who wears it.
    BAG_ENTRY(int, UnitId, "KeyUnitId")
    BAG_ENTRY(bool, CanDisplayPhotoForMaxStatus, "KeyCanDisplayPhotoForMaxStatus")
};

/// For "TownSubUnitMemoriaChangeDialog", which picks the card that one member of a deck wears.
class SubUnitMemoriaChangeProperties : public Properties {
public:
    BAG_ENTRY(Ref<BaseDeck>, Deck, "KeyDeck")
    BAG_ENTRY(int, UnitId, "KeyUnitId")
    /// The dialog sends the change itself.
    BAG_ENTRY(bool, IsRequest, "KeyIsRequest")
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
