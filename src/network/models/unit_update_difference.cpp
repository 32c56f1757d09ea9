#include "network/models/unit_update_difference.h"

namespace Orvel {

void UnitUpdateDifference::ShowParameterBox() const
{
    // TODO(widgets): call ParameterBoxHelper::ShowParameterBox for the main pair when both are set, then likewise for
    // the sub pair.
}

} // namespace Orvel
