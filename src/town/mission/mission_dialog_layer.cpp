/*
 * Runs three dialogs: the mission tabs, the stages of a limited chain, and the contents of a
 * reward. The mission dialog hooks up its tabs, asks for the list and opens once the first answer
 * has come. Claims from a tab and from the claim-all button meet in `Claim`, and the list is
 * fetched again when the layer resumes from a view outside a short list of exceptions. The
 * dialog's tab indexes count in `currentTabInfos`, the pages on show, so `SetTabInfos` must run
 * before an index is worked out. The other two dialogs fill themselves from their properties and
 * open at once.
 */
#include "base/containers/collections.h"
#include "base/log.h"
#include "common/arguments/mission_dialog_properties.h"
#include "common/dialogs/items/item_dialog_utility.h"
#include "common/dialogs/rewards/claim_sender.h"
#include "common/notices/open_unit_avatar.h"
#include "common/thumbnails/item_thumbnails.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "core/objects/component_locator.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "masterdata/item_rules.h"
#include "masterdata/tables/player/missions.h"
#include "network/api_request_task.h"
#include "network/apis/rewards/mission.h"
#include "network/entities/player/home_entity.h"
#include "network/entities/rewards/mission_entities.h"
#include "network/entities/rewards/player_mission_list_entity.h"
#include "network/entity_repository.h"
#include "town/mission/mission_tabs.h"
#include "town/mission/mission_transition.h"
#include "town/mission/total_bonus_properties.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"
#include "view/view_names.h"

namespace Orvel::Mission {
namespace {

// Looked up at each call rather than kept in a member, so that handlers running long after setup
// read what the repository holds at that moment.
Ref<PlayerMissionListEntity> Missions()
{
    return EntityRepository::Get<PlayerMissionListEntity>();
}

// Does nothing when the repository has no such entity. Both list handlers call it last, once the
// tabs and badges show the new list.
void ClearNormalAchievements()
{
    if (const auto instant = EntityRepository::GetOrNull<PlayerInstantMissionEntity>())
        instant->ClearCacheNormalAchievements();
}

} // namespace

/// One page of the dialog, as the layout lists them.
struct TabInfo {
    MissionCategory category = MissionCategory::main;
    Handle<MissionTabBase> tab;
    std::string title;
    FIELDS(category, tab, title)
};

/// The main, daily and limited missions on three tabs: claims one or all, and keeps the badges current.
class TownMissionDialogLayer final : public ViewLayerOf<TownMissionDialogProperties> {
    void InitializeOnce() override;
    void OnLayerResumeFrom(const std::string& viewName, const Ref<Properties>& result) override;

    void OnFirstList();
    void OnRefetchedList();
    void SetTabInfos();
    int GetTabViewIndex(MissionCategory category) const;
    void OnTabSelected(int index);
    void UpdateTabBadge();
    void Claim(const MissionClaim& claim);
    void AllReceive();
    void Close(std::function<void()> onClosed);

    Handle<CommonUniqueDialog> dialog;
    Handle<CommonPushButtonGroup> tabBar;
    // Every page of the layout, shown or not. Hooks and claims go through this list; tab indexes
    // go through `currentTabInfos`.
    std::vector<TabInfo> tabInfos;
    // Matched by position: badge 0 belongs to the first tab on show, whatever its category.
    std::vector<Handle<EngineObject>> badges;
    std::string receivedTitleKey = "TownMissionDialogLayer-21";
    std::string receivedBodyKey = "TownMissionDialogLayer-22";
    std::string convertedTitleKey = "TownPresentConvertDialogLayer-Title";
    std::string convertedBodyKey = "TownPresentConvertDialogLayer-01";
    FIELDS(dialog, tabBar, tabInfos, badges, receivedTitleKey, receivedBodyKey, convertedTitleKey, convertedBodyKey)

