/*
 * Turns the raid's master data into reward models and shows them in the reward dialog. For the
 * rankings, tab and period choose a table, each of its rows becomes one model, and the chosen
 * list's cells fetch their model by index as they scroll. Choosing another list only announces the
 * choice; the listener is expected to build the models and pass them back through `Setup`. The
 * damage page works apart from this, filling reusable elements from damage thresholds and treasure
 * boxes.
 */
#include "town/guild/raid/guild_raid_rewards.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "common/thumbnails/item_thumbnails.h"
#include "common/widgets/buttons/common_push_button.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/guild/guild.h"
#include "masterdata/item_rules.h"
#include "masterdata/localization_text.h"
#include "masterdata/table.h"
#include "masterdata/tables/items/items.h"
#include "messages/town_broker.h"
#include "town/guild/raid/guild_raid_messages.h"
#include "town/guild/raid/guild_raid_ranking.h"
#include "town/guild/raid/guild_raid_ranking_effect.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel::Guild {
namespace {

// One template serves all four ranking tables through their common row interface. The table's
// order is kept, and `GetRankingViewIndex` depends on it.
template <class Ranking>
std::vector<GuildRaidRewardModel> RewardsOf(int scheduleId)
{
    std::vector<GuildRaidRewardModel> models;
    for (const Ranking& row : Table<Ranking>()) {
        if (row.GuildRaidScheduleId() == scheduleId)
            models.push_back(CreateRewardModel(row));
    }
    return models;
}

/// Reuses the element at each place, or makes one from the template beside it; hides the rest.
template <class Element, class Model>
void Pool(std::vector<Handle<Element>>& elements, const Handle<Element>& elementTemplate,
          const std::vector<Model>& models, const std::function<void(Element&, const Model&)>& setUp)
{
    // Elements are hidden and never destroyed. With 3 elements and 5 models, places 0 to 2 are
    // reused and 3 and 4 are made; a later call with 2 models hides places 2 to 4. Going up one
    // place at a time keeps a missing element exactly at `elements.size()`, so appending puts it
    // at its own place.
    for (size_t i = 0; i < std::max(elements.size(), models.size()); ++i) {
        if (i >= models.size()) {
            elements[i]->GetObject()->SetActive(false);
            continue;
        }
        if (i == elements.size()) {
            elements.push_back(Instantiate(elementTemplate, elementTemplate->GetTransform()->Parent()));
            elements.back()->GetObject()->SetActive(true);
        }
        elements[i]->GetObject()->SetActive(true);
        setUp(*elements[i], models[i]);
    }
}

} // namespace

std::vector<GuildRaidRewardModel> CreateRewards(int scheduleId, Raid::RankingTab tab, GuildRaidRankingPeriod period)
{
    const bool isGroup = tab == Raid::RankingTab::Group;
    switch (period) {
    case GuildRaidRankingPeriod::daily:
        return isGroup ? RewardsOf<GuildRaidGuildDailyRankingData>(scheduleId)
                       : RewardsOf<GuildRaidPlayerDailyRankingData>(scheduleId);
    case GuildRaidRankingPeriod::weekly:
        return isGroup ? RewardsOf<GuildRaidGuildWeeklyRankingData>(scheduleId)
                       : RewardsOf<GuildRaidPlayerWeeklyRankingData>(scheduleId);
    // A period other than these two has no reward table, so it is logged and gives an empty list.
    default: LogError("{0} : give daily or weekly", ToString(period)); return {};
    }
}

