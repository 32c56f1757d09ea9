/*
 * Shows the unit types as carousel pages and turns the page that the player settles on into a
 * request for confirmation. When the layer appears it reads the current type and whether the
 * member is the deck's centre, fills the skill list and then sets up the carousel. Each settled
 * page comes back through OnUpdateSelect to Select, which refreshes the button colour and the
 * skills. Decide asks DecideCenterType for the outcome and pushes the matching confirmation,
 * passing on the same change parameter. AfterConfirm looks into that parameter for a response to
 * tell a finished change from a cancelled one.
 */
#include "base/containers/collections.h"
#include "common/arguments/center_change_confirm_properties.h"
#include "common/arguments/center_type_properties.h"
#include "common/center_member/center_type_change_utility.h"
#include "common/dialogs/common_dialog_properties.h"
#include "common/thumbnails/marks.h"
#include "common/toast/toast.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/lists/carousel.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/tween_animation.h"
#include "masterdata/units/battle_skill.h"
#include "network/entities/player/player_entity.h"
#include "network/entities/units/deck_entity.h"
#include "town/member/center_skill_list.h"
#include "town/member/center_type/center_type_decision.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"

namespace Orvel {
namespace {

struct CenterTypeSelectCellModel {
    // The type is written with its namespace because the member has the same name and would
    // otherwise hide it.
    Orvel::UnitType UnitType{};
    /// The member is the centre in this type now.
    bool IsSelected = false;
};

/// One page of the type carousel: the type's mark, its look and its words.
class CenterTypeSelectCell final : public InfiniteGridCell {
public:
    // Layout data that ties one unit type to its background object and its two text keys.
    struct UnitTypeLayoutParameter {
        Orvel::UnitType unitType{};
        Handle<EngineObject> gradient;
        std::string centerTypeLocalizationKey;
        std::string centerTypeDescriptionLocalizationKey;
        FIELDS(unitType, gradient, centerTypeLocalizationKey, centerTypeDescriptionLocalizationKey)
    };

    // Goes through all the entries instead of stopping at the match, because a cell that showed
    // another type before must have that type's gradient switched off. A type without an entry
    // leaves every gradient off and both texts as they were.
    void Setup(const CenterTypeSelectCellModel& model)
    {
        typeIcon->Setup(model.UnitType);
        for (const UnitTypeLayoutParameter& parameter : unitTypeLayoutParameters) {
            const bool isThisType = parameter.unitType == model.UnitType;
            parameter.gradient->SetActive(isThisType);
            if (!isThisType)
                continue;
            typeText->SetLocalizationKey(parameter.centerTypeLocalizationKey);
            typeDescriptionText->SetLocalizationKey(parameter.centerTypeDescriptionLocalizationKey);
        }
        selectedMarker->SetActive(model.IsSelected);
    }

private:
    Handle<UnitTypeIcon> typeIcon;
    Handle<EngineObject> selectedMarker;
    Handle<UILocalizationText> typeText;
    Handle<UILocalizationText> typeDescriptionText;
    std::vector<UnitTypeLayoutParameter> unitTypeLayoutParameters;
    FIELDS(typeIcon, selectedMarker, typeText, typeDescriptionText, unitTypeLayoutParameters)
};

/// A page for each unit type, in the order of the enumeration.
class CenterTypeSelectCarousel final : public CommonCarouselBase<CenterTypeSelectCell> {
public:
    // Rebuilds the pages and starts on the current type; if that is the third type of the
    // enumeration, the start index is 2. At most one page is marked as selected, and none is when
    // the member is not the centre.
    void Setup(UnitType currentUnitType, bool isSelectedCenterAvatar)
    {
        models.clear();
        for (const UnitType type : EnumValues<UnitType>())
            models.push_back({type, type == currentUnitType && isSelectedCenterAvatar});
        // A negative index, for a type that is not among the pages, becomes the first page.
        const int start =
            std::max(0, FindIndex(models, [&](const auto& model) { return model.UnitType == currentUnitType; }));
        // The cell and view callbacks read the models by index, so the list is complete before the
        // carousel receives its count.
        Set(Count(models), start, 2);
    }

    /// Raised when a page has settled in the middle.
    Event<CenterTypeSelectCellModel>& OnUpdateSelect() { return onUpdateSelect; }

private:
    void OnUpdateCell(Handle<CenterTypeSelectCell> cell) override
    {
        if (cell && IsInRange(models, cell->Index()))
            cell->Setup(models[cell->Index()]);
    }

    // An index outside the pages raises no event, so subscribers receive only models from the
    // list.
    void OnUpdateView(int index) override
    {
        if (IsInRange(models, index))
            onUpdateSelect.Invoke(models[index]);
    }

    std::vector<CenterTypeSelectCellModel> models;
    Event<CenterTypeSelectCellModel> onUpdateSelect;
};

/// Lets the player choose in which unit type a member is to be the centre, with the skills of each type.
class TownMemberCenterTypeSelectLayer final : public ViewLayerOf<TownMemberCenterTypeSelectProperties> {
    /// The skills are shown as just learnt.
    static constexpr int displaySkillLevel = 1;

    void InitializeOnce() override;
    void OnLayerAppearOnce() override;
    void AfterConfirm();

