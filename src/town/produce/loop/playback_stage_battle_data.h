#pragma once

#include "network/apis/player/produce_records.h"
#include "town/battle/playback_battle_data.h"

namespace Orvel {

struct ProduceStageEndResponse;
struct ProduceStageStartResponse;

namespace Produce {

/// A stage's fight in a form that can be kept as JSON, and replayed with no server.
class PlaybackStageBattleData final : public Battle::PlaybackBattleData, public IProduceStageStart {
public:
    PlaybackStageBattleData() = default;
    /// `endResponse` may be empty. The times stay unset.
    PlaybackStageBattleData(const ProduceStageStartResponse& startResponse,
                            const Ref<ProduceStageEndResponse>& endResponse);

    /// Its stage starts now.
    static Ref<PlaybackStageBattleData> CreateFromJson(std::string_view json);

    DateTimeOffset StartTime() const override { return startTime; }
    DateTimeOffset EndTime() const override { return endTime; }
    int EndMilliseconds() const override { return endMilliseconds; }
    int StageId() const override { return stageId; }

private:
    int endMilliseconds = 0;
    int stageId = 0;
    FIELDS_WITH_BASE(Battle::PlaybackBattleData, endMilliseconds, stageId)

    DateTimeOffset startTime;
    DateTimeOffset endTime;
};

} // namespace Produce
} // namespace Orvel
