/*
 * Orders reward rungs in place by falling points: 100, 300, 200 become 300, 200, 100.
 */
#include "town/event/shared/event_point_reward_cell_model.h"

#include "base/containers/collections.h"

namespace Orvel {

void SortByPointDescending(std::vector<Ref<const IPointRewardCellModel>>& models)
{
    models = OrderByDescending(models, [](const Ref<const IPointRewardCellModel>& model) { return model->Point(); });
}

} // namespace Orvel
