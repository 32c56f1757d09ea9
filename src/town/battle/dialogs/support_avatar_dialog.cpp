#include "town/battle/dialogs/support_avatar_dialog.h"

#include "base/containers/collections.h"
#include "common/thumbnails/avatar_thumbnails.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "town/battle/battle_messages.h"
#include "ui/text/ui_localization_text.h"

#include <algorithm>

namespace Orvel::Battle {
namespace {

/// The thumbnails that a page lists at most. A page is made with one, and makes the others from it the first time it
/// lists that many: a battle keeps the dialog for as long as it lasts, shown or not, and the produce's battle for the
/// town's life, where six pages of twelve thumbnails made up four objects in ten of the battle's layer.
constexpr int SlotsAPage = 12;

} // namespace

void SupportAvatarDialog::OnWake()
{
    AvatarDialogBase::OnWake();
    Broker::Receive<UpdateAvatarThumbnail>().Subscribe(this, [this] {
        if (IsActiveSelf() && Any(targetAvatars, &Avatar::IsForward)) {
            DropAvatarsOnField();
            Refresh();
        }
    });
    dialog->OnTabChanged().Subscribe(this, [this](int index, bool isSelected) {
        if (isSelected && ownerInfoList.size() > 1) {
            SetTargetAvatars(index);
            Refresh();
        }
    });
}

void SupportAvatarDialog::Open(const AvatarList& supports)
{
    AvatarDialogBase::Open();
    avatars = supports;
    const auto ownerOf = [](const Ref<Avatar>& avatar) {
        return OwnerInfo{avatar->UserInfo->owner_id, avatar->UserInfo->owner_name};
    };
    ownerInfoList = Take(Distinct(Select(avatars, ownerOf)), Count(avatarContents));

    CommonUniqueDialog::Parameters parameters = dialog->CurrentParameters();
    parameters.contentParameters.clear();
    for (int i = 0; i < Count(avatarContents); ++i) {
        avatarContents[i]->SetActive(false);
        if (i < Count(ownerInfoList))
            parameters.contentParameters.push_back(
                {.rectTransform = avatarContents[i], .title = ownerInfoList[i].name});
    }

    tabBar->SetActive(ownerInfoList.size() > 1);
    if (ownerInfoList.size() <= 1) {
        SetTargetAvatars(0);
        DropAvatarsOnField();
        Refresh();
    }
    dialog->Open(parameters);
}

void SupportAvatarDialog::SetTargetAvatars(int ownerInfoIndex)
{
    const std::string ownerId = AtOrDefault(ownerInfoList, ownerInfoIndex).id;
    targetAvatars = Where(avatars, [&](const Ref<Avatar>& avatar) { return avatar->UserInfo->owner_id == ownerId; });
    displayAvatarContent = At(avatarContents, ownerInfoIndex);
}

void SupportAvatarDialog::DropAvatarsOnField()
{
    std::erase_if(targetAvatars,
                  [](const Ref<Avatar>& avatar) { return avatar->FieldType != Constants::FieldType::Reserve; });
}

void SupportAvatarDialog::Refresh()
{
    auto thumbnails = displayAvatarContent->GetComponentsInChildren<AvatarThumbnailName>(Inactive::Include);
    GrowFromFirst(thumbnails, std::min<size_t>(targetAvatars.size(), SlotsAPage));
    for (int i = 0; i < Count(thumbnails); ++i) {
        thumbnails[i]->SetActive(i < Count(targetAvatars));
        if (i < Count(targetAvatars))
            thumbnails[i]->SetupBattleAvatar(*targetAvatars[i]->BattleUnitAvatar(), i);
    }
    countText->Set(Count(targetAvatars));
    emptySupport->SetActive(targetAvatars.empty());
}

REGISTER_COMPONENT(SupportAvatarDialog);

} // namespace Orvel::Battle
