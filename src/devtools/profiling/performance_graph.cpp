/*
 * Samples performance into a list held in memory, then turns that list into one HTML page and
 * hands it to the shared drive. The record button drives a cycle of Stop, Recording, Uploading and
 * back to Stop, and currentState decides which calls take effect. A routine adds samples while
 * recording. Stopping ends that routine, builds the page and starts a second routine that uploads
 * it with retries. The cycle returns to Stop whether the upload succeeds or runs out of tries.
 */
#include "devtools/profiling/performance_graph.h"

#include "base/log.h"
#include "base/time/date_time.h"
#include "core/objects/component_locator.h"
#include "devtools/drive/drive_settings.h"
#include "devtools/drive/shared_drive.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/time.h"
#include "engine/services/application.h"
#include "engine/services/device.h"
#include "engine/services/profiler.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/text.h"
#include "view/view.h"
#include "view/view_director.h"

namespace Orvel::Development::PerformanceMeasurement {
namespace {

// Divides in double and narrows afterwards, so large byte counts keep their precision until the
// last step. For example, 1572864 bytes give 1.5.
float Megabytes(int64_t bytes)
{
    return static_cast<float>(static_cast<double>(bytes) / MegaByte);
}

} // namespace

REGISTER_COMPONENT(PerformanceMeasurementGraph);

void PerformanceMeasurementGraph::OnWake()
{
    // A press during an upload also lands in StopRecord, which ignores it because the state is not
    // Recording.
    recordButton->OnClick().Subscribe(this, [this] {
        if (currentState == State::Stop)
            StartRecord();
        else
            StopRecord();
    });
    folderPageButton->OnClick().Subscribe(this, [this] { OpenGoogleDrive(); });
}

std::string PerformanceMeasurementGraph::CurrentViewName()
{
    // Without a director, or with no view on top, the sample is still taken and carries "None".
    const auto director = ComponentLocator::GetOrNull<ViewDirector>();
    const Ref<View> top = director ? director->TopView() : nullptr;
    return top ? top->Name() : "None";
}

void PerformanceMeasurementGraph::StartRecord()
{
    if (currentState != State::Stop)
        return;
    currentState = State::Recording;
    recordingStateText->SetText("●計測中");
    recordList.clear();
    // The baseline has to be set before the first TakeRecord, which stores the difference from it.
    // The routine waits before it samples, so the direct call below gives even a very short
    // recording one row.
    prevGcCount = Profiler::CollectionCount();
    TakeRecord();
    recordInterval = RunRoutine(this, RecordEverySecond());
}

Routine PerformanceMeasurementGraph::RecordEverySecond()
{
    while (true) {
        co_await WaitRealSeconds(1);
        TakeRecord();
    }
}

void PerformanceMeasurementGraph::TakeRecord()
{
    const int collections = Profiler::CollectionCount();
    const Profiler::MemoryCounters memory = Profiler::Memory();
    // The rate comes from the latest frame alone, not from an average over the second: a delta of
    // 0.02 gives 50. A delta of zero gives 0 instead of a division by zero.
    const float delta = Time::UnscaledDelta();
    recordList.push_back({
        .TimeStamp = DateTime::Now().ToString("HH:mm:ss ") + CurrentViewName(),
        .Fps = delta > 0 ? 1 / delta : 0,
        .ManagedUsedSize = Megabytes(memory.TotalAllocated),
        .ManagedHeapSize = Megabytes(memory.TotalReserved),
        .GcCount = collections - prevGcCount,
        .AllocatedMemoryForGraphicsDriver = Megabytes(memory.AllocatedForGraphicsDriver),
        .TotalAllocatedMemory = Megabytes(memory.TotalAllocated),
        .TotalReservedMemory = Megabytes(memory.TotalReserved),
        .TotalUnusedReservedMemory = Megabytes(memory.TotalUnusedReserved),
        .Battery = BatteryPercent(Device::BatteryLevel()),
    });
    prevGcCount = collections;
}

void PerformanceMeasurementGraph::StopRecord()
{
    if (currentState != State::Recording)
        return;
    currentState = State::Uploading;
    recordingStateText->SetText("Uploading...");
    // The sampling routine loops without end, so this stop is what ends it.
    recordInterval.Stop();
    const std::string fileName = Device::Model() + " " + DateTime::Now().ToString("[yyyy-MM-dd] [HH-mm-ss]") + ".html";
    // The page is built in full here, so a later StartRecord may clear recordList without touching
    // an upload.
    Upload(fileName,
           CreateHtmlText(recordList, {Device::Model(), Device::OperatingSystem(), Drive::Settings::ChartLoader()}));
}

void PerformanceMeasurementGraph::OpenGoogleDrive()
{
    const std::string page = Drive::Settings::FolderPage();
    if (page.empty()) {
        LogWarning("No page of the drive folder is set in devtools.drive_folder_page");
        return;
    }
    Application::OpenUrl(page);
}

void PerformanceMeasurementGraph::Upload(std::string fileName, std::string contents)
{
    RunRoutine(this, UploadWithRetries(std::move(fileName), std::move(contents)));
}

// Both strings are taken by value, so they live in the coroutine's own frame across its waits.
// References could dangle once Upload had returned.
Routine PerformanceMeasurementGraph::UploadWithRetries(std::string fileName, std::string contents)
{
    // A failure is tried again a few times, a second apart, rather than at once and for ever.
    for (int attempt = 1; attempt <= UploadTries; ++attempt) {
        // Shared, since the drive may answer after this routine has gone with its component.
        const auto result = std::make_shared<std::optional<bool>>();
        if (const auto drive = ComponentLocator::GetOrNull<SharedDrive>()) {
            drive->UploadFile(Drive::Settings::ChartFolder() + "/" + fileName,
                              std::vector<uint8_t>(contents.begin(), contents.end()),
                              [result](bool isSuccess) { *result = isSuccess; });
            // An empty optional means that no answer has come yet, so it is looked at again every
            // frame. If the callback has already run, the loop is skipped.
            while (!*result)
                co_await NextFrame();
        } else {
            *result = false;
        }
        LogInfo("{0} Upload Finish isSuccess({1})", fileName, **result ? "True" : "False");
        if (**result) {
            currentState = State::Stop;
            recordingStateText->SetText("");
            co_return;
        }
        // With three tries there is a pause after the first and the second, and none after the
        // last.
        if (attempt < UploadTries)
            co_await WaitRealSeconds(1);
    }
    LogError("{} could not be uploaded after {} tries", fileName, UploadTries);
    currentState = State::Stop;
    recordingStateText->SetText("");
}

} // namespace Orvel::Development::PerformanceMeasurement
