#pragma once

#include "view/properties.h"

namespace Orvel::Memoria {

/// For "TownMemoriaAwakeningDialog", which awakens one of the player's cards once more.
class TownMemoriaAwakeningDialogProperties : public Properties {
public:
    BAG_ENTRY(int, MemoriaId, "KeyMemoriaId")
};

} // namespace Orvel::Memoria