    std::vector<TabInfo> currentTabInfos;
    // What to run once the dialog has closed, in place of the usual way out. Null for the usual
    // way.
    std::function<void()> afterClose;
    ClaimSender claims;
};

void TownMissionDialogLayer::InitializeOnce()
{
    // Goes through all the pages and not only those on show: the hooks are made just this once,
    // and a refetched list may bring the limited tab in later.
    for (const TabInfo& info : tabInfos) {
        info.tab->Initialize();
        info.tab->OnClaim().Subscribe(this, [this](const MissionClaim& claim) { Claim(claim); });
        info.tab->OnGo().Subscribe(this, [this](const MissionGo& go) {
            // An empty result leaves the dialog open. Otherwise the action waits until the dialog
            // has closed, through `afterClose`.
            if (auto leave = MissionTransition::TransitionView(this, go.Type, go.OptionId))
                Close(std::move(leave));
        });
        info.tab->OnRewardList().Subscribe(this, [](int groupId) {
            const auto list = New<TownMissionTotalBonusDialogProperties>();
            list->SetRewards(PlayerMissionListEntity::GetRewards(groupId));
            Director().Push(ViewNames::TownMissionTotalBonusDialog, list);
        });
        info.tab->OnStages().Subscribe(this, [](int missionId) {
            const auto summary = New<TownMissionSummaryDialogProperties>();
            summary->SetMission(Missions()->GetMissionListEntity(MissionCategory::limited, missionId));
            Director().Push(ViewNames::TownMissionSummaryDialog, summary);
        });
    }
    // Each badge rides on its tab.
    for (size_t i = 0; i < badges.size() && i < tabBar->Buttons().size(); ++i)
        badges[i]->GetTransform()->SetParent(tabBar->Buttons()[i]->GetTransform());

    dialog->OnTabChanged().Subscribe(this, [this](int index, bool isSelected) {
        if (isSelected)
            OnTabSelected(index);
    });
    // The dialog must not close by itself on the back button: that press goes through
    // `Close(nullptr)`, which also drops any action still waiting.
    dialog->IsClickBackButtonAutoClose = false;
    dialog->OnClickButton().Subscribe(this, [this](ButtonType type) {
        if (type == ButtonType::Back)
            Close(nullptr);
        else if (type == ButtonType::Normal1)
            AllReceive();
    });
    dialog->OnClosed().Subscribe(this, [this] {
        // The exchange empties the member before the action runs, so one action can't run for two
        // closings. The return skips the replace and the pop below, which leaves the change of
        // view to the action.
        if (const auto action = std::exchange(afterClose, nullptr))
            return action();
        if (GetProperties()->IsFromBattle())
            Director().Replace(ViewNames::TownProduce);
        else
            PopOwnView();
    });

    ComponentLocator::Get<OpenUnitAvatar>()->IsPause = true;
    dialog->SetActive(false);
    // The dialog stays inactive until the answer comes, since there are no tabs to show before
    // `OnFirstList`.
    QueueRequest(MissionListRequest{}, this, [this](const auto&) { OnFirstList(); });
}

// Sets the tabs, then the start index, then opens: the index is searched for in the tabs just set,
// and has to be in the parameters by the time of `Open`.
void TownMissionDialogLayer::OnFirstList()
{
    SetTabInfos();
    const PlayerMissionListEntity& missions = *Missions();
    MissionCategory start = MissionCategory::limited;
    if (GetProperties()->IsFromMissionPassTop()) {
        start = MissionCategory::daily;
    } else {
        // The first category with something to receive wins, in this order: with rewards waiting
        // in daily and main only, the dialog starts on daily. With none waiting it stays on
        // limited, set above.
        for (const MissionCategory category : {MissionCategory::limited, MissionCategory::daily, MissionCategory::main})
            if (missions.IsReceiveReward(category)) {
                start = category;
                break;
            }
    }
    dialog->CurrentParameters().startTabIndex = GetTabViewIndex(start);
    dialog->SetActive(true);
    dialog->Open();
    UpdateTabBadge();
    ClearNormalAchievements();
}

void TownMissionDialogLayer::OnLayerResumeFrom(const std::string& viewName, const Ref<Properties>&)
{
    // Coming back from one of these views keeps the list as it stands. Coming back from any other
    // view fetches it again.
    static constexpr std::string_view quiet[] = {ViewNames::TownMissionTotalBonusDialog,
                                                 ViewNames::TownMissionSummaryDialog, ViewNames::TutorialTextDialog,
                                                 ViewNames::CommonItemConvertDialog, ViewNames::CommonGetMusic};
    if (Contains(quiet, std::string_view(viewName)))
        return;
    QueueRequest(MissionListRequest{}, this, [this](const auto&) { OnRefetchedList(); });
}

void TownMissionDialogLayer::OnRefetchedList()
{
    // The category is read before `SetTabInfos`, while the index still fits the old tabs. If
    // limited was tab 0 and daily tab 1, and the last chain is gone from the new list, daily
    // becomes tab 0; the old index would land one tab too far.
    const int shown = dialog->ViewTabIndex();
    const MissionCategory category = shown >= 0 && shown < Count(currentTabInfos)
                                         ? currentTabInfos[static_cast<size_t>(shown)].category
                                         : MissionCategory::main;
    SetTabInfos();
    dialog->CurrentParameters().startTabIndex = GetTabViewIndex(category);
    dialog->UpdateContentObjects();
    UpdateTabBadge();
    ClearNormalAchievements();
}

void TownMissionDialogLayer::SetTabInfos()
{
    const PlayerMissionListEntity& missions = *Missions();
    const bool hasLimited = missions.Limited && !missions.Limited->mission_groups.empty();
    currentTabInfos =
        Where(tabInfos, [&](const TabInfo& info) { return info.category != MissionCategory::limited || hasLimited; });
    // Hides all the pages, so that one left out of `currentTabInfos` doesn't stay visible from an
    // earlier list.
    for (const TabInfo& info : tabInfos)
        info.tab->SetActive(false);
    // Made in the order of `currentTabInfos`, which is what lets an index from the dialog be used
    // on that list.
    dialog->CurrentParameters().contentParameters = Select(currentTabInfos, [](const TabInfo& info) {
        return CommonUniqueDialog::ContentParameters{info.tab->GetRectTransform(), {}, info.title};
    });
}

int TownMissionDialogLayer::GetTabViewIndex(MissionCategory category) const
{
    const int index = FindIndex(currentTabInfos, [&](const TabInfo& info) { return info.category == category; });
    // Keeps the result a usable start index. With three tabs the range is 0 to 2, so -1 would
    // become 0, the first tab. Without tabs the upper bound is max(0 - 1, 0) = 0, which keeps the
    // bounds in the order that `std::clamp` requires.
    return std::clamp(index, 0, std::max(Count(currentTabInfos) - 1, 0));
}

void TownMissionDialogLayer::OnTabSelected(int index)
{
    if (index < 0 || index >= Count(currentTabInfos))
        return;
    const TabInfo& info = currentTabInfos[static_cast<size_t>(index)];
    // A page is filled when its tab is selected, from the list of that moment.
    info.tab->Setup(*Missions());
    // The claim-all button follows the selected category, by the same test that `AllReceive` makes
    // before it claims.
    if (const auto button = dialog->GetCommonDialogButton(ButtonType::Normal1))
        button->SetInteractable(Missions()->IsReceiveReward(info.category));
}

void TownMissionDialogLayer::UpdateTabBadge()
{
    const PlayerMissionListEntity& missions = *Missions();
    bool any = false;
    for (size_t i = 0; i < badges.size(); ++i) {
        // The size test comes first and guards the lookup. With two tabs and three badges, the
        // badge at index 2 fails it and is hidden.
        const bool isShown = i < currentTabInfos.size() && missions.IsReceiveReward(currentTabInfos[i].category);
        badges[i]->SetActive(isShown);
        any = any || isShown;
    }
    // The home entity is told of the tabs together: one lit badge is enough for true. It is
    // skipped when no home entity is held.
    if (const auto home = EntityRepository::GetOrNull<HomeEntity>())
        home->CachedOverrideBadgeForMission(any);
}

void TownMissionDialogLayer::Claim(const MissionClaim& claim)
{
    // Checked before anything else, so that a claim that can't be sent doesn't reach the tab's
    // `Claiming`.
    if (!claims.CanSend(claim.MissionIds))
        return;
    // The tab has to hear of the claim before its next `Setup`, which comes with the new list, so
    // it is told before the request goes out.
    for (const TabInfo& info : tabInfos)
        if (info.category == claim.MissionCategory)
            info.tab->Claiming(claim);
    MissionReceiveRequest request;
    request.mission_category = ToInt(claim.MissionCategory);
    request.mission_ids = claim.MissionIds;
    // The member pointer tells the sender which field of the request holds the ids. The request is
    // moved from here and must not be read afterwards.
    claims.Send(std::move(request), &MissionReceiveRequest::mission_ids, this,
                [this](const Ref<MissionReceiveResponse>& response) {
                    // Only presents the items, the updated and the converted ones under their own
                    // titles. Tabs and badges change later, when a refetched list arrives.
                    ItemDialogUtility::StartGetFlow(response->updated_items, receivedTitleKey, receivedBodyKey,
                                                    response->converted_items, convertedTitleKey, convertedBodyKey);
                });
}

void TownMissionDialogLayer::AllReceive()
{
    const int shown = dialog->ViewTabIndex();
    if (shown < 0 || shown >= Count(currentTabInfos))
        return;
    const MissionCategory category = currentTabInfos[static_cast<size_t>(shown)].category;
    // Tests the list as it is now, since the button's state dates from the last selection of the
    // tab.
    if (!Missions()->IsReceiveReward(category)) {
        LogError("{0} has no mission to receive.", category);
        return;
    }
    Claim(MissionClaim{category, Missions()->GetCanReceiveMissionIds(category)});
}

void TownMissionDialogLayer::Close(std::function<void()> onClosed)
{
    // Stored before closing, because the `OnClosed` handler takes it from there. A null replaces
    // whatever was waiting.
    afterClose = std::move(onClosed);
    dialog->Close();
}

/// The stages of a limited chain: those before the player's read as received, those after as not yet reached.
class TownMissionSummaryDialogLayer final : public ViewLayerOf<TownMissionSummaryDialogProperties> {
    void InitializeOnce() override;

