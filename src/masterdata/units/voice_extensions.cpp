/*
 * Pairs a sound file with a cue name for a member, an avatar or a home greeting. An id is resolved
 * to a voice setting through the character table or the avatar tables; the setting then yields the
 * file, and a random draw among its fitting lines yields the cue. Missing rows travel through the
 * helpers as null settings and end as empty strings, which the two choosing functions turn into no
 * voice at all.
 */
#include "masterdata/units/voice_extensions.h"

#include "base/containers/collections.h"
#include "masterdata/resource_paths.h"
#include "masterdata/units/avatar.h"
#include "masterdata/units/character.h"

namespace Orvel {

namespace {

std::string FileNameOf(const Row<VoiceSettingData>& setting)
{
    // A missing setting and a setting whose sound row is missing both end as an empty string.
    const auto name = setting ? setting->GetFileName() : std::nullopt;
    return name ? ResourcePaths::Format(PathType::Voice, *name) : "";
}

std::string CueNameOf(const Row<VoiceSettingData>& setting, VoicePlayType playType, const VoiceArgs& args)
{
    // The draw is made anew on each call, so repeated calls may name different lines.
    return setting ? RandomChoice(setting->GetVoiceCueNames(playType, args)) : "";
}

Row<VoiceHomeData> ChooseGreeting(bool isLogin)
{
    const Table<VoiceHomeData> greetings;
    const auto seasonal = greetings.Where(std::mem_fn(&VoiceHomeData::IsWithinLimited));
    if (isLogin && !seasonal.empty()) {
        // If the highest priority is above 0, that greeting wins outright: of 0, 2 and 5, the 5 is
        // taken. If it is 0 or less, no greeting stands out and the season's greetings are drawn
        // from at random.
        const auto foremost = MaxBy(seasonal, &VoiceHomeData::Priority);
        return foremost->Priority > 0 ? foremost : RandomChoice(seasonal);
    }

    // A greeting that suits both the hour and the season is in the draw twice.
    const auto anytime =
        greetings.Where([](const VoiceHomeData& row) { return !row.LimitExists() && !row.TimeExists(); });
    const auto hourly = greetings.Where(std::mem_fn(&VoiceHomeData::IsWithinTime));
    return RandomChoice(Concat(anytime, hourly, seasonal));
}

} // namespace

std::optional<VoiceCue> ChooseVoice(VoicePlayType playType, int characterOrAvatarId, const VoiceArgs& args)
{
    // `None` is a real enum value, numbered 1. Leaving here spares it the lookups and their
    // warnings about missing lines.
    if (playType == VoicePlayType::None)
        return std::nullopt;

    VoiceCue cue{GetVoiceFileName(characterOrAvatarId), GetCharacterVoiceCueName(characterOrAvatarId, playType, args)};
    // The avatar's lines are asked for only when the member's set gave no cue.
    if (cue.cueName.empty())
        cue.cueName = GetAvatarVoiceCueName(characterOrAvatarId, playType, args);
    // A file without a cue, or a cue without a file, cannot be played, so half a result counts as
    // none.
    if (cue.file.empty() || cue.cueName.empty())
        return std::nullopt;
    return cue;
}

std::optional<VoiceCue> ChooseHomeVoice(int avatarId, bool isLogin)
{
    const auto setting = GetAvatarVoiceSetting(avatarId);
    const std::string file = FileNameOf(setting);
    // No greeting is drawn without a file. A file name also proves that `setting` is not null,
    // which the last line relies on when it reads `SoundVoiceId`.
    const auto greeting = file.empty() ? nullptr : ChooseGreeting(isLogin);
    if (!greeting)
        return std::nullopt;
    return VoiceCue{file, Format(greeting->CueName, setting->SoundVoiceId)};
}

Row<VoiceSettingData> GetCharacterVoiceSetting(int characterId)
{
    const auto character = Table<CharacterData>().FirstOrDefault(characterId);
    return character ? Table<VoiceSettingData>().FirstOrDefault(character->VoiceSettingId) : nullptr;
}

Row<VoiceSettingData> GetAvatarVoiceSetting(int avatarId)
{
    // Main avatars come first. Once one is found, its setting is the answer even if that row is
    // missing; sub avatars are not tried then.
    if (const auto avatar = UnitAvatar::GetMainUnitAvatar(avatarId))
        return Table<VoiceSettingData>().FirstOrDefault(avatar->VoiceSettingId);
    if (const auto avatar = UnitAvatar::GetSubUnitavatar(avatarId))
        return Table<VoiceSettingData>().FirstOrDefault(avatar->VoiceSettingId);
    return nullptr;
}

std::string GetVoiceFileName(int characterOrAvatarId)
{
    const std::string file = GetCharacterVoiceFileName(characterOrAvatarId);
    return file.empty() ? GetAvatarVoiceFileName(characterOrAvatarId) : file;
}

std::string GetCharacterVoiceFileName(int characterId)
{
    return FileNameOf(GetCharacterVoiceSetting(characterId));
}

std::string GetAvatarVoiceFileName(int avatarId)
{
    return FileNameOf(GetAvatarVoiceSetting(avatarId));
}

std::string GetVoiceCueName(int voiceSettingId, VoicePlayType playType, const VoiceArgs& args)
{
    return CueNameOf(Table<VoiceSettingData>().FirstOrDefault(voiceSettingId), playType, args);
}

std::string GetCharacterVoiceCueName(int characterId, VoicePlayType playType, const VoiceArgs& args)
{
    return CueNameOf(GetCharacterVoiceSetting(characterId), playType, args);
}

std::string GetAvatarVoiceCueName(int avatarId, VoicePlayType playType, const VoiceArgs& args)
{
    return CueNameOf(GetAvatarVoiceSetting(avatarId), playType, args);
}

Row<VoiceSettingData> GetWearerVoiceSetting(int avatarId)
{
    // The common `IAvatar` type lets main and sub avatars share the steps below. They go from
    // avatar to unit to character, so the result is the member's own set and not the one named by
    // the avatar's `VoiceSettingId`.
    Row<IAvatar> avatar = UnitAvatar::GetMainUnitAvatar(avatarId);
    if (!avatar)
        avatar = UnitAvatar::GetSubUnitavatar(avatarId);
    const auto unit = avatar ? avatar->GetWearableUnit() : nullptr;
    const auto character = unit ? unit->GetCharacter() : nullptr;
    return character ? GetCharacterVoiceSetting(character->Id) : nullptr;
}

} // namespace Orvel
