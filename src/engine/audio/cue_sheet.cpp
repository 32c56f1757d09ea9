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

} // namespace

/// The bytes of a sheet or a bank: those of its file, mapped, or those that it was given.
class CueSheet::Bytes {
public:
    explicit Bytes(std::string given) : given(std::move(given)), bytes(this->given) {}
    explicit Bytes(const std::filesystem::path& file)
        : mapped(std::make_unique<const MappedFile>(file)), bytes(mapped->Bytes())
    {
    }
    Bytes(const Bytes&) = delete;
    Bytes& operator=(const Bytes&) = delete;

    std::string_view View() const { return bytes; }
    /// Of a file, lets go of the pages of a part that has been read.
    void LetGo(size_t offset, size_t size) const
    {
        if (mapped)
            mapped->LetGo(bytes.substr(offset, size));
    }

    /// A copy of one wave's bytes for its decoder. Of a file, its pages are let go of again: they are read only to
    /// be decoded, as each play that finds no decoding does, and the file stays mapped for as long as the sheet is
    /// kept.
    std::string Copy(size_t offset, size_t size) const
    {
        std::string copy(bytes.substr(offset, size));
        LetGo(offset, size);
        return copy;
    }

private:
    const std::string given;
    const std::unique_ptr<const MappedFile> mapped;
    const std::string_view bytes;
};

namespace {

Ref<Waveform> MakeWaveform(const WaveEntry& entry, std::shared_ptr<const CueSheet::Bytes> bank, size_t offset)
{
    const int64_t frames = int64_t{entry.frames} * AudioRate / entry.sampleRate;
    return New<Waveform>(frames, [bank = std::move(bank), offset, size = entry.size] {
        auto input = std::make_unique<std::istringstream>(bank->Copy(offset, size));
        return std::make_unique<MediaReader>(std::move(input), MediaReader::Track::Sound);
    });
}

/// A file that cannot be read is as good as a damaged one. A kept sheet holds its file's bytes in the file's own
/// pages, not in the heap: only the list of cues and waves is read at once, and the kept sheets of music and voices
/// would otherwise hold every bank whole.
std::shared_ptr<const CueSheet::Bytes> MapOrEmpty(const std::filesystem::path& file)
{
    try {
        return std::make_shared<const CueSheet::Bytes>(file);
    } catch (const std::filesystem::filesystem_error&) {
        return std::make_shared<const CueSheet::Bytes>(std::string());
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
    const auto sheet = New<CueSheet>();
    if (!sheet->Read(MapOrEmpty(sheetFile)))
        return nullptr;
    std::error_code error;
    if (std::filesystem::exists(bankFile, error) && !sheet->AttachBank(bankFile))
        return nullptr;
    return sheet;
}

Ref<CueSheet> CueSheet::Parse(std::string bytes)
{
    const auto sheet = New<CueSheet>();
    return sheet->Read(std::make_shared<const Bytes>(std::move(bytes))) ? sheet : nullptr;
}

bool CueSheet::AttachBank(const std::filesystem::path& bankFile)
{
    const auto bank = New<CueSheet>();
    if (!bank->Read(MapOrEmpty(bankFile)))
        return false;
    waves.merge(bank->waves);
    return true;
}

bool CueSheet::Read(const std::shared_ptr<const Bytes>& bank)
{
    const std::string_view bytes = bank->View();
    const size_t headerEnd = bytes.find('\n', Signature.size());
    if (!bytes.starts_with(Signature) || headerEnd == std::string::npos)
        return false;

    BankHeader header;
    try {
        FromJsonOverwrite(bytes.substr(Signature.size(), headerEnd - Signature.size()), header);
    } catch (const JsonError&) {
        return false;
    }

    size_t offset = headerEnd + 1;
    for (const WaveEntry& entry : header.waves) {
        if (entry.sampleRate <= 0 || entry.size < 0 || offset + entry.size > bytes.size())
            return false;
        waves.emplace(entry.name, MakeWaveform(entry, bank, offset));
        offset += entry.size;
    }
    bank->LetGo(0, headerEnd + 1);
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