GuildRaidRewardModel CreateRewardModel(const IGuildRaidRanking& row)
{
    // Experience and points of the group are summed to one number each, while icons stay separate.
    // Rows of 100 and 50 experience with one icon give 150 and a single icon id.
    int experience = 0;
    int point = 0;
    std::vector<int> iconIds;
    for (const GuildRaidRankingGuildRewardData& reward : Table<GuildRaidRankingGuildRewardData>()) {
        if (reward.RewardGroupId != row.GuildRaidGuildGroupId())
            continue;
        switch (reward.GuildRewardType) {
        case GuildRewardType::guild_exp: experience += reward.RewardQuantity; break;
        case GuildRewardType::guild_point: point += reward.RewardQuantity; break;
        case GuildRewardType::guild_icon: iconIds.push_back(reward.RewardItemId); break;
        default: LogError("Guild reward type: {0} no such type", ToInt(reward.GuildRewardType));
        }
    }
    std::vector<ItemThumbnailData> items;
    for (const GuildRaidRankingPlayerRewardData& reward : Table<GuildRaidRankingPlayerRewardData>()) {
        if (reward.RewardGroupId == row.GuildRaidPlayerGroupId())
            items.emplace_back(reward.RewardType, reward.RewardItemId, reward.RewardQuantity);
    }
    // The values go in by position. Experience and points are both `int`, so swapping them would
    // still compile.
    return {row.GuildRaidFromRank(), row.GuildRaidToRank(), experience, point, std::move(iconIds), std::move(items)};
}

int GetRankingViewIndex(const std::vector<GuildRaidRewardModel>& models, int ranking)
{
    // The first fitting band wins, and a band with an upper rank of 0 fits every ranking, whatever
    // its lower rank, so it has to come last. With bands 1 to 1, 2 to 10 and 11 to 0, ranking 5
    // gives index 1 and ranking 50 gives index 2. Being out of the ranking, which is 0, also lands
    // on index 2.
    const int index = FindIndex(models, [ranking](const GuildRaidRewardModel& model) {
        return (model.FromRanking() <= ranking && ranking <= model.ToRanking()) ||
               model.ToRanking() == Raid::Constants::OutOfRankingReward;
    });
    return index < 0 ? Raid::Constants::RankingNotExistViewIndex : index;
}

// The name is looked up once here, so the elements that show it need no table.
PvRewardModel::PvRewardModel(ItemType type, int id, int64_t quantity)
    : item(type, id, quantity), name(ToName(type, id).value_or(""))
{
}

std::vector<PvThreshold> PvThresholds(int max)
{
    std::vector<PvThreshold> thresholds;
    for (const GuildHuntDamageData& row : Table<GuildHuntDamageData>()) {
        // The quantity is the threshold's place in the table, counted from 1. Rows of 1000, 5000
        // and 20000 damage with a `max` of 2 give 1000 with 1 and 5000 with 2, so the table's own
        // order decides both the numbers and which rows are kept.
        if (Count(thresholds) >= max)
            break;
        thresholds.push_back({row.TotalDamage, Count(thresholds) + 1});
    }
    return thresholds;
}

std::vector<PvRewardBoxModel> PvRewardBoxModels()
{
    // Boxes are listed from the highest rarity value down; the row for no rarity is no box and is
    // left out.
    const auto rarityOf = [](const auto& row) { return ToInt(row->Rarity); };
    const auto boxes = OrderBy(Table<GuildHuntTreasureBoxData>().Where([](const GuildHuntTreasureBoxData& box) {
        return box.Rarity != GuildHuntRarity::none;
    }),
                               Descending(rarityOf));
    std::vector<PvRewardBoxModel> models;
    for (const auto& box : boxes) {
        // Rewards of a box are grouped by ascending type, and within one type the higher item id
        // comes first.
        const auto rewards = OrderBy(
            Table<GuildHuntRewardData>().Where(&GuildHuntRewardData::Rarity, box->Rarity),
            [](const auto& reward) { return ToInt(reward->RewardType); },
            Descending([](const auto& reward) { return reward->RewardItemId; }));
        // A box without rewards is left out, not shown empty.
        if (rewards.empty())
            continue;
        const auto item = Table<ConsumableItemData>().FirstOrDefaultWithErrorLog(box->ItemId);
        // A box whose item is not found still keeps its rewards and takes thumbnail id 0.
        models.emplace_back(item ? item->ThumbnailId : 0, Select(rewards, [](const auto& reward) {
                                return PvRewardModel(reward->RewardType, reward->RewardItemId, reward->RewardQuantity);
                            }));
    }
    return models;
}

std::string RewardCell::RankingText(const GuildRaidRewardModel& model) const
{
    // The open band must be tested first: a band of 101 to 0 would otherwise be written as a range
    // ending in 0. A band of 1 to 1 takes the single form, and 2 to 10 the range.
    if (model.ToRanking() == Raid::Constants::OutOfRankingReward)
        return LocalizationText::Format(rankingThenKey, model.FromRanking());
    if (model.FromRanking() == model.ToRanking())
        return LocalizationText::Format(rankingKey, model.ToRanking());
    return LocalizationText::Format(rankingRangeKey, model.FromRanking(), model.ToRanking());
}

