#pragma once

#include "base/colour.h"
#include "base/time/date_time.h"
#include "engine/reactive/stream.h"
#include "engine/scene/component.h"
#include "engine/scene/lifetime.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/guild/gvg.h"

#include <string>
#include <vector>

namespace Orvel {

class BonusCharacterThumbnail;
class ColorAmount;
class CommonPushButton;
class DragDetector;
class EngineObject;
class Graphic;
class Image;
class MapLandmarkInformationModel;
class Slider;
struct Sprite;
class TimelineDirector;
class UILocalizationText;
class UITextureLoader;

/// The attacking and the defending guild of a site, with how many teams each has placed there.
class LandmarkTeamParts final : public Component {
public:
    /// One side's row.
    struct Parts {
        Handle<Text> guildNameText;
        Color defaultGuildNameTextColor = Color::White();
        Handle<Image> background;
        /// Either may be absent.
        Handle<UILocalizationText> entryCountText;
        Color defaultEntryCountTextColor = Color::FromBytes(255, 202, 101);
        Handle<Graphic> icon;
        Color defaultIconColor = Color::White();
        FIELDS(guildNameText, defaultGuildNameTextColor, background, entryCountText, defaultEntryCountTextColor, icon,
               defaultIconColor)

        /// Without an override, each part takes its default colour.
        void Setup(std::string_view guildName, int entryCount, Color backgroundColor,
                   std::optional<Color> overrideColor) const;
    };

    /// Nothing happens while the war has not described the site.
    void Setup(int siteId);

private:
    Color ownTeamColor;
    Color attackSideColor;
    Color defenseSideColor;
    Color emptyBackgroundColor = Color::FromBytes(103, 110, 134);
    Color emptyTextColor = Color::FromBytes(181, 181, 185);
    Parts attackSideParts;
    Parts defenseSideParts;
    FIELDS(ownTeamColor, attackSideColor, defenseSideColor, emptyBackgroundColor, emptyTextColor, attackSideParts,
           defenseSideParts)
};

/// One site on the map: its icon, name and size, its teams, the own guild's flag and the effects of its fight.
class MapLandmarkInformation final : public Component {
public:
    struct ConquerEffect {
        GvgSiteType siteType{};
        std::vector<Handle<EngineObject>> objects;
        FIELDS(siteType, objects)
    };
    /// The glow round the chosen site, for a site of that size.
    struct FocusSprite {
        GvgSiteType siteType{};
        Ref<Sprite> sprite;
        FIELDS(siteType, sprite)
    };

    void OnWake() override;
    void OnDisable() override;
    /// Its site, tapped.
    Stream<Ref<MapLandmarkInformationModel>> OnTapped() const { return tapped; }

    void Setup(Ref<MapLandmarkInformationModel> model);
    void SetZoomScale(float scale);
    void PlayZoomScale(float scale, float duration, Ease ease);
    void UpdateTeamParts();
    void PlayChangeOwnerEffects();
    int SiteId() const;
    const Ref<MapLandmarkInformationModel>& Model() const { return model; }

    /// While false no change of owner is played.
    bool IsEnableGuildEffect = true;

private:
    bool IsFor(int siteId) const;
    void UpdateFlag();
    void UpdateFocus();
    void UpdateSiteStatusEffects();
    void StartCounterAttack();
    void UpdateCounterAttack();
    void EndCounterAttack();
    void StopChangeOwnerEffects();

    Handle<UITextureLoader> siteIconTexture;
    Handle<DragDetector> siteIconDragDetector;
    Handle<ColorAmount> iconColorAmount;
    Handle<Text> siteName;
    Handle<Text> siteTypeName;
    std::vector<Handle<Image>> siteTypeImages;
    Handle<CommonPushButton> button;
    Handle<LandmarkTeamParts> teamParts;
    Handle<EngineObject> goFlag;
    Handle<Transform> zoomScaler;
    Handle<EngineObject> goDeclareWarEffect;
    std::vector<ConquerEffect> conquerEffects;
    std::vector<Handle<EngineObject>> goCounterAttacks;
    Handle<UILocalizationText> counterAttackStartAtText;
    std::vector<Handle<EngineObject>> goFocusEffects;
    Handle<Image> focusImage;
    std::vector<FocusSprite> focusSprites;
    Handle<TimelineDirector> changeToOwnGuildEffect;
    Handle<TimelineDirector> changeToOtherGuildEffect;
    bool isMemberSelectMode = false;
    FIELDS(siteIconTexture, siteIconDragDetector, iconColorAmount, siteName, siteTypeName, siteTypeImages, button,
           teamParts, goFlag, zoomScaler, goDeclareWarEffect, conquerEffects, goCounterAttacks,
           counterAttackStartAtText, goFocusEffects, focusImage, focusSprites, changeToOwnGuildEffect,
           changeToOtherGuildEffect, isMemberSelectMode)

