/*
 * Decides which lines a voice set offers in a situation and whether time limits on lines and
 * greetings hold. A request filters the play settings by set, situation and condition, pools the
 * voice ids of the rows that pass, and then turns the ids into cue names. Conditions compare
 * either the server's time of day or the first argument with parameters stored as text. Faulty
 * data is logged and counts as no match.
 */
#include "masterdata/units/voice.h"

#include "base/log.h"
#include "base/numbers/numeric.h"
#include "base/text/format.h"
#include "core/system/server_date_time.h"
#include "masterdata/table_registry.h"
#include "masterdata/tables/media/sounds.h"

namespace Orvel {

MASTER_TABLE(VoiceSetting);
MASTER_TABLE(PlayVoiceSetting);
MASTER_TABLE(VoiceCondition);
MASTER_TABLE(Voice);
MASTER_TABLE(VoiceHome);
MASTER_TABLE(VoiceLogin);
MASTER_TABLE(VoiceEvolution);

namespace {

/// None when either end is not a time. A window that ends where it starts covers the whole day.
std::optional<bool> IsNowInDailyWindow(std::string_view startText, std::string_view endText)
{
    // The texts are parsed as full dates, but only their time of day is compared.
    const auto startDate = DateTimeOffset::TryParse(startText);
    const auto endDate = DateTimeOffset::TryParse(endText);
    if (!startDate || !endDate)
        return std::nullopt;

    const TimeSpan start = startDate->TimeOfDay();
    const TimeSpan end = endDate->TimeOfDay();
    const TimeSpan now = ServerDateTime::Now().TimeOfDay();
    // Both ends are included. From 09:00 to 18:00, both comparisons must hold. From 22:00 to
    // 04:00, one is enough: 23:00 passes the first, 03:00 the second, and 12:00 neither.
    return start < end ? start <= now && now <= end : start <= now || now <= end;
}

/// Throws `FormatError` for a text that is not a number.
int NumberOf(const VoiceArgs::value_type& argument)
{
    const auto* text = std::get_if<std::string>(&argument);
    return text ? ParseInt(*text) : std::get<int>(argument);
}

bool EqualsTarget(std::string_view target, int number)
{
    // An unreadable target leaves `wanted` empty, and an empty optional equals no number, so the
    // answer is false after the log.
    const auto wanted = TryParseInt(target);
    if (!wanted)
        LogError("{} is not a valid number. Enter the data in voice_setting.xlsx.", target);
    return wanted == number;
}

} // namespace

std::optional<std::string> VoiceSettingData::GetFileName() const
{
    const auto sound = Table<SoundVoiceData>().FirstOrDefaultWithErrorLog(SoundVoiceId);
    return sound ? std::optional(sound->FileName) : std::nullopt;
}

std::vector<int> VoiceSettingData::GetVoiceIds(VoicePlayType playType, const VoiceArgs& args) const
{
    const auto settings = Table<PlayVoiceSettingData>().Where([&](const PlayVoiceSettingData& setting) {
        // The condition comes last, so conditions of other sets or situations are neither looked
        // up nor logged.
        return setting.VoiceSettingId == Id && setting.VoicePlayType == playType &&
               CheckCondition(setting.VoiceConditionId, args);
    });
    if (settings.empty()) {
        LogWarning("Id {0} has no voice to play for {1}. Enter the data in voice_setting.xlsx.", Id, playType);
        return {};
    }

    std::vector<int> ids;
    // Every row that passes adds its lines, not just the first. Rows with 11, 12, 0, 0, 0 and 13,
    // 0, 0, 0, 0 give 11, 12, 13 once the empty slots are dropped below.
    for (const auto& setting : settings)
        ids.insert(ids.end(),
                   {setting->Voice1Id, setting->Voice2Id, setting->Voice3Id, setting->Voice4Id, setting->Voice5Id});
    std::erase_if(ids, [](int id) { return id <= 0; });
    if (ids.empty())
        LogWarning("Id {0} has no valid voice to play for {1}. Enter the data in voice_setting.xlsx.", Id, playType);
    return ids;
}

std::vector<std::string> VoiceSettingData::GetVoiceCueNames(VoicePlayType playType, const VoiceArgs& args) const
{
    std::vector<std::string> cueNames;
    for (const int id : GetVoiceIds(playType, args)) {
        // An id without a row is skipped silently, so there may be fewer names than ids, or none.
        if (const auto voice = Table<VoiceData>().FirstOrDefault(id))
            cueNames.push_back(voice->CueName);
    }
    return cueNames;
}

bool VoiceSettingData::CheckCondition(int conditionId, const VoiceArgs& args)
{
    const auto condition = Table<VoiceConditionData>().FirstOrDefault(conditionId);
    if (!condition)
        return true;
    switch (condition->VoiceConditionType) {
    case VoiceConditionType::DateTime: return CheckDateTime(condition->Param1, condition->Param2);
    case VoiceConditionType::MatchCharacterRank: return MatchCharacterRank(condition->Param1, args);
    case VoiceConditionType::MatchBattleSkillVoice: return MatchBattleSkill(condition->Param1, args);
    }
    // A condition of a type outside the three cases holds, just as a missing one does.
    return true;
}

bool VoiceSettingData::CheckDateTime(std::string_view start, std::string_view end)
{
    const auto isWithin = IsNowInDailyWindow(start, end);
    if (!isWithin)
        LogError("{} or {} is not a valid time. Enter the data in voice_setting.xlsx.", start, end);
    return isWithin.value_or(false);
}

bool VoiceSettingData::MatchCharacterRank(std::string_view target, const VoiceArgs& args)
{
    // A rank has no default, so a call without arguments fails here, whereas `MatchBattleSkill`
    // goes on with 0.
    if (args.empty()) {
        LogError("The argument args: {0} is null.", "[]");
        return false;
    }
    try {
        return EqualsTarget(target, NumberOf(args.front()));
    } catch (const FormatError& error) {
        // `FormatError` comes from parsing a string argument, so the variant holds a string here
        // and `std::get` does not throw.
        LogError("An exception was thrown: {0}. currentRankObject {1} is not an integer; pass an integer to the "
                 "condition that compares intimacy.",
                 error.what(), std::get<std::string>(args.front()));
        return false;
    }
}

bool VoiceSettingData::MatchBattleSkill(std::string_view target, const VoiceArgs& args)
{
    try {
        // Without arguments the number is 0, so a target of "0" matches calls that name no skill.
        return EqualsTarget(target, args.empty() ? 0 : NumberOf(args.front()));
    } catch (const FormatError& error) {
        LogError("An exception was thrown: {0}. groupingIdObject {1} is not an integer; pass an integer.", error.what(),
                 std::get<std::string>(args.front()));
        return false;
    }
}

bool VoiceData::IsValid() const
{
    return ServerDateTime::IsValidStartAt(StartAt);
}

bool VoiceHomeData::LimitExists() const
{
    // Both ends must be set; a row with only one of them counts as unlimited.
    return !DateTimeUtils::IsDefault(StartAt) && !DateTimeUtils::IsDefault(EndAt);
}

bool VoiceHomeData::IsWithinLimited() const
{
    const DateTimeOffset now = ServerDateTime::Now();
    // `LimitExists` is tested first, which keeps unset dates out of the comparison. Both ends are
    // included.
    return LimitExists() && DateTimeOffset(StartAt) <= now && now <= DateTimeOffset(EndAt);
}

bool VoiceHomeData::IsWithinTime() const
{
    // Rows without readable times simply do not match. Nothing is logged, unlike in
    // `CheckDateTime`, since a greeting need not have a time of day.
    return IsNowInDailyWindow(StartTime, EndTime).value_or(false);
}

} // namespace Orvel
