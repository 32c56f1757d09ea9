#pragma once

#include "base/time/date_time.h"
#include "masterdata/table.h"

#include <variant>

namespace Orvel {

/// The situations in which a member speaks.
NAMED_ENUM(VoicePlayType, None = 1, MemberTopAvatarTap, UnitDetailAvatarTap, MemberTopLessonStarLevelUp,
           MemberTopLessonBreakthrough, MemberTopSelectMember, LoginBonusVipGetItem, ResumeResult, CharacterRankup,
           CenterSelected, CenterSelect, OpenUnitAvatarEffect, PlayerRankup, ProduceLessonStageStart,
           ProduceLessonStageWin, ProduceLessonStageLose, ProduceBossChallengeStart, ProduceBossChallengeWin,
           ProduceBossChallengeLose, PvpStart, PvpWin, PvpLose, ProduceStart, ProduceWin, ProduceLose,
           ProduceNormalAttack, ProduceCriticalAttack, ProduceSkill, ProduceSkip, GuildRaidCutin, GuildRaidEnd,
           RaidStart, RaidWin, RaidLose, GvGStandby, GvGFirstWin, GvGConsecutiveWins1, GvGConsecutiveWins2,
           GvGConsecutiveWins3, GvGBattleStart, GvGBattleWin, GvGBattleLose, GvGStart, GvGEnd, GvGDefending,
           GvGDefenseFailed, GvGAttackSuccess, GameEventPresentChance, GameEventPresentChanceSelected);

NAMED_ENUM(VoiceConditionType, DateTime = 1, MatchCharacterRank, MatchBattleSkillVoice);
NAMED_ENUM(VoiceType, character = 1, other = 3);
NAMED_ENUM(LoginVoiceType, select_character = 1, random, center);

/// What a situation tells the conditions: the rank reached, or a skill's `VoiceConditionValue`. They read the first.
using VoiceArgs = std::vector<std::variant<int, std::string>>;

/// The voice set of a member or an avatar: one sound file, and the lines it offers in each situation.
struct VoiceSettingData : MasterRow {
    static constexpr std::string_view TableName = "xls:///voice/voice_setting*.xlsx#ボイス設定";
    int Id = 0;
    int SoundVoiceId = 0;
    FIELDS(Id, SoundVoiceId)

    std::optional<std::string> GetFileName() const;

    /// A line that is listed twice comes twice, and so is twice as likely to be chosen.
    std::vector<int> GetVoiceIds(VoicePlayType playType, const VoiceArgs& args = {}) const;
    std::vector<std::string> GetVoiceCueNames(VoicePlayType playType, const VoiceArgs& args = {}) const;

    /// A condition that is not in the table holds.
    static bool CheckCondition(int conditionId, const VoiceArgs& args);

    /// Whether the server's time of day is in the window, which may run past midnight.
    static bool CheckDateTime(std::string_view start, std::string_view end);
    static bool MatchCharacterRank(std::string_view target, const VoiceArgs& args);
    static bool MatchBattleSkill(std::string_view target, const VoiceArgs& args);
};

/// Up to five lines of one voice set, for one situation and under one condition.
struct PlayVoiceSettingData : MasterRow {
    static constexpr std::string_view TableName = "xls:///voice/*voice_setting*.xlsx#再生設定";
    int VoiceSettingId = 0;
    Orvel::VoicePlayType VoicePlayType{};
    int VoiceConditionId = 0;
    int Voice1Id = 0;
    int Voice2Id = 0;
    int Voice3Id = 0;
    int Voice4Id = 0;
    int Voice5Id = 0;
    FIELDS(VoiceSettingId, VoicePlayType, VoiceConditionId, Voice1Id, Voice2Id, Voice3Id, Voice4Id, Voice5Id)

    int LookupId() const { return VoiceSettingId; }
};

struct VoiceConditionData : MasterRow {
    static constexpr std::string_view TableName = "xls:///voice/*voice_setting*.xlsx#ボイス再生条件";
    int Id = 0;
    Orvel::VoiceConditionType VoiceConditionType{};
    std::string Param1;
    std::string Param2;
    std::string Param3;
    std::string Param4;
    std::string Param5;
    FIELDS(Id, VoiceConditionType, Param1, Param2, Param3, Param4, Param5)
};

/// One spoken line.
struct VoiceData : MasterRow {
    static constexpr std::string_view TableName = "xls:///voice/*voice.xlsx#voice";
    int Id = 0;
    std::string Number;
    Orvel::VoiceType VoiceType{};
    /// The member whose line it is.
    int TargetId = 0;
    std::string Name;
    std::string Description;
    std::string CueName;
    DateTime StartAt;
    FIELDS(Id, Number, VoiceType, TargetId, Name, Description, CueName, StartAt)

    bool IsValid() const;
};

/// A greeting on the home screen, which every member has. It may be kept to a period, to a time of day, or to both.
struct VoiceHomeData : MasterRow {
    static constexpr std::string_view TableName = "xls:///voice/*voice_home*.xlsx#ホームボイス設定";
    int Id = 0;
    /// `{0}` stands for the speaker's `SoundVoiceId`.
    std::string CueName;
    DateTime StartAt;
    DateTime EndAt;
    std::string StartTime;
    std::string EndTime;
    int Priority = 0;
    FIELDS(Id, CueName, StartAt, EndAt, StartTime, EndTime, Priority)

    bool LimitExists() const;

    /// Reads the period in the device's zone.
    bool IsWithinLimited() const;

    bool TimeExists() const { return !StartTime.empty() && !EndTime.empty(); }
    bool IsWithinTime() const;
};

/// The line that comes with a login bonus.
struct VoiceLoginData : MasterRow {
    static constexpr std::string_view TableName = "xls:///voice/*voice_login*.xlsx#ログインボイス設定";
    int Id = 0;
    /// `{0}` stands for the speaker's character id.
    std::string CueName;
    Orvel::LoginVoiceType LoginVoiceType{};
    int CharacterId = 0;
    FIELDS(Id, CueName, LoginVoiceType, CharacterId)
};

/// What the centre says when the player's rank breaks its limit.
struct VoiceEvolutionData : MasterRow {
    static constexpr std::string_view TableName =
        "xls:///voice/*voice_evolution*.xlsx#センターランク限界突破ボイス設定";
    int Id = 0;
    int CharacterId = 0;
    std::string CueName;
    std::string Message;
    FIELDS(Id, CharacterId, CueName, Message)
};

} // namespace Orvel
