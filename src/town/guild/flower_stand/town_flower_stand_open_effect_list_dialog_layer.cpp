/*
 * Lists the effects the guild's stands have unlocked, in a dialog with one grid for the members'
 * effects and one for the guild's. The grids are made ready and the dialog opened first; when the
 * layer appears, the stands' levels are looked up, turned into two lists and bound to the grids.
 * Closing the dialog takes the view away with it.
 */
#include "common/widgets/dialogs/dialog_frame.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "network/entities/guild/guild_flower_stand_entity.h"
#include "town/guild/flower_stand/flower_stand_widgets.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "view/view_layer.h"

namespace Orvel::FlowerStand {
namespace {

/// Everything the guild's stands have unlocked: the skills of every member, and the guild's own effects.
class TownFlowerStandOpenEffectListDialogLayer final : public ViewLayer {
    void InitializeOnce() override
    {
        statusGridScroll->Initialize();
        guildGridScroll->Initialize();
        // Subscribed before Open, so no close can come before the handler that pops this view.
        dialog->OnClosed().Subscribe(this, [this] { PopOwnView(); });
        dialog->Open();
    }

    void OnLayerAppearOnce() override
    {
        const auto stands = EntityRepository::Get<GuildFlowerStandEntity>();
        // A stand the guild does not have, and a locked one, stand at level 0.
        GuildEffects effects = UnlockedEffects([&](int flowerStandId) {
            const auto stand = stands->GetFlowerStandOrNull(flowerStandId);
            return stand ? stand->Level : 0;
        });
        statusList = std::move(effects.Status);
        guildList = std::move(effects.Guild);
        Show(*statusGridScroll, statusList, statusEmptyMessageObject);
        Show(*guildGridScroll, guildList, guildEmptyMessageObject);
    }

    // Fills one grid and shows its message exactly when it has no lines, so one grid can be empty
    // while the other has content.
    static void Show(InfiniteGridScroll& grid, const EffectLines& lines, const Handle<EngineObject>& emptyMessage)
    {
        BindEffectLines(grid, lines);
        emptyMessage->SetActive(lines.empty());
    }

    Handle<CommonUniqueDialog> dialog;
    Handle<InfiniteGridScroll> statusGridScroll;
    Handle<InfiniteGridScroll> guildGridScroll;
    Handle<EngineObject> statusEmptyMessageObject;
    Handle<EngineObject> guildEmptyMessageObject;
    FIELDS(dialog, statusGridScroll, guildGridScroll, statusEmptyMessageObject, guildEmptyMessageObject)

    EffectLines statusList;
    EffectLines guildList;
};

REGISTER_COMPONENT(TownFlowerStandOpenEffectListDialogLayer);

} // namespace
} // namespace Orvel::FlowerStand
