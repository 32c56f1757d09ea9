#pragma once

#include "base/json/fields.h"
#include "engine/audio/waveform.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Orvel {

/// A sound that can be asked for by id or by name.
struct Cue {
    int32_t id = 0;
    std::string name;
    bool loops = false;
    /// Each play takes one of these at random.
    std::vector<std::string> waves;
    /// What the control parameter fades over to, if anything.
    std::string blendWave;
    FIELDS(id, name, loops, waves, blendWave)
};

/// A recording, in any format that FFmpeg reads.
struct EncodedWave {
    std::string name;
    int32_t sampleRate = 0;
    int32_t frames = 0;
    std::string bytes;
};

/// The bytes of a cue sheet, or with no cues those of a wave bank. Both are a signature, a line of JSON that lists the
/// cues and the waves, and then the waves back to back.
std::string PackSoundBank(const std::vector<Cue>& cues, const std::vector<EncodedWave>& waves);

/// Named cues, and the waves that they play, which may lie in the sheet's own file or in wave banks.
class CueSheet {
public:
    class Bytes;

    /// Empty when the sheet is missing or either file is damaged. The bank need not exist. Any thread may load. The
    /// sheet reads its waves from the files as they are first played: a file must be replaced by a rename, never
    /// rewritten in place, while a sheet of it is kept.
    static Ref<CueSheet> Load(const std::filesystem::path& sheetFile, const std::filesystem::path& bankFile = {});
    static Ref<CueSheet> Parse(std::string bytes);

    /// Lets the cues use the waves of one more bank. False when it is missing or damaged.
    bool AttachBank(const std::filesystem::path& bankFile);

    /// Null when there is none.
    const Cue* Find(int32_t id) const;
    const Cue* Find(std::string_view name) const;
    std::vector<std::string> CueNames() const;

    /// Empty when no bank has it.
    Ref<Waveform> FindWave(std::string_view name) const;

private:
    bool Read(const std::shared_ptr<const Bytes>& bank);

    std::vector<Cue> cues;
    std::map<std::string, Ref<Waveform>, std::less<>> waves;
};

/// What the content says of sound as a whole. Its file is JSON.
struct AudioConfiguration {
    float masterVolume = 1;
    FIELDS(masterVolume)

    /// Takes the place of the one before. A file that cannot be read is logged, and leaves the defaults.
    static void Register(const std::filesystem::path& file);
    static void Unregister();
};

} // namespace Orvel