    Handle<CommonUniqueDialog> dialog;
    Handle<InfiniteGridScroll> scroll;
    FIELDS(dialog, scroll)

    std::vector<SummaryCellData> rows;
};

void TownMissionSummaryDialogLayer::InitializeOnce()
{
    dialog->OnClosed().Subscribe(this, [this] { PopOwnView(); });
    const Ref<MissionListEntity> mission = GetProperties()->Mission();
    // True until the loop meets the player's stage, so the rows have to come in the order of the
    // stages. For stages 11, 12 and 13 with the player at 12: 11 is forced to received, 12 carries
    // the player's mission, and 13 has neither and reads as not yet reached.
    bool isBefore = true;
    if (mission) {
        for (const Row<IMission>& row : PlayerMissionListEntity::GetMissionDataByMissionGroup(*mission)) {
            SummaryCellData data;
            // Built by hand from the row, with a reward list of its own. `IsReceivable` keeps its
            // default of false.
            data.RowData = MakeCellRow(CellRow{row,
                                               std::make_shared<const Rows<MissionRewardData>>(
                                                   PlayerMissionListEntity::GetRewards(row->GetRewardGroupId())),
                                               row->GetSortOrder()});
            if (row->GetId() == mission->mission_id) {
                data.Response = mission;
                isBefore = false;
            }
            // Set after the test above, so that the player's own stage isn't forced and shows its
            // real state.
            data.ForceReceived = isBefore;
            rows.push_back(std::move(data));
        }
    }
    scroll->Initialize();
    scroll->Bind<MissionCellSummary>(rows);
    scroll->Refresh(true);
    // Opens even without a mission, with an empty list.
    dialog->Open();
}

/// What a reward holds, in a row of slots: a mission's, a mission pass step's side or a daily charge bonus step's.
class MissionTotalBonusItemThumbnail final : public Component {
public:
    void Setup(ItemType itemType, int itemId, int64_t quantity)
    {
        // An item without a name gets an empty text, which also clears the name that the slot
        // showed before.
        itemName->SetDirectText(ToName(itemType, itemId).value_or(std::string()));
        thumbnail->Setup(itemType, itemId, quantity);
    }
    void Setup(const MissionRewardData& reward) { Setup(reward.ItemType, reward.ItemId, reward.Quantity); }

private:
    Handle<UILocalizationText> itemName;
    Handle<CommonItemTypeThumbnail> thumbnail;
    FIELDS(itemName, thumbnail)
};

class TownMissionTotalBonusDialogLayer final : public ViewLayerOf<TownMissionTotalBonusDialogProperties> {
    void InitializeOnce() override;

