/*
 * Declares a layer that pairs a paged list of deck members with one large picture of the selected
 * member. RefreshModels turns the deck into icon models, SetModel marks one of them as selected,
 * and UpdateUnitImage dresses and shows a member in the picture. Both halves read the shared
 * `model`, so the selection has to be set before the picture is updated. The view mode (photo, 3D
 * or movie) is remembered per avatar id and written to the preferences. While a deck edit is on
 * its way, the list is not rebuilt.
 */
#pragma once

#include "base/json/json_value.h"
#include "common/center_photo_utility.h"
#include "engine/routine/routine.h"
#include "engine/tween/tween.h"
#include "masterdata/tables/player/player_ranks.h"
#include "town/member/member_top_properties.h"
#include "town/member/top/member_top_rules.h"
#include "view/view_layer.h"

namespace Orvel {

// Forward declarations are enough here because the header names these types only in handles,
// references, template arguments and signatures. A source file that calls through one of them has
// to include its full header.
class CanvasGroup;
class ColorAmount;
class CommonBadge;
class CommonLock;
class CommonPushButton;
class FixedScroll;
class InfiniteGridScroll;
class MemberTopAvatarListCell;
class MemberTopBackground;
class MemberTopStatusInformation;
class RenderingUnitImage;
class Texture;
class TownMemberUnitDialogExitProperties;
class EquipmentSlotTap;
class TweenAnimation;
class UILocalizationText;
class UIMoviePlayer;
class UITextureLoader;
struct BasePlayerDeck;
struct CharacterData;
// An enum can be declared ahead like this only because its underlying type is fixed. The
// definitions must state the same `int32_t`, or the build fails.
enum class MemberStatusTabType : int32_t;
enum class MemoriaSlotType : int32_t;

/// The member top, "TownMember": the produce deck's members and those waiting outside it as pages of icons, and the
/// selected member large, with her status and the ways to her growth and dressing. Its list half is in
/// `town_member_layer_list.cpp` and its picture half in `town_member_layer_avatar.cpp`.
class TownMemberLayer final : public ViewLayerOf<TownMemberProperties> {
public:
    NESTED_ENUM(AnimationType, In, Out, Select);

    /// Where the 3D picture and its tap area stand outside and inside the bust-up shot.
    struct ViewMode3DParameter {
        // HideBustupShot moves to the From values and ShowBustupShot to the To values. Neither
        // sets a starting point, so a change of mode in mid-move carries on from where the picture
        // stands.
        Vector2 unitImageFromPosition{};
        Vector2 unitImageToPosition{};
        // Both scales default to 1, so unless they are set the picture has the same size in both
        // modes and only its position changes.
        Vector3 unitImageFromScale{1, 1, 1};
        Vector3 unitImageToScale{1, 1, 1};
        Vector2 unitImageButtonFromPosition{};
        Vector2 unitImageButtonToPosition{};
        /// Seconds of every fade and move of a mode change.
        float duration = 0.3f;
        FIELDS(unitImageFromPosition, unitImageToPosition, unitImageFromScale, unitImageToScale,
               unitImageButtonFromPosition, unitImageButtonToPosition, duration)

        Vector2 UnitImageFromPosition() const { return unitImageFromPosition; }
        Vector2 UnitImageToPosition() const { return unitImageToPosition; }
        Vector3 UnitImageFromScale() const { return unitImageFromScale; }
        Vector3 UnitImageToScale() const { return unitImageToScale; }
        Vector2 UnitImageButtonFromPosition() const { return unitImageButtonFromPosition; }
        Vector2 UnitImageButtonToPosition() const { return unitImageButtonToPosition; }
        float Duration() const { return duration; }
    };

    // The method name hides the class `Deck` inside this scope, which is why the type is written
    // `Orvel::Deck` here and at the field.
    const Ref<Orvel::Deck>& Deck() const { return deck; }
    // Returns a reference to the field itself, so a caller that keeps the reference sees the next
    // selection. Copy the `Ref` to hold on to one member. It is null while nothing is selected.
    const Ref<MemberTopAvatarIconModel>& Model() const { return model; }
    /// The icon page size.
    int IconCount() const;
    /// The shown avatar id in decimal digits, its key in the stored view modes.
    std::string KeyAvatarId() const;

private:
    void InitializeOnce() override;
    void OnLayerAppearOnce() override;
    void OnLayerResume() override;
    void OnFinishAppearAnimation() override;

