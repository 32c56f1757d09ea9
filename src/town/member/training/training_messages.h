#pragma once

#include "network/apis/units/unit_growth.h"

namespace Orvel::Training {

/// The skip button's count button was released. On the town broker, between the parts of the training dialog.
struct TrainingConsumptionChangedMessage {};

/// The slider's OK was pressed. On the town broker.
struct TrainingChangeConsumptionMessage {};

/// The skip count's slider is to close. On the town broker.
struct TrainingConsumptionChangesDialogCloseMessage {};

} // namespace Orvel::Training
