/*
 * Runs the detail screen of a centre unit, either the player's own or one handed over by the
 * opener. InitializeOnce wires the buttons and resolves `source`, the shared record of whose unit,
 * skills and levels are shown; OnLayerAppearOnce then relies on it to pick the first tab, fill in
 * the names and start the entry animation. Later tab presses redo only the skill list. ZoomIn and
 * ZoomOut are routines that swap the detail group of tweens for the closer look and back, with
 * touch blocked until each swap has finished.
 */
#include "base/containers/collections.h"
#include "base/log.h"
#include "common/arguments/member_detail_properties.h"
#include "common/center_photo_utility.h"
#include "common/dialogs/items/equipment_fragment_exchange_properties.h"
#include "common/thumbnails/marks.h"
#include "common/thumbnails/pictures.h"
#include "common/toast/toast.h"
#include "common/widgets/buttons/common_push_button.h"
#include "engine/routine/routine.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/tween_animation.h"
#include "masterdata/cards/equipment.h"
#include "masterdata/resource_paths.h"
#include "masterdata/units/avatar.h"
#include "masterdata/units/unit.h"
#include "masterdata/units/voice.h"
#include "network/apis/cards/equipment_records.h"
#include "network/apis/units/unit_records.h"
#include "network/entities/cards/equipment_entities.h"
#include "network/entities/player/archive_voices.h"
#include "network/entity_repository.h"
#include "stage/graphics/rendering_unit_image.h"
#include "stage/graphics/rendering_unit_settings.h"
#include "town/member/center_detail/center_unit_detail_rules.h"
#include "town/member/center_skill_list.h"
#include "town/member/detail/avatar_3d_viewer.h"
#include "town/ranking/ranking_properties.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"
#include "view/view_names.h"

namespace Orvel {
namespace {

// An empty group counts as finished, so a routine waiting on it goes straight on.
bool IsAnyPlaying(const std::vector<Handle<TweenAnimation>>& tweens)
{
    return Any(tweens, [](const auto& tween) { return tween->IsPlaying(); });
}

/// A group's "in" and "out" tweens sit on nested nodes, so showing it again first undoes its "out".
void RestartById(const std::vector<Handle<TweenAnimation>>& tweens, std::string_view id)
{
    // Works in two passes, so that every node is active and every rewind done before anything
    // starts to play. For "in", the "out" tweens are rewound and then the "in" ones restart; for
    // "out" nothing is rewound, so the group fades from the state it is shown in.
    for (const auto& tween : tweens) {
        tween->SetActive(true);
        if (tween->Id() != id && id == "in")
            tween->Rewind();
    }
    for (const auto& tween : tweens)
        if (tween->Id() == id)
            tween->Restart();
}

/// A group that has faded out must not catch taps meant for what lies under it.
void Hide(const std::vector<Handle<TweenAnimation>>& tweens)
{
    // The nodes stay inactive until RestartById switches them on again.
    for (const auto& tween : tweens)
        tween->SetActive(false);
}

/// Shows a deck's centre: her picture and model, and her centre skills one unit type at a time, with the levels
/// reached on the tab of her own type.
class TownMemberCenterUnitDetailLayer final : public ViewLayerOf<TownMemberCenterUnitDetailProperties> {
public:
    /// One tab; its button's place in the tab group is the parameter's.
    struct UnitTypeParameter {
        // The type is written with its namespace because the member takes the same name.
        Orvel::UnitType UnitType{};
        Handle<CommonPushButton> Button;
        FIELDS(UnitType, Button)
    };

private:
    void InitializeOnce() override;
    void OnLayerAppearOnce() override;

    void Setup();
    void SetupImage();
    void SetupTabs(UnitType unitType);
    void SetupDisplay(const MainUnitData& mainUnit);
    void UpdateDisplay(UnitType unitType);
    void OnClickClose();
    void OnClickPersonalItem();
    void OnClickRanking();
    void OnClickRenderingUnit();
    Routine ZoomIn();
    Routine ZoomOut();

