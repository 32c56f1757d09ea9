/*
 * Builds the data that the guild raid tab draws: the week with its bosses, the memoria of each
 * theme, and the bonus that the player's own memoria can reach. CreateScheduleModels lays the week
 * out around GameToday. CreateMemoriaModels groups skills by theme and then by memoria, and
 * GetMemoriaAndSkillDescription turns each group into one entry, whose ownership and bonus
 * ReachableBonus later reads.
 */
#include "town/limited_bonus/guild_raid_tab_models.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "core/system/server_date_time.h"
#include "masterdata/cards/memoria.h"
#include "masterdata/cards/memoria_skill.h"
#include "masterdata/events/game_mode.h"
#include "masterdata/guild/guild_raid.h"
#include "masterdata/units/avatar.h"
#include "network/apis/cards/memoria_records.h"
#include "network/entities/cards/memoria_entities.h"
#include "network/entity_repository.h"

namespace Orvel::LimitedBonus {

BonusGuildRaidMemoriaModel::BonusGuildRaidMemoriaModel(int tagId, std::vector<BonusMemoriaModel> memorias)
    : TagId(tagId), Memorias(std::move(memorias))
{
    if (const auto tag = Table<MemoriaSkillTagData>().FirstOrDefault(tagId))
        TagName = tag->Name;
}

// DiffTime comes off before the time is cut away, so the game's day starts that much after
// midnight: if it were four hours, 03:00 on the 10th would still count as the 9th.
DateTime GameToday()
{
    return (ServerDateTime::Now() - Constants::DiffTime).DateTime().Date();
}

namespace {

/// The day `offset` days from today: its state, and the boss's member that is cast on it.
BonusGuildraidScheduleModel CreateScheduleModel(const GuildRaidScheduleData& schedule,
                                                const std::map<int, int>& weekBoss, DateTime today, int offset)
{
    BonusGuildraidScheduleModel model;
    model.Date = today.AddDays(offset);
    // Checked before the other states, so a day past the end gets no boss. Date is a midnight, so
    // the day on which EndAt falls still belongs to the schedule.
    if (model.Date > schedule.EndAt) {
        model.CastState = CastState::Prepare;
        return model;
    }
    model.CastState = offset == 0 ? CastState::Today : offset < 0 ? CastState::Past : CastState::Future;
    const auto boss = weekBoss.find(static_cast<int>(model.Date.DayOfWeek()));
    const auto bossRow = boss != weekBoss.end() ? Table<GuildRaidBossData>().FirstOrDefault(boss->second) : nullptr;
    if (bossRow) {
        // The avatar can be in either table, so both are tried; if neither has it, the day stays
        // without a picture.
        if (const auto sub = Table<SubUnitAvatarData>().FirstOrDefault(bossRow->AvatarId))
            model.Avatar = sub;
        else if (const auto main = Table<MainUnitAvatarData>().FirstOrDefault(bossRow->AvatarId))
            model.Avatar = main;
        else
            LogError("{0} : no such avatar ID", bossRow->AvatarId);
    }
    return model;
}

} // namespace

std::vector<BonusGuildraidScheduleModel> CreateScheduleModels(const GuildRaidScheduleData& schedule,
                                                              const std::map<int, int>& weekBoss)
{
    const DateTime today = GameToday();
    const int weekday = static_cast<int>(today.DayOfWeek());
    // The week starts on Monday but DayOfWeek gives Sunday as 0, so Sunday goes back six days. A
    // Wednesday (3) goes back two, and the loop covers offsets -2 to 4.
    const int toMonday = weekday == 0 ? -6 : 1 - weekday;
    std::vector<BonusGuildraidScheduleModel> week;
    for (int i = 0; i < 7; ++i)
        week.push_back(CreateScheduleModel(schedule, weekBoss, today, i + toMonday));
    return week;
}

// The skills must be at least one, all of one memoria and each with a mapping, as
// CreateMemoriaModels groups them. The description is that of the most awakened skill, while the
// bonus is that of the skill held at the owned awakening count.
BonusMemoriaModel GetMemoriaAndSkillDescription(const Rows<MemoriaSkillData>& skills)
{
    const Row<MemoriaSkillData> top = MemoriaSkillData::MostAwakened(skills);
    BonusMemoriaModel model;
    model.Memoria = Table<MemoriaData>().FirstOrDefaultWithErrorLog(top->SkillMapping()->MemoriaId);
    model.Description = top->DescriptionLong;
    const auto memorias = EntityRepository::GetOrNull<MemoriaEntity>();
    const auto owned = memorias && model.Memoria ? memorias->GetMemoriaOrNull(model.Memoria->Id) : nullptr;
    model.IsPossession = static_cast<bool>(owned);
    if (owned) {
        // A skill that a card holds over several awakening counts has a mapping row for each of them: the one held
        // at her count is the skill of a row of hers at that count, not only of the skill's first row.
        const auto isHeldAt = [&](const Row<MemoriaSkillData>& skill) {
            return Any(Table<MemoriaSkillMappingData>().Where(&MemoriaSkillMappingData::MemoriaSkillId, skill->Id),
                       [&](const auto& mapping) {
                           return mapping->MemoriaId == model.Memoria->Id &&
                                  mapping->AwakeningCount == owned->awakening_count;
                       });
        };
        const auto atOwned = std::find_if(skills.begin(), skills.end(), isHeldAt);
        if (atOwned != skills.end())
            for (const auto& effect : Table<MemoriaSkillEffectData>().All())
                if (effect->MemoriaSkillId == (*atOwned)->Id) {
                    // Just the skill's first effect row counts, even when it has no ParameterUp. A
                    // value of 0.25 becomes 25.
                    if (const auto up = effect->ParameterUp())
                        model.BonusUp = static_cast<int>(up->Value * 100.0f);
                    break;
                }
    }
    return model;
}

std::vector<BonusGuildRaidMemoriaModel> CreateMemoriaModels()
{
    // A tag can have several groups: rows of tag 5 with group 1, tag 7 with group 2 and tag 5 with
    // group 3 give 5 with {1, 3} and 7 with {2}.
    std::vector<std::pair<int, std::vector<int>>> tags;
    for (const auto& setting : Table<MemoriaModeSettingData>().All()) {
        if (setting->GameMode != GameMode::guild_raid || !Table<MemoriaSkillTagData>().FirstOrDefault(setting->Value))
            continue;
        auto tag =
            std::find_if(tags.begin(), tags.end(), [&](const auto& each) { return each.first == setting->Value; });
        if (tag == tags.end())
            tag = tags.insert(tags.end(), {setting->Value, {}});
        tag->second.push_back(setting->GameModeGroupId);
    }
    std::vector<BonusGuildRaidMemoriaModel> models;
    for (const auto& [tagId, groups] : tags) {
        std::vector<std::pair<int, Rows<MemoriaSkillData>>> byMemoria;
        for (const auto& skill : Table<MemoriaSkillData>().All()) {
            // Skills without a mapping are dropped, because the memoria id is read through it from
            // here on.
            if (!Contains(groups, skill->GameModeGroupId) || !skill->SkillMapping())
                continue;
            const int memoriaId = skill->SkillMapping()->MemoriaId;
            auto group = std::find_if(byMemoria.begin(), byMemoria.end(),
                                      [&](const auto& each) { return each.first == memoriaId; });
            if (group == byMemoria.end())
                group = byMemoria.insert(byMemoria.end(), {memoriaId, {}});
            group->second.push_back(skill);
        }
        std::vector<BonusMemoriaModel> memorias;
        for (const auto& [memoriaId, skills] : byMemoria)
            if (BonusMemoriaModel model = GetMemoriaAndSkillDescription(skills);
                model.Memoria && model.Memoria->IsValid())
                memorias.push_back(std::move(model));
        // A theme with no valid memoria is still added, and its cell logs that.
        models.emplace_back(tagId, std::move(memorias));
    }
    return models;
}

// Only the best owned memoria of each slot type counts: 10 and 15 in one type and 20 in another
// give 35. With none owned the result is 0.
int ReachableBonus(const std::vector<BonusGuildRaidMemoriaModel>& themes)
{
    std::map<MemoriaSlotType, int> best;
    for (const auto& theme : themes)
        for (const BonusMemoriaModel& memoria : theme.Memorias)
            if (memoria.IsPossession) {
                int& slot = best[memoria.Memoria->MemoriaSlotType];
                slot = std::max(slot, memoria.BonusUp);
            }
    int total = 0;
    for (const auto& [slot, bonus] : best)
        total += bonus;
    return total;
}

} // namespace Orvel::LimitedBonus
