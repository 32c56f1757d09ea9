#pragma once

#include "base/enum.h"
#include "view/properties.h"

namespace Orvel {

NAMED_ENUM(MemoriaListTabType, Center, SubUnit);

/// For "TownMemoriaList". The list keeps its tab here, so that the tab outlasts the screen being unloaded.
class MemoriaListProperties : public Properties {
public:
    BAG_ENTRY(MemoriaListTabType, SelectTab, "SelectTabIndex", MemoriaListTabType::Center)
};

/// The memoria list changed its tab. On the process-wide broker.
struct UpdateMemoriaListTabMessage {};

namespace Memoria {

/// Asks the memoria list to show a tab. On the town's broker.
struct ChangeMemoriaListTabMessage {
    MemoriaListTabType TabType = MemoriaListTabType::Center;
};

/// A card was made from its fragments. On the town's broker.
struct MakedMemoriaMessage {};

} // namespace Memoria
} // namespace Orvel
