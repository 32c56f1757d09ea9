/*
 * Fills one cell of the bonus list from a BonusCellParameter. Setup sets the texts, the lock and
 * the time limit and leaves the picture to ShowPicture, which turns on the object for the bonus
 * type and turns off the rest. The one action, a click on the purchase button, opens the shop and
 * is wired up in OnWake.
 */
#include "town/produce/dialogs/bonus_cell.h"

#include "common/arguments/shop_top_properties.h"
#include "common/thumbnails/memoria_thumbnails.h"
#include "common/thumbnails/pictures.h"
#include "common/widgets/buttons/common_push_button.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/cards/memoria.h"
#include "masterdata/common_setting.h"
#include "masterdata/localization_text.h"
#include "ui/effects/color_amount.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_director.h"
#include "view/view_names.h"

namespace Orvel::Produce {
namespace {

void Grey(ColorAmount& picture, bool isGrey)
{
    // A locked picture gets the default amount of SetAmount, an unlocked one gets 1.
    isGrey ? picture.SetAmount() : picture.SetAmount(1);
}

} // namespace

void BonusCell::OnWake()
{
    // Subscribed here and not in Setup, which can run many times on one cell and would add another
    // subscription each time.
    purchaseButton->OnClickUp().Subscribe(this, [] {
        const auto arguments = New<ShopTopProperties>();
        arguments->SetMenuTypes({ShopMenuType::shop});
        arguments->SetFirstSelectMenuId(ToValue(CommonSettingType::vip_shop_menu_id));
        ViewDirector::Current().Push(ViewNames::TownShopTop, arguments);
    });
}

void BonusCell::Setup(const BonusCellParameter& parameter)
{
    lockObject->SetActive(parameter.IsLock);
    ShowPicture(parameter);
    // A locked passport gets no button, as the way to the shop is offered for skills alone.
    purchaseButton->SetActive(parameter.BonusType == BonusType::Skill && parameter.IsLock);
    purchaseButtonText->SetLocalizationKey(purchaseByShopLocalizationKey);

    titleText->SetColor(parameter.IsLock ? disableTitleColor : enableTitleColor);
    titleText->SetText(parameter.Title);
    // Set both ways on each call, so a cell that is filled again does not go on showing the time
    // limit of its former bonus.
    limitTimeObject->SetActive(parameter.LimitTime.has_value());
    if (parameter.LimitTime)
        limitTimeText->SetText(parameter.LimitTime->ToString(LocalizationText::Get(limitTimeLocalizationKey)));
    descriptionText->SetText(parameter.Description);
}

void BonusCell::ShowPicture(const BonusCellParameter& parameter)
{
    const BonusType type = parameter.BonusType;
    skillIcon->SetActive(type == BonusType::Skill);
    passportThumbnail->SetActive(type == BonusType::Passport);
    memoriaObject->SetActive(type == BonusType::Memoria);
    subUnitMemoiraObject->SetActive(type == BonusType::SubUnitMemoria);

    // SubUnitMemoria has no branch, because switching its object on above is all that it needs.
    if (type == BonusType::Skill) {
        skillIcon->Setup(SkillIcon::Type::Passive, parameter.Id);
        Grey(*skillThumbnailColorAmount, parameter.IsLock);
    } else if (type == BonusType::Passport) {
        Grey(*passportThumbnailColorAmount, parameter.IsLock);
    } else if (type == BonusType::Memoria) {
        // The lookup can give a null row, which is logged, so the thumbnail is set up only when
        // the row exists.
        if (const Row<MemoriaData> memoria = Table<MemoriaData>().FirstOrDefaultWithErrorLog(parameter.Id))
            memoriaThumbnail->Setup(*memoria, true, parameter.Count);
    }
}

REGISTER_COMPONENT(BonusCell);

} // namespace Orvel::Produce
