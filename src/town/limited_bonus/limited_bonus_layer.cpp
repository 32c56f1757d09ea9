/*
 * Runs the board as one view: a button group picks a tab, and the layer hands the picked button to
 * all tabs, which show or hide themselves by comparing it with their own type. The tab that is
 * shown fills itself and reports over the town's broker whether it is empty, which switches the
 * alert here. Taps on memoria go from a list's cells through the tab's stream to the layer, which
 * opens the detail dialog.
 */
#include "base/containers/collections.h"
#include "base/log.h"
#include "common/arguments/memoria_edit_properties.h"
#include "common/thumbnails/memoria_thumbnail_messages.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/buttons/touch_buttons.h"
#include "core/system/server_date_time.h"
#include "engine/routine/routine.h"
#include "engine/scene/component_registry.h"
#include "masterdata/common_setting.h"
#include "messages/town_broker.h"
#include "network/api_request_task.h"
#include "network/apis/pvp/pvp_ex.h"
#include "network/entities/events/pvp_ex_entity.h"
#include "network/entity_repository.h"
#include "network/models/memoria_limited_bonus_utility.h"
#include "town/limited_bonus/limited_bonus_board.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"
#include "view/view_names.h"

namespace Orvel::LimitedBonus {

const std::map<int, int>& Constants::MasterDayOfWeek()
{
    // Only Sunday differs between the two numberings: day 7 becomes weekday 0.
    static const std::map<int, int> days{{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 0}};
    return days;
}

int DayOfWeekExtension::ToGuildRaidDayOfWeekNumber(int dayOfWeek)
{
    if (dayOfWeek < 0 || dayOfWeek > 6)
        return 1;
    // The inverse of MasterDayOfWeek: 0 becomes 7, while 1 to 6 stay as they are.
    return dayOfWeek == 0 ? 7 : dayOfWeek;
}

void TabBase::HearMemorias(InfiniteGridScroll& list, size_t first, size_t end,
                           std::function<Row<MemoriaData>(int row, size_t place)> memoriaAt)
{
    // The subscriptions below outlive this call, so they own the lookup jointly instead of each
    // holding a copy.
    const auto shared = std::make_shared<std::function<Row<MemoriaData>(int, size_t)>>(std::move(memoriaAt));
    // `end` itself is excluded: 0 and 8 listen for memoria0 to memoria7. Call this once per list,
    // as another call adds a second set of subscriptions.
    for (size_t place = first; place < end; ++place)
        list.OnCellAction(MemoriaAction(place)).Subscribe(this, [this, shared, place](int row) {
            // The lookup runs at the time of the tap, and a null row means that no card is in that
            // place, so the tap is dropped.
            if (const Row<MemoriaData> memoria = (*shared)(row, place))
                memoriaTapped.Publish({memoria->MemoriaSlotType, memoria->Id, true});
        });
}

void TabBase::UpdateTab(const CommonPushButton&, int buttonIndex, bool isOpen)
{
    // Stored before the tab is filled, because the filling may depend on it, as the member tab's
    // effect rows do.
    isOpenPvpEx = isOpen;
    const bool isMine = buttonIndex == ToInt(tabType);
    // Activation must come before filling: a tab with nothing to show deactivates itself in
    // UpdateTab(), and the reverse order would bring it back.
    SetActive(isMine);
    if (isMine)
        UpdateTab();
}

/// What earns a bonus now: members, memoria, the guild raid's week and Award Live, on four tabs.
class TownLimitedBonusLayer final : public ViewLayerOf<LimitedBonusProperties> {
    void InitializeOnce() override;
    void OnLayerAppearOnce() override;
    void OnLayerPause() override { enableMemoriaMessage = false; }
    void OnLayerResume() override { enableMemoriaMessage = true; }

    Routine WaitForClose();
    void OpenMemoria(const MemoriaThumbnailTap& tap);
    void OnValueChanged(const Handle<CommonPushButton>& button);
    void UpdateTabs(const Handle<CommonPushButton>& button);

    // Seconds during which the close button does nothing; with 1.2 it begins to answer 1.2 seconds
    // after the routine starts.
    float availableCloseWaitTime = 1.2f;
    Handle<CommonTouchCloseButton> closeButton;
    Handle<CommonPushButtonGroup> group;
    Handle<EngineObject> alertMessage;
    std::vector<Handle<TabBase>> tabs;
    Handle<EngineObject> pvpExTab;
    std::string openPvpExTabDateTime = "2020/01/01 00:00:00";
    Handle<UILocalizationText> cautionTextSmall;
    FIELDS(availableCloseWaitTime, closeButton, group, alertMessage, tabs, pvpExTab, openPvpExTabDateTime,
           cautionTextSmall)

