/*
 * Builds the per-world keys under which the lottery's day-long skips are stored, writes and reads
 * them, and decides whether the fragment-complete warning applies to a pickup.
 * RecordFragmentCompleteSkip and CanOpenFragmentCompleteDialog build their key with the same
 * function, so the second finds what the first stored. Nothing here compares the stored time with
 * today: a skip lasts until its key is emptied or deleted.
 */
#include "town/lottery/gacha_skip_keys.h"

#include "base/containers/collections.h"
#include "base/text/format.h"
#include "core/settings/stored_settings_keys.h"
#include "core/settings/world_settings.h"
#include "core/system/server_date_time.h"
#include "engine/storage/stored_settings.h"
#include "engine/storage/stored_settings_json.h"
#include "masterdata/cards/memoria.h"
#include "network/apis/cards/sub_unit_memoria_records.h"
#include "network/entities/cards/memoria_entities.h"
#include "network/entities/player/player_entity.h"
#include "network/entities/units/player_avatar_entity.h"
#include "network/entity_repository.h"
#include "town/lottery/models/pickup_models.h"

namespace Orvel::Lottery {

int PlayerWorldId()
{
    // The entity can exist without its Player part, so both are tested before falling back to the
    // device's world.
    const auto player = EntityRepository::GetOrNull<PlayerEntity>();
    return player && player->Player ? player->Player->world_id : WorldSettings::CurrentWorldId();
}

std::string SkipGachaResultConfirmTodayKey()
{
    return Format(StoredSettingsKeys::SkipGachaResultConfirmToday, PlayerWorldId());
}

std::string SkipGachaFragmentCompleteTodayKey(int lineupId)
{
    return Format(StoredSettingsKeys::SkipGachaFragmentCompleteTodayKey, lineupId, PlayerWorldId());
}

void RecordFragmentCompleteSkip(int lineupId, bool isSkipToday)
{
    using namespace StoredSettingsKeys;
    // With the box unticked, empty text overwrites an earlier tick, and IsSkipKeySet turns false
    // again.
    StoredSettings::SetString(SkipGachaFragmentCompleteTodayKey(lineupId),
                              isSkipToday ? DateTimeUtils::ToISOString(ServerDateTime::Now()) : std::string());
    auto lineupIds = StoredSettingsJson::GetPrefsList<int>(SkipGachaFragmentCompleteLineupIds);
    // The id is listed even when the box was left unticked, and without its world, which the key
    // alone carries.
    if (!Contains(lineupIds, lineupId))
        lineupIds.push_back(lineupId);
    StoredSettingsJson::SetPrefsList(SkipGachaFragmentCompleteLineupIds, lineupIds);
}

bool IsSkipKeySet(const std::string& key)
{
    return !StoredSettings::GetString(key).empty();
}

bool CanOpenFragmentCompleteDialog(const PickUpModel& pickup, GachaSceneType scene)
{
    // A stored skip silences the result scene only; the top goes on to the checks below.
    if (scene == GachaSceneType::Result && IsSkipKeySet(SkipGachaFragmentCompleteTodayKey(pickup.LineupId)))
        return false;
    if (!pickup.IsEnableItem)
        return false;
    switch (pickup.ItemType) {
    case ItemType::memoria_fragment: {
        const auto memoria = pickup.MemoriaModel()->Memoria();
        return memoria && (IsOpen(*memoria) || IsOpenable(*memoria));
    }
    case ItemType::sub_unit_memoria_fragment: {
        // Looked up by item id among the player's records; without a record nothing counts as
        // complete, so there is no warning.
        const auto held = EntityRepository::GetOrNull<SubUnitMemoriaEntity>();
        const auto memoria = held ? held->GetOrNull(pickup.ItemId) : nullptr;
        return memoria && (memoria->IsMaxAwakening() || memoria->HasMaxAwakeningFragmentQuantity());
    }
    // A member must be open already; unlike a memoria, being openable is not enough.
    case ItemType::avatar_fragment: {
        const auto avatar = pickup.AvatarModel()->SubUnitAvatar();
        return avatar && IsOpen(*avatar);
    }
    default: return false;
    }
}

} // namespace Orvel::Lottery
