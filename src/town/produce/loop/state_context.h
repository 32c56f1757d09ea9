#pragma once

#include "base/time/date_time.h"
#include "masterdata/produce/produce_stage.h"
#include "town/battle/playback/state_context.h"
#include "town/produce/loop/produce_director.h"

namespace Orvel {

class IProduceStageStart;
class TownResidentProduceLayer;
struct ProduceStageEndResponse;
struct ProduceStageStartResponse;

namespace Produce {

/// What the produce states share, and carry over from one stage to the next.
class StateContext final : public Battle::StateContextBase {
public:
    StateContext(ProduceDirector& director, const Battle::BattleSetting& battleSetting);

    Handle<TownResidentProduceLayer> ResidentProduceLayer() const;
    /// Empty while a start is being asked for.
    Row<ProduceStageData> CurrentStageData() const;
    /// The song's place in the set list, from 1, or 0 when the fight brings its own.
    int ProduceMusicNumber() const;
    /// Until the stage's end. Negative past it.
    float EndWaitSeconds() const;

    Ref<ProduceStageStartResponse> StartResponse;
    Ref<ProduceStageEndResponse> EndResponse;
    /// Empty while a start is being asked for.
    Ref<IProduceStageStart> ProduceStageStart;
    /// The last request to end a stage found it ended already.
    bool IsAlreadyExecutedEnd = false;
    /// The stage that the next start asks for. It is kept on the device until a start has been answered with it, so
    /// that a move that a client stopped before that start (a boss's first fall, a stage chosen in the schedule) is
    /// still made by the start after it.
    int NextStageId = ProduceStageBase::EmptyStageId;
    void ReserveNextStage(int stageId);
    /// The reserved stage, or the one kept from before the launch when none has been reserved since.
    int StageToAskFor();
    /// A start has been answered for the reserved stage.
    void ForgetNextStage();
    StateEventId LastStateEventId = StateEventId::Start;
    /// The server's time at the last step of the clocks.
    DateTimeOffset PrevTime;
    /// The screen is on show.
    bool IsActive = false;

    /// The position in the song and its dance, which run on across stages.
    float CurrentDanceMilliseconds = 0;
    bool IsDanceTimeCalculation = false;
    int CurrentProduceMusicNumber = 0;
    std::string CurrentSoundName;
    /// The coming stage begins a new song.
    bool IsNextBgm = true;
};

} // namespace Produce
} // namespace Orvel
