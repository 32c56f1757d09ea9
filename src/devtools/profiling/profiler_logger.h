#pragma once

#include "base/enum.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"

#include <filesystem>

namespace Orvel {
class Button;
class Text;
} // namespace Orvel

namespace Orvel::Development::Profiling {

/// Armed, captures the engine profiler for 300 frames after the next screen opens and leaves the capture on the shared
/// drive. One capture an arming.
class ProfilerLogger final : public Component {
public:
    NESTED_ENUM(State, Stop, Profiling, Uploading);
    static constexpr int SampleFrameCount = 300;

    static std::filesystem::path LocalSaveLogPath();
    static std::string GoogleDriveUploadPath();

    void OnWake() override;

    void StartProfiling();
    void BeginProfile();
    void EndProfile();

    State CurrentState() const { return currentState; }
    bool IsStartProfilingOnLayerEnter = false;

private:
    Routine ProfileFrames();
    void ShowState();

    Handle<Button> armButton;
    Handle<Text> profilerStateText;
    FIELDS(armButton, profilerStateText)

    State currentState = State::Stop;
};

} // namespace Orvel::Development::Profiling
