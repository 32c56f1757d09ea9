#pragma once

#include "base/enum.h"

namespace Orvel::Memoria::DetailDialog {

/// The pages of the memoria detail dialog. A value is also the place of the page's tab.
NAMED_ENUM(ContentType, Information, Enhance, Awakening, Achievement);

} // namespace Orvel::Memoria::DetailDialog
