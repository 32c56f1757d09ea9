#pragma once

#include "base/time/date_time.h"
#include "ui/scroll/scroll_settings.h"

namespace Orvel {
class Image;
class LayoutElement;
class ProfileThumbnail;
struct Sprite;
class Text;
class UILocalizationText;
struct GuildRaidAttackPlayer;
} // namespace Orvel

namespace Orvel::Guild {

/// A player's line in the raid's ranking or damage history: icon, name, damage and how long ago the attack was.
class GuildRaidProfileThumbnail final : public InfiniteGridCell {
public:
    NESTED_ENUM(Ranking, First = 1, Second, Third);

    /// With a medal for places 1 to 3.
    void SetupRanking(const GuildRaidAttackPlayer& player, DateTimeOffset attackedAt, int64_t damage, bool isMyself,
                      int ranking);
    /// With a line above it when `isSeparation`, and at least `minHeight` tall.
    void SetupHistory(const GuildRaidAttackPlayer& player, DateTimeOffset attackedAt, int64_t damage, bool isMyself,
                      bool isSeparation, float minHeight);
    void Setup(const GuildRaidAttackPlayer& player, DateTimeOffset attackedAt, int64_t damage, bool isMyself);
    void UpdateTime();

    void OnWake() override;

private:
    Handle<Text> timeText;
    Handle<Text> playerNameText;
    Handle<UILocalizationText> scoreText;
    Handle<ProfileThumbnail> thumbnail;
    Handle<Image> top3Image;
    Handle<Image> thumbnailBaseImage;
    Ref<Sprite> firstImage;
    Ref<Sprite> secondImage;
    Ref<Sprite> thirdImage;
    Ref<Sprite> defaultBaseImage;
    Ref<Sprite> ownBaseImage;
    Handle<EngineObject> horizontalLineObj;
    Handle<LayoutElement> layoutElement;
    FIELDS(timeText, playerNameText, scoreText, thumbnail, top3Image, thumbnailBaseImage, firstImage, secondImage,
           thirdImage, defaultBaseImage, ownBaseImage, horizontalLineObj, layoutElement)

    DateTimeOffset attackedAt;
};

} // namespace Orvel::Guild
