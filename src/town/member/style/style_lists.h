#pragma once

#include "base/colour.h"
#include "engine/reactive/stream.h"
#include "town/member/style/style_models.h"
#include "ui/scroll/scroll_settings.h"

namespace Orvel {

class CanvasGroup;
class CommonPushButton;
class InfiniteGridScroll;
class MemberStyleThumbnail;
class Text;
class TweenAnimation;
class UILocalizationText;
class UITextureLoader;

namespace StyleSelect {

/// What a list that slides in and out over the others shares.
class SlidingStyleList : public Component {
public:
    void Refresh();
    void Clear();
    /// Takes touches again, and plays its way in; with `isForceComplete`, to the end at once.
    void PlayInAnimation(bool isForceComplete);
    void PlayOutAnimation(bool isForceComplete);
    void In() { PlayInAnimation(false); }
    void Out() { PlayOutAnimation(false); }
    /// The index of each cell that reports a tap.
    Stream<int> OnCellTapped() const;

protected:
    static void Play(const std::vector<Handle<TweenAnimation>>& animations, bool isForceComplete);

    Handle<CanvasGroup> canvasGroup;
    Handle<InfiniteGridScroll> scroll;
    std::vector<Handle<TweenAnimation>> inAnimations;
    std::vector<Handle<TweenAnimation>> outAnimations;
    FIELDS(canvasGroup, scroll, inAnimations, outAnimations)
};

class CostumeThemeList final : public SlidingStyleList {
public:
    void Setup(std::vector<Ref<CostumeThemeModel>> themes);
    const std::vector<Ref<CostumeThemeModel>>& Models() const { return models; }

private:
    std::vector<Ref<CostumeThemeModel>> models;
};

class CostumeList final : public SlidingStyleList {
public:
    /// Its filtered costumes, from the top.
    void Setup(Ref<CostumeThemeModel> theme);
    /// As they were when listed.
    const std::vector<Ref<CostumeModel>>& Models() const { return costumes; }

private:
    Ref<CostumeThemeModel> model;
    std::vector<Ref<CostumeModel>> costumes;
};

class HairList final : public Component {
public:
    void Setup(std::vector<Ref<HairModel>> hairs);
    void Refresh();
    const std::vector<Ref<HairModel>>& Models() const { return models; }
    /// The index of each cell that reports a tap.
    Stream<int> OnCellTapped() const;

private:
    Handle<InfiniteGridScroll> scroll;
    FIELDS(scroll)

    std::vector<Ref<HairModel>> models;
};

class CostumeThemeListCell final : public InfiniteGridCell {
public:
    void Setup(const Ref<CostumeThemeModel>& model);
    void OnWake() override;

private:
    Handle<CommonPushButton> button;
    Handle<MemberStyleThumbnail> thumbnail;
    Handle<UILocalizationText> nameText;
    Handle<EngineObject> goEquippedBadge;
    Handle<EngineObject> newBadge;
    Handle<EngineObject> goSelect;
    Handle<EngineObject> goPossession;
    Handle<UITextureLoader> possessionIcon;
    Handle<UILocalizationText> possessionText;
    Handle<EngineObject> goBonus;
    FIELDS(button, thumbnail, nameText, goEquippedBadge, newBadge, goSelect, goPossession, possessionIcon,
           possessionText, goBonus)

    Ref<CostumeThemeModel> model;
};

/// A costume or a hair style of the lists: its name, marks and price.
class StyleListCell : public InfiniteGridCell {
public:
    void OnWake() override;

protected:
    /// The price, when it is not held and may be exchanged.
    void ShowPrice(const IStylePurchaseModel& model);
    virtual void OnClick() = 0;

    Handle<CommonPushButton> button;
    Handle<Text> nameText;
    Handle<EngineObject> goEquippedBadge;
    Handle<EngineObject> newBadge;
    Handle<EngineObject> goSelect;
    Handle<EngineObject> goPrice;
    Handle<UITextureLoader> priceIcon;
    Handle<UILocalizationText> priceText;
    Color shortageColor{0.94f, 0.35f, 0.37f};
    FIELDS(button, nameText, goEquippedBadge, newBadge, goSelect, goPrice, priceIcon, priceText, shortageColor)

    Color defaultColor;
};

class CostumeListCell final : public StyleListCell {
public:
    void Setup(const Ref<CostumeModel>& model);

private:
    void OnClick() override;

    Handle<EngineObject> goBonus;
    FIELDS_WITH_BASE(StyleListCell, goBonus)

    Ref<CostumeModel> model;
};

class HairListCell final : public StyleListCell {
public:
    void Setup(const Ref<HairModel>& model);

private:
    void OnClick() override;

    Ref<HairModel> model;
};

/// One event's bonus for the costume's theme.
class MemberStyleEventBonusCell final : public Component {
public:
    void Setup(const RaidCostumeBonusGroupData& group);

private:
    Handle<Text> eventNameText;
    Handle<UILocalizationText> styleBonusText;
    FIELDS(eventNameText, styleBonusText)
};

/// A bonus rate as a percentage, as single precision gives it.
std::string BonusPercentText(float bonusRate);

} // namespace StyleSelect
} // namespace Orvel
