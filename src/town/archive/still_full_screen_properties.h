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

/// Opens the full-screen viewer on `selectId` among `stills`.
void PushStillFullScreen(const Rows<PhotoData>& stills, int selectId);
/// Opens the full-screen viewer on one photo alone.
void PushStillFullScreen(const Row<PhotoData>& photo);

} // namespace Orvel