    Handle<UnitTypeIcon> unitTypeIcon;
    std::vector<UnitTypeParameter> unitTypeParameters;
    Handle<TownMemberCenterSkillList> skillList;
    Handle<AvatarLargeMask> avatar2d;
    Handle<RenderingUnitImage> renderingUnitImage;
    Handle<CommonPushButton> renderingUnitButton;
    Handle<CommonPushButton> closeButton;
    Handle<UILocalizationText> unitTitleName;
    Handle<UILocalizationText> unitName;
    Handle<CommonPushButton> itemButton;
    Handle<CommonPushButton> rankingButton;
    Handle<CommonPushButton> zoomUpButton;
    Handle<CommonPushButton> zoomOutButton;
    Handle<UILocalizationText> personalItemButtonText;
    Handle<UILocalizationText> zoomUpItemButtonText;
    Handle<UILocalizationText> rankinglItemButtonText;
    Handle<UILocalizationText> zoomOutlItemButtonText;
    Handle<CommonPushButtonGroup> buttonGroup;
    std::vector<Handle<TweenAnimation>> centerDetailtweeners;
    std::vector<Handle<TweenAnimation>> zoomUpDisplayTweeners;
    Handle<Avatar3DViewer> viewer;
    FIELDS(unitTypeIcon, unitTypeParameters, skillList, avatar2d, renderingUnitImage, renderingUnitButton, closeButton,
           unitTitleName, unitName, itemButton, rankingButton, zoomUpButton, zoomOutButton, personalItemButtonText,
           zoomUpItemButtonText, rankinglItemButtonText, zoomOutlItemButtonText, buttonGroup, centerDetailtweeners,
           zoomUpDisplayTweeners, viewer)

    static constexpr std::string_view inAnimationId = "in";
    // These ids must equal the ones set on the tweens, and RestartById compares against "in"
    // literally, so a change of the first has to be made there too.
    static constexpr std::string_view outAnimationId = "out";
    /// Seconds in which she turns back to the front as the closer look ends.
    static constexpr float ResetDuration = 0.4f;

