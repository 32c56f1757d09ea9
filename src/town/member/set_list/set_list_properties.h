#pragma once

#include "masterdata/events/game_mode.h"
#include "view/properties.h"

namespace Orvel {

/// For "TownMemberSetListDialog", the songs of every mode's set list.
class TownMemberSetListDialogProperties : public Properties {
public:
    /// The produce screen opened it, and is hidden while the music select stands.
    BAG_ENTRY(bool, IsPushFromProduce, "KeyIsPushFromProduce")
};

/// For "TownMemberMusicSelect", which picks the song of one place of a set list.
class TownMemberMusicSelectProperties : public Properties {
public:
    BAG_ENTRY(Orvel::GameMode, GameMode, "KeyGameMode")
    BAG_ENTRY(int, SelectIndex, "KeySelectIndex")
    /// The song now in that place.
    BAG_ENTRY(int, SelectMusicId, "KeySelectMusicId")
    BAG_ENTRY(bool, IsPushFromProduce, "KeyIsPushFromProduce")
};

/// The music select's answer: the set list was saved. It pops with none when nothing changed.
class PopTownMemberSetListDialogProperties : public Properties {
public:
    BAG_ENTRY(bool, IsUpdateCell, "KeyIsUpdateCell")
};

} // namespace Orvel
