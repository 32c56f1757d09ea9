#include "common/badges/archive_badge_manager.h"
#include "common/badges/player_profile_badge_handler.h"
#include "common/menu/menu_wiring.h"
#include "core/objects/component_locator.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/canvas.h"
#include "messages/badge_messages.h"
#include "messages/game_event_messages.h"
#include "messages/home_messages.h"
#include "network/entities/events/game_event_entity.h"
#include "network/entities/player/home_entity.h"
#include "town/menu/global_menu_layer.h"

namespace Orvel {

namespace {

/// Lights the badges of the header and the footer as their messages say.
class UIBadgeUpdater final : public Component {
public:
    void OnWake() override
    {
        playerBadge->SetActive(false);
        Broker::Receive<ShowBadgeForPlayer>().Subscribe(this, [this](const ShowBadgeForPlayer& message) {
            if (ComponentLocator::GetOrNull<CommonGlobalMenuLayer>()->IsUnveiledPlayerEvolution())
                playerBadge->SetActive(message.IsEnabled);
        });
        MenuWiring::BindBadge<ShowBadgeForChat>(this, chatBadge);
        MenuWiring::BindBadge<ShowBadgeForProduce>(this, produceBadge);
        MenuWiring::BindBadge<ShowBadgeForLive>(this, liveBadge);
        MenuWiring::BindBadge<ShowBadgeForGacha>(this, gachaBadge);
        MenuWiring::BindBadge<ShowBadgeForManagement>(this, managementBadge);
        MenuWiring::BindBadge<ShowBadgeForGuild>(this, guildBadge);
        MenuWiring::BindBadge<ShowBadgeForArchive>(this, archiveBadge);
        MenuWiring::BindBadge<ShowBadgeForHome>(this, homeBadge);
        ComponentLocator::Get<ArchiveBadgeManager>()->UpdateGlobalBadge();
        // It announces the player's badge from its first frame on.
        ComponentLocator::Get<PlayerProfileBadgeHandler>();
    }

private:
    Handle<EngineObject> playerBadge;
    Handle<EngineObject> chatBadge;
    Handle<EngineObject> produceBadge;
    Handle<EngineObject> liveBadge;
    Handle<EngineObject> gachaBadge;
    Handle<EngineObject> managementBadge;
    Handle<EngineObject> guildBadge;
    Handle<EngineObject> archiveBadge;
    Handle<EngineObject> homeBadge;
    FIELDS(playerBadge, chatBadge, produceBadge, liveBadge, gachaBadge, managementBadge, guildBadge, archiveBadge,
           homeBadge)
};

/// Tells whether a guild event is recruiting, by the home's answer or the event list's, whichever came last.
void FollowRecruiting(Owner owner, const std::function<void(bool)>& show)
{
    show(false);
    MenuWiring::OnAny<UpdateHomeEntity>(owner, [show] {
        if (const auto home = EntityRepository::GetOrNull<HomeEntity>())
            show(home->IsGuildEventRecruiting);
    });
    MenuWiring::OnAny<UpdateGameEventListEntity>(owner, [show] {
        if (const auto events = EntityRepository::GetOrNull<GameEventEntity>())
            show(events->AnyRecruitingForGuildEvent());
    });
}

/// Shows only while a guild event is recruiting.
class GameEventRecruitTag final : public Component {
public:
    void OnWake() override
    {
        FollowRecruiting(this, [this](bool isRecruiting) { SetActive(isRecruiting); });
    }
};

/// Puts a tag in the place of the live tab's badge while a guild event is recruiting.
class LiveButton final : public Component {
public:
    void OnWake() override
    {
        FollowRecruiting(this, [this](bool isRecruiting) {
            badgeCanvasGroup->SetAlpha(isRecruiting ? 0 : 1);
            recruitTagCanvasGroup->SetAlpha(isRecruiting ? 1 : 0);
        });
    }

private:
    Handle<CanvasGroup> badgeCanvasGroup;
    Handle<CanvasGroup> recruitTagCanvasGroup;
    FIELDS(badgeCanvasGroup, recruitTagCanvasGroup)
};

REGISTER_COMPONENT(UIBadgeUpdater);
REGISTER_COMPONENT(GameEventRecruitTag);
REGISTER_COMPONENT(LiveButton);

} // namespace

} // namespace Orvel
