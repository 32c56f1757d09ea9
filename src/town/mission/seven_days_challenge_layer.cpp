/*
 * Shows one campaign's missions by day and tab and lets the player claim their rewards. Setup
 * takes in new data: it rebuilds the map of missions by group, settles on a day and tab, redraws
 * days, tabs and list, then sums the points. A tap on a day or tab re-enters at the selection step
 * and leaves the map alone. Claims from a cell, the point bonus or the receive-all button meet in
 * Claim. Cells and layer read the same cached PlayerMissionListEntity, whose Campaign must be
 * loaded before Setup runs.
 */
#include "base/containers/collections.h"
#include "base/log.h"
#include "common/arguments/mission_campaign_properties.h"
#include "common/dialogs/items/item_dialog_utility.h"
#include "common/dialogs/rewards/claim_sender.h"
#include "common/dialogs/tips/tips_properties.h"
#include "common/toast/toast.h"
#include "common/widgets/buttons/common_push_button.h"
#include "core/objects/component_locator.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "masterdata/resource_paths.h"
#include "masterdata/tables/player/missions.h"
#include "messages/home_messages.h"
#include "network/api_request_task.h"
#include "network/apis/rewards/mission.h"
#include "network/entities/player/home_entity.h"
#include "network/entities/rewards/player_mission_list_entity.h"
#include "network/entity_repository.h"
#include "town/mission/mission_cells.h"
#include "town/mission/mission_transition.h"
#include "town/mission/seven_days_tips_manager.h"
#include "town/mission/total_bonus_properties.h"
#include "ui/loaders/ui_texture_loader.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"
#include "view/view_names.h"

namespace Orvel::SevenDaysChallenge {

using Mission::CellData;

PlayerMissionListEntity& Missions()
{
    return *EntityRepository::Get<PlayerMissionListEntity>();
}

class SevenDaysChallengeMissionCell final : public Mission::MissionCellBase {
public:
    using MissionCellBase::Setup;
    void Setup(const CellData& cellData, bool forceReceived = false) override
    {
        pointText->Set(cellData.MasterData() ? cellData.MasterData()->GetPoint() : 0);
        MissionCellBase::Setup(cellData, forceReceived);
    }

private:
    std::optional<MissionCategory> Category() const override { return MissionCategory::campaign; }

    Handle<UILocalizationText> pointText;
    FIELDS_WITH_BASE(MissionCellBase, pointText)
};

/// A day of the campaign: locked, open, cleared, or with something to claim. An open day reports its tap to the list.
class SevenDaysChallengeDayButton final : public InfiniteGridCell {
public:
    void OnWake() override
    {
        toggle->OnClickUp().Subscribe(this, [this] {
            if (!locked)
                return ReportTap();
            // A locked day must not stay lit after the tap, so the toggle is put back to off and a
            // toast answers; the list hears nothing and the selection stays.
            toggle->SetIsOn(false);
            ShowLocalizedToast(this, lockToastKey);
        });
    }

    void Setup(int day, int selectedDay, bool isLocked)
    {
        dayId = day;
        for (const auto& title : titleTexts) {
            title->SetLocalizationKey(nameFormatKey);
            title->Format(day);
        }
        locked = isLocked;
        ChangeState(selectedDay);
    }

private:
    // The lock overrides the other marks: a locked day shows only lockIcon, even if it is selected
    // or cleared. For an open, cleared day the selection picks the icon: day 3 shows clearedOnIcon
    // while selectedDay is 3 and clearedOffIcon once it is 4.
    void ChangeState(int selectedDay)
    {
        const bool selected = selectedDay == dayId;
        const bool cleared = Missions().IsClear(dayId);
        toggle->SetIsOn(selected && !locked);
        lockIcon->SetActive(locked);
        toggle->SetColor(!locked);
        badge->SetActive(!locked && Missions().IsReceiveReward(dayId));
        clearedOnIcon->SetActive(selected && cleared && !locked);
        clearedOffIcon->SetActive(!selected && cleared && !locked);
    }

