/*
 * Turns whole-number volumes into the factors that the sound settings multiply, and stores the
 * main ones. The Kinds table ties a sound type to its storage key and its two factors, and the
 * methods find their row through KindOf. Setting a main or sub volume also raises IsUpdatedVolume.
 */
#include "sound/sound_settings.h"

#include "base/log.h"
#include "base/numbers/numeric.h"
#include "core/settings/stored_settings_keys.h"
#include "engine/storage/stored_settings.h"

namespace Orvel {
namespace {

struct Kind {
    SoundType type;
    std::string_view key;
    float SoundSettings::* main;
    float SoundSettings::* sub;
};

// A new sound type needs a row here; without one KindOf logs an error, its factors stay untouched
// and GetMainVolume answers MaxVolume.
constexpr Kind Kinds[] = {
    {SoundType::Bgm, StoredSettingsKeys::BgmVolume, &SoundSettings::MainBgmVolume, &SoundSettings::SubBgmVolume},
    {SoundType::Se, StoredSettingsKeys::SeVolume, &SoundSettings::MainSeVolume, &SoundSettings::SubSeVolume},
    {SoundType::Voice, StoredSettingsKeys::VoiceVolume, &SoundSettings::MainVoiceVolume,
     &SoundSettings::SubVoiceVolume},
};

const Kind* KindOf(SoundType type)
{
    for (const Kind& kind : Kinds) {
        if (kind.type == type)
            return &kind;
    }
    LogError("Unsupported SoundType {0}.", static_cast<int>(type));
    return nullptr;
}

float ToFactor(int volume)
{
    // The cast comes first, because whole-number division would turn 50 into 0 instead of 0.5.
    return static_cast<float>(volume) / SoundSettings::MaxVolume;
}

} // namespace

void SoundSettings::Initialize()
{
    // Applied rather than set, so reading the stored volumes does not write them back.
    for (const Kind& kind : Kinds)
        ApplyMainVolume(kind.type, GetMainVolumeFromPrefs(kind.type));
}

void SoundSettings::SetMainVolume(SoundType type, int volume)
{
    if (const std::string_view key = GetKey(type); !key.empty())
        StoredSettings::SetInt(key, volume);
    ApplyMainVolume(type, volume);
}

int SoundSettings::GetMainVolume(SoundType type) const
{
    const Kind* kind = KindOf(type);
    // Rounded, since a factor such as 0.29 is not exact in a float and cutting off the fraction
    // could lose a step.
    return kind ? RoundToInt(this->*kind->main * MaxVolume) : MaxVolume;
}

void SoundSettings::SetSubVolume(SoundType type, int volume)
{
    if (const Kind* kind = KindOf(type))
        this->*kind->sub = ToFactor(volume);
    IsUpdatedVolume = true;
}

void SoundSettings::ApplyMainVolume(SoundType type, int volume)
{
    if (const Kind* kind = KindOf(type))
        this->*kind->main = ToFactor(volume);
    IsUpdatedVolume = true;
}

int SoundSettings::GetMainVolumeFromPrefs(SoundType type)
{
    return StoredSettings::GetInt(GetKey(type), DefaultVolume);
}

std::string_view SoundSettings::GetKey(SoundType type)
{
    const Kind* kind = KindOf(type);
    return kind ? kind->key : "";
}

} // namespace Orvel
