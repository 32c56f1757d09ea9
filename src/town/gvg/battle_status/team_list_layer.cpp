/*
 * Lists the decks that one side of a battle has stacked, one scroll cell per deck, or shows a
 * message when there are none. On appearing, the layer picks the side's status from the entity's
 * battle info, or requests the site's info when there is no battle yet and fills the list once the
 * answer arrives. Later stack and attack notices redraw the list from the status held. The scroll
 * calls back to fill a cell, which finds its deck by its own index.
 */
#include "base/containers/collections.h"
#include "common/widgets/buttons/common_push_button.h"
#include "core/objects/component_locator.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/ui/graphics/text.h"
#include "messages/global_menu_messages.h"
#include "network/entities/guild/gvg_entity.h"
#include "network/models/gvg/gvg_battle_info.h"
#include "town/gvg/gvg_messages.h"
#include "town/gvg/gvg_utility.h"
#include "town/gvg/gvg_view_properties.h"
#include "town/gvg/gvg_zem_handler.h"
#include "town/gvg/member_select/team_avatar_thumbnail.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_director.h"
#include "view/view_layer.h"
#include "view/view_names.h"

namespace Orvel {
namespace {

/// One stacked deck: its place in the queue, its player and its units.
class TeamListCell final : public InfiniteGridCell {
public:
    void Setup(const GvgBattleDeck& deck)
    {
        // Indices start at zero, so the cell at index 0 reads 1.
        numberText->Format(Index() + 1);
        rankText->Format(deck.Rank);
        totalPowerText->Format(deck.TotalBattlePoint);
        userNameText->SetText(deck.PlayerName);
        // The cell has a fixed row of pictures, set both on and off so that one bound again to a
        // smaller deck drops the extras. With five pictures and three units, the first three show
        // and the last two hide; units past the row's end are not drawn.
        for (size_t i = 0; i < thumbnails.size(); ++i) {
            const bool shown = i < deck.Units.size();
            thumbnails[i]->SetActive(shown);
            if (shown)
                thumbnails[i]->Setup(deck.Units[i], deck.IsMineDeck());
        }
        lineObject->SetActive(Index() > 0);
    }

private:
    Handle<UILocalizationText> numberText;
    Handle<UILocalizationText> rankText;
    Handle<UILocalizationText> totalPowerText;
    Handle<Text> userNameText;
    std::vector<Handle<TeamAvatarThumbnail>> thumbnails;
    Handle<EngineObject> lineObject;
    FIELDS(numberText, rankText, totalPowerText, userNameText, thumbnails, lineObject)
};

/// Every deck that one side has stacked on the watched site, in the order they will fight. It follows the live battle:
/// the side's status is held, not its list, since a site's description replaces the list.
class TownGvgTeamListLayer final : public ViewLayerOf<TownGvgTeamListProperties> {
    void InitializeOnce() override
    {
        auto& war = GvgZemMessageBroker::Broker();
        // This also answers the request made in OnLayerAppear. The side is taken anew here, while
        // the notices below only redraw the one already held.
        war.Receive<ZemReceivedSiteInfoMessage>().Subscribe(this, [this] {
            if (IsActiveInHierarchy())
                TakeDeckList();
        });
        war.Receive<ZemReceivedNoticeAttackerStackMessage>().Subscribe(this, [this] {
            if (IsActiveInHierarchy() && Battle() && IsAttacker() && side)
                RefreshTeamList();
        });
        war.Receive<ZemReceivedNoticeDefenderStackMessage>().Subscribe(this, [this] {
            if (IsActiveInHierarchy() && Battle() && !IsAttacker() && side)
                RefreshTeamList();
        });
        // An attack can concern either side, so the deck count decides: with 4 drawn last and 3
        // now, the list is rebuilt; with 4 still there, the cells are left alone.
        war.Receive<ZemReceivedNoticeAttackMessage>().Subscribe(this, [this] {
            if (IsActiveInHierarchy() && Battle() && side && Count(side->DeckList) != stackCount)
                RefreshTeamList();
        });
        GvgUtility::CommonSubscribe(
            this, GetProperties()->SiteId(),
            [this](const GvgUtility::AutoClose& closed) { OnAutoClose(closed.IsUpdateOwner()); }, true);
        closeButton->OnClickUp().Subscribe(this, [this] { PopView(); });
        scroll->Initialize();
        titleText->SetLocalizationKey(IsAttacker() ? "TownGvgTeamListLayer-01" : "TownGvgTeamListLayer-02");
    }