    void Select(UnitType type);
    void Decide();

    Handle<CenterTypeSelectCarousel> carousel;
    Handle<TownMemberCenterSkillList> centerSkillList;
    Handle<CommonPushButton> touchCloseButton;
    Handle<CommonPushButton> decideButton;
    std::vector<Handle<TweenAnimation>> appearTweens;
    // Key of the toast shown when the player decides on the type in which the member is the centre
    // already.
    std::string selectedToastKey;
    FIELDS(carousel, centerSkillList, touchCloseButton, decideButton, appearTweens, selectedToastKey)

    UnitType currentUnitType{};
    // Set by Select to the page last settled on, and read by Decide as the player's choice.
    UnitType selectedUnitType{};
    // Whether the member is the deck's centre, read once when the layer appears and not refreshed
    // afterwards.
    bool isSelectedCenterAvatar = false;
};

void TownMemberCenterTypeSelectLayer::InitializeOnce()
{
    touchCloseButton->OnClickUp().Subscribe(this, [this] { PopView(); });
    decideButton->OnClickUp().Subscribe(this, [this] { Decide(); });
    carousel->OnUpdateSelect().Subscribe(this, [this](const CenterTypeSelectCellModel& model) {
        // Settling again on the type already shown is skipped, which saves rebuilding the skill
        // list.
        if (model.UnitType != selectedUnitType)
            Select(model.UnitType);
    });
}

void TownMemberCenterTypeSelectLayer::OnLayerAppearOnce()
{
    const auto arguments = GetProperties();
    currentUnitType = arguments->CurrentUnitType();
    // Both this flag and currentUnitType must be set before Select, which derives the button
    // colour from them.
    isSelectedCenterAvatar = EntityRepository::Get<DeckEntity>()->CenterAvatarId() == arguments->AvatarId();
    centerSkillList->Initialize(displaySkillLevel, {});

    // Selecting before the carousel is set up means that an event for its starting page finds the
    // type already selected and is ignored.
    Select(currentUnitType);
    carousel->Setup(currentUnitType, isSelectedCenterAvatar);
    for (const auto& tween : appearTweens)
        tween->Restart();
}

void TownMemberCenterTypeSelectLayer::Select(UnitType type)
{
    selectedUnitType = type;
    // The argument is false only for the current type of a member who is the centre, the same case
    // that DecideCenterType answers with AlreadySelected. The button still takes clicks then, and
    // Decide answers with the toast.
    decideButton->SetColor(type != currentUnitType || !isSelectedCenterAvatar);

    // Skills are looked up by unit type alone, so the list does not depend on which member is
    // shown.
    const MainUnitSkillInfoModel skills(
        Table<MainUnitSkillData>().Where(&MainUnitSkillData::UnitType, type),
        Table<MainUnitTypeSkillData>().FirstWhere(&MainUnitTypeSkillData::UnitType, type));
    centerSkillList->Setup(skills, displaySkillLevel, false, true, EntityRepository::Get<PlayerEntity>()->Player->rank);
}

void TownMemberCenterTypeSelectLayer::Decide()
{
    const auto arguments = GetProperties();
    const CenterTypeChoice choice =
        DecideCenterType(arguments->AvatarId(), selectedUnitType, currentUnitType, isSelectedCenterAvatar,
                         arguments->CenterTypeChangeParameter()->FromSceneName);
    switch (choice.Decision) {
    case CenterTypeDecision::AlreadySelected: return ShowLocalizedToast(this, selectedToastKey);
    case CenterTypeDecision::NoUnit: return;
    case CenterTypeDecision::ChangeCenterMember: {
        const auto confirm = New<CenterChangeConfirmProperties>();
        confirm->SetUnitId(choice.UnitId);
        // The confirmation gets the same parameter object, not a new one, so that a response
        // stored there can be seen by AfterConfirm.
        confirm->SetCenterTypeChangeParameter(arguments->CenterTypeChangeParameter());
        Director().Push(ViewNames::TownProfileCenterChangeConfirm, confirm).OnResult(this, [this] { AfterConfirm(); });
        return;
    }
    case CenterTypeDecision::ChangeType: {
        const auto confirm = New<TownMemberCenterTypeSelectConfirmProperties>();
        confirm->SetUnitId(choice.UnitId);
        confirm->SetCenterTypeChangeParameter(arguments->CenterTypeChangeParameter());
        Director().Push(ViewNames::TownMemberCenterTypeSelectConfirmDialog, confirm).OnResult(this, [this] {
            AfterConfirm();
        });
        return;
    }
    }
}

// A confirmation left without a change leaves the choice open; the message box that takes its place once a change
// without items is made answers here too, and the change is over.
void TownMemberCenterTypeSelectLayer::AfterConfirm()
{
    const auto& parameter = *GetProperties()->CenterTypeChangeParameter();
    if (parameter.UnitMainUnitChangeResponse)
        CenterTypeChangeUtility::PopTo(parameter);
}

} // namespace

REGISTER_COMPONENT(CenterTypeSelectCell);
REGISTER_COMPONENT(CenterTypeSelectCarousel);
REGISTER_COMPONENT(TownMemberCenterTypeSelectLayer);

} // namespace Orvel