    Ref<MapLandmarkInformationModel> model;
    Subject<Ref<MapLandmarkInformationModel>> tapped;
    Lifetime counterAttackTicker;
    Tween zoomTween;
};

/// A road between two sites, along which an attack in which the guild takes part is drawn.
class MapLandmarkLine final : public Component {
public:
    /// The road's picture where the larger of the two sites is of that size.
    struct LineSprite {
        GvgSiteType siteType{};
        Ref<Sprite> sprite;
        FIELDS(siteType, sprite)
    };

    void Setup(Row<GvgSiteLinkData> siteLink);

private:
    void PlayEffect(int fromSiteId, int toSiteId, Handle<EngineObject> effect, Vector3 fromPos, Vector3 toPos);

    Handle<Image> lineImage;
    std::vector<LineSprite> lineSprites;
    Handle<EngineObject> goEffect1;
    Handle<EngineObject> goEffect2;
    float effectDuration = 1;
    Ease effectEase = Ease::Linear;
    float effectHideInterval = 0.5f;
    float effectInterval = 3;
    float effectStartFluctuation = 0.5f;
    FIELDS(lineImage, lineSprites, goEffect1, goEffect2, effectDuration, effectEase, effectHideInterval, effectInterval,
           effectStartFluctuation)

    Row<GvgSiteLinkData> siteLink;
    Lifetime effects;
};

/// The phase, the time to the next, the declarations left and the conquest's progress.
class GvgDirectionTimerUI final : public Component {
public:
    void OnWake() override;
    void OnDestroy() override
    {
        gaugeTicker.DropAll();
        tourTicker.DropAll();
    }
    void UpdateUI();
    void Hide();
    void UpdateRemainingWarDeclarableCount();

private:
    void SetupTourStatus(const std::string& key, DateTimeOffset endAt, std::function<void()> endAction);
    void UpdateConquerGauge();

    Handle<EngineObject> goBase;
    Handle<UILocalizationText> tourStatusText;
    std::string tourStatusUntilStartDeclareWarLocalization = "TownGvgMapLayer-11";
    std::string tourStatusUntilEndDeclareWarLocalization = "TownGvgMapLayer-18";
    std::string tourStatusUntilConquerLocalization = "TownGvgMapLayer-16";
    std::string tourStatusUntilCheckPointLocalization = "TownGvgMapLayer-13";
    std::string tourStatusUntilEndConquerLocalization = "TownGvgMapLayer-14";
    Handle<UILocalizationText> tourTimerText;
    std::string tourTimerLocalization = "TownGvgMapLayer-12";
    std::string tourTimerInvalidLocalization = "TownGvgMapLayer-21";
    Handle<EngineObject> goRemainingWarDeclarableCount;
    Handle<UILocalizationText> remainingWarDeclarableCountText;
    Handle<EngineObject> goConquerGauge;
    Handle<Slider> firstHalfSlider;
    Handle<Slider> secondHalfSlider;
    FIELDS(goBase, tourStatusText, tourStatusUntilStartDeclareWarLocalization, tourStatusUntilEndDeclareWarLocalization,
           tourStatusUntilConquerLocalization, tourStatusUntilCheckPointLocalization,
           tourStatusUntilEndConquerLocalization, tourTimerText, tourTimerLocalization, tourTimerInvalidLocalization,
           goRemainingWarDeclarableCount, remainingWarDeclarableCountText, goConquerGauge, firstHalfSlider,
           secondHalfSlider)

    Lifetime tourTicker;
    Lifetime gaugeTicker;
};

/// A title, and a hint of what the guild may do now, which changes pass by pass.
class GvgStatusGuideMessage final : public Component {
public:
    NESTED_ENUM(DeclareWarStatus, HasRemainingDeclareWar, StandbyConquer, StackDefenseMember);
    NESTED_ENUM(PreConquerStatus, None, StandbyConquer, StackDefenseMember);
    NESTED_ENUM(ConquerStatus, None, PreparationCounterAttack, StackAttackMember, StackDefenseMember);

    void OnWake() override;
    void OnDestroy() override { pass.DropAll(); }
    void OnEnable() override;
    void OnDisable() override;
    void SetupGuideText();
    /// Whether the message stands where it is read: still, or held between its slides in and out.
    bool IsAtRest() const;

private:
    /// Shows the message. A pass slides it in, holds it and slides it out, and then turns the phase's rotation; a
    /// looped play that fits its room stands still instead, and one that does not repeats its pass.
    void Play(std::string_view messageKey, bool isLoop);
    void EndPass();
    /// The phase's next message; false where the phase has no rotation.
    bool NextPass();

