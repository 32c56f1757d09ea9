#pragma once

#include "common/thumbnails/memoria_thumbnail_messages.h"
#include "masterdata/events/raid_type.h"
#include "masterdata/units/unit_types.h"
#include "view/properties.h"

#include <vector>

namespace Orvel {

class BaseDeck;
class EditableDeck;
class EncoreEventNotEditableDeck;
struct MemoriaMemoria;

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
