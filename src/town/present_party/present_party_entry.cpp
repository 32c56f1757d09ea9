/*
 * Keeps the last party and member ids in the device's stored settings, sorts members for the
 * picker and shows the event's errors in a common dialog. The setters write to disk at once
 * through Save, while Reset only removes the keys.
 */
#include "town/present_party/present_party_entry.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "common/dialogs/common_dialog_properties.h"
#include "core/settings/stored_settings_keys.h"
#include "engine/storage/stored_settings.h"
#include "engine/text/collation.h"
#include "masterdata/error_table.h"
#include "masterdata/localization_text.h"
#include "network/apis/rewards/present_records.h"
#include "view/view_director.h"
#include "view/view_names.h"

namespace Orvel {

bool PresentPartyPrefs::HasPresentPartyId()
{
    return StoredSettings::HasKey(StoredSettingsKeys::PresentPartyId());
}

int PresentPartyPrefs::PresentPartyId()
{
    return StoredSettings::GetInt(StoredSettingsKeys::PresentPartyId());
}

// Leaves the stored member id as it is, even when the party changes.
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
    // Reads both values back from the store, so the log shows what is about to be written,
    // including the one that the calling setter did not touch.
    LogInfo("Save PresentPartyId:{0} Member:{1}", PresentPartyId(), PresentPartyMemberId());
    StoredSettings::Save();
}

void PresentPartyPrefs::Reset()
{
    StoredSettings::DeleteKey(StoredSettingsKeys::PresentPartyId());
    StoredSettings::DeleteKey(StoredSettingsKeys::PresentPartyMemberId());
}

std::vector<Ref<PresentPartyMember>> OrderedForPicker(const std::vector<Ref<PresentPartyMember>>& members)
{
    // Generation decides first and the reading only breaks ties: generation 0 comes before
    // generation 1 whatever the readings are. The members given are left in their order; the
    // result is a sorted copy.
    return Sorted(members, [](const Ref<PresentPartyMember>& a, const Ref<PresentPartyMember>& b) {
        if (a->Generation() != b->Generation())
            return a->Generation() < b->Generation();
        return CompareCollated(a->Phonetic(), b->Phonetic()) < 0;
    });
}

void ShowErrorDialog(const ErrorData& error, std::function<void()> onClose)
{
    const auto box = New<CommonDialogProperties>();
    box->SetTitle(error.Title);
    box->SetMessage(error.Message);
    box->SetBackButton(LocalizationText::Get("dialog_button_close"));
    box->SetIsMountDialog(true);
    ViewDirector::Current().Push(ViewNames::CommonDialog, box).OnResult(Forever, [onClose = std::move(onClose)] {
        // An empty `onClose` is allowed: the dialog then just closes.
        if (onClose)
            onClose();
    });
}

} // namespace Orvel