void RewardCell::OnUpdate(const GuildRaidRewardModel& model)
{
    rankingText->SetText(RankingText(model));
    const auto& icons = model.GroupIconIds();
    const auto& items = model.Items();
    const size_t total = icons.size() + items.size();
    if (thumbnails.size() < total) {
        LogError("Ranking {0} has more rewards than {1}", model.FromRanking(), thumbnails.size());
        return;
    }
    // Icons come before items here, the reverse of `RankingInformation`. With 1 icon and 2 items,
    // place 0 takes the icon, place 2 takes `items[1]`, and the places after it are hidden.
    for (size_t i = 0; i < thumbnails.size(); ++i) {
        thumbnails[i]->GetObject()->SetActive(i < total);
        if (i < icons.size())
            thumbnails[i]->SetupGuildThumbnail(icons[i]);
        else if (i < total)
            thumbnails[i]->Setup(items[i - icons.size()].ItemType, items[i - icons.size()].ItemId,
                                 items[i - icons.size()].Quantity);
    }
}

void RewardRankingList::OnWake()
{
    gridScroll->Initialize();
}

void RewardRankingList::Setup(int length, std::function<void(RewardCell&)> onCellUpdated)
{
    // The position left by the former list is dropped before the new rows are bound, so each list
    // opens at its first row.
    gridScroll->ScrollToTop();
    // The handler outlives this call and owns its callback, so the callback must own whatever it
    // uses too.
    gridScroll->BindCells(length, [onCellUpdated = std::move(onCellUpdated)](InfiniteGridCell& cell) {
        if (const auto reward = cell.GetComponent<RewardCell>())
            onCellUpdated(*reward);
    });
}

void RewardRankingList::ScrollToViewIndex(int index)
{
    if (gridScroll->IsScroll())
        gridScroll->ScrollToViewIndex(index, true);
}

void RewardRankingTab::OnWake()
{
    // The first list is chosen before anyone listens: the dialog sets the tab up when its page opens.
    if (!rankingList.empty() && !group->SelectButton())
        group->UpdateSelectButton(rankingList.front()->Button());
    group->OnUpdateSelectButton().Subscribe(this, [this](const Handle<CommonPushButton>& button) {
        // The index is stored before the announcement, so a listener that asks `SelectRanking` or
        // `SelectDateType` already gets the new list. A button that belongs to no list makes it
        // negative, and `SelectRanking` then gives an empty handle.
        selectIndex =
            FindIndex(rankingList, [&](const Handle<RewardRankingList>& list) { return list->IsSelect(button); });
        if (!isResetting)
            listChosen.Publish();
    });
}

void RewardRankingTab::ResetSelect()
{
    // Set directly, so the index is back at the first list even when there is no button to choose.
    selectIndex = 0;
    if (rankingList.empty())
        return;
    // The caller sets the first list up itself.
    isResetting = true;
    // The flag is up only during this call. It silences `listChosen`, while the subscription in
    // `OnWake` still updates the index.
    group->UpdateSelectButton(rankingList.front()->Button());
    isResetting = false;
}

bool RewardRankingTab::IsFirstSelected() const
{
    // True as soon as some button is chosen, whichever list it belongs to.
    return static_cast<bool>(group->SelectButton());
}

Handle<RewardRankingList> RewardRankingTab::SelectRanking() const
{
    // The range check covers both an empty tab and the negative index of an unknown button.
    return selectIndex >= 0 && selectIndex < Count(rankingList) ? rankingList[static_cast<size_t>(selectIndex)]
                                                                : Handle<RewardRankingList>();
}

GuildRaidRankingPeriod RewardRankingTab::SelectDateType() const
{
    const auto list = SelectRanking();
    // Without a chosen list the period falls back to daily, so callers always get a period that
    // `CreateRewards` accepts.
    return list ? list->DateType() : GuildRaidRankingPeriod::daily;
}

