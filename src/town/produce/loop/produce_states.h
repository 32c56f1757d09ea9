#pragma once

#include "town/battle/result/result_reward.h"
#include "town/produce/loop/produce_state_base.h"

#include <optional>
#include <vector>

namespace Orvel::Produce {

/// Has the server start a fight, joins it where it has got to, and shows what is left of its opening.
class StartState final : public ProduceStateBase {
public:
    /// Of the lines that earlier stages have left unseen, how many are kept. The screen may stay hidden for days.
    static constexpr int MaxStockedLines = 200;

    void Enter() override;

private:
    void OnEnable() override;
    Routine Run();
    void SetMusicInfo();
    void ShowOpening(TownResidentProduceLayer& screen, const ProduceStageData& stage);

    /// The fight has started, and its opening is running.
    bool isStartWait = false;
    bool isFirstSetMusicInfo = false;
};

/// Replays the fight. While the screen is hidden, its actions only change the model and their lines are stocked.
class ActionState final : public ProduceStateBase {
public:
    void Enter() override;
    void Exit() override;

private:
    void OnEnable() override;
    void OnPause() override { mainRoutine.Stop(); }
    void OnResume() override;
    /// Catches up with the clock, and goes on from there.
    void Start(bool isEnter);
    Routine Run();
    void OnBattleAction(Battle::BattleActionBase& action);

    RoutineHandle mainRoutine;
};

/// Has the server end the fight, shows what it brought, and waits for the stage's end.
class ResultState final : public ProduceStateBase {
public:
    /// How long after that end the next stage is asked for.
    static constexpr double BattleEndOffsetMillSeconds = 500;
    /// A song that is not to carry on starts to fade this long before the end, and is silent this long after it.
    static constexpr int BgmFadeOutMillSeconds = 5000;
    static constexpr int BgmFadeOutOffsetMillSeconds = 1000;

    void Enter() override;

private:
    void OnEnable() override;
    void OnResume() override;
    void OnSetBgm() override;
    Routine Run();
    void ShowResult(TownResidentProduceLayer& screen);
    std::optional<std::vector<Battle::ResultReward::Parameter>> ResultRewards() const;
    void SetPreparationLog();
    void BgmFadeOut();
    float RemainingMilliseconds() const;

    bool isStopBgm = false;
    /// The result has been shown.
    bool isResultWait = false;
};

} // namespace Orvel::Produce
