#include "base/log.h"
#include "common/widgets/buttons/common_push_button.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/text.h"
#include "network/entities/guild/guild_flower_stand_entity.h"
#include "town/guild/flower_stand/flower_stand_properties.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"

namespace Orvel::FlowerStand {
namespace {

/// One stand's line of the level-up notice: its name, the level it had and the level it has.
class FlowerStandLevelUpDetail final : public Component {
public:
    void Setup(std::string_view name, int before, int after)
    {
        nameText->SetText(name);
        beforeText->Format(before);
        afterText->Format(after);
    }

private:
    Handle<Text> nameText;
    Handle<UILocalizationText> beforeText;
    Handle<UILocalizationText> afterText;
    FIELDS(nameText, beforeText, afterText)
};

/// Tells which stands have gone up a level, and clears the news.
class TownFlowerStandLevelUpLayer final : public ViewLayer {
    void InitializeOnce() override
    {
        closeButton->OnClickUp().Subscribe(this, [this] { PopOwnView(popProperties); });
        const auto entity = EntityRepository::Get<GuildFlowerStandEntity>();
        const auto& stands = entity->FlowerStands();
        // Line i is the i-th stand's. A stand past the last line is left out.
        for (size_t i = 0; i < details.size(); ++i) {
            const bool isShown = i < stands.size() && stands[i]->is_level_up;
            details[i]->SetActive(isShown);
            if (isShown)
                details[i]->Setup(stands[i]->Name, stands[i]->Level - 1, stands[i]->Level);
        }
        for (size_t i = details.size(); i < stands.size(); ++i)
            if (stands[i]->is_level_up)
                LogWarning("A flower stand with no row in the level-up notice: {}", stands[i]->flower_stand_id);
        entity->FinishLevelUp();
    }

    Handle<CommonPushButton> closeButton;
    std::vector<Handle<FlowerStandLevelUpDetail>> details;
    FIELDS(closeButton, details)

    Ref<PopTownFlowerStandLevelUpProperties> popProperties = New<PopTownFlowerStandLevelUpProperties>();
};

REGISTER_COMPONENT(FlowerStandLevelUpDetail);
REGISTER_COMPONENT(TownFlowerStandLevelUpLayer);

} // namespace
} // namespace Orvel::FlowerStand
