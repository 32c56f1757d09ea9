#pragma once

#include "engine/tween/tween.h"
#include "town/battle/model/avatar_status.h"

namespace Orvel {

class CanvasGroup;
class EmissionSwitch;
class Image;
class Text;
class UITextureLoader;

namespace Battle {

/// A glow for each kind of state that a unit is in. Buffs and debuffs take turns.
class AvatarStatusEffect final : public Component {
public:
    void Play(const std::vector<Ref<AvatarStatus>>& statuses);
    void Clear();

    void OnWake() override { Clear(); }

    void OnDestroy() override { alternation.DropAll(); }
    void OnDisable() override { Clear(); }

private:
    void PlayBuffDebuffAnimation();
    void StopBuffDebuffAnimation();

    float buffDebuffChangeSeconds = 3;
    Handle<EmissionSwitch> buffEffect, debuffEffect, specialEffect, trustEffect;
    FIELDS(buffDebuffChangeSeconds, buffEffect, debuffEffect, specialEffect, trustEffect)

    Lifetime alternation;
    bool isAlternating = false;
};

/// The name of a state, which drifts past the unit who has just entered it.
class AvatarStatusNameEffect final : public Component {
public:
    NESTED_ENUM(Type, Buff, Debuff, Special, Trust);

    struct ColorInfo {
        Type type = Type::Buff;
        Color nameColor = Color::White();
        Color baseColor = Color::White();
        FIELDS(type, nameColor, baseColor)
    };

    void Play(Type type, std::string_view stateName);
    void Stop();
    bool IsPlayingAnimation() const { return sequence.IsPlaying(); }

    void OnDisable() override { Stop(); }

private:
    Handle<Text> nameText;
    Handle<Image> baseImage;
    std::vector<ColorInfo> colorInfoList;
    Handle<CanvasGroup> canvasGroup;
    Handle<RectTransform> baseObject;
    float moveDistance = 0;
    float fadeDuration = 0;
    float interval = 0;
    FIELDS(nameText, baseImage, colorInfoList, canvasGroup, baseObject, moveDistance, fadeDuration, interval)

    Sequence sequence;
};

/// The icons of a unit's states, a page at a time when there are too many.
class AvatarStatusThumbnailList final : public Component {
public:
    void Setup(std::vector<int> resourceIds);
    void Stop();

    void OnDisable() override { Stop(); }

private:
    void FillPage();
    void StartPaging();

    std::vector<Handle<UITextureLoader>> thumbnails;
    Handle<CanvasGroup> canvasGroup;
    /// The seconds that a page lasts, and the shares of them spent appearing, staying and going.
    float changeDuration = 2;
    float fadeInRatio = 0.2f;
    float fadeWaitRatio = 0.7f;
    float fadeOutRatio = 0.1f;
    FIELDS(thumbnails, canvasGroup, changeDuration, fadeInRatio, fadeWaitRatio, fadeOutRatio)

    std::vector<int> ids;
    /// Of the page's first id.
    int currentIndex = 0;
    Sequence sequence;
};

} // namespace Battle
} // namespace Orvel
