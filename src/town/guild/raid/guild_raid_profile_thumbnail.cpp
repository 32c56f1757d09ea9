/*
 * Fills one line of the ranking or of the damage history and keeps its "time ago" text current.
 * SetupRanking and SetupHistory each handle what is special to their list and share Setup for the
 * player, damage and time. The time of the attack is stored, so that the interval started in
 * OnWake can write the text anew without the caller.
 */
#include "town/guild/raid/guild_raid_profile_thumbnail.h"

#include "common/thumbnails/profile_thumbnails.h"
#include "core/settings/world_settings.h"
#include "engine/reactive/stream.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/ui/arrangement.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/text_utility.h"
#include "network/apis/guild/guild_raid_records.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel::Guild {

void GuildRaidProfileThumbnail::OnWake()
{
    // Each line keeps its own clock, so a pooled line's text stays current without the list being drawn again.
    const auto tick = [this] {
        // Hidden lines skip the work; their text is brought up to date by a later tick or by the
        // next Setup.
        if (IsActiveInHierarchy())
            UpdateTime();
    };
    tick();
    Streams::Interval(60, TimeMode::Real).Subscribe(this, [tick](int64_t) { tick(); });
}

void GuildRaidProfileThumbnail::SetupRanking(const GuildRaidAttackPlayer& player, DateTimeOffset attackedAt,
                                             int64_t damage, bool isMyself, int ranking)
{
    Setup(player, attackedAt, damage, isMyself);
    const Ref<Sprite> medals[] = {firstImage, secondImage, thirdImage};
    // Also guards the index below: place 2 takes medals[1], the second image, while 0 or 4 never
    // reaches the array.
    const bool isTop3 = ranking >= ToInt(Ranking::First) && ranking <= ToInt(Ranking::Third);
    top3Image->SetActive(isTop3);
    if (isTop3)
        top3Image->SetSprite(medals[ranking - 1]);
}

void GuildRaidProfileThumbnail::SetupHistory(const GuildRaidAttackPlayer& player, DateTimeOffset attackedAt,
                                             int64_t damage, bool isMyself, bool isSeparation, float minHeight)
{
    horizontalLineObj->SetActive(isSeparation);
    // A line that showed a medal before would keep it otherwise, since the shared Setup does not
    // touch the medal.
    top3Image->SetActive(false);
    layoutElement->minHeight = minHeight;
    // Tells the layout element that its field was written directly, after the new height is in
    // place.
    layoutElement->OnFieldsChanged();
    Setup(player, attackedAt, damage, isMyself);
}

void GuildRaidProfileThumbnail::Setup(const GuildRaidAttackPlayer& player, DateTimeOffset attackedAt, int64_t damage,
                                      bool isMyself)
{
    scoreText->Set(damage);
    // Must come before UpdateTime, which reads the member; otherwise a reused line would show the
    // age of its former attack.
    this->attackedAt = attackedAt;
    UpdateTime();
    playerNameText->SetText(player.name);
    thumbnail->SetupIconById(player.profile_icon_id, false, GameMode::stage, isMyself);
    thumbnail->SetupIconFrameById(player.profile_icon_frame_id);
    thumbnail->SetupPvpExFrame(player.player_id, WorldSettings::CurrentWorldId());
    thumbnailBaseImage->SetSprite(isMyself ? ownBaseImage : defaultBaseImage);
}

void GuildRaidProfileThumbnail::UpdateTime()
{
    timeText->SetText(TimeUtility::GetTimeAgoString(attackedAt));
}

REGISTER_COMPONENT(GuildRaidProfileThumbnail);

} // namespace Orvel::Guild
