#include "town/produce/loop/state_context.h"

#include "network/apis/player/produce.h"
#include "network/entities/player/player_set_list_entity.h"
#include "town/produce/screen/resident_produce_layer.h"

namespace Orvel::Produce {

StateContext::StateContext(ProduceDirector& director, const Battle::BattleSetting& battleSetting)
    : StateContextBase(&director, director.Broker, battleSetting)
{
    IsPlayerAttack = true;
}

Handle<TownResidentProduceLayer> StateContext::ResidentProduceLayer() const
{
    return BattleLayerBase.As<TownResidentProduceLayer>();
}

Row<ProduceStageData> StateContext::CurrentStageData() const
{
    return ProduceStageStart ? Table<ProduceStageData>().FirstOrDefaultWithErrorLog(ProduceStageStart->StageId())
                             : nullptr;
}

int StateContext::ProduceMusicNumber() const
{
    if (BattleResult()->BattleResource()->battle_music_id != BattleBattleResource::NotMusicId)
        return 0;
    return EntityRepository::Get<PlayerSetListEntity>()->CurrentIndexProduceMusic() + 1;
}

float StateContext::EndWaitSeconds() const
{
    return (static_cast<float>(ProduceStageStart->EndMilliseconds()) - CurrentBattleMilliseconds) / 1000;
}

} // namespace Orvel::Produce
