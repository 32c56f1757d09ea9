#include "town/present_party/present_party_entry.h"

#include "base/log.h"
#include "core/settings/stored_settings_keys.h"
#include "engine/storage/stored_settings.h"

namespace Orvel {

bool PresentPartyPrefs::HasPresentPartyId()
{
    return StoredSettings::HasKey(StoredSettingsKeys::PresentPartyId());
}

int PresentPartyPrefs::PresentPartyId()
{
    return StoredSettings::GetInt(StoredSettingsKeys::PresentPartyId());
}

void PresentPartyPrefs::SetPresentPartyId(int id)
{
    StoredSettings::SetInt(StoredSettingsKeys::PresentPartyId(), id);
    Save();
}

bool PresentPartyPrefs::HasPresentPartyMemberId()
{
    return StoredSettings::HasKey(StoredSettingsKeys::PresentPartyMemberId());
}

int PresentPartyPrefs::PresentPartyMemberId()
{
    return StoredSettings::GetInt(StoredSettingsKeys::PresentPartyMemberId());
}

void PresentPartyPrefs::SetPresentPartyMemberId(int id)
{
    StoredSettings::SetInt(StoredSettingsKeys::PresentPartyMemberId(), id);
    Save();
}

void PresentPartyPrefs::Save()
{
    LogInfo("Save PresentPartyId:{0} Member:{1}", PresentPartyId(), PresentPartyMemberId());
    StoredSettings::Save();
}

void PresentPartyPrefs::Reset()
{
    StoredSettings::DeleteKey(StoredSettingsKeys::PresentPartyId());
    StoredSettings::DeleteKey(StoredSettingsKeys::PresentPartyMemberId());
}

} // namespace Orvel
