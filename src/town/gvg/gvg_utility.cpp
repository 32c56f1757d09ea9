/*
 * Gives the war's screens their shared behaviour: phase music, voices, guild details and the
 * automatic closing of a screen that shows one site. `CommonSubscribe` builds a state per screen
 * and ties it to the war's broker; its reactions go through `UpdateOwner` or `OnStatusChanged`,
 * which close the screen at once or after `CloseWait`. The phase is read from `GvgEntity`, so the
 * entity has to be updated before the status message is published.
 */
#include "town/gvg/gvg_utility.h"

#include "base/containers/collections.h"
#include "common/toast/toast.h"
#include "core/objects/component_locator.h"
#include "engine/reactive/stream.h"
#include "engine/scene/component_registry.h"
#include "masterdata/guild/gvg.h"
#include "masterdata/tables/media/music.h"
#include "network/api_request_task.h"
#include "network/apis/guild/guild.h"
#include "network/apis/units/battle_list.h"
#include "network/entities/guild/gvg_entity.h"
#include "network/entities/units/player_unit_entity.h"
#include "network/models/gvg/gvg_units.h"
#include "sound/sound_manager.h"
#include "sound/sound_manager_extensions.h"
#include "town/gvg/gvg_messages.h"
#include "town/gvg/gvg_view_properties.h"
#include "town/gvg/gvg_zem_handler.h"
#include "view/overlays/tap_blocker.h"
#include "view/view_director.h"
#include "view/view_names.h"

namespace Orvel {

namespace {

/// Empty when the phase keeps the music that plays.
std::string BgmOfPhase(const GvgEntity& war)
{
    using enum GvgServerInternalStatus;
    const auto music = ComponentLocator::GetOrNull<GvgUtility::WarMusic>();
    switch (war.InternalStatus) {
    case declare_war:
    case pre_conquer: return music ? music->DeclareWarBgmName() : std::string();
    // Empty makes `PlayBgm` return before it touches the sound manager, so the music of the phase
    // before carries on.
    case pre_conquer_processing:
    case conquer_processing: return {};
    case conquer: {
        // The season's row and its music may each be absent; either gap also gives an empty name
        // and leaves the music as it is.
        const auto season = war.CurrentSeason ? Table<GvgSeasonData>().FirstOrDefault(war.CurrentSeason->id) : nullptr;
        const auto battleMusic = season ? season->BattleMusic() : nullptr;
        return battleMusic ? battleMusic->SoundName : std::string();
    }
    default: return music ? music->DefaultBgmName() : std::string();
    }
}

/// One screen's auto-close: its subscriptions and waits are its own, dropped together.
struct AutoCloseState : Lifetime {
    Handle<Component> component;
    int siteId = 0;
    std::function<void(const GvgUtility::AutoClose&)> onClose;
    GvgUtility::AutoClose autoClose;
    bool isOwnerUpdated = false;
    int pendingWaits = 0;

