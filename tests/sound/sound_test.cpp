#include "tests/sound/sound_test.h"

#include "base/io/files.h"

namespace Orvel {
namespace {

template <class T>
void Put(std::string& bytes, T value)
{
    bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
}

} // namespace

SoundTest::SoundTest()
{
    const std::vector<Cue> music = {{.loops = true, .waves = {"music"}}};
    WriteBank("left.acb", music, {Steady("music", {Level, 0})});
    WriteBank("right.acb", music, {Steady("music", {0, Level})});
    WriteBank("ramp.acb", music, {Wave("music", 4, [](double time) { return Sample{static_cast<float>(time / 10)}; })});
    WriteBank("effects.acb", {{.name = "tick", .waves = {"tick"}}}, {Steady("tick", {Level, Level})});
    WriteBank("voices.acb", {{.name = "hello", .waves = {"hello"}}}, {});
    WriteBank("voices.awb", {}, {Steady("hello", {Level, Level})});
    StartManager();
}

EncodedWave SoundTest::Wave(std::string name, double seconds, const std::function<Sample(double)>& sampleAt)
{
    constexpr int32_t Rate = 4000;
    const auto frames = static_cast<int32_t>(seconds * Rate);
    std::string wav = "RIFF";
    Put<int32_t>(wav, 36 + 4 * frames);
    wav += "WAVEfmt ";
    for (const int32_t field : {16, 0x0002'0001, Rate, 4 * Rate, 0x0010'0004})
        Put(wav, field);
    wav += "data";
    Put<int32_t>(wav, 4 * frames);
    for (int32_t frame = 0; frame < frames; ++frame) {
        const Sample sample = sampleAt(static_cast<double>(frame) / Rate);
        Put(wav, static_cast<int16_t>(sample.left * 32767));
        Put(wav, static_cast<int16_t>(sample.right * 32767));
    }
    return {std::move(name), Rate, frames, std::move(wav)};
}

EncodedWave SoundTest::Steady(std::string name, Sample sample, double seconds)
{
    return Wave(std::move(name), seconds, [&](double) { return sample; });
}

void SoundTest::WriteBank(const std::string& path, const std::vector<Cue>& cues,
                          const std::vector<EncodedWave>& waves) const
{
    ReplaceFile(directory / "Sounds" / path, PackSoundBank(cues, waves));
}

void SoundTest::StartManager()
{
    SoundManager::ConvertPath = [this](const std::string& path) { return (directory / path).string(); };
    manager = ComponentLocator::Create<SoundManager>();
    manager->LoadSE("effects");
    ASSERT_TRUE(StepUntil([&] { return manager->Initialized(); }));
}

SoundTest::Sample SoundTest::HeardAfter(double seconds)
{
    Advance(seconds);
    return {output.samples.end()[-2], output.samples.back()};
}

} // namespace Orvel
