#pragma once

#include "masterdata/table.h"
#include "view/properties.h"

namespace Orvel {

struct PhotoData;

/// The arguments of "TownArchiveStillFullScreen": the stills to page through, and the id of the first to show.
struct TownArchiveStillFullScreenProperties : Properties {
    BAG_ENTRY(int, SelectId, "KeySelectId")
    BAG_ENTRY(Rows<PhotoData>, Models, "KeyModels")
};

} // namespace Orvel