void RewardRankingTab::SetupList(const std::vector<GuildRaidRewardModel>& models)
{
    // The chosen list is switched on before it is filled, because its grid is initialized in the
    // list's `OnWake`.
    for (int i = 0; i < Count(rankingList); ++i)
        rankingList[static_cast<size_t>(i)]->GetObject()->SetActive(i == selectIndex);
    // The models are captured by value: cells ask for their rows later, while scrolling, when the
    // caller's vector may be gone. `at` throws for an index outside the list instead of reading
    // past its end.
    if (const auto list = SelectRanking())
        list->Setup(Count(models), [models](RewardCell& cell) { cell.OnUpdate(models.at(cell.Index())); });
}

void RewardRankingTab::Setup(const std::vector<GuildRaidRewardModel>& models, const GuildRaidGuildRankingInfo& status,
                             int rankingViewIndex)
{
    SetupList(models);
    // The type of `status` picks the overload, and with it which of the two status blocks is
    // hidden.
    personalStatus->GetObject()->SetActive(false);
    groupStatus->Setup(status, rankingViewIndex);
}

void RewardRankingTab::Setup(const std::vector<GuildRaidRewardModel>& models, const GuildRaidPlayerRankingInfo& status,
                             int rankingViewIndex)
{
    SetupList(models);
    groupStatus->GetObject()->SetActive(false);
    personalStatus->Setup(status, rankingViewIndex);
}

Stream<int> RewardRankingTab::OnSearchTapped() const
{
    // Both blocks feed one stream, so the listener need not know which of them is on show.
    return groupStatus->OnSearchTapped().Merge(personalStatus->OnSearchTapped());
}

void RewardRankingTab::ScrollToViewIndex(int index)
{
    if (const auto list = SelectRanking())
        list->ScrollToViewIndex(index);
}

void PvElement::Setup(int needPv, int quantity)
{
    needPvText->Set(needPv);
    quantityText->Set(quantity);
}

void PvRewardElement::Setup(const PvRewardModel& reward)
{
    itemThumbnail->Set(reward.Item());
    // The name was already resolved when the model was made, so it is set as plain text and not as
    // a localization key.
    nameText->SetDirectText(reward.Name());
}

void PvRewardBoxElement::OnWake()
{
    // The template serves only to be copied and never joins the pooled elements, so it is hidden
    // here once.
    pvRewardElementTemplate->GetObject()->SetActive(false);
}

void PvRewardBoxElement::Setup(const PvRewardBoxModel& model)
{
    boxItemThumbnail->Set(model.ThumbnailId(), 0);
    // The template arguments are spelled out because a lambda cannot be deduced as a
    // `std::function` parameter.
    Pool<PvRewardElement, PvRewardModel>(
        pvRewardElements, pvRewardElementTemplate, model.Items(),
        [](PvRewardElement& element, const PvRewardModel& reward) { element.Setup(reward); });
}

void PvTab::OnWake()
{
    pvElementTemplate->GetObject()->SetActive(false);
    pvRewardBoxElementTemplate->GetObject()->SetActive(false);
}

void PvTab::Setup()
{
    // Calling this again reuses the elements already made, and at most `needPvElementMax`
    // thresholds are shown.
    Pool<PvElement, PvThreshold>(
        pvElements, pvElementTemplate, PvThresholds(needPvElementMax),
        [](PvElement& element, const PvThreshold& threshold) { element.Setup(threshold.NeedPv, threshold.Quantity); });
    // The pools are nested: each box element keeps its own reward elements, so a box reused for a
    // model with fewer rewards hides the surplus itself.
    Pool<PvRewardBoxElement, PvRewardBoxModel>(
        pvRewardBoxElements, pvRewardBoxElementTemplate, PvRewardBoxModels(),
        [](PvRewardBoxElement& element, const PvRewardBoxModel& box) { element.Setup(box); });
}

REGISTER_COMPONENT(RewardCell);
REGISTER_COMPONENT(RewardRankingList);
REGISTER_COMPONENT(RewardRankingTab);
REGISTER_COMPONENT(PvElement);
REGISTER_COMPONENT(PvRewardElement);
REGISTER_COMPONENT(PvRewardBoxElement);
REGISTER_COMPONENT(PvTab);

} // namespace Orvel::Guild
