#pragma once

#include "base/enum.h"
#include "view/properties.h"

namespace Orvel {

NAMED_ENUM(MemoriaListTabType, Center, SubUnit);

/// For "TownMemoriaList".
class MemoriaListProperties : public Properties {
public:
    BAG_ENTRY(MemoriaListTabType, SelectTab, "KeySelectTab", MemoriaListTabType::Center)
};

// TODO(memoria): the memoria list keeps `SelectTab` current and publishes the change.

/// The memoria list changed its tab.
struct UpdateMemoriaListTabMessage {};

} // namespace Orvel