    Handle<UILocalizationText> titleText;
    Handle<Text> messageText;
    float inDuration = 0.6f;
    float outInterval = 2;
    /// Seconds of the slide out for each unit that the text moves.
    float outDurationOffset = 0.025f;
    float inInterval = 0.3f;
    Ease ease = Ease::Linear;
    std::string titleDeclareWarLocalization = "GvgStatusGuideTitle-1";
    std::string titleStandbyConquerLocalization = "GvgStatusGuideTitle-2";
    std::string titleConquerLocalization = "GvgStatusGuideTitle-3";
    std::string titleStandbyDeclareWarLocalization = "GvgStatusGuideTitle-4";
    std::string titleEndSeasonLocalization = "GvgStatusGuideTitle-5";
    std::string titleOtherTourLocalization = "GvgStatusGuideTitle-6";
    std::string titleNotCurrentGuildWhenMatching = "GvgStatusGuideTitle-7";
    std::string endSeasonLocalization = "GvgStatusGuide-1";
    std::string hasRemainingDeclareWarLocalization = "GvgStatusGuide-2";
    std::string standbyConquerLocalization = "GvgStatusGuide-3";
    std::string stackDefenseMemberLocalization = "GvgStatusGuide-4";
    std::string standbyDeclareWarLocalization = "GvgStatusGuide-5";
    std::string preparationCounterAttackLocalization = "GvgStatusGuide-6";
    std::string stackAttackMemberLocalization = "GvgStatusGuide-7";
    std::string stackDefenseMemberWithConquerLocalization = "GvgStatusGuide-8";
    std::string conquerLocalization = "GvgStatusGuide-9";
    std::string otherTourLocalization = "GvgStatusGuide-10";
    std::string notCurrentGuildWhenMatching = "GvgStatusGuide-11";
    FIELDS(titleText, messageText, inDuration, outInterval, outDurationOffset, inInterval, ease,
           titleDeclareWarLocalization, titleStandbyConquerLocalization, titleConquerLocalization,
           titleStandbyDeclareWarLocalization, titleEndSeasonLocalization, titleOtherTourLocalization,
           titleNotCurrentGuildWhenMatching, endSeasonLocalization, hasRemainingDeclareWarLocalization,
           standbyConquerLocalization, stackDefenseMemberLocalization, standbyDeclareWarLocalization,
           preparationCounterAttackLocalization, stackAttackMemberLocalization,
           stackDefenseMemberWithConquerLocalization, conquerLocalization, otherTourLocalization,
           notCurrentGuildWhenMatching)

    DeclareWarStatus declareWarStatus = DeclareWarStatus::HasRemainingDeclareWar;
    PreConquerStatus preConquerStatus = PreConquerStatus::None;
    ConquerStatus conquerStatus = ConquerStatus::None;
    /// Where the text stands, how it is aligned and how wide it is in the layout.
    Vector2 defaultPosition{0, 0};
    TextAnchor defaultAlignment{};
    float defaultWidth = 0;
    bool isGeometryTaken = false;
    std::string currentKey;
    bool isLooping = false;
    Sequence scroll;
    Lifetime pass;
};

/// Pops up when the guild's sites earn points.
class GvgNoticePoint final : public Component {
public:
    void OnWake() override;
    void OnDestroy() override { delays.DropAll(); }
    void OnDisable() override;

private:
    void Show(std::string_view key, uint32_t point, float delay);

    Handle<UILocalizationText> noticeText;
    Handle<TimelineDirector> director;
    Handle<EngineObject> canvasGroup;
    std::string noticePreoccupiedPointLocalization;
    std::string noticeOccupiedPointLocalization;
    float noticeOccupiedPointDelay = 0;
    FIELDS(noticeText, director, canvasGroup, noticePreoccupiedPointLocalization, noticeOccupiedPointLocalization,
           noticeOccupiedPointDelay)

    Lifetime delays;
};

/// The season's battle music, the members left to place, the sites held and the tour's number.
class OwnTourInformation final : public Component {
public:
    void Setup(int seasonId, int tourId);

private:
    void UpdateCounts();

    Handle<Text> musicText;
    Handle<UILocalizationText> remainingMemberCountText;
    Handle<UILocalizationText> siteCountText;
    Handle<UILocalizationText> tourIdText;
    FIELDS(musicText, remainingMemberCountText, siteCountText, tourIdText)

    bool isSubscribed = false;
};

/// Another battle group's number, and the way back to the own.
class OtherTourInformation final : public Component {
public:
    void OnWake() override;
    void Setup(int tourId);
    /// The device's back key.
    void ClickBackButton();
    /// Its button back to the player's own battle group, or the back key.
    Stream<Signal> OnBackTapped() const { return backTapped; }

private:
    Handle<EngineObject> goButtonRoot;
    Handle<CommonPushButton> button;
    Handle<UILocalizationText> tourIdText;
    FIELDS(goButtonRoot, button, tourIdText)

    Subject<Signal> backTapped;
};

/// The week's favourite members, which open their dialog.
class RecommendMemberInformation final : public Component {
public:
    void OnWake() override;
    void Setup(int seasonId, int weekNumber);

private:
    Handle<CommonPushButton> button;
    std::vector<Handle<BonusCharacterThumbnail>> memberThumbnails;
    FIELDS(button, memberThumbnails)
};

} // namespace Orvel
