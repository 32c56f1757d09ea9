/*
 * Loads cue sheets with their wave banks and keeps a limited number of them in order of use. A
 * request takes a known entry out of the list and puts it back at the end, so the front is the one
 * to give up first. Entries also leave by name, all together, or after idle time, and damaged
 * files are handed to the sound manager to be set aside.
 */
#include "sound/cue_sheet_cache.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "sound/sound_manager.h"

namespace Orvel {

using std::filesystem::is_regular_file;
using Path = std::filesystem::path;

std::string LocalSoundFile(const std::string& fullPath, std::string_view extension)
{
    // Both "bgm/a" and "bgm/a.x" become "bgm/a.acb" for ".acb" before the conversion to a local
    // path.
    return SoundManager::ConvertPath(Path(fullPath).replace_extension(extension));
}

namespace {

void SetAside(const std::string& file)
{
    // The wave-bank path is built from the sheet's name and may have no file behind it, hence the
    // check.
    if (SoundManager::SetAsideDamaged && is_regular_file(file)) {
        LogWarning("The sound data could not be read, and is set aside: {}", file);
        SoundManager::SetAsideDamaged(file);
    }
}

} // namespace

Ref<CueSheet> LoadCueSheet(const std::string& acbPath, const std::string& awbPath)
{
    Ref<CueSheet> sheet = CueSheet::Load(acbPath, awbPath);
    if (!sheet) {
        // A failed load does not tell which file was at fault, so both are set aside.
        SetAside(acbPath);
        if (!awbPath.empty())
            SetAside(awbPath);
    }
    return sheet;
}

void AcbInfo::AttachAwbFiles(const std::vector<std::string>& paths)
{
    if (!acb)
        return;
    for (const std::string& bank : paths) {
        const std::string name = Path(bank).stem();
        // Banks are told apart by file name without directory or extension, so "x/a.awb" and
        // "y/a.awb" count as the same one.
        if (Contains(attachedAwbFileNames, name))
            continue;
        const std::string file = SoundManager::ConvertPath(bank);
        // Not noted as attached, so a later call tries again once the file is there.
        if (!is_regular_file(file))
            continue;
        if (!acb->AttachBank(file)) {
            LogError("The wave bank {} is damaged.", bank);
            SetAside(file);
        }
        // Noted even when damaged, so that it is not tried and reported at every request.
        attachedAwbFileNames.push_back(name);
    }
}

Ref<AcbInfo> CueSheetCache::CheckAndLoadSoundData(const std::string& fullPath,
                                                  const std::vector<std::string>& attachAwbPaths,
                                                  const BackgroundLoad& backgroundLoad)
{
    if (const Ref<AcbInfo> known = Take(fullPath)) {
        // Back in at the end, as the most recently used. An entry whose load failed also comes
        // back from here, still without its sheet.
        entries.push_back(known);
        known->AttachAwbFiles(attachAwbPaths);
        known->KeepAWhile();
        return known;
    }

    if (!Path(fullPath).has_parent_path()) {
        LogError("Sound data whose directory name cannot be read: {}", fullPath);
        return nullptr;
    }
    const std::string acbPath = LocalSoundFile(fullPath, ".acb");
    // No entry is made for an absent file, so the next request looks for it again.
    if (!is_regular_file(acbPath))
        return nullptr;
    const std::string awbPath = LocalSoundFile(fullPath, ".awb");
    WriteLog(LogSeverity::Debug, "\nPlayBGM file: " + Path(fullPath).stem().string());

    MakeRoom();
    const Ref<AcbInfo> entry = entries.emplace_back(New<AcbInfo>());
    entry->path = fullPath;
    if (backgroundLoad) {
        // Set before the call, so that a loader that finishes at once can clear it. The extra
        // banks are attached by a later request that finds the sheet loaded.
        entry->isLoading = true;
        backgroundLoad(entry, acbPath, awbPath);
        return entry;
    }

    entry->acb = LoadCueSheet(acbPath, awbPath);
    entry->AttachAwbFiles(attachAwbPaths);
    entry->KeepAWhile();
    if (!entry->acb) {
        LogError("failed to LoadAcbFile:{}", acbPath);
        return nullptr;
    }
    return entry;
}

void CueSheetCache::MakeRoom()
{
    if (entries.size() < capacity)
        return;
    // A held sheet gives way only when all are held.
    const auto unheld =
        std::find_if(entries.begin(), entries.end(), [](const Ref<AcbInfo>& entry) { return entry->holds == 0; });
    // With holds of 1, 0 and 0 from the front, the second entry goes: the oldest that is not held.
    entries.erase(unheld == entries.end() ? entries.begin() : unheld);
}

Ref<AcbInfo> CueSheetCache::Take(const std::string& fullPath)
{
    const auto found = std::find_if(entries.begin(), entries.end(),
                                    [&](const Ref<AcbInfo>& entry) { return entry->path == fullPath; });
    if (found == entries.end())
        return nullptr;
    // Copied before the erase, which would leave `found` pointing at nothing valid.
    const Ref<AcbInfo> entry = *found;
    entries.erase(found);
    return entry;
}

void CueSheetCache::Release(const std::string& fullPath)
{
    Take(fullPath);
}

void CueSheetCache::ReleaseAll(std::string_view operation)
{
    // One that is still being read has no sheet yet, and simply goes.
    for (const Ref<AcbInfo>& entry : std::exchange(entries, {})) {
        if (!entry->acb && !entry->isLoading)
            LogError("{} acbInfo.acb is null.", operation);
    }
}

void CueSheetCache::ReleaseIdle(float seconds, const std::function<bool(int)>& isPlaying)
{
    bool hasReleased = false;
    for (const Ref<AcbInfo>& entry : entries) {
        if (!entry->acb || entry->holds > 0)
            continue;
        // Held sheets do not count down. From 5 seconds, steps of 2 give 3, 1 and -1, so the third
        // call releases the sheet, or grants it another 5 seconds if its channel still plays.
        entry->disposableTime -= seconds;
        if (entry->disposableTime >= 0)
            continue;
        if (isPlaying(entry->channel)) {
            entry->KeepAWhile();
        } else {
            // Only the sheet is dropped here, since erasing the entry would break the loop over
            // the list.
            entry->acb = nullptr;
            hasReleased = true;
        }
    }
    if (hasReleased)
        std::erase_if(entries, [](const Ref<AcbInfo>& entry) { return !entry->acb; });
}

} // namespace Orvel
