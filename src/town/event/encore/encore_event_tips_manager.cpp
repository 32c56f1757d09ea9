/*
 * Remembers which kinds of encore tips the player has read and opens the dialog for them. The kind
 * being opened waits in tipsType until the dialog reports its last page, and only then is it added
 * to the read ones and saved. Opening alone marks nothing, so tips closed early open by themselves
 * again next time.
 */
#include "town/event/encore/encore_event_tips_manager.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "common/dialogs/tips/tips_properties.h"
#include "core/settings/stored_settings_keys.h"
#include "engine/scene/component_registry.h"
#include "engine/storage/stored_settings_json.h"
#include "masterdata/events/encore_event.h"
#include "masterdata/localization_text.h"
#include "view/view_director.h"
#include "view/view_names.h"

namespace Orvel {

REGISTER_COMPONENT(EncoreEventTipsManager);

bool EncoreEventTipsManager::ViewEncoreEventTips::Contains(RaidEncoreEventTipsType type) const
{
    // The namespace is spelled out because the plain name would find this member function and not
    // the helper.
    return Orvel::Contains(viewedTypes, static_cast<int>(type));
}

bool EncoreEventTipsManager::ViewEncoreEventTips::TryAdd(RaidEncoreEventTipsType type)
{
    if (Contains(type))
        return false;
    viewedTypes.push_back(static_cast<int>(type));
    return true;
}

void EncoreEventTipsManager::Load()
{
    // Damaged text reads as nothing read, after a line in the log.
    const auto stored = StoredSettingsJson::GetPrefs<ViewEncoreEventTips>(StoredSettingsKeys::EncoreEventTipsData());
    viewTips = stored ? *stored : ViewEncoreEventTips();
}

void EncoreEventTipsManager::Save() const
{
    StoredSettingsJson::SetPrefs(StoredSettingsKeys::EncoreEventTipsData(), viewTips);
    StoredSettings::Save();
}

void EncoreEventTipsManager::OpenEventTipsIfNeeded(RaidEncoreEventTipsType type, bool isFromTipsButton)
{
    const bool read = viewTips.Contains(type);
    if (read && !isFromTipsButton)
        return;
    // Stored before the dialog opens, since the callback for the last page is not told which tips
    // it belongs to.
    tipsType = type;
    const auto tips = Table<RaidEncoreEventTipsData>().FirstWhere(&RaidEncoreEventTipsData::EncoreEventTipsType, type);
    if (!tips)
        return LogError("No TIPS of TIPS type {0}", type);
    const auto arguments = New<TipsProperties>();
    arguments->DialogTitle = LocalizationText::Get("TutorialTipsDialogLayer-Title");
    arguments->Title = tips->Title;
    arguments->Pages = ToListOf<Row<ITipsPage>>(tips->TipsPages());
    arguments->OnLastPage().Subscribe(this, [this] { OnLastTipsPage(); });
    // For tips opened from the button, this tells the dialog whether they had been read before.
    if (isFromTipsButton)
        arguments->IsCommon = read;
    ViewDirector::Current().Push(ViewNames::TutorialTipsDialog, arguments);
}

void EncoreEventTipsManager::OnLastTipsPage()
{
    // Reading known tips again adds nothing, so the settings are written only the first time.
    if (viewTips.TryAdd(tipsType))
        Save();
}

} // namespace Orvel
