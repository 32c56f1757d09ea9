/*
 * Puts the game's resource names, messages and downloaded content in front of the SoundManager.
 * SetDlcBasePath points the manager's static hooks at the content index, and from then on paths
 * are resolved through DownloadedFile. Built-in voices take another way: they play on the
 * manager's one built-in SoundSource and use none of its channels.
 */
#include "sound/sound_manager_extensions.h"

#include "base/log.h"
#include "base/text/format.h"
#include "content/files/raw_asset.h"
#include "content/index/disk_cache.h"
#include "content/index/indexer.h"
#include "engine/audio/sound_source.h"
#include "engine/reactive/broker.h"
#include "masterdata/resource_paths.h"

namespace Orvel {
namespace {

std::string DownloadedFile(std::string path)
{
    // The index is asked with forward slashes, so `Sounds\a.acb` is looked up as `Sounds/a.acb`.
    std::replace(path.begin(), path.end(), '\\', '/');
    if (const auto entry = Indexer::GetRawAssetEntry(path))
        return RawAsset::ToDeviceDataPath(entry->Name);
    LogError("RawAssets has no entry at the path given. basePath: {}", path);
    return {};
}

} // namespace

int PlayBGMFromResource(const Handle<SoundManager>& manager, const std::string& fileName, int index, int channel,
                        float delay, float fadeInTime, float fadeOutTime, float startTime, float endTime, bool isRepeat)
{
    // The values fill BgmPlayInfo by position. The times are all floats, so reordering its fields
    // would swap them without an error.
    return manager->PlayBGM({ResourcePaths::Format(PathType::BGM, fileName), index, channel, delay, fadeInTime,
                             fadeOutTime, startTime, endTime, isRepeat});
}

void WithPublishMessage(const Handle<SoundManager>&, const ISoundMessage& message)
{
    Broker::Publish(message);
}

void SetRepeatedBgmMessage(const Handle<SoundManager>& manager)
{
    // Replaces any action set before, as the manager holds only one.
    manager->RepeatedBgmAction = [] { Broker::Publish(RepeatedBgmMessage{}); };
}

void SetDlcBasePath(const Handle<SoundManager>&)
{
    // These hooks are static, so they apply whichever manager is passed, and BasePath itself stays
    // as it is.
    SoundManager::ConvertPath = &DownloadedFile;
    SoundManager::GetAttachAwbPaths = &GetAttachAwbPaths;
    SoundManager::SetAsideDamaged = [](const std::string& file) { DiskCache::DeleteFile(file); };
}

std::vector<std::string> GetAttachAwbPaths(const std::string& file)
{
    const std::filesystem::path name = std::filesystem::path(file).stem();
    std::vector<std::string> banks;
    for (const FileEntry& entry : Indexer::GetRawAssetEntries(file)) {
        const std::filesystem::path path = entry.Path;
        // For `Sounds/v01`, the bank `Sounds/v01_2.awb` is taken, while `Sounds/v01.awb` is left
        // out as the sheet's own and `Sounds/v01.acb` for its extension.
        if (entry.Path.starts_with(file) && path.extension() == ".awb" && path.stem() != name)
            banks.push_back(entry.Path);
    }
    return banks;
}

void PlayBuiltinVoice(const Handle<SoundManager>& manager, std::string_view clipName)
{
    const Handle<SoundSource> source = manager->BuiltinSoundSource();
    // Set anew for each voice, because UpdateVolume does not reach this source.
    source->SetVolume(manager->VoiceVolume());
    source->SetCueName(std::string(clipName));
    source->Play();
}

void PlayVoiceMaintenance(const Handle<SoundManager>& manager)
{
    constexpr float FadeSeconds = 0.5f;
    manager->StopBGM(SoundManager::AllChannels, FadeSeconds);
    // Starts while the music is still fading; StopBGM does not touch the built-in source.
    PlayBuiltinVoice(manager, MaintenanceRandomName);
}

void PlayVoiceEarphones(const Handle<SoundManager>& manager, int characterId)
{
    if (characterId == 0)
        PlayBuiltinVoice(manager, EarphonesRandomVoiceName);
    else
        PlayBuiltinVoice(manager, Format(EarphonesCharacterVoiceName, characterId));
}

bool IsPlayingBuiltinVoice(const Handle<SoundManager>& manager)
{
    // A voice that the device is waiting for has not ended.
    const AudioStatus status = manager->BuiltinSoundSource()->Status();
    return status == AudioStatus::Playing || status == AudioStatus::Preparing;
}

void StopBuiltinVoice(const Handle<SoundManager>& manager)
{
    manager->BuiltinSoundSource()->Stop();
}

} // namespace Orvel
