#pragma once

#include "engine/tween/tween.h"
#include "engine/ui/graphics/image.h"

namespace Orvel {

/// Wipes a group of graphics in or out, in the shape of a greyscale rule picture laid over this object's rectangle.
class SeparationTransition : public Component {
public:
    NESTED_ENUM(ImageType, Image, RawImage);
    NESTED_ENUM(AutoPlayMode, None, Normal, Reverse);

    static constexpr float MinValue = 0.0001f;
    static constexpr float MaxValue = 1;

    void Play(bool isSkip = false) { Run(MinValue, MaxValue, isSkip); }
    void Reverse(bool isSkip = false) { Run(MaxValue, MinValue, isSkip); }
    /// Jumps to where playing by itself would end.
    void Complete();
    bool IsPlaying() const { return tweener.IsPlaying(); }

    void SetGraphics(std::vector<Handle<Graphic>> value);
    /// The graphic that holds the rule picture.
    Handle<Graphic> RuleGraphic() const;

    void OnWake() override;
    void OnEnable() override;

private:
    void BuildTargets();
    void Run(float from, float to, bool isSkip);
    void SetProgress(float progress);

    ImageType imageType = ImageType::Image;
    OptionalHandle<Image> ruleImage;
    OptionalHandle<RawImage> ruleRawImage;
    /// A note for whoever edits the layout.
    bool showRuleGraphic = false;
    std::vector<Handle<Graphic>> graphics;
    float brighten = 0;
    /// Of the soft edge, in shades of the rule from 0 to 1.
    float width = 0;
    float duration = 1;
    Ease ease = Ease::Linear;
    AutoPlayMode autoPlayMode = AutoPlayMode::None;
    bool isFirstEnableOnly = false;
    FIELDS(imageType, ruleImage, ruleRawImage, showRuleGraphic, graphics, brighten, width, duration, ease, autoPlayMode,
           isFirstEnableOnly)

    bool isFirst = true;
    /// The effect's material for each material that a target had.
    std::unordered_map<Ref<Material>, Ref<Material>> materials;
    Tween tweener;
};

} // namespace Orvel
