#pragma once

#include "engine/reactive/event.h"
#include "engine/scene/component.h"
#include "masterdata/table.h"

namespace Orvel {

class Button;
class CanvasGroup;
class Image;
class SeparationTransition;
struct Sprite;
class TimelineDirector;
class UIMoviePlayer;
class UITextureLoader;
struct TitleTopCharacterData;

/// One of the places where the member may stand. The timeline has a group of tracks with its object's name.
class TitleCharacter final : public Component {
public:
    void Setup(const std::string& path);
    /// Completes the reveal of what is behind her.
    void Skip();

private:
    Handle<UITextureLoader> character;
    Handle<UITextureLoader> characterBlurBase;
    Handle<SeparationTransition> bgTransition;
    FIELDS(character, characterBlurBase, bgTransition)
};

/// Stages the title's opening: a movie, a member, the logo and the music. The title's buttons work once it is over.
class TitleEffector final : public Component {
public:
    /// Fetches what the opening needs. A title that is being restored has it all already.
    void Initialize(int characterId, bool isRestored);
    bool IsInitialized() const { return isInitialized; }

    /// A restored title goes straight to the end, with no greeting.
    void PlayStart(bool isRestored);
    void OnSkip(bool isSkipVoice);

    /// Raised once, when the opening has ended or been skipped.
    Event<> CompletedHandler;

    void OnWake() override;
    void OnEnable() override;

private:
    Routine PreDownload();
    void SetupCharacter();
    void PlayMovie();
    void OnCompleted(bool isSkipVoice);
    bool IsCompleted() const;
    std::string MoviePath() const;

    Handle<TimelineDirector> director;
    Handle<UIMoviePlayer> moviePlayer;
    Handle<UITextureLoader> characterBg;
    Handle<Button> skipButton;
    Handle<CanvasGroup> uiCanvasGroup;
    Handle<RectTransform> logoRoot;
    Ref<Sprite> logoBlack;
    Ref<Sprite> logoWhite;
    Handle<Image> logoImage;
    Handle<SeparationTransition> logoTransition;
    /// The group of tracks that plays whichever place the member takes.
    std::string requiredTrackName = "BaseTimeLine";
    /// Where a skip leaves the timeline and the music, in seconds.
    float skipTime = 5.652f;
    /// How many movies there are to choose from.
    int movieMax = 4;
    std::vector<Handle<TitleCharacter>> trackTargets;
    FIELDS(director, moviePlayer, characterBg, skipButton, uiCanvasGroup, logoRoot, logoBlack, logoWhite, logoImage,
           logoTransition, requiredTrackName, skipTime, movieMax, trackTargets)

    Row<TitleTopCharacterData> currentModel;
    Handle<TitleCharacter> currentSlot;
    int currentMovieIndex = 0;
    std::string currentBgmName;
    bool isInitialized = false;
};

} // namespace Orvel