    void OnLayerEnter() override { Broker::Publish(ForceSwitchGlobalMenuMessage{false, false}); }

    void OnLayerAppear() override
    {
        if (Battle()) {
            TakeDeckList();
            return;
        }
        // Until the site's info arrives, neither the list nor the empty message shows, as it is
        // not yet known which applies.
        scroll->SetActive(false);
        alertMessageObject->SetActive(false);
        if (const auto zem = ComponentLocator::GetOrNull<GvgZemHandler>()) {
            zem->ChangeEnableReceiveBattleInfo(true);
            zem->AddSiteTopic(GetProperties()->SiteId());
            zem->RequestSiteInfo();
        }
    }

    /// Every view above the map closes, the battle status included.
    void OnAutoClose(bool isUpdateOwner)
    {
        // Stays null unless the owner changed; only then does the map receive the site's id.
        Ref<Properties> result;
        if (isUpdateOwner) {
            const auto closed = New<GvgUtility::PopAutoCloseProperties>();
            closed->SetUpdateOwnerSiteId(GetProperties()->SiteId());
            result = closed;
        }
        Director().PopTo(ViewNames::TownGvgMap, false, result);
        // Undoes the receiving and the topic that OnLayerAppear may have set up.
        if (const auto zem = ComponentLocator::GetOrNull<GvgZemHandler>()) {
            zem->ChangeEnableReceiveBattleInfo(false);
            zem->RemoveSiteTopic();
        }
    }

    static Ref<GvgBattleInfo> Battle() { return EntityRepository::Get<GvgEntity>()->BattleInfo; }
    bool IsAttacker() const { return GetProperties()->IsAttacker(); }

    // Without a battle, the held side and the drawn list stay as they were.
    void TakeDeckList()
    {
        const auto battle = Battle();
        if (!battle)
            return;
        side = IsAttacker() ? battle->AttackerStatus : battle->DefenderStatus;
        RefreshTeamList();
    }

    // Reads the side without testing it, so the notice handlers check it before calling.
    void RefreshTeamList()
    {
        const bool any = !side->DeckList.empty();
        scroll->SetActive(any);
        alertMessageObject->SetActive(!any);
        // The callback keeps its own reference to the status, so a later change of side does not
        // affect cells bound earlier. The list can shrink after binding: bound with 4 decks and
        // now holding 3, index 3 is skipped.
        if (any)
            scroll->BindCells(Count(side->DeckList), [side = side](InfiniteGridCell& cell) {
                const auto index = static_cast<size_t>(cell.Index());
                if (index < side->DeckList.size())
                    dynamic_cast<TeamListCell&>(cell).Setup(*side->DeckList[index]);
            });
        stackCount = Count(side->DeckList);
    }

    Handle<UILocalizationText> titleText;
    Handle<CommonPushButton> closeButton;
    Handle<InfiniteGridScroll> scroll;
    Handle<EngineObject> alertMessageObject;
    FIELDS(titleText, closeButton, scroll, alertMessageObject)

    Ref<GvgBattleStatus> side;
    // Decks at the last refresh, 0 for an empty list too.
    int stackCount = 0;
};

REGISTER_COMPONENT(TeamListCell);
REGISTER_COMPONENT(TownGvgTeamListLayer);

} // namespace
} // namespace Orvel
