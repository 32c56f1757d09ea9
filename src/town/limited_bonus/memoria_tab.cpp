/*
 * Collects the running events that give memoria a bonus and shows, for the selected one, its
 * memoria grouped by effect. CreateBannerModels goes through the event tables, and AddBanners
 * splits an event into one banner per skill period. Selecting a banner regroups its skills by
 * description into memoriaSkillGroups. The memoria list draws its rows from those groups and also
 * resolves taps through them by row and place, so the two stay in step.
 */
#include "town/limited_bonus/memoria_tab.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "base/text/format.h"
#include "base/time/date_time.h"
#include "common/thumbnails/memoria_thumbnails.h"
#include "common/widgets/buttons/common_push_button.h"
#include "core/system/server_date_time.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/cards/memoria.h"
#include "masterdata/cards/memoria_skill.h"
#include "masterdata/events/area_event.h"
#include "masterdata/events/encore_event.h"
#include "masterdata/events/game_event.h"
#include "masterdata/events/guild_event.h"
#include "masterdata/events/raid_event.h"
#include "masterdata/events/ranking_event.h"
#include "masterdata/events/tower.h"
#include "messages/town_broker.h"
#include "ui/loaders/ui_texture_loader.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel::LimitedBonus {
namespace {

/// Consecutive groups by a key, in order of first appearance.
template <class Item, class Key>
std::vector<std::pair<Key, std::vector<Item>>> GroupInOrder(const std::vector<Item>& items,
                                                            const std::function<Key(const Item&)>& keyOf)
{
    // Equal keys needn't be neighbours: keys 5, 7, 5 give group 5 with two items, then group 7
    // with one. A vector keeps that order, and the key type needs only equality.
    std::vector<std::pair<Key, std::vector<Item>>> groups;
    for (const Item& item : items) {
        const Key key = keyOf(item);
        auto group = std::find_if(groups.begin(), groups.end(), [&](const auto& each) { return each.first == key; });
        if (group == groups.end())
            group = groups.insert(groups.end(), {key, {}});
        group->second.push_back(item);
    }
    return groups;
}

using Period = std::pair<DateTime, DateTime>;

Period PeriodOf(const Row<MemoriaSkillData>& skill)
{
    // The skill must have a mapping; AddBanners leaves out those without one before any period is
    // read.
    return skill->SkillMapping()->DateTimes();
}

void AddBanners(std::vector<BonusEventBannerModel>& banners, const IGameEvent& event)
{
    const std::vector<int> groups = ToMemoriaGameModeGroupIds(event.GetRaidType(), event.GetId());
    Rows<MemoriaSkillData> skills;
    for (const auto& skill : Table<MemoriaSkillData>().All())
        if (Contains(groups, skill->GameModeGroupId) && skill->SkillMapping())
            skills.push_back(skill);
    const std::function<int(const Row<MemoriaSkillData>&)> memoriaOf = [](const auto& skill) {
        return skill->SkillMapping()->MemoriaId;
    };
    Rows<MemoriaSkillData> chosen;
    // Each memoria contributes at most one skill. When GetAwakingMemoriaSkill returns null, the
    // memoria is left out of the event's banners.
    for (const auto& [memoriaId, ofMemoria] : GroupInOrder(skills, memoriaOf))
        if (const auto skill = GetAwakingMemoriaSkill(ofMemoria, event.GetRaidType()))
            chosen.push_back(skill);
    const std::function<Period(const Row<MemoriaSkillData>&)> periodOf = PeriodOf;
    // Banners of one event share its ID and name but differ in dates: if three memoria run in one
    // period and a fourth in another, the event gets two banners. An event with no chosen skill
    // gets none.
    for (const auto& [period, ofPeriod] : GroupInOrder(chosen, periodOf))
        banners.push_back(
            {event.GetRaidType(), event.GetId(), event.NameOneliner(), period.first, period.second, ofPeriod});
}

// Data must offer IsWithinPeriod and be usable as an IGameEvent.
template <class Data>
void AddRunning(std::vector<BonusEventBannerModel>& banners)
{
    for (const auto& event : Table<Data>().All())
        if (event->IsWithinPeriod())
            AddBanners(banners, *event);
}

} // namespace

std::vector<BonusEventBannerModel> CreateBannerModels()
{
    // The order of these calls is the order of the banners, and the first banner is the one
    // selected when the tab is filled.
    std::vector<BonusEventBannerModel> banners;
    AddRunning<RaidEventData>(banners);
    AddRunning<RaidRankingEventData>(banners);
    AddRunning<TowerData>(banners);
    AddRunning<RaidGuildEventData>(banners);
    AddRunning<RaidEncoreEventData>(banners);
    AddRunning<AreaEventData>(banners);
    return banners;
}