    // The screen.
    void Setup();
    // Not to be confused with RefreshModels, which rebuilds the whole list. This one is called
    // right after SetModel, both from there and from OnIconSelected, so it has to cope with
    // whatever SetModel stored, null included.
    void RefreshModel();
    void SetupLock(PlayerRankBonusType bonusType, CommonPushButton& button, CommonLock& lock);
    void UpdateStyleBadge();
    void UpdateMemoryBadge();
    void UpdateCorner();
    std::string GetTeamTypeLocalization(TeamType teamType) const;
    BonusType GetDefaultBonusType() const;
    std::vector<int> DeckMemoriaIds() const;
    void OnClickTraining();
    void OnClickLesson();
    void OnClickMemory();
    void OnClickStyle();
    void OnClickCenterType();
    void OnMemberUnitDetail();
    void OnMemoriaSlot(MemoriaSlotType slot);
    // The inline `struct` declares MemoriaThumbnailTap in the enclosing namespace Orvel, not
    // inside the class, so it needs no forward declaration above.
    void OnMemoriaCell(const struct MemoriaThumbnailTap& cell);
    void OnMemoriaRecommendation();
    void OnStatusDetail(MemberStatusTabType tab);
    void OnEquipmentSelected(const EquipmentSlotTap& slot);
    void OnAutoSetEquipments(bool isAutoSet);
    void OnClickSubUnitMemoria(const Ref<MemberTopAvatarIconModel>& member);
    void OnClickRecommendSubUnitMemoria(const Ref<MemberTopAvatarIconModel>& member);
    void ResetAnimation();
    void PlayInAnimation();
    void PlayOutAnimation();
    void PlaySelectAnimation();
    void OnFinishEnterAnimationForAnimation();

    // The list.
    void InitializeOnceForList();
    // Rebuilds the list from the deck instead of reusing the old pages. It has no effect while
    // `deck` is null or an edit is being sent.
    void OnLayerAppearForList() { RefreshModels(); }
    void RefreshModels();
    void SetModel(const Ref<MemberTopAvatarIconModel>& chosen);
    void SetPage(int page);
    void OnPageChange(int page) { SetPage(page); }
    void OnUpdateCell(MemberTopAvatarListCell& cell);
    void OnIconSelected(const Ref<MemberTopAvatarIconModel>& icon);
    void OnClickSelect();
    void OnUnitPicked(const TownMemberUnitDialogExitProperties& result);
    /// Sends the edit, holding the list as it is until the server has answered or the request has been given up.
    void RequestDeckEdit(const Ref<BasePlayerDeck>& requestDeck, bool isShowParameterBox, bool isMainUnit, int unitId);
    // Dereferences `deck`, so it may be called only once a deck is set. The remembered position
    // goes in as an argument, and the result may depend on the deck as well.
    int GetAssignDeckPosition() const { return MemberTop::GetAssignDeckPosition(*deck, assignDeckPosition); }

    // The picture.
    void InitializeOnceForAvatar();
    void OnLayerAppearForAvatar();
    void UpdateUnitImage(const Ref<IPlayerUnit>& unit, bool isAvatar3D, bool isMainUnit);
    void SetAvatar(int avatarId, AvatarRarity rarity, bool isAvatar3D, int characterId, bool isMainUnit);
    void SetCostume(const Ref<IPlayerUnit>& unit, bool isAvatar3D);
    void ShowViewMode();
    void OnClickViewMode();
    void OnClickRenderingUnit();
    void Photo2D();
    void PlayAvatarMovie();
    void ChangeViewModeTweener();
    void ShowBustupShot();
    void HideBustupShot();
    void UpdateViewModeChangeButtonText();
    void UpdateMovieScale();
    // A coroutine that waits for the 3D model to load. Run it through `currentVoiceTask`, so that
    // a newer selection can stop it.
    Routine PlayVoice(int characterId);
    void OnRenderingUnitLoadComplete();
    void SavePreferences();
    bool IsAvatarBusy() const;
    void KeepPortraits(int page);

    std::vector<Handle<TweenAnimation>> inAnimations;
    std::vector<Handle<TweenAnimation>> outAnimations;
    Handle<CommonPushButton> trainingButton;
    Handle<CommonPushButton> lessonButton;
    Handle<CommonPushButton> memoryButton;
    Handle<CommonPushButton> styleButton;
    Handle<CommonPushButton> centerTypeButton;
    Handle<CommonLock> trainingLock;
    Handle<CommonLock> lessonLock;
    Handle<ColorAmount> memoryButtonAmount;
    Handle<EngineObject> centerTypeButtonAmount;
    std::vector<Handle<EngineObject>> subUnitButtonRoots;
    Handle<CommonBadge> memoryBadge;
    Handle<CommonBadge> styleBadge;
    Handle<MemberTopStatusInformation> statusInformation;
    std::string teamTypeLocalization = "TownMemberLayer-Team";
    std::string mainUnitLocalization = "TownMemberLayer-MainUnit";
    std::string subUnitLocalization = "TownMemberLayer-SubUnit";
    Handle<EngineObject> cornerRootObject;
    Handle<UILocalizationText> cornerTeamTypeText;
    Handle<UILocalizationText> cornerUnitText;
    Handle<UILocalizationText> cornerPositionText;
    std::vector<Handle<EngineObject>> cornerObjects;
    Handle<CommonPushButton> touchCloseButton;

