#pragma once

#include "engine/scene/component.h"
#include "tutorial/tutorial_progress.h"

namespace Orvel {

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

    /// From the service locator.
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

    // TODO(tutorial): RestartStep, UpdateResidentView and EndTutorial, with the screens.

    /// From a restart that found tutorial content missing until the background download reports it finished.
    bool IsBackgroundDownloading = false;

    void OnWake() override;

private:
    Ref<ProgressInformation> Current() const;

    TutorialProgressInformation progressInformation;
};

} // namespace Orvel
