/*
 * Builds the banks that the sound tests play and brings a manager up over them in a temporary
 * directory. The constructor writes every bank before it starts the manager, which loads the
 * effects at once.
 */
#include "tests/sound/sound_test.h"

#include "base/io/files.h"

namespace Orvel {

SoundTest::SoundTest()
{
    const std::vector<Cue> music = {{.loops = true, .waves = {"music"}}};
    WriteBank("left.acb", music, {Steady("music", {Level, 0})});
    WriteBank("right.acb", music, {Steady("music", {0, Level})});
    // The left side climbs from 0 to 0.4 and the right stays at 0, so a sample of 0.15 means 1.5
    // seconds into the loop.
    WriteBank("ramp.acb", music, {Wave("music", 4, [](double time) { return Sample{static_cast<float>(time / 10)}; })});
    WriteBank("effects.acb", {{.name = "tick", .waves = {"tick"}}}, {Steady("tick", {Level, Level})});
    // The cue and its wave lie in separate files, so a voice is heard only if both are found.
    WriteBank("voices.acb", {{.name = "hello", .waves = {"hello"}}}, {});
    WriteBank("voices.awb", {}, {Steady("hello", {Level, Level})});
    StartManager();
}

EncodedWave SoundTest::Wave(std::string name, double seconds, const std::function<Sample(double)>& sampleAt)
{
    return RecordedWave(std::move(name), seconds, sampleAt);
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
    // Set before the manager exists, so that its first load already looks in the temporary
    // directory.
    SoundManager::ConvertPath = [this](const std::string& path) { return (directory / path).string(); };
    manager = ComponentLocator::Create<SoundManager>();
    manager->LoadSE("effects");
    ASSERT_TRUE(StepUntil([&] { return manager->Initialized(); }));
}

SoundTest::Sample SoundTest::HeardAfter(double seconds)
{
    Advance(seconds);
    // The samples alternate left and right, so the last two make the last frame; some output must
    // have been captured.
    return {output.samples.end()[-2], output.samples.back()};
}

} // namespace Orvel
