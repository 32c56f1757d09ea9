#pragma once

#include "common/tutorial/tutorial_sequences.h"

namespace Orvel {

class TutorialSequence;
struct TutorialSequenceList;

/// Plays each feature's tutorial when the player first comes to it. It lives in the town, and is found through the
/// locator.
class TutorialSequenceManager final : public TutorialSequences {
public:
    /// Loads the sequences. Taps are blocked until `done`, which also waits for the first produce stage to have
    /// started.
    void Initialize(Owner owner, std::function<void()> done) override;
    /// Lists those that the player has yet to finish.
    void AddSequences(const std::vector<Ref<TutorialSequence>>& sequences);

    bool IsPlaying() const override { return isPlaying; }
    /// The sequence stays listed, and may start again.
    void StopSequence();

    void OnWake() override;
    void OnDestroy() override;

private:
    Routine CheckStartSequence(std::function<void()> done);
    bool CanPlay() const;
    void StartPlaySequence();
    Routine PlaySequence();
    void TakeOverScreen(bool isTaken);
    /// Holds the result and rank-up pop-ups back.
    void PublishFrontUISuppress(bool isSuppress);
    void PublishBackButtonSuppress(bool isSuppress);
    void PublishUpdateWalletPartsCharge(bool isForceDisable);
    void EndSequence();
    void Clear();

    void SetTapBlock(bool isBlock);
    void OnUpdateApiTaskErrorHandling(bool hasErrorHandling);
    void OnApiErrorHandling();
    void OnUpdatePlayerTutorialEntity(int tutorialId);

    Ref<TutorialSequenceList> modelList;
    /// Those still to be played, by priority.
    std::vector<Ref<TutorialSequence>> sequenceList;
    Ref<TutorialSequence> currentSequence;
    RoutineHandle runPlaySequence;
    bool isPlaying = false;
    bool isInitialized = false;
    /// What the sequence wants, which gives way to an error dialog.
    bool isCurrentTapBlock = false;
    /// The screen on which the playing sequence's step runs, empty while none does.
    std::string stepScreen;
    bool isReboot = false;
};

} // namespace Orvel
