/*
 * Lets the player choose the grades that are sold or remade by themselves, and saves the choice on
 * the server. The layer fills one content for selling and one for remaking from the produce
 * entity. Toggle changes stay local until the save button gathers both lists into one request, and
 * the entity changes only after that request succeeds. The remake side also depends on the
 * player's VIP level, which is read once when the layer is set up.
 */
#include "town/equipment/equipment_auto_remake_config.h"

#include "base/containers/collections.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "common/widgets/notices/common_lock.h"
#include "engine/scene/component_registry.h"
#include "masterdata/tables/shop/vip.h"
#include "network/api_request_task.h"
#include "network/apis/cards/equipment_disposal.h"
#include "network/apis/player/player_records.h"
#include "network/entities/player/player_entity.h"
#include "network/entities/player/produce_entity.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"

namespace Orvel::Equipment {

// Both kinds of tap end in SetChangeButton, so the text of the change button follows the toggles
// whether they move singly or together.
void EquipmentAutoRemakeConfigContent::OnWake()
{
    changeButton->OnClickUp().Subscribe(this, [this] { OnClickChange(); });
    for (const auto& info : buttonInfoList)
        info.button->OnClickUp().Subscribe(this, [this] { SetChangeButton(); });
}

void EquipmentAutoRemakeConfigContent::Setup(const std::vector<std::pair<EquipmentGradeType, bool>>& parameters)
{
    for (const auto& info : buttonInfoList) {
        // Matches by grade rather than by position, so the order of the incoming list does not
        // matter. If a grade appears twice, its first entry decides.
        const auto found = std::ranges::find(parameters, info.gradeType, &std::pair<EquipmentGradeType, bool>::first);
        info.button->SetIsOn(found != parameters.end() && found->second);
    }
    SetChangeButton();
}

// Returns the grades as plain integers, the form in which the save request carries them. With no
// toggle on, the list is empty.
std::vector<int> EquipmentAutoRemakeConfigContent::ValidGradeTypes() const
{
    std::vector<int> grades;
    for (const auto& info : buttonInfoList)
        if (info.button->IsOn())
            grades.push_back(ToInt(info.gradeType));
    return grades;
}

void EquipmentAutoRemakeConfigContent::SetChangeButton()
{
    // One toggle that is off is enough for select-all mode. With three toggles on, on and off, the
    // next tap turns all three on; with all three on, it clears them. An empty list counts as all
    // on.
    isAllSelectMode = Any(buttonInfoList, [](const ButtonInfo& info) { return !info.button->IsOn(); });
    changeButtonText->SetLocalizationKey(isAllSelectMode ? allSelectLocalizationKey : clearButtonLocalizationKey);
}

void EquipmentAutoRemakeConfigContent::OnClickChange()
{
    // The mode is still the one worked out before the tap, so every toggle gets the same value.
    // Only afterwards is it worked out again, which flips the button to the opposite action.
    for (const auto& info : buttonInfoList)
        info.button->SetIsOn(isAllSelectMode);
    SetChangeButton();
}

namespace {

/// Which grades the bulk battles sell or remake by themselves. Remaking opens at a VIP level.
class CommonEquipmentAutoRemakeConfigDialogLayer final : public ViewLayer {
public:
    NESTED_ENUM(TabType, Sale = 0, Remake = 1);

private:
    void InitializeOnce() override
    {
        dialog->OnClosed().Subscribe(this, [this] { PopOwnView(); });
        dialog->OnClickButton().Subscribe(this, [this](ButtonType type) {
            if (type == ButtonType::Normal1)
                Save();
        });
        // A tab change also reports the tab being left, so only the selected one may decide the
        // lock.
        dialog->OnTabChanged().Subscribe(this, [this](int index, bool isSelected) {
            if (isSelected)
                OnTabChanged(index);
        });
        const auto produce = EntityRepository::Get<ProduceEntity>();
        std::vector<std::pair<EquipmentGradeType, bool>> sales, remakes;
        for (const auto& sale : produce->BulkBattleAutoSales)
            sales.emplace_back(static_cast<EquipmentGradeType>(sale->grade_type), sale->is_auto_sale);
        for (const auto& remake : produce->BulkBattleAutoRemakes)
            remakes.emplace_back(static_cast<EquipmentGradeType>(remake->grade_type), remake->is_auto_remake);
        saleContent->Setup(sales);
        remakeContent->Setup(remakes);

        // Without a row for this bonus the required level falls to 0.
        const auto unlock = Table<VipBonusData>().FirstWhere(&VipBonusData::VipBonusType,
                                                             VipBonusType::unlock_bulk_battle_auto_disposal);
        const int unlockLevel = unlock ? unlock->VipLevel : 0;
        canAutoRemake = EntityRepository::Get<PlayerEntity>()->Player->VipLevel() >= unlockLevel;
        saveButton = dialog->GetCommonDialogButton(ButtonType::Normal1);
        // The save button, the level check and the lock are all prepared before the dialog opens,
        // because OnTabChanged relies on them.
        commonLock->Setup(unlockLevel);
        dialog->Open();
    }

    void OnTabChanged(int index)
    {
        // Only the remake tab can be locked. Below the VIP level, index 1 disables saving and
        // shows the lock, while index 0 enables saving again.
        const bool isLocked = index == ToInt(TabType::Remake) && !canAutoRemake;
        if (saveButton)
            saveButton->SetInteractable(!isLocked);
        commonLock->SetActive(isLocked);
    }

    void Save()
    {
        EquipmentBulkBattleAutoDisposalRequest request;
        request.sale_grade_types = saleContent->ValidGradeTypes();
        // Below the VIP level the remake toggles are left out of the request, whatever they show.
        if (canAutoRemake)
            request.remake_grade_types = remakeContent->ValidGradeTypes();
        QueueRequest(request, this, [this, request](const auto&) {
            // The entity receives the very lists that were sent, through the captured copy of the
            // request, so toggles moved while it was under way do not count.
            EntityRepository::Get<ProduceEntity>()->UpdateBulkBattleSaleAndRemake(request.sale_grade_types,
                                                                                  request.remake_grade_types);
            dialog->Close(true);
        });
    }

    Handle<CommonUniqueDialog> dialog;
    Handle<EquipmentAutoRemakeConfigContent> saleContent;
    Handle<EquipmentAutoRemakeConfigContent> remakeContent;
    Handle<CommonLock> commonLock;
    FIELDS(dialog, saleContent, remakeContent, commonLock)

    bool canAutoRemake = false;
    Handle<CommonDialogButton> saveButton;
};

} // namespace

REGISTER_COMPONENT(EquipmentAutoRemakeConfigContent);
REGISTER_COMPONENT(CommonEquipmentAutoRemakeConfigDialogLayer);

} // namespace Orvel::Equipment
