/*
 * Answers the states' questions about the current stage, and keeps the reserved one both in memory
 * and in the stored settings. The stored copy is read only while memory holds no reservation, and
 * `ForgetNextStage` removes both. Music number and remaining time come from the last answered
 * start and need it to be there; `CurrentStageData` alone copes without.
 */
#include "town/produce/loop/state_context.h"

#include "base/json/fields.h"
#include "core/settings/stored_settings_keys.h"
#include "engine/storage/stored_settings_json.h"
#include "network/apis/player/produce.h"
#include "network/entities/player/player_entity.h"
#include "network/entities/player/player_set_list_entity.h"
#include "town/produce/screen/resident_produce_layer.h"

namespace Orvel::Produce {
namespace {

constexpr StoredSettingsKeys::WorldKey ReservedKey = StoredSettingsKeys::ReservedProduceStage;

struct ReservedStage {
    // Compared on reading, so that a reservation made under another player is passed over.
    std::string playerId;
    int stageId = 0;
    FIELDS(playerId, stageId)
};

/// Hers, of a stage that the master data still holds.
int KeptReservation()
{
    const Ref<ReservedStage> kept = StoredSettingsJson::GetPrefs<ReservedStage>(ReservedKey());
    if (!kept || kept->playerId != PlayerEntity::PlayerId())
        return ProduceStageBase::EmptyStageId;
    const Row<ProduceStageData> stage = Table<ProduceStageData>().FirstWhere(&ProduceStageData::Id, kept->stageId);
    return stage ? stage->Id : ProduceStageBase::EmptyStageId;
}

} // namespace

StateContext::StateContext(ProduceDirector& director, const Battle::BattleSetting& battleSetting)
    : StateContextBase(&director, director.Broker, battleSetting)
{
    IsPlayerAttack = true;
}

int StateContext::StageToAskFor()
{
    // The kept id is also written to the member, because `StartState` compares the member with the
    // id it asked for before forgetting it.
    if (NextStageId == ProduceStageBase::EmptyStageId)
        NextStageId = KeptReservation();
    return NextStageId;
}

void StateContext::ReserveNextStage(int stageId)
{
    NextStageId = stageId;
    // Reserving the empty id withdraws a reservation, so the stored copy has to go too.
    if (stageId == ProduceStageBase::EmptyStageId)
        return ForgetNextStage();
    StoredSettingsJson::SetPrefs(ReservedKey(), ReservedStage{PlayerEntity::PlayerId(), stageId});
}

void StateContext::ForgetNextStage()
{
    NextStageId = ProduceStageBase::EmptyStageId;
    if (StoredSettings::HasKey(ReservedKey()))
        StoredSettings::DeleteKey(ReservedKey());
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
    // Index 0 becomes 1, which keeps the first song apart from a fight's own music.
    return EntityRepository::Get<PlayerSetListEntity>()->CurrentIndexProduceMusic() + 1;
}

float StateContext::EndWaitSeconds() const
{
    // Not held at 0: an end at 60000 with the clock at 61500 gives -1.5.
    return (static_cast<float>(ProduceStageStart->EndMilliseconds()) - CurrentBattleMilliseconds) / 1000;
}

} // namespace Orvel::Produce
