#pragma once

#include "engine/scene/component.h"

#include <filesystem>

namespace Orvel {

/// Takes a PNG of the screen as it is once the camera on its object has drawn, or with no camera of the whole screen.
class CaptureScreen : public Component {
public:
    /// `None` keeps the picture in memory. The temporary directory is emptied before each `Temp` picture.
    NESTED_ENUM(WriteCategory, None, Temp, Permanent);

    /// Both are empty when the file could not be written. For `None` the path is only a name.
    struct Result {
        std::string FilePath;
        std::string TextureData;
    };
    using Callback = std::function<void(const Result&)>;

    static std::filesystem::path SavePath();
    /// The files of a category's directory, but not its sub-directories.
    static void Delete(WriteCategory category);

    void Shot(WriteCategory category, float delay, Callback onComplete);
    void ShotOnMemory(float delay, Callback onComplete) { Shot(WriteCategory::None, delay, std::move(onComplete)); }
    void ShotForTempFile(float delay, Callback onComplete) { Shot(WriteCategory::Temp, delay, std::move(onComplete)); }

    /// Runs as soon as the picture has been taken.
    std::function<void()> OnShotCallback;

private:
    Routine Capture(WriteCategory category, float delay, Callback onComplete);
};

} // namespace Orvel