Row<MemoriaSkillData> GetAwakingMemoriaSkill(const Rows<MemoriaSkillData>& skills, Orvel::RaidType type)
{
    Rows<MemoriaSkillData> candidates = skills;
    // In a ranking event the skills of one memoria can belong to different periods, so the choice
    // is narrowed to one period before awakening is compared.
    if (type == RaidType::ranking_event) {
        const std::function<Period(const Row<MemoriaSkillData>&)> periodOf = PeriodOf;
        const auto periods = GroupInOrder(skills, periodOf);
        if (periods.empty())
            return nullptr;
        const auto now = ServerDateTime::Now();
        // Takes the first period, in order of appearance, whose end is still ahead. With ends on
        // days 3, 6 and 9 and now on day 5, that is the one ending on day 6. Starts aren't
        // compared, so a period that hasn't begun can be chosen too.
        const auto running = std::find_if(periods.begin(), periods.end(), [&](const auto& each) {
            return ServerDateTime::MoveToServerTimeZone(each.first.second) > now;
        });
        // With no end ahead, a last period that is already over yields null; the final branch is
        // left for one that ends exactly now.
        if (running != periods.end())
            candidates = running->second;
        else if (ServerDateTime::MoveToServerTimeZone(periods.back().first.second) < now)
            return nullptr;
        else
            candidates = periods.back().second;
    }
    return MemoriaSkillData::MostAwakened(candidates);
}

void BonusEventBannerCell::OnWake()
{
    button->OnClickUp().Subscribe(this, [this] { ReportTap(); });
}

void BonusEventBannerCell::UpdateCell(const BonusEventBannerModel& model, int selectIndex)
{
    eventNameText->SetText(model.EventName);
    selectFrameObject->SetActive(selectIndex == Index());
    // The name and frame are set before this check because the selection can change while the
    // event stays the same. The picture depends only on type and ID, so it is loaded again only
    // when one of them differs.
    if (model.RaidType == raidType && model.RaidId == raidId)
        return;
    raidType = model.RaidType;
    raidId = model.RaidId;
    banner->LoadRawAsset(GetBannerRawAssetsPath(raidType, raidId), true, true);
}

void BonusMemoriaEffectCell::UpdateCell(const std::pair<int, std::vector<int>>& group)
{
    const auto& [descriptionId, memoriaIds] = group;
    if (const auto description = Table<EventBonusDescriptionData>().FirstOrDefault(descriptionId))
        effectTitleText->SetText(description->Description);
    // Places beyond the group's memoria are hidden, which also clears cards left from a larger
    // group: with three IDs, places 3 and up go.
    for (size_t i = 0; i < memoriaThumbnails.size(); ++i) {
        const bool isShown = i < memoriaIds.size();
        memoriaThumbnails[i]->SetActive(isShown);
        if (isShown)
            if (const auto memoria = Table<MemoriaData>().FirstOrDefaultWithErrorLog(memoriaIds[i]))
                memoriaThumbnails[i]->Setup(*memoria, true, memoria->MaxAwakening(), false, true);
    }
}

void BonusMemoriaEffectCell::OnWake()
{
    // The cell reports only its place; the tab listens for the same MemoriaAction names and finds
    // the memoria from row and place.
    for (size_t place = 0; place < memoriaThumbnails.size(); ++place)
        memoriaThumbnails[place]->OnTapped().Subscribe(this, [this, place] { ReportAction(MemoriaAction(place)); });
}

void BonusMemoriaEffectCell::SetSize(Vector2 size)
{
    GetRectTransform()->SetSizeDelta(size);
}

void MemoriaTab::OnWake()
{
    gridScrollEventBanner->Initialize();
    // False makes a tap on the banner already selected do nothing.
    gridScrollEventBanner->OnCellTapped().Subscribe(this, [this](int index) { OnSelectBanner(index, false); });
    gridScrollMemoria->Initialize();
    // The lookup reads memoriaSkillGroups at the time of the tap, so this one registration stays
    // right after every change of banner.
    HearMemorias(*gridScrollMemoria, 0, Constants::MemoriaMax, [this](int row, size_t place) -> Row<MemoriaData> {
        // All places up to MemoriaMax are listened to, but a group may hold fewer memoria; null
        // makes HearMemorias drop the tap.
        if (!IsInRange(memoriaSkillGroups, row) || place >= memoriaSkillGroups[static_cast<size_t>(row)].second.size())
            return nullptr;
        return Table<MemoriaData>().FirstOrDefault(memoriaSkillGroups[static_cast<size_t>(row)].second[place]);
    });
}