    Handle<CommonPushButton> toggle;
    std::vector<Handle<UILocalizationText>> titleTexts;
    Handle<EngineObject> lockIcon, clearedOnIcon, clearedOffIcon, badge;
    std::string nameFormatKey = "TownSevenDaysChallengeLayer-04";
    std::string lockToastKey = "TownSevenDaysChallengeLayer-10";
    FIELDS(toggle, titleTexts, lockIcon, clearedOnIcon, clearedOffIcon, badge, nameFormatKey, lockToastKey)

    int dayId = 0;
    bool locked = false;
};

/// A tab of the selected day.
class SevenDaysChallengeTab final : public Component {
public:
    void Setup(int tab, std::string_view name, bool hasBadge)
    {
        TabId = tab;
        label->SetDirectText(name);
        badge->SetActive(hasBadge);
    }

    Handle<CommonPushButton> Button() const { return button; }
    int TabId = 0;

private:
    Handle<UILocalizationText> label;
    Handle<EngineObject> badge;
    Handle<CommonPushButton> button;
    FIELDS(label, badge, button)
};

/// A campaign of seven days: the days, the tabs of the chosen one, its missions and the points of them all.
class TownSevenDaysChallengeLayer final : public ViewLayerOf<TownSevenDaysChallengeProperties> {
    void InitializeOnce() override;
    void OnLayerResumeFrom(const std::string& viewName, const Ref<Properties>& result) override;
    void OnLayerExit() override { Broker::Publish(UpdateOpenedCampaignMissionMessage{}); }

    void Setup();
    void UpdateMissionScrollByUpdateData();
    void SetupMissionData();
    void SelectedMissionData(int day, int tab);
    void UpdateMissionScrollByDay(int day);
    void UpdateMissionScrollByTab(int tab);
    void UpdateTabs(int day);
    void SelectTabButton();
    void Claim(const Mission::MissionClaim& claim);
    void AllReceive();
    void OnTips(bool common);
    const std::vector<CellData>* SelectedList() const;

    Handle<UITextureLoader> banner;
    Handle<InfiniteGridScroll> missionScroll, dayScroll;
    Handle<CommonPushButton> closeButton, receiveAllButton, tipsButton;
    Handle<Mission::MissionPointBonus> pointBonus;
    std::vector<Handle<SevenDaysChallengeTab>> tabs;
    Handle<UILocalizationText> termText;
    std::string receivedTitleKey = "TownMissionDialogLayer-21";
    std::string receivedBodyKey = "TownMissionDialogLayer-22";
    FIELDS(banner, missionScroll, dayScroll, closeButton, receiveAllButton, tipsButton, pointBonus, tabs, termText,
           receivedTitleKey, receivedBodyKey)

