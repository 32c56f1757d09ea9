#pragma once

#include "content/index/indexer.h"
#include "engine/scene/engine_object.h"
#include "masterdata/table.h"

namespace Orvel {

class BlurredCapture;
class CanvasGroup;
class CommonProfileInformation;
class RawImage;
class SeparationTransition;
class SilhouetteEffect;
class SilhouetteEffectMixerBehaviour;
class SwipeGesture;
class Text;
class TimelineDirector;
class UILocalizationText;
class UITextureLoader;
struct ArchivePhotoData;

/// The members, one at a time and filling the screen. A swipe or a timer wipes to the next.
///
/// Its owner calls `Initialize`, `UpdateUI` and `OnAnimation(First, ...)`, and `ReleaseRenderTexture` on leaving.
class CommonCharacterSlide final : public Component {
public:
    /// `Left` goes to the next member, and `Right` to the one before.
    NESTED_ENUM(TransitionType, First, Left, Right);
    NESTED_ENUM(TextureLoadType, BG1, BG2, BG3, CharacterNear, CharacterFar, Rule);

    struct TransitionParameter {
        /// A group of the timeline.
        std::string trackName;
        TransitionType transitionType{};
        FIELDS(trackName, transitionType)
    };

    struct CharacterSlideUITextureLoader {
        TextureLoadType loadType{};
        Handle<UITextureLoader> loader;
        FIELDS(loadType, loader)
    };

    /// The seconds between looks at whether the members' pictures have been downloaded.
    static constexpr float DownloadCheckTime = 1;

    /// The members that a download screen shows while it works: those open in the archive now, joined members first.
    static std::vector<int> DownloadModeIds();

    /// It starts at `selectedCharacterId` if that is listed, and otherwise at `startIndex`. In download mode it shows
    /// profiles, and nothing that needs a player.
    void Initialize(std::vector<int> ids, int startIndex, bool isDownloadMode, int selectedCharacterId = 0);
    /// Fills in what it says of the selected member.
    void UpdateUI();
    /// Goes to the selected member once her pictures have loaded. `skip` jumps to the end.
    void OnAnimation(TransitionType type, bool skip);
    /// After her photo has been changed.
    void OnUpdateTextures() { OnAnimation(TransitionType::First, true); }

    /// Takes the blurred picture of the screen that the next transition starts from.
    void OnScreenShot();
    void ReleaseRenderTexture();

    /// Hidden, it neither takes touches nor moves on.
    void SetVisible(bool isVisible);
    void PlayAutoMove();
    void StopAutoMove() { autoMove.Dispose(); }
    void OnSwipeNext() { Move(1, TransitionType::Left); }
    void OnSwipePrevious() { Move(-1, TransitionType::Right); }

    /// The callback gets the member's id.
    void SetSelectionChanged(std::function<void(int)> callback) { onSelectionChanged = std::move(callback); }
    int SelectCharacterId() const;
    /// No transition is under way.
    bool IsCompleted() const { return isCompleted; }
    /// The name of her rank.
    const std::string& Title() const { return title; }
    void SetTitle(std::string value);
    /// What the archive says of her.
    Handle<EngineObject> UI() const { return ui; }

    void OnWake() override;

private:
    bool CanTurn() const { return isCompleted && downloadList.empty(); }
    /// Has the smaller of her figure and its echo decode her still for the larger.
    void SizeFigureLikeEcho();
    void Move(int step, TransitionType type);
    void UpdateArchiveUI(int characterId);

    /// Answers how long the transition lasts.
    double UnmuteGroups(TransitionType type);
    std::string PathOf(TextureLoadType picture, TransitionType type) const;
    int RuleOf(TransitionType type) const;
    Routine Transition(TransitionType type, double duration);
    void ColorSilhouette(const SilhouetteEffectMixerBehaviour& track);

    std::vector<CharacterSlideUITextureLoader> loaders;
    /// Hidden until the first transition.
    std::vector<Handle<EngineObject>> startInactiveObjects;
    std::vector<TransitionParameter> trackParameters;
    Handle<SilhouetteEffect> silhouetteEffect;
    Handle<RawImage> frontBgRawImage;
    Handle<BlurredCapture> backgroundRawImage;
    Handle<SeparationTransition> separationTransition;
    Handle<SwipeGesture> swipeGesture;
    Handle<TimelineDirector> playableDirector;
    Handle<CanvasGroup> canvasGroup;
    /// Zero or less for never.
    float autoMoveDuration = 5;
    /// Moved by the photo's offset.
    Handle<RectTransform> positionAdjuster;
    /// The masks of the three wipes.
    int firstRuleResourceId = 101;
    int leftRuleResourceId = 998;
    int rightRuleResourceId = 999;
    std::string silhouetteFirstClipName;
    std::string silhouetteSecondClipName;
    Handle<EngineObject> ui;
    Handle<UILocalizationText> starLevelText;
    Handle<Text> titleMainText;
    Handle<Text> titleOptionText;
    Handle<EngineObject> centerIconObject;
    Handle<Text> characterNameText;
    Handle<UILocalizationText> totalBattlePointText;
    Handle<EngineObject> rankUpBadge;
    Handle<EngineObject> albumBadge;
    Handle<UILocalizationText> albumCountText;
    Handle<CommonProfileInformation> profileInformation;
    std::string notJoinedKey;
    std::string totalBattlePointFormatKey;
    /// The power's text while it counts her centre, as she has no member card.
    std::string centerBattlePointFormatKey;
    FIELDS(loaders, startInactiveObjects, trackParameters, silhouetteEffect, frontBgRawImage, backgroundRawImage,
           separationTransition, swipeGesture, playableDirector, canvasGroup, autoMoveDuration, positionAdjuster,
           firstRuleResourceId, leftRuleResourceId, rightRuleResourceId, silhouetteFirstClipName,
           silhouetteSecondClipName, ui, starLevelText, titleMainText, titleOptionText, centerIconObject,
           characterNameText, totalBattlePointText, rankUpBadge, albumBadge, albumCountText, profileInformation,
           notJoinedKey, totalBattlePointFormatKey, centerBattlePointFormatKey)

    std::vector<int> characterIds;
    int selectIndex = 0;
    bool isDownload = false;
    std::function<void(int)> onSelectionChanged;
    /// What it waits for before it will move.
    DownloadList downloadList;
    Subscription downloadCheck;
    Subscription autoMove;
    std::optional<Vector2> defaultPosition;
    std::string title;

    Row<ArchivePhotoData> selectArchivePhoto;
    /// Owns the loads and the routine of the transition under way.
    Lifetime transition;
    int pendingLoads = 0;
    bool isSkip = false;
    bool isCompleted = false;
};

} // namespace Orvel