    bool isAvailableClose = false;
    // False from pause to resume; OpenMemoria drops taps during that time.
    bool enableMemoriaMessage = true;
    // Decided once in InitializeOnce, so passing the opening time while the board is up changes
    // nothing on it.
    bool isOpenPvpEx = false;
};

void TownLimitedBonusLayer::InitializeOnce()
{
    RunRoutine(this, WaitForClose());
    TownBroker& town = *TownBroker::Current();
    town.Receive<CheckAssertMessage>().Subscribe(
        this, [this](const CheckAssertMessage& message) { alertMessage->SetActive(message.IsAssert); });
    for (const Handle<TabBase>& tab : tabs)
        tab->OnMemoriaTapped().Subscribe(this, [this](const MemoriaThumbnailTap& tap) { OpenMemoria(tap); });
    closeButton->Button()->OnClickUp().Subscribe(this, [this] {
        // A click during the wait is discarded, not kept for later.
        if (isAvailableClose)
            PopView();
    });
    // A date that can't be parsed leaves the flag false, so the tab stays hidden and the log holds
    // the reason.
    if (const auto opens = DateTime::TryParse(openPvpExTabDateTime))
        isOpenPvpEx = ServerDateTime::IsValidStartAt(*opens);
    else
        LogError("{0} could not parse openPvpExTabDateTime: {1}.", ObjectName(), openPvpExTabDateTime);
    cautionTextSmall->Format(ToValue(CommonSettingType::max_deck_avatar_bonus),
                             ToValue(CommonSettingType::max_all_deck_avatar_bonus));
    pvpExTab->SetActive(isOpenPvpEx);
}

void TownLimitedBonusLayer::OpenMemoria(const MemoriaThumbnailTap& tap)
{
    if (!enableMemoriaMessage)
        return;
    const auto detail = New<TownMemoriaDetailDialogProperties>();
    detail->SetIsBonus(true);
    detail->SetSlotType(tap.SlotType);
    detail->SetMemoriaId(tap.MemoriaId);
    // The limited type is looked up from the memoria's ID, since the tap isn't asked for it.
    detail->SetLimitedType(MemoriaLimitedBonusUtility::GetLimitedType(tap.MemoriaId));
    Director().Push(ViewNames::TownMemoriaDetailDialog, detail);
}

Routine TownLimitedBonusLayer::WaitForClose()
{
    co_await WaitSeconds(availableCloseWaitTime);
    isAvailableClose = true;
}

void TownLimitedBonusLayer::OnLayerAppearOnce()
{
    // The group sets its buttons' states itself, so its selection is what announces a tab.
    group->OnUpdateSelectButton().Subscribe(this, [this](Handle<CommonPushButton> button) { OnValueChanged(button); });
    // This must follow the subscription: setting the index is what opens the first tab, and nobody
    // would hear it otherwise.
    group->SelectedIndex(ToInt(GetProperties()->TabType()));
}

void TownLimitedBonusLayer::OnValueChanged(const Handle<CommonPushButton>& button)
{
    const auto pvpEx = EntityRepository::GetOrNull<PvpExEntity>();
    // The bonus units are requested only when the entity is absent or not yet marked as updated;
    // later visits to the tab go straight to UpdateTabs.
    if (button->Index == ToInt(TabType::PvpEx) && !(pvpEx && pvpEx->IsPvpExBonusUnitUpdate)) {
        // The tabs switch in the callback, so the previous tab stays on screen until the request
        // has been answered.
        QueueRequest(PvpExBonusUnitRequest{}, this, [this, button](const auto&) { UpdateTabs(button); });
        return;
    }
    UpdateTabs(button);
}

void TownLimitedBonusLayer::UpdateTabs(const Handle<CommonPushButton>& button)
{
    // Tabs that weren't picked need the call as well, because that is how they hide.
    for (const Handle<TabBase>& tab : tabs)
        tab->UpdateTab(*button, button->Index, isOpenPvpEx);
}

REGISTER_COMPONENT(TownLimitedBonusLayer);

} // namespace Orvel::LimitedBonus
