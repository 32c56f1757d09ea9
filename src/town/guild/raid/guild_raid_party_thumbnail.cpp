/*
 * Shows a raid party member with her raise or lower marks and rate, and plays the burst around her
 * face. The full Setup works the marks out from the day's correction and her birthday, while the
 * other Setup copies them from a thumbnail that has been set up already.
 * GuildRaidThumbnailAnimation builds its tweens once in OnStart and keeps them paused;
 * PlayAnimation on the thumbnail restarts them together with the scale animation.
 */
#include "town/guild/raid/guild_raid_party_thumbnail.h"

#include "base/log.h"
#include "common/thumbnails/avatar_thumbnails.h"
#include "core/system/game_calendar.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/particles.h"
#include "engine/ui/tween_animation.h"
#include "masterdata/guild/guild_raid.h"
#include "masterdata/table.h"
#include "masterdata/units/character.h"
#include "ui/text/ui_localization_text.h"

#include <cmath>

namespace Orvel::Guild {

Tween GuildRaidThumbnailAnimation::Grow(const Handle<Image>& square, float size, float seconds) const
{
    return Tweens::Resize(this, square->GetRectTransform(), Vector2(size, size), seconds);
}

void GuildRaidThumbnailAnimation::OnStart()
{
    const Sequence horizontal(this);
    // The squares move in pairs, so the shorter list sets the count: three on the left and two on
    // the right give two pairs. With a moveSquareTo of 120, the left one goes to -120 and the
    // right one to 120.
    for (size_t i = 0; i < squareLeft.size() && i < squareRight.size(); ++i) {
        const auto& left = squareLeft[i];
        const auto& right = squareRight[i];
        horizontal
            .Join(Tweens::AnchoredMove(this, left->GetRectTransform(), Axis::Horizontal, -moveSquareTo,
                                       moveSquareMoveDuration)
                      .SetDelay(i == 0 ? 0 : moveInterval))
            .Join(Tweens::Fade(this, left, 1, moveSquareFadeDuration).SetEase(curve))
            .Join(Grow(left, moveSquareSize, moveSquareMoveDuration))
            .Join(Tweens::AnchoredMove(this, right->GetRectTransform(), Axis::Horizontal, moveSquareTo,
                                       moveSquareMoveDuration))
            .Join(Grow(right, moveSquareSize, moveSquareMoveDuration))
            .Join(Tweens::Fade(this, right, 1, moveSquareFadeDuration).SetEase(curve));
    }
    // The light starts at once and the line follows after largeSquareDelay. largeSquareMoveSpeed
    // is passed as a duration, so a larger value makes the burst slower: at 0.4 with a delay of
    // 0.1, this part takes 0.5 in all.
    const Sequence large(this);
    large.Join(Grow(largeSquareLight, largeSquareSize, largeSquareMoveSpeed))
        .Join(Tweens::Fade(this, largeSquareLight, 1, largeSquareMoveSpeed).SetEase(curve))
        .Join(Grow(largeSquareLine, largeSquareSize, largeSquareMoveSpeed).SetDelay(largeSquareDelay))
        .Join(Tweens::Fade(this, largeSquareLine, 1, largeSquareMoveSpeed).SetEase(curve).SetDelay(largeSquareDelay));

    mainSequence = Sequence(this);
    mainSequence.Join(horizontal).Join(large);
    // A finished sequence has to stay alive, since PlayAnimation restarts this same one for each
    // attack. The pause keeps it from running before the first of them.
    mainSequence.SetAutoKill(false);
    mainSequence.Pause();
}

void GuildRaidThumbnailAnimation::PlayAnimation()
{
    mainSequence.Restart();
    particle->Play();
}

REGISTER_COMPONENT(GuildRaidThumbnailAnimation);

void GuildRaidPartyThumbnail::Setup(const GuildRaidDamageCorrectionSettingData* damageCorrection,
                                    const GuildRaidDamageCorrectionScheduleData* schedule, int avatarId,
                                    UnitType unitType, int characterId, bool isCenter)
{
    this->avatarId = avatarId;
    this->isCenter = isCenter;
    this->unitType = unitType;

    // A raising correction settles it without looking at the birthday. In the other cases, a null
    // correction included, her birthday alone turns the raise mark on.
    const bool buff = damageCorrection && damageCorrection->CorrectionType == GuildRaidDamageCorrectionType::buff
                          ? true
                          : IsBirthDay(characterId);
    const bool debuff = damageCorrection && damageCorrection->CorrectionType == GuildRaidDamageCorrectionType::debuff;
    iconBuff->SetActive(buff);
    iconDebuff->SetActive(debuff);
    // Without a schedule row there is no rate to show, though the mark still tells of the birthday.
    const bool showsRate = (buff || debuff) && schedule;
    // Set on each call, so a badge left from an earlier member goes away when there is no rate. If
    // both marks are on, the rate, text and colour below are those of the raise.
    bonusScaleImage->SetActive(showsRate);
    if (showsRate) {
        // In single precision, as the server rounds it: 0.58 is 58.
        const float rate = buff ? schedule->DamageUpRate : schedule->DamageDownRate;
        // The product has to stay a float: 0.58f * 100.0f rounds to 58, while the same product in
        // double falls just below it and the floor would give 57.
        const float percent = rate * 100.0f;
        bonusScaleText->SetLocalizationKey(buff ? buffLocalizationKey : debuffLocalizationKey);
        bonusScaleText->Set(static_cast<int>(std::floor(percent)));
        bonusScaleImage->SetColor(buff ? buffColor : debuffColor);
    }
    thumbnail->Setup(avatarId, unitType, false, true, true, {}, isCenter);
}

// Reads the marks' own active flags instead of working them out again, so no correction rows are
// needed and both thumbnails agree even if the game's date has turned in between.
void GuildRaidPartyThumbnail::Setup(const GuildRaidPartyThumbnail& partyThumbnail, bool isCenter)
{
    avatarId = partyThumbnail.avatarId;
    unitType = partyThumbnail.unitType;
    iconBuff->SetActive(partyThumbnail.iconBuff->IsActiveSelf());
    iconDebuff->SetActive(partyThumbnail.iconDebuff->IsActiveSelf());
    thumbnail->Setup(avatarId, unitType, false, true, true, {}, isCenter);
}

void GuildRaidPartyThumbnail::PlayAnimation()
{
    thumbnailAnimation->PlayAnimation();
    scaleAnimation->Restart();
}

// An unknown id is logged and counts as no birthday, so the thumbnail is still set up.
bool GuildRaidPartyThumbnail::IsBirthDay(int characterId)
{
    const auto character = Table<CharacterData>().FirstOrDefault(characterId);
    if (!character) {
        LogError("{0} : no such characterId", characterId);
        return false;
    }
    return character->IsJoin() && character->IsBirthDay(GameCalendar::CurrentDate());
}

REGISTER_COMPONENT(GuildRaidPartyThumbnail);

} // namespace Orvel::Guild
