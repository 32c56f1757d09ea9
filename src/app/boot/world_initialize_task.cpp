#include "app/boot/bootstrap_director.h"
#include "app/boot/startup_tasks.h"
#include "base/containers/collections.h"
#include "base/log.h"
#include "common/dialogs/common_dialog_properties.h"
#include "core/objects/component_locator.h"
#include "core/settings/world_settings.h"
#include "engine/reactive/broker.h"
#include "masterdata/error_table.h"
#include "masterdata/localization_text.h"
#include "masterdata/tables/social/worlds.h"
#include "network/api_request_task.h"
#include "network/apis/player/account.h"
#include "view/overlays/overlay_objects.h"
#include "view/view_director.h"

namespace Orvel {
namespace {

bool IsInRecommendedUniverse(const Ref<WorldWorld>& world)
{
    const Row<WorldGroupData> group = Table<WorldGroupData>().FirstOrDefaultWithErrorLog(world->world_group_id);
    const Row<UniversalData> universe = group ? group->Universal() : nullptr;
    return universe && universe->IsRecommend;
}

/// Empty only when the server has no world at all.
Ref<WorldWorld> PickWorld(const PlayerUnsignedWorldListResponse& list)
{
    if (!list.PlayerWorlds.empty())
        return list.PlayerWorlds.front();
    const auto recommended = Where(list.AllWorlds, IsInRecommendedUniverse);
    return FirstOrDefault(OrderBy(recommended.empty() ? list.AllWorlds : recommended, &WorldWorld::player_count));
}

void OnAssignmentWorld(const Ref<PlayerUnsignedWorldListResponse>& list)
{
    // The lists hold only worlds that the master data knows.
    const int storedId = WorldSettings::CurrentWorldId();
    if (AnyEquals(list->AllWorlds, &WorldWorld::world_id, storedId)) {
        const Ref<WorldWorld> own = FindEquals(list->PlayerWorlds, &WorldWorld::world_id, storedId);
        WorldSettings::CurrentWorldWithPlayerName = own ? std::optional(own->player_name) : std::nullopt;
        WorldSettings::SetCurrentWorldId(storedId);
    } else if (const Ref<WorldWorld> world = PickWorld(*list)) {
        WorldSettings::SetCurrentWorldId(world->world_id);
        WorldSettings::CurrentWorldWithPlayerName = world->player_name;
        LogInfo("選択されたワールドID：{0}", world->world_id);
    } else {
        LogError("The server lists no world that the master data knows");
    }
}

/// The dead end for a player who has asked for her account to be deleted.
void AbortForDeletedPlayer()
{
    const auto dialog = New<CommonDialogProperties>();
    dialog->SetTitle(LocalizationText::Get("DeletePlayerAbortTask-Title"));
    dialog->SetMessage(LocalizationText::Get("DeletePlayerAbortTask-Message"));
    dialog->SetIsLockOpened(true);
    dialog->SetIsDisableBgButton(true);
    dialog->SetBackButton(LocalizationText::Get("BackKeyDialog-TitleTop-Title"));
    dialog->SetBackButtonAction(BootstrapDirector::QuitApp);
    dialog->SetAlertButton(LocalizationText::Get("DeletePlayerAbortTask-Initialize"));
    dialog->SetAlertButtonAction(WipeDeviceAndQuit);
    ViewDirector::Current().Push(ViewNames::CommonDialog, dialog);

    Broker::Publish(BootDarkBgActive{true});
    ComponentLocator::Get<CommonOverlayObjects>()->ManualRising();
}

void OnError(const Row<ErrorData>& error)
{
    if (error->Logic == ErrorLogicType::UniqueHandle &&
        error->NameType == ErrorNameType::OrvelPlayerPlayerDeleteRequestedError)
        AbortForDeletedPlayer();
}

} // namespace

WorldInitializeTask::WorldInitializeTask()
{
    Enqueue(
        APIRequestTask::ToTask(PlayerUnsignedWorldListRequest(), true)->OnResponse(this, OnAssignmentWorld, OnError));
}

} // namespace Orvel
