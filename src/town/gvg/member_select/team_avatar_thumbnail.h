#pragma once

#include "engine/scene/component.h"

#include <glm/vec2.hpp>

namespace Orvel {

class AvatarRarityBase;
class AvatarThumbnail;
class CommonPushButton;
class GvgUnitBase;

/// A unit of a guild-war team: her face, her rarity's rim and the mark of the week's favourites. With a button, a tap
/// shows her name and power in a tooltip.
class TeamAvatarThumbnail final : public Component {
public:
    void OnWake() override;
    /// The centre photo of the player's own main unit is shown in her own decks.
    void Setup(const Ref<GvgUnitBase>& unit, bool isMineDeck);

private:
    Handle<AvatarThumbnail> avatarThumbnail;
    Handle<AvatarRarityBase> rarityBase;
    Handle<EngineObject> bestMark;
    Handle<CommonPushButton> button;
    glm::vec2 tooltipOffset{0};
    FIELDS(avatarThumbnail, rarityBase, bestMark, button, tooltipOffset)

    Ref<GvgUnitBase> unit;
};

} // namespace Orvel
