#pragma once

#include "engine/scene/component.h"
#include "engine/scene/lifetime.h"
#include "masterdata/table.h"
#include "masterdata/units/unit_types.h"

#include <string>
#include <vector>

namespace Orvel {
class CommonPushButton;
class UIMoviePlayer;
class UITextureLoader;
class UnitTypeIcon;
struct SubUnitAvatarData;
} // namespace Orvel

namespace Orvel::Lottery {

class IGachaBackgroundDisplay;

/// Over a member's movie: the type of her unit and her handwritten name.
class GachaMovieBackgroundEffect final : public Component {
public:
    void Setup(const std::string& nameImagePath, const Row<SubUnitAvatarData>& avatar);
    void Show() { SetActive(true); }
    void Hide() { SetActive(false); }

    const std::string& CurrentNameImagePath() const { return currentNameImagePath; }

private:
    Handle<UnitTypeIcon> unitTypeIcon;
    Handle<UITextureLoader> unitNameImage;
    FIELDS(unitTypeIcon, unitNameImage)

    std::string currentNameImagePath;
};

/// Behind the page: the pictures and members' movies of the selected pickup. With several, they take turns on their own
/// and the arrows step through them; a finger on the screen holds the turn.
class GachaBackground final : public Component {
public:
    /// `canReload` loads the picture or movie again even when it is the one on show.
    void Setup(std::vector<Ref<IGachaBackgroundDisplay>> displays, bool canReload);
    /// The top is switching lotteries: a movie that starts before the new displays come is stopped.
    void ChangeMenu();
    /// The movie on show is of a member of the highest rarity.
    bool IsEyecatchRarity() const;

    int DisplayIndex() const { return displayIndex; }
    /// Wraps into the displays; 0 when there are none.
    void SetDisplayIndex(int value);
    bool IsChangeBackground() const { return isChangeBackground; }
    bool IsRotating() const { return changeBackgroundDisposable.IsActive(); }
    const std::string& LoadedImagePath() const { return loadedImagePath; }
    /// The picture is on; a movie that has started takes its place.
    bool IsImageShown() const;
    const std::string& LoadedMovieId() const { return loadedMovieId; }

    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    void Refresh(bool canReload);
    void LoadImage(const IGachaBackgroundDisplay& display, bool canReload);
    void LoadMovie(const IGachaBackgroundDisplay& display, bool canReload);
    void StopMovie();
    void Step(bool isNext);
    void OnStartMovie();
    void ChooseEffect();
    void StartRotation();
    void StopRotation();
    void OnRotationTick();
    bool HasLoopedEnough() const;
    /// The view's own movie plays behind, or in place of, the pictures.
    void PlayCommonBgMovie();
    /// The backdrop stands while a member's movie has sent the view's own back and the page is on show: a hidden page
    /// (under the result of a draw) takes it away, or it would cover the layers behind the page.
    void UpdateBackdrop();

    float changeBackgroundTime = 5;
    Handle<UITextureLoader> image;
    Handle<CommonPushButton> leftButton;
    Handle<CommonPushButton> rightButton;
    int movieLoopCount = 2;
    Handle<UIMoviePlayer> moviePlayer;
    Handle<GachaMovieBackgroundEffect> gachaMovieBackgroundEffect;
    Handle<GachaMovieBackgroundEffect> gachaEyecatchMovieBackgroundEffect;
    /// The movie fills its height.
    Handle<RectTransform> rootRectTransform;
    /// Stands behind the whole screen while a member's movie has sent the view's own movie back.
    OptionalHandle<EngineObject> screenBackdrop;
    FIELDS(changeBackgroundTime, image, leftButton, rightButton, movieLoopCount, moviePlayer,
           gachaMovieBackgroundEffect, gachaEyecatchMovieBackgroundEffect, rootRectTransform, screenBackdrop)

    Handle<GachaMovieBackgroundEffect> targetEffect;
    AvatarRarity targetRarity{};
    std::vector<Ref<IGachaBackgroundDisplay>> backgroundDisplays;
    int displayIndex = 0;
    bool isChangeBackground = false;
    Subscription changeBackgroundDisposable;
    std::string loadedImagePath;
    std::string loadedMovieId;
    bool isLoadMovieRecently = false;
    bool isChangeMenu = false;
    /// A member's movie has started and sent the view's own movie back.
    bool isViewMovieSentBack = false;
};

} // namespace Orvel::Lottery
