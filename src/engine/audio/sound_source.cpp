/*
 * Plays a named cue, parsing the sheet at the first `Play` and keeping it for later ones.
 */
#include "engine/audio/sound_source.h"

#include "base/log.h"
#include "engine/layout/asset_source.h"
#include "engine/scene/component_registry.h"

namespace Orvel {

REGISTER_COMPONENT(SoundSource);

void SoundSource::SetCueSheet(std::string path)
{
    cueSheet = std::move(path);
    // Makes the next `Play` parse the new path; otherwise the old sheet's cues would go on.
    sheet = nullptr;
}

void SoundSource::Play()
{
    if (!sheet)
        sheet = CueSheet::Parse(Resources::Source().FindFile(cueSheet).value_or(""));
    if (!sheet || !sheet->Find(cueName))
        return LogWarning("There is no cue '{}' in the built-in sheet '{}'.", cueName, cueSheet);
    player.SetCue(sheet, cueName);
    player.Start();
}

} // namespace Orvel
