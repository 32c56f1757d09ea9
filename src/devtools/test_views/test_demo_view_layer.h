/*
 * Declares the screen's controls, its stored choices and the operations that its buttons and the
 * debug panel call. The handles and tuning values named in FIELDS are the screen's setup, while
 * the members after it hold state that changes as it runs. That state links the operations:
 * choices wait for the next ReCreateDanceScene, which in turn refreshes the avatar list and
 * counter used by the swaps. Callers need a built dance before swapping, and StopTimeline before
 * PlayTimeline.
 */
#pragma once

#include "core/system/device_checker.h"
#include "stage/dance/dance_scene_info.h"
#include "view/view_layer.h"

namespace Orvel {
class CommonPushButton;
class Dropdown;
class GraphicsSettings;
class ManualSwitchCameraChanger;
class Text;
class Toggle;
struct BattleMusicData;
} // namespace Orvel

namespace Orvel::Test {

/// Builds a dance from the player's deck or from one avatar repeated, with the music, stage and costume chosen, and
/// tries stopping and replaying its timeline, its cameras and avatar swaps while it runs. The debug panel finds it
/// through the locator to show or hide its controls.
class TestDemoViewLayer final : public ViewLayer {
public:
    // How many avatars the pool is asked to create when the screen first appears.
    static constexpr int MaxDanceAvatarNum = 12;
    // If the table lacks this id, the first music is taken instead.
    static constexpr int DefaultBattleMusicId = 1001901;
    /// Swapped in at the positions 0 to 5.
    static constexpr std::array<int, 6> CheckTargetAvatarIds = {126201041, 126201041, 126201041,
                                                                126201041, 126201041, 126201041};
    NESTED_ENUM(CameraState, Normal, DefaultCenterPositionVirtualCamera, NearCenterPositionVirtualCamera);

    void SetDebugUIVisible(bool visible);
    void SetTimelineUIVisible(bool visible);
    void SetActiveGameUI(bool active);
    // Passing a mode here does not change isFixedMode; the two avatar buttons set that themselves.
    void ReCreateDanceScene(bool isFixed);
    void CommonButtonEvent(const Handle<CommonPushButton>& button);
    void ChangeInOrder();
    void ChangeInAlternately(const Handle<CommonPushButton>& button);
    void StopTimeline();
    void PlayTimeline();
    void OnManualSwitchCameraButton();
    void DisableAvatars();
    void EnableAvatars();

    void OnChangeBgmWithAnimation(int value);
    void OnChangeStageDropdown(int value);
    void OnChangeSubUnitAvatar(int value);
    void OnChangeCostume(int value);

    // Ranges from 0 to 12. The 12 stands after a full round until the next press of the in-order
    // swap starts again at 0.
    int ChangeOrderCount() const { return changeOrderCount; }
    const std::vector<int>& AvatarIds() const { return avatarIds; }

private:
    void OnLayerAppearOnce() override;
    void OnLayerExit() override;
    void OnUpdate() override;

    std::vector<DanceSceneCreateInfo::AvatarCostumeInfo> CreateAvatarCostumeInfo(bool isFixed) const;
    Routine RememberGraphicsLevel();
    Routine VisibleInLoop();
    Routine PauseNextFrame();
    std::vector<Handle<EngineObject>> DebugControls() const;

    Handle<Dropdown> selectStageDropDown;
    Handle<Dropdown> selectBgmWithAnimation;
    Handle<Dropdown> selectSubUnitAvatar;
    Handle<Dropdown> selectCostume;
    Handle<CommonPushButton> togglePanelButton;
    Handle<EngineObject> panel;
    Handle<CommonPushButton> cameraSwitchButton;
    Handle<Text> cameraSwitchButtonText;
    Handle<CommonPushButton> uiSwitchButton;
    Handle<CommonPushButton> showTimeFrameButton;
    Handle<EngineObject> timeFramePanel;
    Handle<Text> frameText;
    Handle<Text> timeText;
    Handle<CommonPushButton> setDeckAvatarButton;
    Handle<CommonPushButton> setFixedAvatarButton;
    Handle<Toggle> addSupportMembersButton;
    Handle<CommonPushButton> activeGlobalMenuButton;
    Handle<CommonPushButton> stopTimelineButton;
    Handle<CommonPushButton> playTimelineButton;
    Handle<CommonPushButton> manualSwitchCameraButton;
    Handle<Text> manualSwitchCameraButtonText;
    // May be absent, in which case the manual switch button does nothing.
    OptionalHandle<ManualSwitchCameraChanger> manualSwitchCameraChanger;
    std::vector<Handle<CommonPushButton>> commonButtons;
    // How long the screen stays covered between the two fades of a timeline's fade message.
    float fadeSeconds = 0.3f;
    int fixedSubUnitAvatarLength = 6;
    // Looked for inside the option labels, so a part of the name is enough; without a match the
    // first option is selected.
    std::string defaultFixedSubUnitAvatarName;
    std::string defaultFixedCostumeThemeName;
    FIELDS(selectStageDropDown, selectBgmWithAnimation, selectSubUnitAvatar, selectCostume, togglePanelButton, panel,
           cameraSwitchButton, cameraSwitchButtonText, uiSwitchButton, showTimeFrameButton, timeFramePanel, frameText,
           timeText, setDeckAvatarButton, setFixedAvatarButton, addSupportMembersButton, activeGlobalMenuButton,
           stopTimelineButton, playTimelineButton, manualSwitchCameraButton, manualSwitchCameraButtonText,
           manualSwitchCameraChanger, commonButtons, fadeSeconds, fixedSubUnitAvatarLength,
           defaultFixedSubUnitAvatarName, defaultFixedCostumeThemeName)

    int fixedSubUnitAvatarId = 0;
    int fixedCostumeId = 0;
    // The first dance uses this value, as it is built before the stage list is read.
    int currentStageId = 1;
    // Null when there is no music at all, and then neither a dance nor a swap is requested.
    Ref<const BattleMusicData> currentBattleMusic;
    // The dancers as last built, in list order. Swaps do not update it, which is how the own
    // avatar of a position can be found again.
    std::vector<int> avatarIds;
    int changeOrderCount = 0;
    bool isFixedMode = false;
    // False at first, so even the first replay needs a stop before it.
    bool isPlayableTimeline = false;
    CameraState currentCameraState = CameraState::Normal;
    Handle<GraphicsSettings> graphicsSettings;
    // Empty until a dance has finished loading; read again after each build.
    std::optional<GraphicsLevel> defaultGraphicsLevel;
    bool isEnabledDepthOfField = true;
    bool isGlobalMenuShown = true;
    /// The watcher of the timeline's return to its start, replaced on every replay.
    RoutineHandle visibleInLoop;
};

} // namespace Orvel::Test
