/*
 * Shows the guild's stands in a fixed set of slots, with the enhancements left and their reset
 * time, and leads to the effect list. The first appearance reads the stand ids, fills the slots
 * and then decides on a join notice. Coming back from another view requests the overview again and
 * redraws from the entity, still with the ids read at first. A redraw can itself push the level-up
 * view.
 */
#include "common/dialogs/common_dialog_properties.h"
#include "common/menu/menu_wiring.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/buttons/touch_buttons.h"
#include "engine/scene/component_registry.h"
#include "masterdata/localization_text.h"
#include "network/api_request_task.h"
#include "network/apis/guild/flower_stand.h"
#include "network/entities/guild/guild_entity.h"
#include "network/entities/guild/guild_flower_stand_entity.h"
#include "town/guild/flower_stand/flower_stand_widgets.h"
#include "view/view_layer.h"
#include "view/view_names.h"

namespace Orvel::FlowerStand {
namespace {

/// The guild's stands side by side, the day's offerings left, and the way to everything they have unlocked.
class TownFlowerStandTopLayer final : public ViewLayer {
    void InitializeOnce() override
    {
        closeButton->Button()->OnClickUp().Subscribe(this, [this] { PopView(); });
        MenuWiring::OnTap(this, openEffectListButton,
                          [] { Director().Push(ViewNames::TownFlowerStandOpenEffectListDialog); });
    }

    // The ids are read first because UpdateFlowerStand matches slots to them. It runs before the
    // notice check, so a level-up view is pushed ahead of the notice when both are due.
    void OnLayerAppearOnce() override
    {
        flowerStandIds = EntityRepository::Get<GuildFlowerStandEntity>()->GetIds();
        UpdateFlowerStand(*EntityRepository::Get<GuildFlowerStandEntity>());
        CheckFirstDayOfJoin();
    }

    void OnFinishResumeAnimationFrom(const std::string& viewName, const Ref<Properties>& /*result*/) override
    {
        // Without this exit, a redraw that pushed the level-up view would lead to another request
        // and redraw as soon as that view closed.
        if (viewName == ViewNames::TownFlowerStandLevelUp)
            return;
        QueueRequest(FlowerStandOverviewRequest(), this,
                     [this](const auto&) { UpdateFlowerStand(*EntityRepository::Get<GuildFlowerStandEntity>()); });
    }

    void UpdateFlowerStand(const GuildFlowerStandEntity& entity)
    {
        growResetTimer->Setup(entity.RemainingEnhanceCount, entity.ResetEnhanceCountAt);
        // A slot without a stand stays hidden.
        for (size_t i = 0; i < thumbnails.size(); ++i) {
            thumbnails[i]->SetActive(i < flowerStandIds.size());
            if (i < flowerStandIds.size())
                thumbnails[i]->Setup(flowerStandIds[i], false, true);
        }
        if (entity.IsLevelUp())
            Director().Push(ViewNames::TownFlowerStandLevelUp);
    }

    /// Once in each guild joined while the stands are still closed to the player.
    void CheckFirstDayOfJoin()
    {
        const auto guild = EntityRepository::Get<GuildEntity>();
        if (guild->IsFlowerStandFirstDayOfJoin())
            return;
        const int guildId = guild->Guild->guild_id;
        if (GuildEntity::DisplayedFlowerStandFirstDayOfJoinGuildId() == guildId)
            return;
        // Saved before the box is pushed, so the check above stops a second notice for the same
        // guild. A different guild id, say 8 after 5, passes it again.
        GuildEntity::SetDisplayedFlowerStandFirstDayOfJoinGuildId(guildId);
        const auto box = New<CommonDialogProperties>();
        box->SetTitle(LocalizationText::Get("TownFlowerStandFirstDayOfJoinDialog-Title"));
        box->SetMessage(LocalizationText::Get("TownFlowerStandFirstDayOfJoinDialog-Message"));
        box->SetBackButton(LocalizationText::Get("dialog_button_ok"));
        Director().Push(ViewNames::CommonDialog, box);
    }

    Handle<CommonTouchCloseButton> closeButton;
    Handle<CommonPushButton> openEffectListButton;
    std::vector<Handle<FlowerStandCell>> thumbnails;
    Handle<FlowerStandGrowResetTimer> growResetTimer;
    FIELDS(closeButton, openEffectListButton, thumbnails, growResetTimer)

    std::vector<int> flowerStandIds;
};

REGISTER_COMPONENT(TownFlowerStandTopLayer);

} // namespace
} // namespace Orvel::FlowerStand
