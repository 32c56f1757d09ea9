/*
 * Settles which world the player enters, from the list the server sends. A stored world that is
 * still known is kept and just its player name is refreshed; otherwise a new one is chosen and
 * stored. A player who has asked for deletion gets a closing dialog instead. The master data must
 * be loaded by then, as both the choice of world and the dialog's texts are looked up in it.
 */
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

// A world whose group or universe is missing counts as not recommended. A missing group is also
// logged.
bool IsInRecommendedUniverse(const Ref<WorldWorld>& world)
{
    const Row<WorldGroupData> group = Table<WorldGroupData>().FirstOrDefaultWithErrorLog(world->world_group_id);
    const Row<UniversalData> universe = group ? group->Universal() : nullptr;
    return universe && universe->IsRecommend;
}

/// Whether the stored world must give way: none is stored, or the master data or the server no longer knows it.
bool NeedInitializeWorldId(const std::vector<Ref<WorldWorld>>& worlds)
{
    if (!WorldSettings::IsSavedWorldId())
        return true;
    const int storedId = WorldSettings::CurrentWorldId();
    // Both sides must know the world. If 12 is stored and the server lists 12, but the master data
    // has no row for it, a new world is chosen.
    return !Table<WorldData>().FirstOrDefault(storedId) || !AnyEquals(worlds, &WorldWorld::world_id, storedId);
}

/// The player's first world, else the emptiest of the recommended universes, else the emptiest of all.
void InitializeWorldId(const PlayerUnsignedWorldListResponse& list)
{
    Ref<WorldWorld> world;
    if (!list.PlayerWorlds.empty()) {
        world = list.PlayerWorlds.front();
    } else {
        const auto recommended = Where(list.AllWorlds, IsInRecommendedUniverse);
        // With recommended worlds of 900 and 400 players and another of 50, the one with 400 is
        // taken. The one with 50 wins just when none is recommended, as the filter then leaves
        // nothing and the full list is used.
        world = FirstOrDefault(OrderBy(recommended.empty() ? list.AllWorlds : recommended, &WorldWorld::player_count));
    }
    // Reached when both lists are empty. Nothing is stored then, and the earlier setting stays as
    // it was.
    if (!world)
        return LogError("The server lists no world that the master data knows");
    WorldSettings::SetCurrentWorldId(world->world_id);
    WorldSettings::CurrentWorldWithPlayerName = world->player_name;
    LogInfo("Chosen world ID: {0}", world->world_id);
}

// Runs on the server's answer. The stored world is checked against all worlds, not just the
// player's own, so a world she has picked but not yet played in is kept.
void OnAssignmentWorld(const Ref<PlayerUnsignedWorldListResponse>& list)
{
    if (NeedInitializeWorldId(list->AllWorlds))
        return InitializeWorldId(*list);
    const int storedId = WorldSettings::CurrentWorldId();
    const Ref<WorldWorld> own = FindEquals(list->PlayerWorlds, &WorldWorld::world_id, storedId);
    // With no player of hers in the kept world, the name is emptied, so that none from another
    // world lingers.
    WorldSettings::CurrentWorldWithPlayerName = own ? std::optional(own->player_name) : std::nullopt;
    WorldSettings::SetCustomHeader();
}

/// The dead end for a player who has asked for her account to be deleted.
void AbortForDeletedPlayer()
{
    const auto dialog = New<CommonDialogProperties>();
    dialog->SetTitle(LocalizationText::Get("DeletePlayerAbortTask-Title"));
    dialog->SetMessage(LocalizationText::Get("DeletePlayerAbortTask-Message"));
    // Locked, with the background button disabled, so that quitting and wiping are the two ways
    // on.
    dialog->SetIsLockOpened(true);
    dialog->SetIsDisableBgButton(true);
    dialog->SetBackButton(LocalizationText::Get("BackKeyDialog-TitleTop-Title"));
    dialog->SetAlertButton(LocalizationText::Get("DeletePlayerAbortTask-Initialize"));
    dialog->OnPressed().Subscribe(Forever, [](ViewButtonType button) {
        if (button == ViewButtonType::Back)
            BootstrapDirector::QuitApp();
        else if (button == ViewButtonType::Alert)
            WipeDeviceAndQuit();
    });
    ViewDirector::Current().Push(ViewNames::CommonDialog, dialog);

    // The dialog is pushed first, and the dark background and the overlay follow. The overlay is
    // fetched with Get and not GetOrNull, so it is expected to exist at this point of the boot.
    Broker::Publish(BootDarkBgActive{true});
    ComponentLocator::Get<CommonOverlayObjects>()->ManualRising();
}

// Both the logic and the name must match. Any other error opens nothing here.
void OnError(const Row<ErrorData>& error)
{
    if (error->Logic == ErrorLogicType::UniqueHandle &&
        error->NameType == ErrorNameType::OrvelPlayerPlayerDeleteRequestedError)
        AbortForDeletedPlayer();
}

} // namespace

WorldInitializeTask::WorldInitializeTask()
{
    // The request is queued on construction, so making the task is enough. The handlers are free
    // functions that work on the shared world settings and keep nothing in the task.
    Enqueue(
        APIRequestTask::ToTask(PlayerUnsignedWorldListRequest(), true)->OnResponse(this, OnAssignmentWorld, OnError));
}

} // namespace Orvel
