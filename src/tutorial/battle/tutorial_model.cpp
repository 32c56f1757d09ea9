/*
 * Reads a battle's script from JSON and tests whether a scripted event is due.
 */
#include "tutorial/battle/tutorial_model.h"

#include "base/json/json.h"

namespace Orvel::TutorialBattles {

bool TutorialModel::TurnActionEvent::IsDue(int currentTurnNumber, int actionsCount, bool isAnyEnemyDown) const
{
    // With turn 2 and actionCount 3, turn 3 with 0 actions is not due: the count must be met in
    // the later turn too.
    return currentTurnNumber >= turn && actionsCount >= actionCount && (!isDeadEnemy || isAnyEnemyDown);
}

Ref<TutorialModel> TutorialModel::CreateFromJson(std::string_view json)
{
    return FromJson<TutorialModel>(json);
}

} // namespace Orvel::TutorialBattles
