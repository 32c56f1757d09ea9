#pragma once

#include "base/time/date_time.h"
#include "masterdata/table.h"
#include "masterdata/units/unit_interfaces.h"
#include "town/limited_bonus/limited_bonus_board.h"

#include <map>

namespace Orvel {

struct GuildRaidDamageCorrectionScheduleData;
struct GuildRaidScheduleData;
struct MemoriaData;
struct MemoriaSkillData;

namespace LimitedBonus {

NAMED_ENUM(CastState, Prepare, Today, Past, Future);

/// A day of the guild raid's week that was tapped: its place in the week, and how it stands.
struct ScheduleDayTap {
    int Index = 0;
    LimitedBonus::CastState CastState{};
};

struct BonusGuildraidScheduleModel {
    /// The boss, as a sub-unit or main-unit avatar.
    Row<IAvatarThumbnail> Avatar;
    LimitedBonus::CastState CastState{};
    DateTime Date;
};

struct BonusMemoriaModel {
    Row<MemoriaData> Memoria;
    std::string Description;
    int BonusUp = 0;
    bool IsPossession = false;
    /// What a long description adds to the memoria's row, worked out by the tab.
    float ExtraHeight = 0;
};

/// The memoria of one theme.
struct BonusGuildRaidMemoriaModel {
    BonusGuildRaidMemoriaModel(int tagId, std::vector<BonusMemoriaModel> memorias);

    int TagId = 0;
    std::vector<BonusMemoriaModel> Memorias;
    std::string TagName;
};

/// The game day of the server's clock: it starts at 05:00.
DateTime GameToday();
/// Monday to Sunday of the current game week, each with its boss and state.
std::vector<BonusGuildraidScheduleModel> CreateScheduleModels(const GuildRaidScheduleData& schedule,
                                                              const std::map<int, int>& weekBoss);
/// Every theme of the guild raid, each with the released memoria that give it a bonus.
std::vector<BonusGuildRaidMemoriaModel> CreateMemoriaModels();
/// One memoria's entry: its most awakened skill's text, and the bonus at the awakening the player has.
BonusMemoriaModel GetMemoriaAndSkillDescription(const Rows<MemoriaSkillData>& skills);
/// The best owned bonus of each slot type among these themes, summed.
int ReachableBonus(const std::vector<BonusGuildRaidMemoriaModel>& themes);

} // namespace LimitedBonus

} // namespace Orvel
