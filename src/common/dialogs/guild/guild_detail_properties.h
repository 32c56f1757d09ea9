#pragma once

#include "view/properties.h"

namespace Orvel {

class IGuildDetailSimpleResponse;

/// The arguments of "CommonGuildDetailDialog".
struct CommonGuildDetailDialogProperties : Properties {
    Ref<IGuildDetailSimpleResponse> DetailResponse;
};

} // namespace Orvel