void MemoriaTab::UpdateTab()
{
    bannerModels = CreateBannerModels();
    // Sent whether or not there are banners, so that a filled tab also clears the alert.
    TownBroker::PublishIfInTown(CheckAssertMessage{bannerModels.empty()});
    if (bannerModels.empty()) {
        SetActive(false);
        return;
    }
    // Reset before binding, because the cells read it to draw the frame, and an index from an
    // earlier list may not exist in this one.
    selectBannerIndex = 0;
    gridScrollEventBanner->Bind<BonusEventBannerCell>(
        bannerModels, [this](BonusEventBannerCell& cell, const BonusEventBannerModel& model) {
            cell.UpdateCell(model, selectBannerIndex);
        });
    // Index 0 is already the selected one, so without true the call would return early and leave
    // the details unfilled.
    OnSelectBanner(0, true);
}

void MemoriaTab::OnSelectBanner(int index, bool isInitialize)
{
    if ((index == selectBannerIndex && !isInitialize) || index < 0 || index >= Count(bannerModels))
        return;
    selectBannerIndex = index;
    const BonusEventBannerModel& banner = bannerModels[static_cast<size_t>(index)];
    eventName->SetText(banner.EventName);
    // A skill that runs as long as its event has no dates of its own, and so no period to tell.
    const bool isDated = !DateTimeUtils::IsDefault(banner.StartAt) || !DateTimeUtils::IsDefault(banner.EndAt);
    // Hidden rather than left alone, as the text would still show the dates of the previous
    // banner.
    limitedText->GetObject()->SetActive(isDated);
    if (isDated)
        limitedText->Format(ServerDateTime::MoveToServerTimeZone(banner.StartAt),
                            ServerDateTime::MoveToServerTimeZone(banner.EndAt));
    // Redraws the cells so that the frame moves from the old selection to the new one.
    gridScrollEventBanner->Refresh();
    SetupMemoria(banner);
}

void MemoriaTab::SetupMemoria(const BonusEventBannerModel& banner)
{
    const std::function<int(const Row<MemoriaSkillData>&)> descriptionOf = [](const auto& skill) {
        return skill->EventBonusDescriptionId;
    };
    memoriaSkillGroups.clear();
    for (const auto& [descriptionId, skills] : GroupInOrder(banner.MemoriaSkills, descriptionOf)) {
        // Memoria are found through the mapping table by skill ID. One that is mapped to several
        // skills of the group is listed once, and the order is that of the mapping table.
        const std::vector<int> skillIds = Select(skills, [](const auto& skill) { return skill->Id; });
        std::vector<int> memoriaIds;
        for (const auto& mapping : Table<MemoriaSkillMappingData>().All())
            if (Contains(skillIds, mapping->MemoriaSkillId) && !Contains(memoriaIds, mapping->MemoriaId))
                memoriaIds.push_back(mapping->MemoriaId);
        memoriaSkillGroups.emplace_back(descriptionId, memoriaIds);
    }
    SetupMemoriaScroll();
}

/// A row for each group, taller by a line for each line of memorias beyond the first.
void MemoriaTab::SetupMemoriaScroll()
{
    // Holds one size per group in the same order, so the row index serves for both lists.
    std::vector<Vector2> sizes;
    for (const auto& [descriptionId, memoriaIds] : memoriaSkillGroups) {
        // This only logs: the height below is capped at MemoriaMax and the remaining memoria stay
        // out of sight.
        if (Count(memoriaIds) > Constants::MemoriaMax)
            LogError("More than the {0} memorias that can be shown. Memoria ID -> {1}", Constants::MemoriaMax,
                     Join(memoriaIds, ","));
        // One is subtracted so that a full line doesn't add an empty one: 4 memoria give 3 / 4 = 0
        // extra lines, 5 give 4 / 4 = 1, and 8 give 7 / 4 = 1. An empty group gives -1 / 4, which
        // is also 0.
        const int n = std::min(Count(memoriaIds), Constants::MemoriaMax) - 1;
        sizes.push_back({cellSize.x, cellSize.y + addHeightSize * static_cast<float>(n / Constants::MemoriaLength)});
    }
    // The cells read the groups when drawn; the index check covers a position beyond a list that
    // has become shorter.
    gridScrollMemoria->BindCells(sizes, [this](InfiniteGridCell& cell) {
        if (const auto effect = cell.GetComponent<BonusMemoriaEffectCell>();
            effect && cell.Index() < Count(memoriaSkillGroups))
            effect->UpdateCell(memoriaSkillGroups[cell.Index()]);
    });
    gridScrollMemoria->Refresh();
}

REGISTER_COMPONENT(BonusEventBannerCell);
REGISTER_COMPONENT(BonusMemoriaEffectCell);
REGISTER_COMPONENT(MemoriaTab);

} // namespace Orvel::LimitedBonus
