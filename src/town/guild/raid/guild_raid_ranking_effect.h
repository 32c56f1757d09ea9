#pragma once

#include "engine/scene/component.h"
#include "engine/scene/geometry.h"
#include "masterdata/item_type.h"
#include "messages/tooltip_messages.h"

#include <functional>
#include <vector>

// The final places of the raid's last day and week, played over a blurred screen when the raid opens, and the reward
// icons that show what a place has won.

namespace Orvel {
class CommonItemThumbnail;
class CommonItemTypeThumbnail;
class CommonPushButton;
class ScreenTransition;
class TimelineDirector;
class UILocalizationText;
struct GuildRaidRankingResult;
struct GuildRaidRankingResultResponse;
} // namespace Orvel

namespace Orvel::Guild {

/// A reward: an item with its count, or a guild icon. A tap tells what it is.
class RewardThumbnail final : public Component {
public:
    void Setup(ItemType type, int id, int64_t quantity);
    void SetupGuildThumbnail(int iconId);

    void OnWake() override;

private:
    struct TooltipData {
        int Id = 0;
        Orvel::TooltipType TooltipType = Orvel::TooltipType::Item;
        Orvel::ItemType ItemType{};
    };

    Handle<CommonItemTypeThumbnail> itemTypeThumbnail;
    Handle<CommonItemThumbnail> itemThumbnail;
    Handle<CommonPushButton> button;
    Vector2 tooltipOffset{0, 70};
    FIELDS(itemTypeThumbnail, itemThumbnail, button, tooltipOffset)

    TooltipData tooltipData;
};

/// One final place, the player's or the guild's, with what it has won: the items first, then the guild icons.
class RankingInformation final : public Component {
public:
    void Setup(const GuildRaidRankingResult& result);

private:
    std::string rankingTitleKey;
    Handle<UILocalizationText> rankingTitleText;
    Handle<UILocalizationText> rankingValueText;
    std::vector<Handle<RewardThumbnail>> rewardThumbnails;
    FIELDS(rankingTitleKey, rankingTitleText, rankingValueText, rewardThumbnails)
};

/// The places of a day, a week, or both. Its timeline stops at each of its marks until the player taps.
class RankingEffect final : public Component {
public:
    void Play(std::function<void()> callback, const GuildRaidRankingResultResponse& response, bool hasDaily,
              bool hasWeekly);

    void OnWake() override;

private:
    Handle<TimelineDirector> playableDirector;
    /// Only those of the periods that it shows.
    OptionalHandle<RankingInformation> dailyPersonalInformation;
    OptionalHandle<RankingInformation> dailyGroupInformation;
    OptionalHandle<RankingInformation> weeklyPersonalInformation;
    OptionalHandle<RankingInformation> weeklyGroupInformation;
    std::vector<Handle<CommonPushButton>> buttons;
    FIELDS(playableDirector, dailyPersonalInformation, dailyGroupInformation, weeklyPersonalInformation,
           weeklyGroupInformation, buttons)

    Subscription stopped;
};

/// Asks for the final places and plays the effect that fits them, over a blurred screen that takes every tap
/// meanwhile.
class RankingEffectCanvas final : public Component {
public:
    /// `onEnded` runs once the effect has been played, when there was nothing to play, or when the request was given
    /// up. It is a callback rather than a routine to wait for: an error's box pauses the screen, and a paused screen's
    /// routines are cut short.
    void Play(std::function<void()> onEnded);

    void OnWake() override;
    void OnDestroy() override;

private:
    void PlayEffect(const GuildRaidRankingResultResponse& response);
    /// Lets go of the screen below.
    void End();

    float blurFadeTime = 0.3f;
    Handle<RankingEffect> dailyRankingEffect;
    Handle<RankingEffect> weeklyRankingEffect;
    Handle<RankingEffect> dailyAndWeeklyRankingEffect;
    Handle<EngineObject> graphicRaycaster;
    Handle<Transform> blurParent;
    FIELDS(blurFadeTime, dailyRankingEffect, weeklyRankingEffect, dailyAndWeeklyRankingEffect, graphicRaycaster,
           blurParent)

    Handle<ScreenTransition> blurredScreen;
    std::function<void()> ended;
};

} // namespace Orvel::Guild
