/*
 * Fills the icons of the member top's list and passes their taps on. A cell takes one page of
 * models and hands each to the icon at the same index, and the icon keeps its model and draws from
 * it. A tap goes the other way: the button wakes the icon's stream, which the cell turns into an
 * action named after the icon's place.
 */
#include "town/member/top/member_top_avatar_icon.h"

#include "common/thumbnails/avatar_thumbnails.h"
#include "common/thumbnails/marks.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/notices/common_badge.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/tween_animation.h"

namespace Orvel {

REGISTER_COMPONENT(MemberTopAvatarIcon);
REGISTER_COMPONENT(MemberTopAvatarListCell);

void MemberTopAvatarIcon::OnWake()
{
    // A click before the first `Setup` publishes nothing, as no model is held yet. An empty slot
    // does have a model, so its tap is reported.
    button->OnClickUp().Subscribe(this, [this] {
        if (model)
            tapped.Publish();
    });
}

void MemberTopAvatarIcon::Setup(const Ref<MemberTopAvatarIconModel>& shown)
{
    model = shown;
    SetSelected(model->IsSelected);
    blankObject->SetActive(model->IsBlank());
    const bool hasAvatar = static_cast<bool>(model->Avatar());
    thumbnail->SetActive(hasAvatar);
    rarity->SetActive(hasAvatar);
    badge->SetActive(model->IsBadge());
    // An empty slot stops here, since the thumbnail and the rarity need an avatar. Its badge is
    // already set above, because an empty slot can carry the invitation.
    if (!hasAvatar)
        return;
    thumbnail->Setup(*model->TeamUnit(), false, false, model->TeamUnit()->IsMainUnit());
    rarity->Setup(model->Avatar()->GetRarity());
}

void MemberTopAvatarIcon::SetSelected(bool isSelected)
{
    SetActive(selectedAnimations, isSelected);
}

void MemberTopAvatarIcon::DOPlayBackwards(const std::vector<Handle<TweenAnimation>>& animations)
{
    for (const auto& animation : animations)
        animation->PlayBackwards();
}

void MemberTopAvatarIcon::SetActive(const std::vector<Handle<EngineObject>>& objects, bool isActive)
{
    for (const auto& object : objects)
        object->SetActive(isActive);
}

std::string MemberTopAvatarListCell::IconAction(int place)
{
    return "icon" + std::to_string(place);
}

void MemberTopAvatarListCell::OnWake()
{
    // `place` is captured by value, so each subscription keeps its own number, counted from 0.
    for (int place = 0; place < IconCount(); ++place)
        icons[static_cast<size_t>(place)]->OnTapped().Subscribe(this,
                                                                [this, place] { ReportAction(IconAction(place)); });
}

void MemberTopAvatarListCell::Setup(const MemberTopAvatarIconModels& models)
{
    // A short page hides its spare icons: with 5 icons and 3 models, places 3 and 4 go dark. They
    // come back when the cell is reused for a fuller page.
    for (size_t i = 0; i < icons.size(); ++i) {
        const bool isShown = i < models.size();
        icons[i]->GetObject()->SetActive(isShown);
        if (isShown)
            icons[i]->Setup(models[i]);
    }
}

} // namespace Orvel
