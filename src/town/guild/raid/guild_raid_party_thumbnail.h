#pragma once

#include "base/colour.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

namespace Orvel {
class AvatarThumbnail;
class Image;
class ParticleEmitter;
class TweenAnimation;
class UILocalizationText;
enum class UnitType : int32_t;
struct GuildRaidDamageCorrectionScheduleData;
struct GuildRaidDamageCorrectionSettingData;
} // namespace Orvel

namespace Orvel::Guild {

/// The burst of light squares around a member's face when she attacks.
class GuildRaidThumbnailAnimation final : public Component {
public:
    void OnStart() override;
    /// From the start, delays included.
    void PlayAnimation();

private:
    Tween Grow(const Handle<Image>& square, float size, float seconds) const;

    Ease curve = Ease::OutQuad;
    std::vector<Handle<Image>> squareLeft;
    std::vector<Handle<Image>> squareRight;
    float moveSquareTo = 120;
    float moveSquareMoveDuration = 0.4f;
    float moveSquareFadeDuration = 0.6f;
    float moveInterval = 0.1f;
    float moveSquareSize = 20;
    Handle<Image> largeSquareLine;
    Handle<Image> largeSquareLight;
    float largeSquareMoveSpeed = 0.4f;
    float largeSquareSize = 160;
    float largeSquareDelay = 0.1f;
    Handle<ParticleEmitter> particle;
    FIELDS(curve, squareLeft, squareRight, moveSquareTo, moveSquareMoveDuration, moveSquareFadeDuration, moveInterval,
           moveSquareSize, largeSquareLine, largeSquareLight, largeSquareMoveSpeed, largeSquareSize, largeSquareDelay,
           particle)

    Sequence mainSequence;
};

/// A member of the raid party: her face, and whether her damage is raised or lowered today, and by how much.
class GuildRaidPartyThumbnail final : public Component {
public:
    /// `damageCorrection` is null when no correction applies to her today.
    void Setup(const GuildRaidDamageCorrectionSettingData* damageCorrection,
               const GuildRaidDamageCorrectionScheduleData* schedule, int avatarId, UnitType unitType, int characterId,
               bool isCenter);
    /// Her face and marks as another thumbnail shows them; the rate badge stays as it is.
    void Setup(const GuildRaidPartyThumbnail& partyThumbnail, bool isCenter);
    void PlayAnimation();
    /// On the game's date, which turns at five in the morning. Graduated members have none.
    static bool IsBirthDay(int characterId);

    int AvatarId() const { return avatarId; }
    bool IsCenter() const { return isCenter; }
    UnitType GetUnitType() const { return unitType; }

private:
    Handle<EngineObject> iconBuff;
    Handle<EngineObject> iconDebuff;
    Handle<AvatarThumbnail> thumbnail;
    Handle<GuildRaidThumbnailAnimation> thumbnailAnimation;
    Handle<TweenAnimation> scaleAnimation;
    Handle<Image> bonusScaleImage;
    Handle<UILocalizationText> bonusScaleText;
    Color buffColor;
    Color debuffColor;
    std::string buffLocalizationKey = "add_type_ratio_format";
    std::string debuffLocalizationKey = "TownGuildRaidLayer-29";
    FIELDS(iconBuff, iconDebuff, thumbnail, thumbnailAnimation, scaleAnimation, bonusScaleImage, bonusScaleText,
           buffColor, debuffColor, buffLocalizationKey, debuffLocalizationKey)

    int avatarId = 0;
    bool isCenter = false;
    UnitType unitType{};
};

} // namespace Orvel::Guild
