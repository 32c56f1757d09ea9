#include "town/memoria/arcanum/arcanum_information.h"

#include "base/containers/collections.h"
#include "common/thumbnails/avatar_thumbnails.h"
#include "common/thumbnails/memoria_thumbnails.h"
#include "common/widgets/buttons/common_push_button.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/cards/arcanum.h"
#include "masterdata/cards/memoria.h"
#include "masterdata/units/avatar.h"
#include "messages/town_broker.h"
#include "town/memoria/arcanum/arcanum_messages.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel {

REGISTER_COMPONENT(ArcanumItemIcon);
REGISTER_COMPONENT(ArcanumInformation);

void ArcanumItemIcon::OnWake()
{
    avatarButton->OnClickUp().Subscribe(this, [this] { OnClick(); });
    memoriaButton->OnClickUp().Subscribe(this, [this] { OnClick(); });
}

void ArcanumItemIcon::Setup(const ArcanumResonanceItemSettingData& shown, bool isUnLockShown)
{
    setting = RefTo(&shown);
    isUnLock = isUnLockShown;
    const ArcanumConditionType type = shown.ArcanumConditionType;
    avatarButton->SetActive(type == ArcanumConditionType::avatar);
    memoriaButton->SetActive(type == ArcanumConditionType::memoria);
    jewelIcon->SetActive(type == ArcanumConditionType::jewel);
    isPrerelease = false;
    if (type == ArcanumConditionType::avatar) {
        const auto avatar = Table<SubUnitAvatarData>().FirstOrDefault(shown.ConditionId);
        isPrerelease = !avatar || !avatar->IsValid();
        if (avatar)
            avatarThumbnail->Setup(avatar->Id, avatar->Rarity);
    } else if (type == ArcanumConditionType::memoria) {
        const auto memoria = Table<MemoriaData>().FirstOrDefault(shown.ConditionId);
        isPrerelease = !memoria || !memoria->IsValid();
        if (memoria)
            memoriaThumbnail->Setup(*memoria, isUnLock, 0);
    }
    lockCover->SetActive(!isUnLock);
    prereleaseIcon->SetActive(isPrerelease);
}

void ArcanumItemIcon::OnClick() const
{
    if (!setting)
        return;
    TownBroker::PublishIfInTown(ArcanumClickUpConditionIconMessage{setting->ArcanumConditionType, setting->ConditionId,
                                                                   isUnLock, isPrerelease});
}

void ArcanumInformation::OnWake()
{
    resonanceButton->OnClickUp().Subscribe(this, [this] {
        if (arcanum)
            TownBroker::PublishIfInTown(ArcanumInfomationCellMessage{arcanum, false});
    });
}

void ArcanumInformation::Setup(const Row<ArcanumData>& shown, bool isGrayout, bool isOnlyDetail)
{
    Show(shown, false, {}, {}, {}, isGrayout, isOnlyDetail);
}

void ArcanumInformation::SetupForOtherPlayer(const Row<ArcanumData>& shown,
                                             const std::vector<Ref<UnitPlayerAvatar>>& avatars,
                                             const std::vector<Ref<MemoriaMemoria>>& memorias,
                                             const std::vector<int>& openArcanumIds, bool isGrayout, bool isOnlyDetail)
{
    Show(shown, true, avatars, memorias, openArcanumIds, isGrayout, isOnlyDetail);
}

void ArcanumInformation::Show(const Row<ArcanumData>& shown, bool isOtherPlayer,
                              const std::vector<Ref<UnitPlayerAvatar>>& avatars,
                              const std::vector<Ref<MemoriaMemoria>>& memorias, const std::vector<int>& openArcanumIds,
                              bool isGrayout, bool isOnlyDetail)
{
    arcanum = shown;
    nameText->SetText(shown->Name);
    descriptionText->SetText(shown->Description().value_or(""));
    const Rows<ArcanumResonanceItemSettingData> settings = shown->ResonanceItemSettings();
    for (size_t i = 0; i < conditionIcons.size(); ++i) {
        const bool isShown = i < settings.size();
        conditionIcons[i]->SetActive(isShown);
        if (!isShown)
            continue;
        const auto& setting = *settings[i];
        conditionIcons[i]->Setup(setting, ArcanumUtility::IsUnLockConditionItem(setting.ConditionId, shown->Id,
                                                                                setting.ArcanumConditionType,
                                                                                isOtherPlayer, avatars, memorias));
    }
    conditionCountText->Format(shown->UnLockConditionCount(isOtherPlayer, avatars, memorias), shown->ConditionCount());
    resonanceButton->SetActive(!isOnlyDetail && !isOtherPlayer);
    completeMark->SetActive(!isOnlyDetail && shown->IsResonated(isOtherPlayer, openArcanumIds));
    grayoutCover->SetActive(isGrayout);
}

} // namespace Orvel
