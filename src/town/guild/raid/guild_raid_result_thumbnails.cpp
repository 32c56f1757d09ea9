/*
 * Counts a member's damage up on the score screen and keeps a reward under its treasure box until
 * it is opened. The member's thumbnail announces itself on start, and its tween then feeds both
 * the text and the value read from outside. The reward's cell has no separate flag for its state:
 * the alpha of `rewardCanvas` is what gets set, raised and asked for.
 */
#include "town/guild/raid/guild_raid_result_thumbnails.h"

#include "common/thumbnails/avatar_thumbnails.h"
#include "common/thumbnails/item_thumbnails.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/timeline/timeline_director.h"
#include "engine/ui/graphics/canvas.h"
#include "masterdata/guild/guild.h"
#include "masterdata/item_type.h"
#include "masterdata/table.h"
#include "masterdata/tables/media/sound_types.h"
#include "messages/town_broker.h"
#include "sound/se_playback.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel::Guild {

void RaidResultThumbnail::OnStart()
{
    TownBroker::CurrentOrGlobal().Publish(RaidResultThumbnailInitializeMessage{Handle<RaidResultThumbnail>(this)});
}

void RaidResultThumbnail::Setup(int avatarId, UnitType unitType, int64_t score, bool isCenter)
{
    avatarThumbnail->Setup(avatarId, unitType, false, true, true, {}, isCenter);
    pv = 0;
    pvText->Format(pv);
    // The tween runs over progress, not over the score, which may be too large for a float. A
    // score of 1000 at progress 0.5 shows 500, and the end takes the exact score instead of a
    // rounded product.
    counting = Tweens::Value(this, 0, 1, duration, [this, score](float progress) {
                   pv = progress >= 1 ? score : static_cast<int64_t>(static_cast<double>(score) * progress);
                   pvText->Format(pv);
               }).SetEase(ease);
}

void RaidResultRewardThumbnail::Setup(ItemType itemType, int id, int64_t quantity, GuildHuntRarity rarity,
                                      bool isParticipation, bool isTweened)
{
    // A reused cell may still be opening its former box. Evaluating at time 0 puts the animated
    // values back to the first frame, and this comes before the alphas below so that it cannot
    // overwrite them.
    if (openTreasureBoxAnimation->IsPlaying()) {
        openTreasureBoxAnimation->SetTime(0);
        openTreasureBoxAnimation->Evaluate();
        openTreasureBoxAnimation->Stop();
    }
    participationObj->SetActive(isParticipation);
    const bool isUncovered = isParticipation || isTweened;
    rewardCanvas->SetAlpha(isUncovered ? 1.0f : 0.0f);
    treasureBoxCanvas->SetAlpha(isUncovered ? 0.0f : 1.0f);
    if (!isUncovered) {
        const auto box = Table<GuildHuntTreasureBoxData>().FirstWhere(&GuildHuntTreasureBoxData::Rarity, rarity);
        treasureBoxThumbnail->Setup(ItemType::consumable_item, box ? box->ItemId : 0, 0, true, {}, false);
        treasureBoxThumbnail->SetEnableTooltip(false);
        // A closed box tells nothing of how many it holds.
        treasureBoxThumbnail->HideOuterBottom();
    }
    // The reward is filled in even while covered, so opening the box only has to reveal it.
    thumbnail->Setup(itemType, id, quantity, true, {}, false);
}

void RaidResultRewardThumbnail::StartTreasureEffect(bool isSkip)
{
    // A participation reward was never covered, so it has no box to open.
    if (participationObj->IsActiveSelf())
        return;
    openTreasureBoxAnimation->Play();
    if (!isSkip)
        PlaySe(SeType::ResultTreasureBoxOpenGuildRaid);
    // Skipping silences the sound but still plays the animation. Either way `IsUncovered` turns
    // true as the opening begins, not when it ends.
    rewardCanvas->SetAlpha(1);
}

bool RaidResultRewardThumbnail::IsUncovered() const
{
    return rewardCanvas->Alpha() >= 1;
}

REGISTER_COMPONENT(RaidResultThumbnail);
REGISTER_COMPONENT(RaidResultRewardThumbnail);

} // namespace Orvel::Guild