    int selectedDay = -1;
    int selectedTab = -1;
    std::vector<int> days;
    std::vector<int> tabIds;
    // Keyed by mission group id. SelectedList hands out pointers into it, which end with the clear
    // in SetupMissionData.
    std::map<int, std::vector<CellData>> missions;
    /// The missions of the selected day and tab, as the list shows them.
    std::vector<CellData> shown;
    Row<CampaignMissionTipsData> tips;
    ClaimSender claims;
};

void TownSevenDaysChallengeLayer::InitializeOnce()
{
    missionScroll->Initialize();
    Mission::HearMissionCells(
        *missionScroll, this, shown,
        [this](int id) {
            // A cell of a list that another screen has claimed from since it was drawn: show what stands now.
            if (!Contains(Missions().GetCanReceiveMissionIds(MissionCategory::campaign), id)) {
                Setup();
                return;
            }
            Claim(Mission::MissionClaim{MissionCategory::campaign, {id}});
        },
        [this](MissionTransitionType type, int optionId) {
            if (const auto leave = Mission::MissionTransition::TransitionView(this, type, optionId))
                leave();
        });
    dayScroll->Initialize();
    // index counts cells, not days: with days {1, 2, 4}, index 2 opens day 4.
    dayScroll->OnCellTapped().Subscribe(this, [this](int index) {
        if (index >= 0 && index < Count(days))
            UpdateMissionScrollByDay(days[static_cast<size_t>(index)]);
    });
    pointBonus->OnClaim().Subscribe(this, [this](const Mission::MissionClaim& claim) { Claim(claim); });
    pointBonus->OnList().Subscribe(this, [](int groupId) {
        const auto list = New<TownMissionTotalBonusDialogProperties>();
        list->SetRewards(PlayerMissionListEntity::GetRewards(groupId));
        Director().Push(ViewNames::TownMissionTotalBonusDialog, list);
    });
    // Handlers are bound once per widget and look the tab id up when tapped, because UpdateTabs
    // swaps tabIds with the day. With ids {11, 12}, widget 1 opens 12 and widget 2 does nothing.
    for (size_t i = 0; i < tabs.size(); ++i)
        tabs[i]->Button()->OnClickUp().Subscribe(this, [this, i] {
            if (i < tabIds.size())
                UpdateMissionScrollByTab(tabIds[i]);
        });

    closeButton->OnClickUp().Subscribe(this, [this] { PopView(); });
    receiveAllButton->OnClickUp().Subscribe(this, [this] { AllReceive(); });

    const int scheduleId = GetProperties()->ScheduleId;
    // Looked up before the button and the automatic opening below, as both depend on it: a
    // campaign without a row hides the button and opens no tips.
    tips = Table<CampaignMissionTipsData>().FirstWhere(&CampaignMissionTipsData::CampaignScheduleId, scheduleId);
    tipsButton->SetActive(static_cast<bool>(tips));
    tipsButton->OnClickUp().Subscribe(this, [this] { OnTips(true); });
    if (const auto schedule = Table<CampaignMissionScheduleData>().FirstOrDefaultWithErrorLog(scheduleId))
        banner->LoadRawAsset(ResourcePaths::Format(PathType::CampaignMissionBanner, schedule->ResourceId));

    const auto entity = EntityRepository::GetOrNull<PlayerMissionListEntity>();
    // A cached campaign is drawn at once. Without one, Setup has to wait for the response, since
    // it dereferences Campaign.
    if (entity && entity->Campaign) {
        Setup();
    } else {
        MissionCampaignListRequest request;
        request.schedule_id = scheduleId;
        QueueRequest(request, this, [this](const auto&) { Setup(); });
    }
    // Tips open by themselves only while the manager has no record of this schedule. Without a
    // manager they stay closed, as nothing could tell whether they were read.
    const auto manager = ComponentLocator::GetOrNull<SevenDaysTipsManager>();
    if (tips && manager && !manager->HasTips(scheduleId))
        OnTips(false);
}

void TownSevenDaysChallengeLayer::Setup()
{
    termText->Set(Missions().Campaign->EndAt);
    // Fills missions, which the sum below reads; in the other order the maximum would come from
    // the previous data, or be 0 on the first run.
    UpdateMissionScrollByUpdateData();
    // The maximum spans the whole campaign, not just the shown tab: groups worth 10 + 20 and 30
    // points give 60.
    int max = 0;
    for (const auto& [group, list] : missions)
        max += Sum(list, [](const CellData& data) { return data.MasterData() ? data.MasterData()->GetPoint() : 0; });
    pointBonus->Setup(Missions().Campaign->point_info, MissionCategory::campaign, max);
}

// The order matters: the selection needs the fresh map and may move to another day, so day cells
// and tabs are redrawn after it with the resulting selectedDay. Tabs are lit last, once UpdateTabs
// has given them their ids.
void TownSevenDaysChallengeLayer::UpdateMissionScrollByUpdateData()
{
    SetupMissionData();
    SelectedMissionData(selectedDay, selectedTab);
    dayScroll->Refresh();
    UpdateTabs(selectedDay);
    SelectTabButton();
}

void TownSevenDaysChallengeLayer::SetupMissionData()
{
    PlayerMissionListEntity& entity = Missions();
    missions.clear();
    days = Distinct(Select(entity.Campaign->day_groups, &MissionListDayGroup::day));
    for (const int group : entity.GetCampaignMissionGroupIds()) {
        std::vector<CellData> list =
            Select(entity.GetCampaignMissionsForMissionGroupId(group), Mission::CellDataMaker());
        Mission::SortMissions(list);
        missions[group] = std::move(list);
    }
    const bool receivable = entity.IsReceiveReward(MissionCategory::campaign);
    receiveAllButton->SetInteractable(receivable);
    if (const auto home = EntityRepository::GetOrNull<HomeEntity>())
        home->OnUpdateCampaignMissionBadge(GetProperties()->ScheduleId, receivable);
    // The callback reads selectedDay and the lock when it runs, so a Refresh is enough after the
    // selection moves. A day with no entry counts as open.
    dayScroll->Bind<SevenDaysChallengeDayButton>(days, [this](SevenDaysChallengeDayButton& cell, int day) {
        const auto group = FindEquals(Missions().Campaign->day_groups, &MissionListDayGroup::day, day);
        cell.Setup(day, selectedDay, group && group->is_locked);
    });
}

// Returns null when the selection has no group or the group has no list. The pointer must not be
// kept past the next SetupMissionData; SelectedMissionData copies from it at once.
const std::vector<CellData>* TownSevenDaysChallengeLayer::SelectedList() const
{
    const auto group = Missions().GetCampaignMissionGroupId(selectedDay, selectedTab);
    if (!group)
        return nullptr;
    const auto found = missions.find(*group);
    return found == missions.end() ? nullptr : &found->second;
}

// Settles on a group, then reads day and tab back from it. The arguments are used if they lead to
// a loaded group; otherwise an open day is picked. Callers must therefore read selectedDay and
// selectedTab afterwards instead of relying on what they passed.
void TownSevenDaysChallengeLayer::SelectedMissionData(int day, int tab)
{
    PlayerMissionListEntity& entity = Missions();
    auto group = entity.GetCampaignMissionGroupId(day, tab);
    if (!group || !missions.contains(*group)) {
        const auto open = Where(entity.Campaign->day_groups, [](const auto& dayGroup) { return !dayGroup->is_locked; });
        // A campaign with no day open has nothing to show: nothing is selected.
        if (open.empty()) {
            LogError("No day is open.");
            shown.clear();
            missionScroll->Bind<SevenDaysChallengeMissionCell>(shown);
            return;
        }
        const auto receivable =
            Where(open, [&](const auto& dayGroup) { return entity.IsReceiveReward(dayGroup->day); });
        // Takes the last open day with something to claim, or else the last open day, in the order
        // of day_groups. With days 1 to 3 open and rewards on 1 and 2 it is 2; with no rewards it
        // is 3.
        const int chosen = (receivable.empty() ? open : receivable).back()->day;
        group = entity.GetCampaignMissionGroupId(chosen, tab);
    }
    // Even the chosen day may have no group for this tab; the selection and the list then stay as
    // they were.
    if (!group)
        return;
    // Turns a tab of -1 into the group's real tab, which SelectTabButton needs in order to light
    // one.
    std::tie(selectedDay, selectedTab) = PlayerMissionListEntity::GetCampaignMissionDayAndTab(*group);
    const auto* list = SelectedList();
    shown = list ? *list : std::vector<CellData>();
    missionScroll->Bind<SevenDaysChallengeMissionCell>(shown);
    missionScroll->ScrollToTop();
}

void TownSevenDaysChallengeLayer::UpdateMissionScrollByDay(int day)
{
    // -1 asks for no particular tab, since the tab ids of the former day need not exist on this
    // one.
    SelectedMissionData(day, -1);
    dayScroll->Refresh();
    UpdateTabs(selectedDay);
    SelectTabButton();
}

void TownSevenDaysChallengeLayer::UpdateMissionScrollByTab(int tab)
{
    SelectedMissionData(selectedDay, tab);
    SelectTabButton();
}

void TownSevenDaysChallengeLayer::UpdateTabs(int day)
{
    PlayerMissionListEntity& entity = Missions();
    tabIds = entity.GetCampaignMissionTabIds(day);
    // Walks the widgets, not the ids: with 4 widgets and 3 ids the fourth is hidden, and ids
    // beyond the last widget get no tab. An id without a master row gives a tab with an empty
    // name.
    for (size_t i = 0; i < tabs.size(); ++i) {
        tabs[i]->SetActive(i < tabIds.size());
        if (i >= tabIds.size())
            continue;
        const auto row = Table<CampaignMissionTabData>().FirstOrDefault(tabIds[i]);
        tabs[i]->Setup(tabIds[i], row ? row->Name : std::string(), entity.IsReceiveReward(day, tabIds[i]));
    }
}

void TownSevenDaysChallengeLayer::SelectTabButton()
{
    // A hidden tab keeps the TabId of an earlier day, which could equal selectedTab, so only
    // active ones may light up.
    for (const auto& tab : tabs)
        tab->Button()->SetIsOn(tab->IsActiveSelf() && tab->TabId == selectedTab);
}

// A claim that claims refuses stops before pointBonus hears of it. On success only the reward flow
// starts; the lists themselves change when OnLayerResumeFrom reloads the campaign.
void TownSevenDaysChallengeLayer::Claim(const Mission::MissionClaim& claim)
{
    if (!claims.CanSend(claim.MissionIds))
        return;
    pointBonus->Claiming(claim);
    MissionReceiveRequest request;
    request.mission_category = ToInt(claim.MissionCategory);
    request.mission_ids = claim.MissionIds;
    claims.Send(std::move(request), &MissionReceiveRequest::mission_ids, this,
                [this](const Ref<MissionReceiveResponse>& response) {
                    ItemDialogUtility::StartGetFlow(response->updated_items, receivedTitleKey, receivedBodyKey,
                                                    response->converted_items);
                });
}

void TownSevenDaysChallengeLayer::AllReceive()
{
    if (!Missions().IsReceiveReward(MissionCategory::campaign)) {
        LogError("{0} has no mission to receive.", MissionCategory::campaign);
        return;
    }
    // One request carries the ids of the whole campaign category, not just those of the shown tab.
    Claim(Mission::MissionClaim{MissionCategory::campaign,
                                Missions().GetCanReceiveMissionIds(MissionCategory::campaign)});
}

// common tells the tips button (true) from the automatic opening (false). Either way the schedule
// is recorded at the last page, so closing the dialog earlier lets the tips open again on the next
// visit.
void TownSevenDaysChallengeLayer::OnTips(bool common)
{
    if (!tips)
        return;
    // The frame keeps the tips' own title; the campaign's title heads the pages.
    const auto arguments = New<TipsPropertiesBase>();
    arguments->Pages = tips->Pages();
    arguments->Title = tips->Title;
    arguments->IsCommon = common;
    // The manager is looked up only when the last page is reached, as it may be gone by then.
    // Reading the tips again does no harm: AddScheduleId skips an id it already has.
    arguments->OnLastPage().Subscribe(this, [id = GetProperties()->ScheduleId] {
        if (const auto manager = ComponentLocator::GetOrNull<SevenDaysTipsManager>())
            manager->AddScheduleId(id);
    });
    Director().Push(ViewNames::TutorialTipsDialog, arguments);
}

void TownSevenDaysChallengeLayer::OnLayerResumeFrom(const std::string& viewName, const Ref<Properties>&)
{
    // Coming back from these three keeps what is drawn. Another view, such as the total bonus
    // list, triggers a fresh request, which brings in the state after a claim.
    if (viewName == ViewNames::TutorialTextDialog || viewName == ViewNames::CommonItemConvertDialog ||
        viewName == ViewNames::CommonGetMusic)
        return;
    MissionCampaignListRequest request;
    request.schedule_id = GetProperties()->ScheduleId;
    QueueRequest(request, this, [this](const auto&) { Setup(); });
}

REGISTER_COMPONENT(SevenDaysChallengeMissionCell);
REGISTER_COMPONENT(SevenDaysChallengeDayButton);
REGISTER_COMPONENT(SevenDaysChallengeTab);
REGISTER_COMPONENT(TownSevenDaysChallengeLayer);

} // namespace Orvel::SevenDaysChallenge
