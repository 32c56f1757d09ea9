/*
 * Builds a 16-bit stereo PCM wave file in memory, header first, then one left and right pair per
 * frame from the caller's function.
 */
#include "tests/support/recorded_wave.h"

namespace Orvel {
namespace {

template <class T>
void Put(std::string& bytes, T value)
{
    bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
}

} // namespace

EncodedWave RecordedWave(std::string name, double seconds, const std::function<StereoSample(double)>& sampleAt)
{
    constexpr int32_t Rate = 4000;
    const auto frames = static_cast<int32_t>(seconds * Rate);
    std::string wav = "RIFF";
    Put<int32_t>(wav, 36 + 4 * frames);
    wav += "WAVEfmt ";
    // Little-endian halves share a field: 0x0002'0001 is PCM format 1, then two channels.
    for (const int32_t field : {16, 0x0002'0001, Rate, 4 * Rate, 0x0010'0004})
        Put(wav, field);
    wav += "data";
    Put<int32_t>(wav, 4 * frames);
    for (int32_t frame = 0; frame < frames; ++frame) {
        const StereoSample sample = sampleAt(static_cast<double>(frame) / Rate);
        // Samples must stay within -1 to 1, so that they fit 16 bits.
        Put(wav, static_cast<int16_t>(sample.left * 32767));
        Put(wav, static_cast<int16_t>(sample.right * 32767));
    }
    return {std::move(name), Rate, frames, std::move(wav)};
}

} // namespace Orvel
