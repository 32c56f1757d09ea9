/*
 * Builds the playback data of a stage battle, either from the server's responses or from JSON. The
 * end response may be null, in which case the base class gets no reward.
 */
#include "town/produce/loop/playback_stage_battle_data.h"

#include "base/json/json.h"
#include "core/system/server_date_time.h"
#include "network/apis/cards/equipment_records.h"
#include "network/apis/player/produce.h"

namespace Orvel::Produce {

PlaybackStageBattleData::PlaybackStageBattleData(const ProduceStageStartResponse& startResponse,
                                                 const Ref<ProduceStageEndResponse>& endResponse)
    : PlaybackBattleData(startResponse, endResponse ? endResponse->reward : nullptr),
      endMilliseconds(startResponse.EndMilliseconds()),
      stageId(startResponse.StageId())
{
}

Ref<PlaybackStageBattleData> PlaybackStageBattleData::CreateFromJson(std::string_view json)
{
    const auto data = FromJson<PlaybackStageBattleData>(json);
    // The times are set from the present moment, so playback starts now: with endMilliseconds at
    // 90000, the end falls 90 seconds later.
    data->startTime = ServerDateTime::Now();
    data->endTime = data->startTime.AddMilliseconds(data->endMilliseconds);
    return data;
}

} // namespace Orvel::Produce
