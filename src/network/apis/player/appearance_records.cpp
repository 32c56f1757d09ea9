/*
 * Chooses the home music, finds costume rows and decides rank-ups by joining the player's records
 * with the master tables. Results are worked out on request against server time, so the music and
 * rank answers can change between two calls. GetCurrentSwitchBgm needs UpdateBgmUpdatedAt to have
 * run first, because it compares start times with the parsed time and not with the text.
 */
#include "network/apis/player/appearance_records.h"

#include "base/containers/collections.h"
#include "core/system/server_date_time.h"
#include "masterdata/tables/media/sounds.h"
#include "masterdata/units/character.h"
#include "masterdata/units/style.h"
#include "network/api.h"

namespace Orvel {

namespace {

using DateTimeUtils::IsDefault;

// A window with neither end set counts as permanent, not limited, so it gives false here.
bool IsInLimited(DateTime start, DateTime end)
{
    return !(IsDefault(start) && IsDefault(end)) && ServerDateTime::IsValidWith(start, end);
}

} // namespace

void PlayerPlayerSettingPhoto::UpdateBgmUpdatedAt()
{
    // Text that does not parse leaves the earlier time in place.
    BgmUpdatedAt = TryParseServerDate(bgm_updated_at).value_or(BgmUpdatedAt);
}

Row<SwitchBgmData> PlayerPlayerSettingPhoto::GetCurrentSwitchBgm() const
{
    const auto defaults = Table<SwitchBgmData>().Where(&SwitchBgmData::IsDefaultHomeBgm, true);
    // Newest start first, so when two limited defaults are open the later one is returned.
    for (const auto& bgm : OrderByDescending(defaults, &SwitchBgmData::StartAt)) {
        if (IsInLimited(bgm->StartAt, bgm->EndAt) && !IsDefault(bgm->StartAt) &&
            DateTimeOffset(bgm->StartAt) > BgmUpdatedAt)
            return bgm;
    }
    // The choice is returned as looked up, without falling through to the defaults below.
    if (switch_bgm_id != 0)
        return Table<SwitchBgmData>().FirstOrDefault(switch_bgm_id);

    const auto withoutStart = Where(defaults, [](const auto& bgm) { return IsDefault(bgm->StartAt); });
    const auto permanent = FirstOrDefault(withoutStart, [](const auto& bgm) { return IsDefault(bgm->EndAt); });
    return permanent ? permanent : FirstOrDefault(withoutStart);
}

Row<CostumeData> CostumePlayerCostume::CostumeData() const
{
    return costumeData.Lookup(costume_id);
}

Row<CostumeThemeData> CostumePlayerCostume::CostumeThemeData() const
{
    const auto costume = CostumeData();
    return costume ? costumeThemeData.Lookup(costume->ThemeId) : nullptr;
}

bool CharacterPlayerCharacterRank::IsRankUp() const
{
    using Condition = CharacterRankConditionData;
    const auto started = Where(conditionCache.Where(&Condition::CharacterId, character_id), [](const auto& condition) {
        return ServerDateTime::IsValidStartAt(condition->StartAt);
    });
    if (started.empty())
        return false;

    Row<Condition> next;
    if (current_condition_id == 0)
        next = MinBy(started, &Condition::Order);
    else if (const auto current = Table<Condition>().FirstOrDefaultWithErrorLog(current_condition_id))
        next = FindEquals(started, &Condition::Order, current->Order + 1);
    return next && total_star_level >= next->RequiredStarLevel &&
           max_character_total_battle_point >= next->RequiredCharacterTotalBattlePoint;
}

} // namespace Orvel
