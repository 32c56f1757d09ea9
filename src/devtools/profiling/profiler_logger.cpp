/*
 * Captures the engine profiler into a local file for a fixed number of frames, then reads the file
 * back and uploads it to the shared drive. The button arms it, and the next LayerEnter message
 * starts the capture if the state is Stop. BeginProfile, a routine that waits out the frames, and
 * EndProfile then run in that order. EndProfile disarms it, and the state returns to Stop once the
 * upload answers or cannot be started.
 */
#include "devtools/profiling/profiler_logger.h"

#include "base/io/files.h"
#include "base/log.h"
#include "core/objects/component_locator.h"
#include "devtools/drive/drive_settings.h"
#include "devtools/drive/shared_drive.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/services/application.h"
#include "engine/services/device.h"
#include "engine/services/profiler.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/text.h"
#include "view/view_messages.h"

namespace Orvel::Development::Profiling {
namespace {

/// The profiler captures' folder on the shared drive, ending with "/".

} // namespace

REGISTER_COMPONENT(ProfilerLogger);

std::filesystem::path ProfilerLogger::LocalSaveLogPath()
{
    return Application::DataDirectory() / "profilerLog.txt.raw";
}

std::string ProfilerLogger::GoogleDriveUploadPath()
{
    // No separator is added here, so the folder setting has to end with "/". The name holds no
    // time, so captures from one device model share one path.
    return Drive::Settings::ProfilerFolder() + Device::Model() + "_ProfilerData.txt.raw";
}

void ProfilerLogger::OnWake()
{
    Broker::Receive<LayerEnter>().Subscribe(this, [this] {
        if (IsStartProfilingOnLayerEnter && currentState == State::Stop)
            StartProfiling();
    });
    armButton->OnClick().Subscribe(this, [this] {
        IsStartProfilingOnLayerEnter = !IsStartProfilingOnLayerEnter;
        ShowState();
    });
    ShowState();
}

void ProfilerLogger::ShowState()
{
    // A running capture or upload takes precedence over the armed flag, so a press of the button
    // meanwhile flips the flag without changing the text.
    if (currentState != State::Stop)
        return profilerStateText->SetText(ToString(currentState));
    profilerStateText->SetText(IsStartProfilingOnLayerEnter ? "Armed" : "");
}

void ProfilerLogger::StartProfiling()
{
    BeginProfile();
    RunRoutine(this, ProfileFrames());
}

Routine ProfilerLogger::ProfileFrames()
{
    co_await WaitFrames(SampleFrameCount);
    EndProfile();
}

void ProfilerLogger::BeginProfile()
{
    LogInfo("begin profiling.");
    currentState = State::Profiling;
    ShowState();
    Profiler::SetLogFile(LocalSaveLogPath());
    Profiler::EnableBinaryLog(true);
    Profiler::SetEnabled(true);
}

void ProfilerLogger::EndProfile()
{
    // Also undoes a press made during the capture. One made during the upload stays and arms the
    // next capture.
    IsStartProfilingOnLayerEnter = false;
    LogInfo("end profiler log:{}", Application::DataDirectory().string());
    currentState = State::Uploading;
    ShowState();
    // The profiler is detached from the file and switched off before the file is read back below.
    Profiler::SetLogFile({});
    Profiler::SetEnabled(false);
    Profiler::EnableBinaryLog(false);

    std::string bytes;
    try {
        bytes = ReadFile(LocalSaveLogPath());
    } catch (const std::exception& error) {
        // Unreadable, there is nothing to wait for: back to rest.
        LogError("{}", error.what());
        currentState = State::Stop;
        return ShowState();
    }
    // Holds a handle instead of a bare pointer, since the answer may come after the component is
    // gone. Success and failure both lead back to Stop.
    const auto done = [self = Handle<ProfilerLogger>(this)](bool) {
        if (!self)
            return;
        self->currentState = State::Stop;
        self->ShowState();
    };
    // Without a drive the callback is called directly, so the state does not stay at Uploading.
    if (const auto drive = ComponentLocator::GetOrNull<SharedDrive>())
        drive->UploadFile(GoogleDriveUploadPath(), std::vector<uint8_t>(bytes.begin(), bytes.end()), done);
    else
        done(false);
}

} // namespace Orvel::Development::Profiling
