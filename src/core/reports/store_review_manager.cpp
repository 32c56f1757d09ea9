/*
 * Decides whether the store's review prompt may be requested, and requests it. A request passes
 * the launch setting, the one-day wait and the list of used milestones in that order. The date and
 * the list are kept in stored settings, so they outlast the run.
 */
#include "core/reports/store_review_manager.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "core/settings/launch_information.h"
#include "core/settings/stored_settings_keys.h"
#include "core/system/server_date_time.h"
#include "engine/scene/engine_object.h"
#include "engine/services/platform.h"
#include "engine/storage/stored_settings_json.h"

namespace Orvel {
namespace {

constexpr TimeSpan currentShowSpan(TimeSpan::TicksPerDay);

bool Succeeded(const std::optional<std::string>& error)
{
    if (error)
        LogError("The store's review prompt failed: {}", *error);
    return !error;
}

} // namespace

void StoreReviewManager::OnWake()
{
    GetObject()->KeepAcrossScenes();
}

void StoreReviewManager::RequestReview(ShowType showType)
{
    if (IsDisabled(showType))
        return;
    LaunchReview();
    StoredSettings::SetString(StoredSettingsKeys::LastReviewDate, ServerDateTime::Now().ToString());
}

DateTimeOffset StoreReviewManager::LastShowDateAt()
{
    const std::string stored = StoredSettings::GetString(StoredSettingsKeys::LastReviewDate);
    // Text that doesn't parse gives the minimum date, which reads as a prompt long ago.
    return DateTimeOffset::TryParse(stored).value_or(DateTimeOffset::MinValue());
}

bool StoreReviewManager::IsDisabled(ShowType showType)
{
    if (LaunchInformation::IsDisabledReview)
        return true;
    // A rolling wait, not a calendar day: after a prompt at 20:00 the next is possible from 20:00
    // the following day. It comes before the milestone test so that a blocked request doesn't use
    // up its milestone.
    if (const DateTimeOffset last = LastShowDateAt(); ServerDateTime::Now() - last < currentShowSpan) {
        LogInfo("Block! StoreReviewManager. LastShowDate:{0}, Span:{1}\n", last.ToString(), currentShowSpan.ToString());
        return true;
    }
    if (showType <= ShowType::None)
        return false;

    auto shown = StoredSettingsJson::GetPrefsList<int>(StoredSettingsKeys::ReviewShowIds);
    if (Contains(shown, ToInt(showType))) {
        LogInfo("{0} => shown once", showType);
        return true;
    }
    // With 2 stored, a request for `CharacterRankB2`, which is 3, stores 2 and 3 and passes; the
    // same request days later is refused above.
    shown.push_back(ToInt(showType));
    StoredSettingsJson::SetPrefsList(StoredSettingsKeys::ReviewShowIds, shown);
    return false;
}

void StoreReviewManager::LaunchReview()
{
    const Ref<StoreReviewService> store = Platform::Current().storeReview;
    store->RequestFlow(this, [this, store](const std::optional<std::string>& error) {
        if (Succeeded(error))
            store->LaunchFlow(this, Succeeded);
    });
}

} // namespace Orvel
