#pragma once

#include "network/apis/units/unit_growth.h"

namespace Orvel::Training {

/// On the town broker: an item button took the selection.
struct TrainingItemSelectedMessage {};

/// A mode button's toggle was released.
struct TrainingAutoSelectedMessage {
    UnitTrainingType TrainingType{};
};

/// The skip button's count button was released.
struct TrainingConsumptionChangedMessage {};

/// The slider's OK was pressed.
struct TrainingChangeConsumptionMessage {};

/// The skip count's slider is to close.
struct TrainingConsumptionChangesDialogCloseMessage {};

/// The chosen training type or the skip count changed.
struct TrainingSelectedAnyAutoMessage {};

} // namespace Orvel::Training