    // Filled once by Setup. Its UnitDetail can be empty, so each use tests it first.
    CenterUnitDetailSource source;
    // Stays empty when the unit id has no master row; UpdateDisplay allows for that.
    Row<MainUnitData> selectedMainUnit;
    UnitType selectedUnitType{};
    std::optional<MainUnitSkillInfoModel> mainUnitSkillInfoList;
    // Follows the unit's own type, not the open tab. It stays 0 while there is no UnitDetail.
    int personalEquipmentId = 0;
    // True from the start of ZoomIn to the end of ZoomOut; tapping the model plays a voice only in
    // that span.
    bool isZoomMode = false;
};

void TownMemberCenterUnitDetailLayer::InitializeOnce()
{
    closeButton->OnClickUp().Subscribe(this, [this] { OnClickClose(); });
    renderingUnitButton->OnClickUp().Subscribe(this, [this] { OnClickRenderingUnit(); });
    itemButton->OnClickUp().Subscribe(this, [this] { OnClickPersonalItem(); });
    // The zooms span several frames, so they are started as routines owned by this layer.
    zoomUpButton->OnClickUp().Subscribe(this, [this] { RunRoutine(this, ZoomIn()); });
    zoomOutButton->OnClickUp().Subscribe(this, [this] { RunRoutine(this, ZoomOut()); });
    rankingButton->OnClickUp().Subscribe(this, [this] { OnClickRanking(); });
    personalItemButtonText->SetLocalizationKey("TownMemberCenterUnitDetailLayer-07");
    zoomUpItemButtonText->SetLocalizationKey("TownMemberCenterUnitDetailLayer-08");
    rankinglItemButtonText->SetLocalizationKey("TownMemberCenterUnitDetailLayer-09");
    zoomOutlItemButtonText->SetLocalizationKey("TownMemberCenterUnitDetailLayer-10");
    // Resolves `source` during initialisation, before OnLayerAppearOnce reads it.
    Setup();
}

void TownMemberCenterUnitDetailLayer::Setup()
{
    const auto arguments = GetProperties();
    source = CenterUnitDetail::Resolve(*arguments);
    // Only the colour changes: the buttons can still be pressed, and their handlers then answer
    // with a toast.
    if (!source.IsOwn) {
        itemButton->SetColor(false);
        rankingButton->SetColor(false);
    }
    itemButton->SetActive(!source.IsHideOtherButtons);
    rankingButton->SetActive(!source.IsHideOtherButtons);
    zoomUpButton->SetActive(source.IsZoomable);
    // Without a unit there is no picture to set up, but the skill list below is still initialised.
    if (source.UnitDetail)
        SetupImage();
    skillList->Initialize(source.MainUnitTypeSkillLevel, source.PlayerSkills);
}

void TownMemberCenterUnitDetailLayer::SetupImage()
{
    const int avatarId = source.UnitDetail->AvatarId();
    // A missing avatar row is logged, and the picture and model are left as they are.
    const auto avatar = Table<MainUnitAvatarData>().FirstOrDefaultWithErrorLog(avatarId);
    if (!avatar)
        return;
    // The utility takes no argument that names a player, so it is asked only for the player's own
    // unit. Anyone else's wears the default costume of the avatar.
    const int costumeId =
        source.IsOwn ? CenterPhotoUtility::GetCenterMemberDefaultCostumeId() : avatar->DefaultCostumeId;
    renderingUnitImage->KeepStateOnDisable = true;
    renderingUnitImage->Setup(New<RenderingUnitInfo>(avatar->Id, costumeId, avatar->DefaultHairId, false,
                                                     ResourcePaths::Get(PathType::ConnectMotionTimelineName), true));
    avatar2d->Setup(avatarId, true, source.IsOwn);
}

void TownMemberCenterUnitDetailLayer::OnLayerAppearOnce()
{
    const auto arguments = GetProperties();
    // If this finds no row, the tabs and names are skipped while the entry animation still runs.
    selectedMainUnit = Table<MainUnitData>().FirstOrDefaultWithErrorLog(arguments->UnitId());
    if (source.UnitDetail)
        personalEquipmentId = GetMainUnitPersonalEquipmentId(
            EntityRepository::Get<PlayerEquipmentEntity>()->Equipments(), source.UnitDetail->UnitType());
    if (selectedMainUnit) {
        SetupTabs(selectedMainUnit->UnitType);
        SetupDisplay(*selectedMainUnit);
    }
    RestartById(centerDetailtweeners, inAnimationId);
    // Subscribed after SetupTabs has chosen the first tab, so an event raised by that choice finds
    // no handler yet. SetupDisplay draws the first skill list itself.
    buttonGroup->OnUpdateSelectButton().Subscribe(this, [this](Handle<CommonPushButton> pressed) {
        const int index = FindIndex(unitTypeParameters, [&](const auto& tab) { return tab.Button == pressed; });
        if (index >= 0)
            UpdateDisplay(unitTypeParameters[index].UnitType);
    });
    // The model becomes tappable in ZoomIn and stops being so at the start of ZoomOut.
    renderingUnitButton->SetInteractable(false);
}

void TownMemberCenterUnitDetailLayer::SetupTabs(UnitType unitType)
{
    // The index found here is used directly in the button group, so both must list the tabs in the
    // same order: the third parameter selects button 2.
    const int index = FindIndex(unitTypeParameters, [&](const auto& tab) { return tab.UnitType == unitType; });
    if (index < 0) {
        LogError("Unsupported UnitType '{0}'.", unitType);
        return;
    }
    buttonGroup->SelectedIndex(index);
    // A type of 0 means no restriction and leaves all tabs as they are. Any other value hides
    // every tab but the one of that type.
    const UnitType only = GetProperties()->UnitType();
    if (ToInt(only) == 0)
        return;
    for (const auto& tab : unitTypeParameters)
        tab.Button->SetActive(tab.UnitType == only);
}

void TownMemberCenterUnitDetailLayer::SetupDisplay(const MainUnitData& mainUnit)
{
    unitTypeIcon->Setup(mainUnit.UnitType);
    // The name is reached in two steps, from the unit to its group row and from there to the
    // avatar. If either row is missing the method ends early, before the names and the skill list
    // are filled.
    const auto group = Table<MainUnitGroupData>().FirstWhere(&MainUnitGroupData::MainUnitId, mainUnit.Id);
    if (!group)
        return;
    const auto avatar = Table<MainUnitAvatarData>().FirstOrDefaultWithErrorLog(group->MainUnitAvatarId);
    if (!avatar)
        return;
    unitTitleName->Set(avatar->Title);
    unitName->Set(avatar->Name);
    UpdateDisplay(mainUnit.UnitType);
}

void TownMemberCenterUnitDetailLayer::UpdateDisplay(UnitType unitType)
{
    selectedUnitType = unitType;
    const bool isEncore = GetProperties()->IsEncoreEventPlayer;
    // The third argument is true only on the tab of the unit's own type. For a unit of type A,
    // opening the screen passes true and pressing the tab of type B passes false.
    skillList->Setup(CenterUnitDetail::SkillsOf(unitType, isEncore, source.PlayerSkills), source.MainUnitTypeSkillLevel,
                     selectedMainUnit && unitType == selectedMainUnit->UnitType, false, 0);
}

void TownMemberCenterUnitDetailLayer::OnClickClose()
{
    // SetupImage asks the image to keep its state when disabled, so switching it off is not enough
    // and Clear has to follow.
    renderingUnitImage->SetActive(false);
    renderingUnitImage->Clear();
    PopView();
}

void TownMemberCenterUnitDetailLayer::OnClickPersonalItem()
{
    // Ownership is tested first, so another player's unit gets this message whether or not a piece
    // exists for its type.
    if (!source.IsOwn)
        return ShowLocalizedToast(this, "TownMemberSubUnitDetailLayer-17");
    // A type that no personal piece is made for has none to exchange: say so, as her member detail does.
    if (!Table<EquipmentData>().FirstOrDefault(personalEquipmentId))
        return ShowLocalizedToast(this, "TownMemberSubUnitDetailLayer-12");
    const auto arguments = New<CommonEquipmentFragmentExchangeDialogProperties>();
    arguments->SetEquipmentId(personalEquipmentId);
    Director().Push(ViewNames::CommonEquipmentFragmentExchange, arguments);
}

void TownMemberCenterUnitDetailLayer::OnClickRanking()
{
    // The unit is tested as well because its character and type are read below.
    if (!source.IsOwn || !source.UnitDetail)
        return ShowLocalizedToast(this, "TownMemberSubUnitDetailLayer-17");
    const auto arguments = New<Ranking::TownRankingProperties>();
    arguments->SetDisplayType(Ranking::DisplayType::Personal);
    arguments->SetTabType(Ranking::TabType::DeckPower);
    arguments->SetCharacterID(source.UnitDetail->CharacterId());
    arguments->SetUnitType(source.UnitDetail->UnitType());
    Director().Push(ViewNames::TownRanking, arguments);
}

void TownMemberCenterUnitDetailLayer::OnClickRenderingUnit()
{
    // Backs up the button's interactable flag, and guards the dereference below.
    if (!isZoomMode || !source.UnitDetail)
        return;
    const int avatarId = source.UnitDetail->AvatarId();
    // Cuts off the line still being spoken, so that quick taps start the voice over and do not
    // overlap.
    renderingUnitImage->StopVoice();
    renderingUnitImage->PlayVoice(GetAvatarVoiceFileName(avatarId),
                                  GetTapAvatarVoiceCueName(avatarId, VoicePlayType::UnitDetailAvatarTap));
}

// Plays the detail group out, then the closer look in, each to its end. Hiding a group before its
// wait is over would cut its fade short.
Routine TownMemberCenterUnitDetailLayer::ZoomIn()
{
    isZoomMode = true;
    renderingUnitButton->SetInteractable(true);
    // Held until the end of the routine, so that no button can start a second zoom while the
    // tweens are running.
    BlockTouch();
    RestartById(centerDetailtweeners, outAnimationId);
    co_await WaitWhile([this] { return IsAnyPlaying(centerDetailtweeners); });
    Hide(centerDetailtweeners);
    RestartById(zoomUpDisplayTweeners, inAnimationId);
    co_await WaitWhile([this] { return IsAnyPlaying(zoomUpDisplayTweeners); });
    // The viewer gets the model only once both groups have settled, and before touch returns.
    viewer->Setup(renderingUnitImage);
    UnblockTouch();
}

// Mirrors ZoomIn in reverse order. The turn back to the front runs alongside the fade, as nothing
// waits between starting the two.
Routine TownMemberCenterUnitDetailLayer::ZoomOut()
{
    renderingUnitButton->SetInteractable(false);
    BlockTouch();
    renderingUnitImage->StopVoice();
    viewer->ResetRotation(ResetDuration);
    viewer->ResetZoom(ResetDuration);
    RestartById(zoomUpDisplayTweeners, outAnimationId);
    co_await WaitWhile([this] { return IsAnyPlaying(zoomUpDisplayTweeners); });
    Hide(zoomUpDisplayTweeners);
    RestartById(centerDetailtweeners, inAnimationId);
    co_await WaitWhile([this] { return IsAnyPlaying(centerDetailtweeners); });
    // Left until after both waits, because the turn and zoom resets, 0.4 seconds each, were
    // started on the viewer.
    viewer->Clear();
    isZoomMode = false;
    UnblockTouch();
}

} // namespace

// The class is local to this source file, so registering it here makes it available as a component
// elsewhere.
REGISTER_COMPONENT(TownMemberCenterUnitDetailLayer);

} // namespace Orvel
