/*
 * Plays the queued board effects one after another, each on the panel that fits its type. All
 * three panels are hidden first; then PlayEffect takes one effect from the entity's queue and
 * hands itself to the panel as the callback that continues the chain. The layer pops itself once
 * the queue is found empty.
 */
#include "engine/scene/component_registry.h"
#include "network/entities/guild/group_links_entity.h"
#include "town/guild/grouplinks/group_links_effect_panels.h"
#include "view/view_layer.h"

namespace Orvel::GroupLinks {
namespace {

/// Plays what the boards have waiting, oldest first, and closes when nothing is left.
class TownGroupLinksEffectLayer final : public ViewLayer {
    void OnLayerAppearOnce() override
    {
        getGroupLinksCardEffect->GetObject()->SetActive(false);
        groupLinksSkillEffect->ActiveEffectTargets(false);
        completeGroupLinksSkillEffect->ActiveEffectTargets(false);
        PlayEffect();
    }

    void PlayEffect()
    {
        auto& queue = EntityRepository::Get<GroupLinksEntity>()->GroupLinksEffectInfo;
        if (queue.empty())
            return PopView();
        const Ref<IGroupLinksEffect> effect = queue.front();
        // Taken off before it plays, because the callback returns to PlayEffect, which would
        // otherwise find the same effect at the front again.
        queue.pop_front();
        const auto next = [this] { PlayEffect(); };
        // An effect of none of these types is dropped, and the next one is tried at once.
        if (const auto card = effect.As<GetCardGroupLinksEffect>())
            getGroupLinksCardEffect->Play(*card, next);
        else if (const auto release = effect.As<ReleaseSkillGroupLinksEffect>())
            groupLinksSkillEffect->Play(*release, next);
        else if (const auto rankup = effect.As<RankupSkillGroupLinksEffect>())
            groupLinksSkillEffect->Play(*rankup, next);
        else if (const auto complete = effect.As<CompleteSkillGroupLinksEffect>())
            completeGroupLinksSkillEffect->Play(*complete, next);
        else
            PlayEffect();
    }

    Handle<GetGroupLinksCardEffect> getGroupLinksCardEffect;
    Handle<GroupLinksSkillEffect> groupLinksSkillEffect;
    Handle<CompleteGroupLinksSkillEffect> completeGroupLinksSkillEffect;
    FIELDS(getGroupLinksCardEffect, groupLinksSkillEffect, completeGroupLinksSkillEffect)
};

REGISTER_COMPONENT(TownGroupLinksEffectLayer);

} // namespace
} // namespace Orvel::GroupLinks