    Handle<InfiniteGridScroll> scroll;
    Handle<FixedScroll> fixedScroll;
    Handle<UILocalizationText> teamTypeText;
    Handle<EngineObject> topArrow;
    Handle<EngineObject> bottomArrow;
    Handle<CommonPushButton> selectButton;
    Handle<CommonBadge> bottomArrowBadge;

    Handle<CommonPushButton> avatarChangeButton;
    Handle<UILocalizationText> viewModeChangeButtonText;
    // These three are localization keys, not texts. UpdateViewModeChangeButtonText picks one by
    // the label that MemberTop::LabelOf returns, which takes both the mode and whether a movie is
    // allowed.
    std::string viewMode3DLocalizationKey = "TownMemberLayer-ViewMode3D";
    std::string viewModePhotoLocalizationKey = "TownMemberLayer-ViewModePhoto";
    std::string viewModeMovieLocalizationKey = "TownMemberLayer-ViewModeMovie";
    Handle<MemberTopBackground> background;
    Handle<UIMoviePlayer> avatarMoviePlayer;
    Handle<CanvasGroup> avatar3DCanvasGroup;
    Handle<CanvasGroup> avatar2DCanvasGroup;
    Handle<RenderingUnitImage> avatar3DImage;
    Handle<CommonPushButton> avatar3DButton;
    // The one optional handle of the picture half: test it before use, as InitializeOnceForAvatar
    // does.
    OptionalHandle<UITextureLoader> avatar3DBackground;
    Handle<UITextureLoader> avatar2DBackground;
    ViewMode3DParameter viewMode3DParameter;
    FIELDS(inAnimations, outAnimations, trainingButton, lessonButton, memoryButton, styleButton, centerTypeButton,
           trainingLock, lessonLock, memoryButtonAmount, centerTypeButtonAmount, subUnitButtonRoots, memoryBadge,
           styleBadge, statusInformation, teamTypeLocalization, mainUnitLocalization, subUnitLocalization,
           cornerRootObject, cornerTeamTypeText, cornerUnitText, cornerPositionText, cornerObjects, touchCloseButton,
           scroll, fixedScroll, teamTypeText, topArrow, bottomArrow, selectButton, bottomArrowBadge, avatarChangeButton,
           viewModeChangeButtonText, viewMode3DLocalizationKey, viewModePhotoLocalizationKey,
           viewModeMovieLocalizationKey, background, avatarMoviePlayer, avatar3DCanvasGroup, avatar2DCanvasGroup,
           avatar3DImage, avatar3DButton, avatar3DBackground, avatar2DBackground, viewMode3DParameter)

    bool isRequestingDeckEdit = false;
    // Null until a deck is given, and RefreshModels returns early until then. The dialogs and the
    // edit request use this same object.
    Ref<Orvel::Deck> deck;
    // The selected member, or null. Change it through SetModel, which also keeps the IsSelected
    // flags and the unit id in the properties in step.
    Ref<MemberTopAvatarIconModel> model;
    Row<CharacterData> currentCharacter;

    // Indexed by page, then by place on the page: the icon at place 2 of page 1 is `models[1][2]`.
    // The last page can be shorter than IconCount(), so check the place too.
    MemberTop::Pages models;
    /// The large pictures of the members on the page in sight, by their paths, read ahead so that a tap on an icon
    /// shows hers at once; empty while one is on its way. The pool finds them by their paths while they are kept here.
    std::map<std::string, Ref<Texture>> keptPortraits;
    // The deck position of the last deck icon that opened the unit dialog. It is stored before the
    // dialog opens, read when the answer comes back, and also handed to ChooseSelected when the
    // list is rebuilt.
    int assignDeckPosition = 0;

    // Tells which canvas group is faded in: true for the 3D picture, false for the photo. It must
    // be updated before ChangeViewModeTweener, which takes its targets from it.
    bool isAvatar3D = false;
    // Starts at 0 and is written by SetAvatar alone. SetCostume compares against it before that,
    // to tell whether the member has changed.
    int avatarId = 0;
    bool isMainUnit = false;
    // Together with the avatar id and the 3D flag, the costume and hair ids decide whether
    // SetCostume has to load the model again.
    int currentCostumeId = 0;
    int currentHairId = 0;
    // Worked out anew by SetAvatar for each new avatar, then used for the first mode, the next
    // mode and the button label.
    bool isAllowedToMovieMode = false;
    RoutineHandle currentVoiceTask;
    // Both tweens are emptied when they complete. IsAvatarBusy asks them whether a fade is still
    // running.
    Tween avatar2dCanvasTweener;
    Tween avatar3dCanvasTweener;
    ViewMode currentViewMode = ViewMode::Photo2D;
    // A JSON object from the decimal avatar id to the view mode as an integer.
    // InitializeOnceForAvatar replaces this empty object with the stored one, which must happen
    // before the first SetAvatar looks a mode up.
    JsonValue avatarIdViewModePairs = JsonValue::Object();
};

} // namespace Orvel
