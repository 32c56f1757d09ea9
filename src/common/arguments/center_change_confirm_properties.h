#pragma once

#include "view/properties.h"

namespace Orvel {

struct CenterTypeChangeParameter;

/// The arguments of "TownProfileCenterChangeConfirm", which makes another member the centre, at a price.
struct CenterChangeConfirmProperties : Properties {
    static constexpr std::string_view KeyUnitId = "KeyUnitId";
    static constexpr std::string_view KeyCenterTypeChangeParameter = "KeyCenterTypeChangeParameter";

    /// The main unit to change to.
    BAG_ENTRY(int, UnitId, KeyUnitId)
    /// Shared with the rest of the change, which reads the answer from it.
    BAG_ENTRY(Ref<Orvel::CenterTypeChangeParameter>, CenterTypeChangeParameter, KeyCenterTypeChangeParameter)
};

} // namespace Orvel
