#pragma once

#include "base/enum.h"
#include "masterdata/events/game_mode.h"
#include "masterdata/events/raid_type.h"
#include "view/properties.h"

#include <vector>

namespace Orvel {

namespace PartySelect {

/// The deck view, or the batch editing of a deck's members.
NAMED_ENUM(Mode, Top = 0, Batch);

} // namespace PartySelect

/// For "TownMemberPartySelect", where the numbered decks of every kind of live are formed. With no bag it opens on
/// the stage's deck.
class TownMemberPartySelectProperties : public Properties {
public:
    /// Written by the screen as it shows another deck.
    BAG_ENTRY(int, DeckNumber, "KeyDeckNumber")
    BAG_ENTRY(PartySelect::Mode, Mode, "KeyMode")
    /// The kind of live it was opened for; one that is not defined counts as the stage.
    BAG_ENTRY(int, GameMode, "KeyGameMode")
    /// The guild raid's bonus memoria.
    BAG_ENTRY(std::vector<int>, MemoriaIds, "KeyMemoriaIds")
    BAG_ENTRY(Orvel::RaidType, RaidType, "KeyRaidType")
    BAG_ENTRY(int, RaidId, "KeyRaidId")
};

} // namespace Orvel
