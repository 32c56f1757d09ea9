#include "engine/audio/cue_sheet.h"

#include "base/io/files.h"
#include "base/json/json.h"
#include "base/log.h"
#include "engine/audio/media_reader.h"
#include "engine/audio/mixer.h"

#include <sstream>

namespace Orvel {
namespace {

constexpr std::string_view Signature = "ORVEL SOUND 1\n";

struct WaveEntry {
    std::string name;
    int32_t sampleRate = 0;
    int32_t frames = 0;
    int32_t size = 0;
    FIELDS(name, sampleRate, frames, size)
};

struct BankHeader {
    std::vector<Cue> cues;
    std::vector<WaveEntry> waves;
    FIELDS(cues, waves)
};

Ref<Waveform> MakeWaveform(const WaveEntry& entry, std::shared_ptr<const std::string> bank, size_t offset)
{
    const int64_t frames = int64_t{entry.frames} * AudioRate / entry.sampleRate;
    return New<Waveform>(frames, [bank = std::move(bank), offset, size = entry.size] {
        auto input = std::make_unique<std::istringstream>(bank->substr(offset, size));
        return std::make_unique<MediaReader>(std::move(input), MediaReader::Track::Sound);
    });
}

/// A file that cannot be read is as good as a damaged one.
std::string ReadOrEmpty(const std::filesystem::path& file)
{
    try {
        return ReadFile(file);
    } catch (const std::filesystem::filesystem_error&) {
        return {};
    }
}

} // namespace

std::string PackSoundBank(const std::vector<Cue>& cues, const std::vector<EncodedWave>& waves)
{
    BankHeader header{cues};
    std::string body;
    for (const EncodedWave& wave : waves) {
        header.waves.push_back({wave.name, wave.sampleRate, wave.frames, static_cast<int32_t>(wave.bytes.size())});
        body += wave.bytes;
    }
    return std::string(Signature) + ToJson(header) + '\n' + body;
}

Ref<CueSheet> CueSheet::Load(const std::filesystem::path& sheetFile, const std::filesystem::path& bankFile)
{
    const Ref<CueSheet> sheet = Parse(ReadOrEmpty(sheetFile));
    std::error_code error;
    if (sheet && std::filesystem::exists(bankFile, error) && !sheet->AttachBank(bankFile))
        return nullptr;
    return sheet;
}

Ref<CueSheet> CueSheet::Parse(std::string bytes)
{
    const auto sheet = New<CueSheet>();
    return sheet->Read(std::move(bytes)) ? sheet : nullptr;
}

bool CueSheet::AttachBank(const std::filesystem::path& bankFile)
{
    const Ref<CueSheet> bank = Parse(ReadOrEmpty(bankFile));
    if (bank)
        waves.merge(bank->waves);
    return bank != nullptr;
}

bool CueSheet::Read(std::string bytes)
{
    const size_t headerEnd = bytes.find('\n', Signature.size());
    if (!bytes.starts_with(Signature) || headerEnd == std::string::npos)
        return false;

    BankHeader header;
    try {
        FromJsonOverwrite(std::string_view(bytes).substr(Signature.size(), headerEnd - Signature.size()), header);
    } catch (const JsonError&) {
        return false;
    }

    const auto bank = std::make_shared<const std::string>(std::move(bytes));
    size_t offset = headerEnd + 1;
    for (const WaveEntry& entry : header.waves) {
        if (entry.sampleRate <= 0 || entry.size < 0 || offset + entry.size > bank->size())
            return false;
        waves.emplace(entry.name, MakeWaveform(entry, bank, offset));
        offset += entry.size;
    }
    cues = std::move(header.cues);
    return true;
}

const Cue* CueSheet::Find(int32_t id) const
{
    const auto found = std::find_if(cues.begin(), cues.end(), [&](const Cue& cue) { return cue.id == id; });
    return found == cues.end() ? nullptr : &*found;
}

const Cue* CueSheet::Find(std::string_view name) const
{
    const auto found = std::find_if(cues.begin(), cues.end(), [&](const Cue& cue) { return cue.name == name; });
    return found == cues.end() ? nullptr : &*found;
}

std::vector<std::string> CueSheet::CueNames() const
{
    std::vector<std::string> names;
    for (const Cue& cue : cues)
        names.push_back(cue.name);
    return names;
}

Ref<Waveform> CueSheet::FindWave(std::string_view name) const
{
    const auto found = waves.find(name);
    return found == waves.end() ? nullptr : found->second;
}

void AudioConfiguration::Register(const std::filesystem::path& file)
{
    RunGuarded("Reading the sound configuration",
               [&] { Mixer::SetMasterVolume(FromJson<AudioConfiguration>(ReadFile(file))->masterVolume); });
}

void AudioConfiguration::Unregister()
{
    Mixer::SetMasterVolume(AudioConfiguration().masterVolume);
}

} // namespace Orvel
