#include "core/capture_screen.h"

#include "base/io/files.h"
#include "base/log.h"
#include "base/time/date_time.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/component_registry.h"
#include "engine/services/application.h"

namespace Orvel {
namespace {

constexpr const char* TempDir = "Temp";

std::filesystem::path DirectoryOf(CaptureScreen::WriteCategory category)
{
    const std::filesystem::path root = CaptureScreen::SavePath();
    return category == CaptureScreen::WriteCategory::Temp ? root / TempDir : root;
}

CaptureScreen::Result Save(const std::filesystem::path& path, std::string bytes)
{
    try {
        ReplaceFile(path, bytes);
        return {path.string(), std::move(bytes)};
    } catch (const std::filesystem::filesystem_error&) {
        LogError("Could not save the screenshot.");
        return {};
    }
}

} // namespace

REGISTER_COMPONENT(CaptureScreen);

std::filesystem::path CaptureScreen::SavePath()
{
    return Application::DataDirectory() / "ScreenShots";
}

void CaptureScreen::Delete(WriteCategory category)
{
    std::error_code noDirectory;
    for (const auto& entry : std::filesystem::directory_iterator(DirectoryOf(category), noDirectory)) {
        if (!entry.is_directory())
            std::filesystem::remove(entry.path());
    }
}

void CaptureScreen::Shot(WriteCategory category, float delay, Callback onComplete)
{
    if (category == WriteCategory::Temp)
        Delete(category);
    StartRoutine(Capture(category, delay, std::move(onComplete)));
}

Routine CaptureScreen::Capture(WriteCategory category, float delay, Callback onComplete)
{
    const std::string name = DateTime::Now().ToString("yyyyMMddHHmmss") + ".png";
    co_await WaitSeconds(delay);
    co_await EndOfFrame();
    Result result{name, Renderer::CaptureScreen(GetComponent<Camera>().Get()).EncodePng()};
    if (OnShotCallback)
        OnShotCallback();

    co_await NextFrame();
    if (category != WriteCategory::None)
        result = Save(DirectoryOf(category) / name, std::move(result.TextureData));
    if (onComplete)
        onComplete(result);
}

} // namespace Orvel
