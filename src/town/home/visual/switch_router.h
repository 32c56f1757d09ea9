#pragma once

#include "town/home/visual/effect_switcher.h"

namespace Orvel {

class Button;
class UITextureLoader;

/// What the slideshow is made of: the home's setting, all that the player owns, or what she owns of one member.
NAMED_ENUM(PhotoGalleryOption, Default, RandomAll, Member);

/// The home's stage. It shows the member large, with her autograph, then the slideshow, and so on round and round.
class SwitchRouter final : public Component {
public:
    /// Leads into the large avatar, which then stands still until `ResumeAvatarLarge`.
    void PlayIntroduction(std::function<void()> pausedCallback);
    void ResumeAvatarLarge();
    void PlayEnter(bool isPlayVoice, PhotoGalleryOption photoGalleryOption = PhotoGalleryOption::Default,
                   int characterId = 0);
    /// The screen is on top again.
    void OnResume();

    int CurrentCharacterId() const { return currentCharacterId; }
    void SetCurrentCharacterId(int characterId);

    void OnWake() override;
    void OnDisable() override { effectSwitcher->ClearMovieEffect(); }
    /// The large avatar or a slide was tapped.
    Stream<> OnTap() const { return tapped; }

private:
    void Initialize();
    void SetupModels(PhotoGalleryOption photoGalleryOption, int characterId);
    bool SetupGalleryModelsIfPossession(PhotoGalleryOption photoGalleryOption, int characterId);
    void PlayAvatarLarge(bool isIntroduction, bool isPlayVoice);
    void PauseAvatarLarge();
    void PlayStillSwitcher();
    void ShowAutograph(bool isShown);

    Handle<TimelineDirector> introductionDirector;
    Handle<TimelineDirector> avatarLargeDirector;
    /// The figure, and any echoes of it.
    std::vector<Handle<UITextureLoader>> avatarLargeLoader;
    Handle<UITextureLoader> autograph;
    Handle<UITextureLoader> autographRule;
    Handle<Button> buttonAvatarLarge;
    Handle<EffectSwitcher> effectSwitcher;
    std::string startAvatarLargeId = "StartAvatarLarge";
    std::string pauseAvatarLargeId = "StopAvatarLarge";
    std::string endAvatarLargeId = "EndAvatarLarge";
    FIELDS(introductionDirector, avatarLargeDirector, avatarLargeLoader, autograph, autographRule, buttonAvatarLarge,
           effectSwitcher, startAvatarLargeId, pauseAvatarLargeId, endAvatarLargeId)

    Showing introduction;
    Showing avatarLarge;
    std::vector<SwitchModel> currentSwitchModels;
    /// Set until the introduction has paused.
    std::function<void()> currentPausedCallback;
    /// The introduction is over, and the large avatar no longer pauses.
    bool isLoopPhase = false;
    /// Where the large avatar's timeline was paused.
    double timeCache = 0;
    int currentAvatarId = 0;
    int currentCharacterId = 0;
    /// A former member has no autograph.
    bool isOgCharacter = false;
    Subject<> tapped;
};

} // namespace Orvel