    /// Shows the first so many slots by `show(slot, index)` and hides the rest.
    template <class Show>
    void Fill(size_t count, Show show);

    Handle<CommonUniqueDialog> dialog;
    std::vector<Handle<MissionTotalBonusItemThumbnail>> slots;
    Handle<UILocalizationText> commentText;
    std::string missionPassPremiumKey = "TownMissionTotalBonusDialogLayer-04-MissionPass";
    std::string dailyChargeBonusKey = "TownMissionTotalBonusDialogLayer-05";
    FIELDS(dialog, slots, commentText, missionPassPremiumKey, dailyChargeBonusKey)
};

template <class Show>
void TownMissionTotalBonusDialogLayer::Fill(size_t count, Show show)
{
    // Goes over the slots and not the rewards, so the layout sets the limit. With five slots and
    // three rewards, slots 0 to 2 are shown and 3 and 4 hidden; of seven rewards the first five
    // are shown. `show` never gets an index of `count` or more.
    for (size_t i = 0; i < slots.size(); ++i) {
        slots[i]->SetActive(i < count);
        if (i < count)
            show(*slots[i], i);
    }
}

void TownMissionTotalBonusDialogLayer::InitializeOnce()
{
    dialog->OnClosed().Subscribe(this, [this] { PopOwnView(); });
    const TownMissionTotalBonusDialogProperties& arguments = *GetProperties();
    if (arguments.IsMissionPass()) {
        const auto rewards = arguments.MissionPassRewards();
        Fill(rewards.size(), [&](MissionTotalBonusItemThumbnail& slot, size_t i) {
            slot.Setup(rewards[i]->ItemType(), rewards[i]->item_id, rewards[i]->item_quantity);
        });
        // Only the premium side changes the comment. The other side, like the plain rewards in the
        // last branch, keeps the text already there.
        if (arguments.IsMissionPassPremium())
            commentText->SetLocalizationKey(missionPassPremiumKey);
    } else if (arguments.IsDailyChargeBonus()) {
        const auto rewards = arguments.DailyChargeBonusRewards();
        Fill(rewards.size(), [&](MissionTotalBonusItemThumbnail& slot, size_t i) {
            // Here the item's id is the field `id`, where a mission pass reward has it in
            // `item_id`.
            slot.Setup(rewards[i]->ItemType(), rewards[i]->id, rewards[i]->quantity);
        });
        commentText->SetLocalizationKey(dailyChargeBonusKey);
    } else {
        const auto rewards = arguments.Rewards();
        Fill(rewards.size(), [&](MissionTotalBonusItemThumbnail& slot, size_t i) { slot.Setup(*rewards[i]); });
    }
    dialog->Open();
}

REGISTER_COMPONENT(TownMissionDialogLayer);
REGISTER_COMPONENT(TownMissionSummaryDialogLayer);
REGISTER_COMPONENT(MissionTotalBonusItemThumbnail);
REGISTER_COMPONENT(TownMissionTotalBonusDialogLayer);

} // namespace Orvel::Mission
