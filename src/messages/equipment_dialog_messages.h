#pragma once

#include "base/enum.h"
#include "base/ref.h"
#include "engine/scene/handle.h"

namespace Orvel::Equipment {
class CustomizeParameter;
} // namespace Orvel::Equipment

namespace Orvel {

enum class EquipmentCustomizeType : int32_t;

// All of these travel on the town's broker.

NAMED_ENUM(EquipmentDialogTabType, Information = 1, Strengthen, Customize, Inherit, Recycle);

/// The request to strengthen has been answered.
struct EquipmentEnhancedMessage {};

struct EquipmentCustomizeParameterCheckedMessage {
    Handle<Equipment::CustomizeParameter> ClickedParameter;
};

/// The dialog shows another tab.
struct UpdateEquimentTabMessage {};

struct AuraAbsorptionMessage {};

} // namespace Orvel
