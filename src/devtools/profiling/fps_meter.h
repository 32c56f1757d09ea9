#pragma once

#include "base/text/unsafe_string.h"
#include "engine/scene/component.h"

#include <array>

namespace Orvel {
class Button;
class Text;
} // namespace Orvel

namespace Orvel::Development {

/// An overlay text of the frame rate with the server's time, or of the graphics device, or of the environment and
/// world; one at a time, cycled by its button. It allocates nothing once it has run a frame.
class FPSMeter final : public Component {
public:
    enum class TextType { Fps, Gpu, Env };
    static constexpr int FrameCount = 10;
    static constexpr int UpdateFrequency = 10;

    void OnWake() override;
    void OnUpdate() override;

    void SwitchView();
    /// One frame of the given length; `OnUpdate` passes the engine's.
    void Tick(float deltaSeconds);

    int SwitchIndex() const { return switchIndex; }

private:
    Handle<Text> fpsText;
    Handle<Text> gpuText;
    Handle<Text> envText;
    Handle<Button> switchButton;
    FIELDS(fpsText, gpuText, envText, switchButton)

    std::array<Handle<Text>, 3> Texts() const { return {fpsText, gpuText, envText}; }

    std::array<float, FrameCount> times{};
    int updateCount = 0;
    int switchIndex = 0;
    float viewsUpdateFrequencyTimes = 0;
    UnsafeStringBuilder builder{96};
};

} // namespace Orvel::Development
