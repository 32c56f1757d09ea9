#pragma once

#include "common/thumbnails/memoria_thumbnail_messages.h"
#include "masterdata/cards/memoria.h"
#include "masterdata/events/raid_type.h"
#include "masterdata/units/unit_types.h"
#include "network/apis/cards/limited_type.h"
#include "view/properties.h"

#include <vector>

namespace Orvel {

class BaseDeck;
class EditableDeck;
class EncoreEventNotEditableDeck;
struct MemoriaMemoria;

/// For "TownMemoriaChangeDialog", which puts another card into one memoria slot of a deck.
class TownMemoriaChangeDialogProperties : public Properties {
public:
    /// The dialog sends the change itself.
    BAG_ENTRY(bool, IsRequest, "KeyIsRequest")
    BAG_ENTRY(Ref<BaseDeck>, Deck, "KeyDeck")
    BAG_ENTRY(MemoriaSlotType, SlotType, "KeyMemoriaSlotType")
    /// The card in the slot now; 0 for an empty slot.
    BAG_ENTRY(int, MemoriaId, "KeyMemoriaId")
    /// The cards of all the deck's slots.
    BAG_ENTRY(std::vector<int>, MemoriaIds, "KeyMemoriaIds")
    BAG_ENTRY(bool, IsShowParameterBox, "KeyIsShowParameterBox")
};

/// For "TownMemoriaDetailDialog", the whole of one card: from the memoria list, a fragment, an example of a bonus,
/// the library, or a deck's slot, which the first flag that is set says, in that order.
class TownMemoriaDetailDialogProperties : public Properties {
public:
    BAG_ENTRY(bool, IsBonus, "KeyIsBonus")
    /// The card can be taken out of its slot from here.
    BAG_ENTRY(bool, IsRemovable, "KeyIsRemovable")
    BAG_ENTRY(bool, IsRequest, "KeyIsRequest")
    BAG_ENTRY(Ref<BaseDeck>, Deck, "KeyDeck")
    BAG_ENTRY(MemoriaSlotType, SlotType, "KeyMemoriaSlotType")
    BAG_ENTRY(int, MemoriaId, "KeyMemoriaId")
    BAG_ENTRY(std::vector<int>, MemoriaIds, "KeyMemoriaIds")
    BAG_ENTRY(bool, IsUpdated, "KeyIsUpdated")
    /// The page shown, a `Memoria::DetailDialog::ContentType`.
    BAG_ENTRY(int, ContentType, "KeyContentIndex")
    BAG_ENTRY(bool, IsOtherPlayer, "KeyIsOtherPlayer")
    BAG_ENTRY(bool, IsShowParameterBox, "KeyIsShowParameterBox")
    BAG_ENTRY(bool, CanActiveMainTag, "KeyCanActiveMainTag")
    BAG_ENTRY(Orvel::LimitedType, LimitedType, "KeyLimtiedType")
    BAG_ENTRY(bool, IsFragment, "KeyIsFragment")
    BAG_ENTRY(int, FragmentId, "KeyFragmentId")
    BAG_ENTRY(bool, IsMemoriaLibrary, "KeyIsMemoriaLibrary")
    BAG_ENTRY(bool, IsMemoriaList, "KeyIsMemoriaList")
};

/// For "TownMemoriaRecommendationDialog", which fills the centre's memoria slots of a deck.
class TownMemoriaRecommendationDialogProperties : public Properties {
public:
    BAG_ENTRY(Ref<BaseDeck>, Deck, "KeyDeck")
    BAG_ENTRY(std::vector<int>, MemoriaIds, "KeyMemoriaIds")
    BAG_ENTRY(bool, IsUpdated, "KeyIsUpdated")
    BAG_ENTRY(bool, IsShowParameterBox, "KeyIsShowParameterBox")
    BAG_ENTRY(Orvel::BonusType, BonusType, "KeyBonusType")
    BAG_ENTRY(Orvel::RecommendationType, RecommendationType, "KeyRecommendationType", Orvel::RecommendationType::None)
    BAG_ENTRY(int, RaidId, "KeyRaidId")
    BAG_ENTRY(Orvel::RaidType, RaidType, "KeyRaidType")
};

/// For "TownGameEventEncoreEventMemoriaEdit", which does the same for the encore event's deck.
class EncoreEventMemoriaEditProperties : public TownMemoriaRecommendationDialogProperties {};

/// The result of every dialog that can change a deck's memoria.
class TownMemoriaExitProperties : public Properties {
public:
    BAG_ENTRY(bool, IsUpdated, "KeyIsUpdated")
    BAG_ENTRY(std::vector<int>, MemoriaIds, "KeyMemoriaIds")
};

NAMED_ENUM(EditDeckType, Deck, AllUnitDeck, NotEditable);

/// For "TownSubUnitMemoriaEdit". The type of deck says which of the others count.
class SubUnitMemoriaEditProperties : public Properties {
public:
    BAG_ENTRY(Orvel::EditDeckType, EditDeckType, "EditDeckType")
    /// It is edited in place.
    BAG_ENTRY(Ref<Orvel::EditableDeck>, EditableDeck, "Deck")
    BAG_ENTRY(Ref<EncoreEventNotEditableDeck>, NotEditableDeck, "NotEditableDeck")
    BAG_ENTRY(Orvel::AllUnitDeckType, AllUnitDeckType, "AllUnitDeckType")
    BAG_ENTRY(int, RaidId, "RaidId")
};

class PopSubUnitMemoriaEditProperties : public Properties {
public:
    /// The deck has been saved.
    bool IsChange = false;
};

/// For "TownOtherPlayerMemoria", which only shows a card and has no result.
class TownOtherPlayerMemoriaProperties : public Properties {
public:
    Ref<MemoriaMemoria> Memoria;
    bool IsShowAwakenMemoriaSkillsOnly = false;
};

} // namespace Orvel
