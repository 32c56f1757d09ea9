#pragma once

#include "network/apis/units/unit_growth.h"

namespace Orvel::Training {

// Carried on the town broker between the parts of the training dialog.

/// The skip button's count button was released.
struct TrainingConsumptionChangedMessage {};

/// The slider's OK was pressed.
struct TrainingChangeConsumptionMessage {};

/// The skip count's slider is to close.
struct TrainingConsumptionChangesDialogCloseMessage {};

} // namespace Orvel::Training
