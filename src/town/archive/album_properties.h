#pragma once

#include "common/widgets/lists/sort_dialog.h"
#include "view/properties.h"

namespace Orvel {

/// The arguments of "TownArchiveAlbumDialog": one member's album, the album of what belongs to no member, or the extra
/// movies.
struct TownArchiveAlbumDialogProperties : Properties {
    /// 0 for the extra movies.
    BAG_ENTRY(int, CharacterId, "KeyCharacterId")
    BAG_ENTRY(std::string, CharacterName, "KeyCharacterName")
    BAG_ENTRY(bool, IsOther, "KeyIsOther")
    BAG_ENTRY(bool, IsExtraMovie, "KeyIsExtraMovie")
};

/// The tabs of "TownArchiveAlbumMemoriaDialog", in their order.
NAMED_ENUM(AlbumMemoriaTabType, Center, SubUnit);

/// The arguments of "TownArchiveAlbumMemoriaDialog".
struct TownArchiveAlbumMemoriaProperties : Properties {
    BAG_ENTRY(AlbumMemoriaTabType, TabType, "TabType")
};

} // namespace Orvel

namespace Orvel {

} // namespace Orvel
