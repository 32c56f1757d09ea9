/*
 * Picks from the master data what the arena screens show about rewards, and starts the
 * registration of edited decks. The reward lookups settle on a schedule first and then gather the
 * rows that name it. The index from `GetRewardScrollIndex` counts into the list it was given and
 * means nothing for another. A missing schedule gives empty lists, not a failure.
 */
#include "town/pvp/pvp_utility.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "common/dialogs/common_dialog_properties.h"
#include "core/system/server_date_time.h"
#include "masterdata/localization_text.h"
#include "network/api_request_task.h"
#include "network/apis/pvp/pvp.h"
#include "view/view_director.h"

namespace Orvel::PvpUtility {
namespace {

template <class Band>
Rows<IPvpRewardGroup> BandsWhere(int Band::* column, int value)
{
    const Rows<Band> bands = Table<Band>().Where(column, value);
    return {bands.begin(), bands.end()};
}

/// Bands stay in force until a later schedule brings its own.
template <class Band>
Rows<IPvpRewardGroup> BandsInForce(int scheduleId)
{
    // An empty optional compares less than any number, so the first band that has started needs no
    // special case. With bands starting at schedules 1, 5 and 9, schedule 7 gets those of 5.
    std::optional<int> start;
    for (const Band& band : Table<Band>()) {
        if (band.StartPvpExScheduleId <= scheduleId && band.StartPvpExScheduleId > start)
            start = band.StartPvpExScheduleId;
    }
    return start ? BandsWhere<Band>(&Band::StartPvpExScheduleId, *start) : Rows<IPvpRewardGroup>();
}

} // namespace

PushedView ShowSyncDialog(std::string viewName, std::string_view messageLocalizationKey)
{
    const auto dialog = New<CommonDialogProperties>();
    dialog->SetViewName(std::move(viewName));
    dialog->SetTitle(LocalizationText::Get("TownMemberPartySelectLayer.Top-Embedded-07"));
    dialog->SetMessage(LocalizationText::Format(messageLocalizationKey, LocalizationText::Get("PvpAndPvpEx")));
    dialog->SetBackButton(LocalizationText::Get("dialog_button_cancel"));
    dialog->SetPrimaryButton(LocalizationText::Get("dialog_button_ok"));
    return ViewDirector::Current().Push(ViewNames::CommonDialog, dialog);
}

void SyncRequest(Owner owner, std::function<void()> onResponse, std::function<void()> onGivenUp)
{
    QueueRequest(PvpDeckSyncRequest(), owner, [onResponse = std::move(onResponse)](const auto&) {
        if (onResponse)
            onResponse();
    })->OnGivenUp(owner, std::move(onGivenUp));
}

Rows<IPvpRewardGroup> RankingRewardGroups()
{
    const DateTimeOffset now = ServerDateTime::Now();
    const PvpRankingRewardScheduleData* inForce = nullptr;
    for (const PvpRankingRewardScheduleData& schedule : Table<PvpRankingRewardScheduleData>()) {
        // Where periods overlap the higher `Priority` wins; at equal priority the row met first
        // stays.
        if (schedule.IsWithinPeriod(now) && (!inForce || schedule.Priority > inForce->Priority))
            inForce = &schedule;
    }
    return inForce ? BandsWhere(&PvpRankingRewardGroupData::ScheduleId, inForce->Id) : Rows<IPvpRewardGroup>();
}

std::optional<int> GetRewardScrollIndex(const Rows<IPvpRewardGroup>& groups, const PvpPvpPlayer& player)
{
    if (groups.empty() || player.RankingType() == PvpRankingType::unparticipated)
        return std::nullopt;
    // An unranked player has no place to compare, so she belongs to the last band if that one is
    // open. Bands 1-10, 11-100 and 101-0 give index 2; if the last were 101-500, there would be
    // none.
    if (player.RankingType() == PvpRankingType::unranked)
        return groups.back()->GetToRanking() == InfiniteRankingRange ? std::optional(Count(groups) - 1) : std::nullopt;

    for (int i = 0; i < Count(groups); ++i) {
        const int last = groups[i]->GetToRanking();
        // Both ends belong to the band. The open end is 0, so comparing with it directly would
        // shut out every ranked player.
        if (player.ranking >= groups[i]->GetFromRanking() && (last == InfiniteRankingRange || player.ranking <= last))
            return i;
    }
    return std::nullopt;
}

ExRewardGroups CurrentExRewardGroups()
{
    const DateTimeOffset now = ServerDateTime::Now();
    std::optional<int> scheduleId;
    for (const PvpExScheduleData& schedule : Table<PvpExScheduleData>()) {
        // Of overlapping schedules the one with the highest id wins, whatever the table's order.
        if (schedule.IsWithinPeriod(now) && schedule.Id > scheduleId)
            scheduleId = schedule.Id;
    }
    if (!scheduleId) {
        LogError("PvpExSchedule has nothing for {0}", now.ToString());
        return {};
    }
    return {BandsInForce<PvpExDailyRewardData>(*scheduleId), BandsInForce<PvpExWeeklyRewardData>(*scheduleId)};
}

std::vector<WinCountParameter> ToWinCountsParameters(const Rows<PvpExComboBonusData>& bonuses)
{
    if (bonuses.empty())
        return {};
    std::vector<WinCountParameter> runs = {{.FromWinCount = 1}};
    // Each bonus closes the run before it, which works only in rising order. Bonuses of 10 at 3
    // wins and 20 at 5 give 1-2 with 0, 3-4 with 10, and 5 onwards with 20.
    for (const auto& bonus : OrderBy(bonuses, &PvpExComboBonusData::WinCount)) {
        runs.back().ToWinCount = bonus->WinCount - 1;
        runs.push_back({.FromWinCount = bonus->WinCount, .BonusPoint = bonus->Point});
    }
    return runs;
}

} // namespace Orvel::PvpUtility
