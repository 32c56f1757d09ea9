#pragma once

#include "engine/audio/cue_sheet.h"

namespace Orvel {

/// Where on the device the file of a logical sound path lies. The path's own extension, if any, gives way.
std::string LocalSoundFile(const std::string& fullPath, std::string_view extension);
/// The sheet with its wave bank, if any; nothing when either is damaged, which is then set aside
/// (`SoundManager::SetAsideDamaged`).
Ref<CueSheet> LoadCueSheet(const std::string& acbPath, const std::string& awbPath = {});

/// One cue sheet of a cache.
struct AcbInfo {
    static constexpr float VoiceDisposableSeconds = 5;

    /// Passes over the banks that it has already, and those that have not been downloaded yet.
    void AttachAwbFiles(const std::vector<std::string>& paths);
    void KeepAWhile() { disposableTime = VoiceDisposableSeconds; }

    std::string path;
    /// Empty while it loads in the background, and after a failed load.
    Ref<CueSheet> acb;
    bool isLoading = false;
    /// How many `VoiceSheetHold`s keep it loaded through its idle time.
    int holds = 0;
    /// Seconds until a voice sheet may be released.
    float disposableTime = 0;
    /// The voice channel that last played from it.
    int channel = 0;
    std::vector<std::string> attachedAwbFileNames;
};

/// The cue sheets that were used last, by their full logical paths.
class CueSheetCache {
public:
    /// Fills a new entry from its sheet file and its wave-bank file, some time later.
    using BackgroundLoad = std::function<void(Ref<AcbInfo>, std::string acbPath, std::string awbPath)>;

    explicit CueSheetCache(size_t capacity) : capacity(capacity) {}

    /// Empty when there is no such sheet, or it has just failed to load. An entry without a sheet stays, and is
    /// answered from then on with no new attempt. It blocks unless there is a `backgroundLoad`.
    Ref<AcbInfo> CheckAndLoadSoundData(const std::string& fullPath, const std::vector<std::string>& attachAwbPaths = {},
                                       const BackgroundLoad& backgroundLoad = {});

    void Release(const std::string& fullPath);
    /// `operation` names the caller in the error for an entry whose sheet failed to load.
    void ReleaseAll(std::string_view operation);
    /// Counts the sheets' time down, and releases those that have run out and whose channel is silent and that nothing
    /// holds.
    void ReleaseIdle(float seconds, const std::function<bool(int channel)>& isPlaying);

private:
    Ref<AcbInfo> Take(const std::string& fullPath);

    void MakeRoom();

    size_t capacity;
    /// The least recently used first.
    std::vector<Ref<AcbInfo>> entries;
};

} // namespace Orvel
