#pragma once

#include "town/event/preparation/game_event_preparation_context.h"

namespace Orvel {

struct GameEventChallengeBattleResponse;

/// What a tower's and an area's battles fought alone have in common: the player alone on the panel, and the quick
/// start of the stage or quest.
class ClimbPreparationSoloContextBase : public SoloPreparationContextBase {
public:
    using SoloPreparationContextBase::SoloPreparationContextBase;

protected:
    /// A first clear leaves the panel; any other battle stays over it.
    void ShowBattle(const Ref<GameEventChallengeBattleResponse>& response, bool isStayPreparationRoom);
};

/// A stage of a tower fought alone. Lost battles count towards the tower's daily limit, where the screen keeps one.
class TowerPreparationSoloContext final : public ClimbPreparationSoloContextBase {
public:
    TowerPreparationSoloContext(TownGameEventCorpsChoiceLayer& owner, int raidId, int towerStageId);

    std::string QuestName() const override;
    void GoOrReady() override;

private:
    int towerStageId = 0;
};

/// A quest of an area event fought alone. A quest whose area has closed meanwhile sends the screen back with the
/// error, for the area screen to refresh.
class AreaEventPreparationSoloContext final : public ClimbPreparationSoloContextBase {
public:
    AreaEventPreparationSoloContext(TownGameEventCorpsChoiceLayer& owner, int raidId, int questId);

    bool PopToEventTopWhenNoRemainingCount() const override { return false; }
    std::string QuestName() const override;
    void GoOrReady() override;

private:
    int questId = 0;
};

} // namespace Orvel