    bool IsComponentActive() const
    {
        const auto shown = component.Get();
        return shown && shown->IsActiveInHierarchy();
    }
};

/// The map would reload on its return, and with it show the site's new holder without its effect.
bool IsMapUnloadedOrAbsent()
{
    // A map that is in the view stack and still loaded shows the change of owner itself, so
    // `UpdateOwner` adds a toast only when this returns true.
    for (const auto& view : ViewDirector::Current().Views())
        if (view->Name() == ViewNames::TownGvgMap)
            return view->IsNeedsLoad();
    return true;
}

// Blocks taps, waits, then calls the close callback. Waits can overlap, so they are counted: an
// owner change at 0 s and the declaration phase at 1 s bring the count to 2, and if the first
// close leaves the state alive, taps stay blocked until the second wait ends at 3 s.
void CloseWait(const std::shared_ptr<AutoCloseState>& state)
{
    if (state->pendingWaits++ == 0)
        SetTapsBlocked(state->component, true);
    // The state owns these subscriptions, so a strong reference inside them would keep it alive
    // through itself.
    const std::weak_ptr<AutoCloseState> weak = state;
    const auto endWait = Owner(*state).OnGone([weak] {
        if (const auto ended = weak.lock(); ended && --ended->pendingWaits == 0)
            SetTapsBlocked(ended->component, false);
    });
    Streams::Timer(GvgUtility::AutoCloseWaitSeconds).Subscribe(*state, [weak, endWait] {
        const auto waited = weak.lock();
        if (!waited)
            return;
        // Ends this wait's share of the tap block before the callback runs, since the callback may
        // drop the whole state.
        endWait.Dispose();
        if (waited->onClose)
            waited->onClose(waited->autoClose);
    });
}

void UpdateOwner(const std::shared_ptr<AutoCloseState>& state, bool isToast)
{
    // Only the first report of a new owner counts. If the site overview came first, a later owner
    // change neither shows a toast nor starts another wait.
    if (std::exchange(state->isOwnerUpdated, true))
        return;
    if (isToast && IsMapUnloadedOrAbsent())
        ShowLocalizedToast(state->component, "TownGvgLandmarkDetailLayer-06");
    state->autoClose.SetUpdateOwner(true);
    CloseWait(state);
}

void OnStatusChanged(const std::shared_ptr<AutoCloseState>& state, bool isChangeBgm)
{
    using enum GvgServerInternalStatus;
    switch (EntityRepository::Get<GvgEntity>()->InternalStatus) {
    case post_conquer:
        // Closes without a wait or a toast, unlike the declaration phase below.
        if (state->onClose)
            state->onClose(state->autoClose);
        return;
    case declare_war:
        ShowLocalizedToast(state->component, "TownGvgCommonToast-StartEntry");
        CloseWait(state);
        return;
    default:
        if (isChangeBgm)
            GvgUtility::PlayBgm(0);
    }
}

} // namespace

Subscription GvgUtility::CommonSubscribe(Handle<Component> component, int siteId,
                                         std::function<void(const AutoClose&)> onClose, bool isChangeBgm)
{
    // The subscription returned at the end holds the lasting strong reference; the message
    // callbacks lock a weak one, so they do nothing once the state has gone.
    const auto state = std::make_shared<AutoCloseState>();
    state->component = component;
    state->siteId = siteId;
    state->onClose = std::move(onClose);
    const std::weak_ptr<AutoCloseState> weak = state;
    // Each callback holds the state while it runs: a close callback may dispose of it all.
    const auto react = [weak](auto action) {
        return [weak, action](const auto& message) {
            if (const auto held = weak.lock(); held && held->IsComponentActive())
                action(held, message);
        };
    };
    const auto ownerUpdate = [react](bool isToast) {
        return react([isToast](const std::shared_ptr<AutoCloseState>& held, const auto& message) {
            // The broker carries notices for all sites, so one for another site is passed over.
            if (message.SiteId == held->siteId)
                UpdateOwner(held, isToast);
        });
    };
    auto& war = GvgZemMessageBroker::Broker();
    war.Receive<ZemReceivedChangeOwnerMessage>().Subscribe(*state, ownerUpdate(true));
    war.Receive<ZemReceivedFixedOwnerMessage>().Subscribe(*state, ownerUpdate(true));
    war.Receive<ZemReceivedResponseGetSiteOverviewMessage>().Subscribe(*state, ownerUpdate(false));
    war.Receive<ZemReceivedChangeInternalStatusMessage>().Subscribe(
        *state, react([isChangeBgm](const std::shared_ptr<AutoCloseState>& held, const auto&) {
            OnStatusChanged(held, isChangeBgm);
        }));
    return Owner(component).OnGone([state] { state->DropAll(); });
}

void GvgUtility::PlayBgm(float startTime)
{
    const std::string file = BgmOfPhase(*EntityRepository::Get<GvgEntity>());
    const auto sounds = ComponentLocator::GetOrNull<SoundManager>();
    if (file.empty() || !sounds)
        return;
    PlayBGMFromResource(sounds, file, 0, 0, 0, 0.5f, 0.5f, startTime, 0, false);
}

std::vector<int> GvgUtility::GetVoiceAllCharacterIds()
{
    const auto war = EntityRepository::Get<GvgEntity>();
    std::vector<int> ids;
    if (war->IsOwnTour) {
        // While the war's player is not known yet, the list stays empty.
        if (war->Player)
            for (const auto& unit : war->Player->UnitInfos)
                ids.push_back(unit->CharacterId());
        return ids;
    }
    const auto units = EntityRepository::Get<PlayerUnitEntity>();
    for (const auto& unit : units->SubUnits())
        if (!Contains(ids, unit->CharacterId()))
            ids.push_back(unit->CharacterId());
    // The center may also be among the sub units, so it is added only if it is not listed yet.
    if (!Contains(ids, units->CenterCharacterId()))
        ids.push_back(units->CenterCharacterId());
    return ids;
}

void GvgUtility::OnGuildDetail(int guildId)
{
    GuildDetailForGvgRequest request;
    request.guild_id = guildId;
    // The callback captures nothing and is bound to `Forever`, so the dialog opens even if the
    // screen that asked has gone meanwhile.
    QueueRequest(std::move(request), Forever, [](const Ref<GuildDetailForGvgResponse>& response) {
        const auto detail = New<TownGvgGuildDetailDialogProperties>();
        detail->GuildDetailResponse = response;
        ViewDirector::Current().Push(ViewNames::TownGvgGuildDetailDialog, detail);
    });
}

GvgEntity& GvgUtility::War()
{
    return *EntityRepository::Get<GvgEntity>();
}

int GvgUtility::CurrentSeasonId()
{
    const auto& season = War().CurrentSeason;
    return season ? season->id : 0;
}

REGISTER_COMPONENT_AS(GvgUtility::WarMusic, "GvgWarMusic");

} // namespace Orvel
