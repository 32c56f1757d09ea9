#pragma once

#include "common/tutorial/tutorial_progress.h"
#include "engine/scene/component.h"

namespace Orvel {

class ITask;
struct PlayerUnsignedWorldListResponse;

/// The spine of the first-run tutorial: where the player stands in it, in the current world unless one is named.
///
/// It goes with its scene, and the next one reads the progress from the stored settings again.
class TutorialManager final : public Component {
public:
    static constexpr int NotSelectMainUnitId = 0;
    static constexpr const char* LoggerTag = "cs.Tutorial";
    /// Progress that was stored under another is dropped.
    static constexpr int TutorialVersion = 4;

    /// The scene's, which this makes on first use.
    static Handle<TutorialManager> Instance();
    static int WorldId();

    TutorialStepType CurrentStep() const;
    void SetStep(TutorialStepType step);
    /// Where a tutorial that was broken off resumes.
    TutorialStepType GetReturnPointStep() const;
    bool IsTutorialEnd() const { return IsTutorialEnd(WorldId()); }
    bool IsTutorialEnd(int worldId) const;

    int CurrentTutorialMainUnitId() const;
    void SetCurrentTutorialMainUnitId(int value);
    bool IsCurrentTutorialSelectMainUnit() const { return CurrentTutorialMainUnitId() != NotSelectMainUnitId; }
    /// Absent while the world has no progress at all.
    std::optional<std::string> CurrentTutorialPlayerName() const;
    void SetCurrentTutorialPlayerName(const std::string& value);

    /// Counts the tutorial as over in every world where the player has a character.
    void UpdateWorldStep(const PlayerUnsignedWorldListResponse& response);
    void ClearProgressInformation() { progressInformation.Clear(); }
    /// The worlds whose tutorial is unfinished, but past the choice of the main unit.
    std::vector<Ref<ProgressInformation>> GetSelectedMainUnitProgressInformations() const;

    /// Tells the log collector how far the player has come.
    void SendPassingPointLog(TutorialLogPassingPointType type) const;

    /// Falls back to the return point and opens its view in place of every other; starts downloading the tutorial's
    /// content behind it when some is missing. The tutorial scene calls it once its resident views stand.
    void RestartStep();
    /// Shows the resident views of the tutorial scene that the current step has: the background, the header buttons,
    /// the menu and its guard.
    void UpdateResidentView() const;
    /// Signs the player up with what she chose, and takes her to the town, after the download the town requires.
    void EndTutorial();

    /// From a restart that found tutorial content missing until the background download reports it finished.
    bool IsBackgroundDownloading = false;
    /// The background download has ended since it last started, whether or not it brought everything.
    bool HasBackgroundDownloadEnded = false;

    void OnWake() override;

private:
    Ref<ProgressInformation> Current() const;
    void OnInitializeTask(const Ref<ITask>& task);
    bool PushDownloadDialogIfNeedDownload();
    static void TransitionToTown();

    TutorialProgressInformation progressInformation;
    Subscription downloadFinishDisposable;
};

} // namespace Orvel
