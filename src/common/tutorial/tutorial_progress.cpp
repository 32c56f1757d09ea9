/*
 * Keeps one tutorial record per world in a single list and writes the whole list to the stored
 * settings as JSON under one key. The setters find or create their world's record, change it and
 * save at once, while UpdateTimestamp changes memory only. Load has to run before the first
 * setter, or that setter's save replaces the stored list with one that lacks the earlier records.
 */
#include "common/tutorial/tutorial_progress.h"

#include "base/containers/collections.h"
#include "core/settings/stored_settings_keys.h"
#include "core/system/server_date_time.h"
#include "engine/storage/stored_settings_json.h"
#include "masterdata/tables/guides/tutorials.h"
#include "masterdata/units/avatar.h"
#include "network/apis/player/account.h"

namespace Orvel {

void ProgressInformation::OnBeforeSerialize()
{
    // A record that has no time yet is not written as a date; OnAfterDeserialize turns its empty
    // text back into MinValue.
    if (LastUpdateAt != DateTimeOffset::MinValue())
        lastUpdateAt = DateTimeUtils::ToISOString(LastUpdateAt);
}

void ProgressInformation::OnAfterDeserialize()
{
    LastUpdateAt = DateTimeOffset::TryParse(lastUpdateAt).value_or(DateTimeOffset::MinValue());
}

TutorialStepType ProgressInformation::GetReturnPointStep() const
{
    TutorialStepType returnPoint = TutorialStepType::Start;
    // The last matching row in table order wins, so the rows have to ascend by step. With return
    // points at steps 1, 4 and 8, a step of 6 gives 4.
    for (const TutorialStepData& row : Table<TutorialStepData>()) {
        if (row.IsReturnPoint && row.StepType <= step)
            returnPoint = row.StepType;
    }
    return returnPoint;
}

void TutorialProgressInformation::Load()
{
    const auto stored =
        StoredSettingsJson::GetPrefs<ProgressInformationList>(StoredSettingsKeys::TutorialProgressInformation());
    progressInformationList = stored ? *stored : ProgressInformationList();
}

void TutorialProgressInformation::Save() const
{
    StoredSettingsJson::SetPrefs(StoredSettingsKeys::TutorialProgressInformation(), progressInformationList);
    StoredSettings::Save();
}

void TutorialProgressInformation::Clear()
{
    StoredSettings::DeleteKey(StoredSettingsKeys::TutorialProgressInformation());
    // Without this the next Save would write the old records back.
    progressInformationList = {};
}

Ref<ProgressInformation> TutorialProgressInformation::GetCurrentWorldProgressInformation(int worldId) const
{
    return FirstOrDefault(progressInformationList.informationList,
                          [worldId](const Ref<ProgressInformation>& record) { return record->worldId == worldId; });
}

ProgressInformation& TutorialProgressInformation::GetOrCreate(int worldId)
{
    Ref<ProgressInformation> record = GetCurrentWorldProgressInformation(worldId);
    if (!record) {
        record = New<ProgressInformation>();
        record->worldId = worldId;
        progressInformationList.informationList.push_back(record);
    }
    // The list holds the record too, so the reference stays valid after this Ref is gone.
    return *record;
}

void TutorialProgressInformation::SetStep(TutorialStepType step, int worldId)
{
    GetOrCreate(worldId).step = step;
    Save();
}

void TutorialProgressInformation::SetPlayerName(const std::string& name, int worldId)
{
    GetOrCreate(worldId).playerName = name;
    Save();
}

void TutorialProgressInformation::SetMainUnitId(int mainUnitId, int worldId)
{
    GetOrCreate(worldId).mainUnitId = mainUnitId;
    Save();
}

void TutorialProgressInformation::SetCreatedUser(const WorldWorld& world)
{
    ProgressInformation& record = GetOrCreate(world.world_id);
    record.step = TutorialStepType::End;
    record.playerName = world.player_name;
    // An id that no avatar row has leaves mainUnitId as it was, which is 0 for a new record.
    if (Table<MainUnitAvatarData>().FirstWhere(&MainUnitAvatarData::WearableMainUnitId, world.main_unit_id))
        record.mainUnitId = world.main_unit_id;
    Save();
}

void TutorialProgressInformation::UpdateTimestamp(int worldId)
{
    GetOrCreate(worldId).LastUpdateAt = ServerDateTime::Now();
}

} // namespace Orvel
