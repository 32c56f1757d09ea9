#pragma once

#include "engine/scene/lifetime.h"
#include "masterdata/table.h"

#include <functional>

namespace Orvel {

class EncoreEventMapQuestModel;
class EncoreEventModel;
struct ErrorData;

/// What several encore screens do with the run.
namespace EncoreEventModelExtensions {

/// The clear rewards of the run's difficulty, its cleared floors marked.
void ShowRewardDialog(const EncoreEventModel& model);
/// The rival of that floor, asked of the server only the first time: the quest keeps the answer.
void RequestAndPushRivalInformation(Owner owner, const EncoreEventModel& model,
                                    const Ref<EncoreEventMapQuestModel>& quest,
                                    std::function<void(const Row<ErrorData>&)> onError);

} // namespace EncoreEventModelExtensions

} // namespace Orvel
