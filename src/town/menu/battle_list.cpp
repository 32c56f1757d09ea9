/*
 * Runs the sliding list that holds the battle cards. Opening and closing arrive as broadcast
 * messages, so the cards and other menus can close it without knowing it. On opening, and whenever
 * a refresh is broadcast, it requests the battle list and hands the answer to the cards.
 */
#include "town/menu/battle_list.h"

#include "common/menu/menu_wiring.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/buttons/touch_buttons.h"
#include "engine/scene/component_registry.h"
#include "messages/global_menu_messages.h"
#include "network/api_request_task.h"
#include "network/apis/units/battle_list.h"
#include "town/guild/tamsu_web_parts.h"
#include "town/limited_bonus/limited_bonus_properties.h"
#include "town/menu/battle_button_gvg.h"
#include "town/menu/battle_buttons.h"
#include "view/view_director.h"
#include "view/view_names.h"

namespace Orvel {

void BattleList::OnWake()
{
    SlideOutList::OnWake();
    MenuWiring::OnTap(this, bonusButton, [] {
        const auto arguments = New<LimitedBonusProperties>();
        arguments->SetTabType(LimitedBonusTabType::Member);
        ViewDirector::Current().Push(ViewNames::TownLimitedBonus, arguments);
    });
    Broker::Receive<OpenBattleListMessage>().Subscribe(
        this, [this](const OpenBattleListMessage& message) { SetOpen(message.IsOpen); });
    Broker::Receive<OpenPreparationListMessage>().Subscribe(this, [this](const OpenPreparationListMessage& message) {
        // Opening the preparation list closes this one, but closing that list does not bring this
        // one back.
        if (message.IsOpen)
            SetOpen(false);
    });
    MenuWiring::OnAny<BattleListRefreshMessage>(this, [this] { Refresh(); });
}

void BattleList::OnOpened()
{
    Refresh();
    // Set up on opening only; a broadcast refresh does not repeat it.
    guildRaidParts->Setup();
}

void BattleList::OnClickClose()
{
    // Broadcast rather than set directly, so that other listeners hear of it too. The global menu
    // is restored here and not in the message handler, since a card that closes the list may be
    // leading to another view.
    Broker::Publish(OpenBattleListMessage{false});
    RestoreGlobalMenu();
}

void BattleList::Refresh()
{
    QueueRequest(BattleListRequest(), this, [this](const Ref<BattleListResponse>& response) {
        // The answer must carry the pvp and gvg parts, which are dereferenced. The second arena
        // takes no argument and reads its entity instead.
        pvp->UpdateUi(*response->pvp);
        pvpEx->UpdateUi();
        raid->Refresh(response->game_event);
        gvg->Setup(*response->gvg);
    });
}

REGISTER_COMPONENT(BattleList);

} // namespace Orvel
