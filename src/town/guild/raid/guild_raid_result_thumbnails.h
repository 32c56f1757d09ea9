#pragma once

#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "ui/scroll/infinite_grid_scroll.h"

namespace Orvel {
class AvatarThumbnail;
class CanvasGroup;
class CommonItemTypeThumbnail;
class TimelineDirector;
class UILocalizationText;
enum class GuildHuntRarity : int32_t;
enum class ItemType : int32_t;
enum class UnitType : int32_t;
} // namespace Orvel

namespace Orvel::Guild {

class RaidResultThumbnail;

/// A member's thumbnail of the score screen announces itself when it first runs, to be handed its damage. Town broker.
struct RaidResultThumbnailInitializeMessage {
    Handle<RaidResultThumbnail> Thumbnail;
};

/// A member of the score screen, whose damage counts up from 0.
class RaidResultThumbnail final : public Component {
public:
    void OnStart() override;
    void Setup(int avatarId, UnitType unitType, int64_t score, bool isCenter);
    int64_t Pv() const { return pv; }

private:
    Handle<AvatarThumbnail> avatarThumbnail;
    Handle<UILocalizationText> pvText;
    float duration = 0.7f;
    Ease ease = Ease::OutQuad;
    FIELDS(avatarThumbnail, pvText, duration, ease)

    int64_t pv = 0;
    Tween counting;
};

/// A reward of the score screen: shown at once, or covered by the treasure box of its rarity until it opens.
class RaidResultRewardThumbnail final : public InfiniteGridCell {
public:
    void Setup(ItemType itemType, int id, int64_t quantity, GuildHuntRarity rarity, bool isParticipation,
               bool isTweened);
    void StartTreasureEffect(bool isSkip);
    bool IsUncovered() const;

private:
    Handle<CommonItemTypeThumbnail> thumbnail;
    Handle<CommonItemTypeThumbnail> treasureBoxThumbnail;
    Handle<EngineObject> participationObj;
    Handle<CanvasGroup> rewardCanvas;
    Handle<CanvasGroup> treasureBoxCanvas;
    Handle<TimelineDirector> openTreasureBoxAnimation;
    FIELDS(thumbnail, treasureBoxThumbnail, participationObj, rewardCanvas, treasureBoxCanvas, openTreasureBoxAnimation)
};

} // namespace Orvel::Guild
