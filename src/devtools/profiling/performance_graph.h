#pragma once

#include "devtools/profiling/performance_chart.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"

namespace Orvel {
class Button;
class Text;
} // namespace Orvel

namespace Orvel::Development::PerformanceMeasurement {

/// Samples the frame rate, memory and battery once a second while it records, and leaves them on the shared drive as a
/// chart page.
class PerformanceMeasurementGraph final : public Component {
public:
    NESTED_ENUM(State, Stop, Recording, Uploading);
    /// An upload that fails is tried this many times in all, a second apart.
    static constexpr int UploadTries = 3;

    void OnWake() override;

    void StartRecord();
    void StopRecord();
    void TakeRecord();
    void Upload(std::string fileName, std::string contents);
    /// Shows the shared drive's folder page in the browser.
    void OpenGoogleDrive();

    State CurrentState() const { return currentState; }
    const std::vector<Record>& Records() const { return recordList; }
    static std::string CurrentViewName();

private:
    Routine RecordEverySecond();
    Routine UploadWithRetries(std::string fileName, std::string contents);

    Handle<Text> recordingStateText;
    Handle<Button> recordButton;
    Handle<Button> folderPageButton;
    FIELDS(recordingStateText, recordButton, folderPageButton)

    State currentState = State::Stop;
    std::vector<Record> recordList;
    RoutineHandle recordInterval;
    int prevGcCount = 0;
};

} // namespace Orvel::Development::PerformanceMeasurement
