/*
 * Runs the last two steps of a change of type: a confirmation that sends the request, and a result
 * dialog that shows the returned items. The two share one CenterTypeChangeParameter, in which the
 * confirmation stores the server's response and from which the result dialog reads it. Closing the
 * confirmation pops only its own view, whereas closing the result hands the parameter to PopTo to
 * leave the whole flow.
 */
#include "base/containers/collections.h"
#include "common/arguments/center_type_properties.h"
#include "common/center_member/center_type_change_utility.h"
#include "common/dialogs/items/grant_list.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "common/widgets/items/item_cells.h"
#include "engine/scene/component_registry.h"
#include "masterdata/localization_text.h"
#include "masterdata/units/character.h"
#include "masterdata/units/unit.h"
#include "network/api_request_task.h"
#include "network/apis/player/item_records.h"
#include "network/apis/units/unit.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"

namespace Orvel {
namespace {

/// Asks whether the member is to take the chosen type, and has the server make the change.
class TownMemberCenterTypeSelectConfirmDialogLayer final
    : public ViewLayerOf<TownMemberCenterTypeSelectConfirmProperties> {
    void InitializeOnce() override;
    void Confirm();

    Handle<CommonUniqueDialog> dialog;
    Handle<UILocalizationText> confirmText;
    FIELDS(dialog, confirmText)
};

void TownMemberCenterTypeSelectConfirmDialogLayer::InitializeOnce()
{
    dialog->OnClickButton().Subscribe(this, [this](ButtonType type) {
        if (type == ButtonType::Normal1)
            Confirm();
    });
    dialog->OnClosed().Subscribe(this, [this] { PopOwnView(); });
    // An unknown unit is logged and leaves the text unformatted, but the dialog still opens.
    if (const auto unit = Table<MainUnitData>().FirstOrDefaultWithErrorLog(GetProperties()->UnitId()))
        confirmText->Format(unit->Character()->Name, ToName(unit->UnitType));
    dialog->Open();
}

void TownMemberCenterTypeSelectConfirmDialogLayer::Confirm()
{
    UnitMainunitChangeRequest request;
    request.unit_id = GetProperties()->UnitId();
    QueueRequest(request, this, [this](const Ref<UnitMainunitChangeResponse>& response) {
        // The selection screen holds the same parameter and takes a response in it as the sign
        // that the change is done, so the response is stored before this view is replaced.
        const auto parameter = GetProperties()->CenterTypeChangeParameter();
        parameter->UnitMainUnitChangeResponse = response;
        CenterTypeChangeUtility::ReplaceWithChangeResult(parameter, false);
    });
}

/// Shows what a change of the centre gave back, and offers to go on to the centre's skills.
class TownMemberCenterTypeChangedDialogLayer final : public ViewLayerOf<TownMemberCenterTypeChangedProperties> {
    void InitializeOnce() override;

    Handle<CommonUniqueDialog> dialog;
    Handle<InfiniteGridScroll> gridScroll;
    Handle<UILocalizationText> commentText;
    Handle<EngineObject> skillEnhanceText;
    FIELDS(dialog, gridScroll, commentText, skillEnhanceText)

    Ref<UnitMainunitChangeResponse> response;
};

// The response must be in the parameter before this view starts, because the item grid is filled
// from it.
void TownMemberCenterTypeChangedDialogLayer::InitializeOnce()
{
    const auto arguments = GetProperties();
    const auto parameter = arguments->CenterTypeChangeParameter();
    response = parameter->UnitMainUnitChangeResponse;
    dialog->OnClosed().Subscribe(this, [parameter] { CenterTypeChangeUtility::PopTo(*parameter); });

    const bool isChangeCenterMember = arguments->IsChangeCenterMember();
    // This is a reference to the dialog's own settings, so the title and buttons are written
    // through it before Open.
    auto& look = dialog->CurrentParameters();
    // The title is given by localization key, so the literal one is emptied.
    look.title.clear();
    look.titleLocalization = isChangeCenterMember ? "TownMemberCenterTypeChangedDialog-CenterSelect-Title"
                                                  : "TownMemberCenterTypeChangedDialog-TypeSelect-Title";

    // While the centre's skills are locked, no button handler is set, the button list is replaced
    // by a single Back button, and the enhancement text is hidden by the same flag below.
    const bool isUnlocked = CenterTypeChangeUtility::IsCenterSkillUnlocked();
    if (isUnlocked) {
        dialog->OnClickButton().Subscribe(this, [parameter](ButtonType type) {
            if (type == ButtonType::Normal1)
                CenterTypeChangeUtility::ReplaceEnhanceSkill(parameter);
        });
    } else {
        look.buttonParameters = {{ButtonType::Back, "", "TownMemberCenterTypeChangedDialog-CloseButton"}};
    }
    dialog->Open();

    FillGrid<CommonItemListCell>(*gridScroll, ToCommonItemListContents(response->updated_items));
    commentText->SetLocalizationKey(isChangeCenterMember ? "TownMemberCenterTypeChangedDialog-CenterSelect-Comment"
                                                         : "TownMemberCenterTypeChangedDialog-TypeSelect-Comment");
    skillEnhanceText->SetActive(isUnlocked);
}

} // namespace

REGISTER_COMPONENT(TownMemberCenterTypeSelectConfirmDialogLayer);
REGISTER_COMPONENT(TownMemberCenterTypeChangedDialogLayer);

} // namespace Orvel
