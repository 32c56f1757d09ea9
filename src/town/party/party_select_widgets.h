#pragma once

#include "base/ref.h"
#include "engine/reactive/stream.h"
#include "masterdata/events/game_mode.h"
#include "ui/scroll/scroll_settings.h"

#include <functional>

namespace Orvel {

class AvatarThumbnailCell;
class CanvasGroup;
class Image;
class PartySelectBatchThumbnailModel;
class RectMask;
class RectTransform;
class ScrollRect;
class CommonHoldButton;
class CommonLock;
class CommonPushButton;
class CommonPushButtonGroup;
class IPartySelectBatchThumbnail;
class OtherPlayerModel;
class UILocalizationText;

/// One deck slot: the member, her card marks, or the empty frame, or the lock of a slot not yet open.
class PartySelectTopThumbnail final : public Component {
public:
    void Setup(const Ref<IPartySelectBatchThumbnail>& model);
    void Setup(const Ref<OtherPlayerModel>& model);
    void SetSelected(bool isSelected);
    const Ref<IPartySelectBatchThumbnail>& Thumbnail() const { return model; }
    /// What it shows, each time it is tapped or held while it shows something.
    Stream<Ref<IPartySelectBatchThumbnail>> OnTapped() const { return tapped; }
    Stream<Ref<IPartySelectBatchThumbnail>> OnHeld() const { return held; }

    void OnWake() override;

private:
    void Setup(const Ref<IPartySelectBatchThumbnail>& shown, bool isSelected, bool isLocked, int fromRank, bool isOther,
               bool isCenter);

    Handle<AvatarThumbnailCell> avatarThumbnailCell;
    Handle<EngineObject> selectedObject;
    Handle<EngineObject> emptyObject;
    Handle<CommonLock> commonLock;
    Handle<CommonHoldButton> cellButton;
    Handle<CommonPushButton> emptyButton;
    Handle<EngineObject> subUnitMemoriaIconObject;
    Handle<EngineObject> activatedSubUnitMemoriaExclusiveIconObject;
    FIELDS(avatarThumbnailCell, selectedObject, emptyObject, commonLock, cellButton, emptyButton,
           subUnitMemoriaIconObject, activatedSubUnitMemoriaExclusiveIconObject)

    Ref<IPartySelectBatchThumbnail> model;
    Subject<Ref<IPartySelectBatchThumbnail>> tapped;
    Subject<Ref<IPartySelectBatchThumbnail>> held;
};

/// Whether the shown deck is the one that a kind of live uses. The stage always uses the first deck.
class PartySelectTopParticipateCell final : public InfiniteGridCell {
public:
    static constexpr int FirstDeckNumber = 1;

    void Setup(GameMode gameMode, bool isSelected, int deckNumber);

    void OnWake() override;

private:
    void OnClick();

    Handle<CommonPushButton> button;
    Handle<UILocalizationText> titleText;
    std::string localizationKey = "PartySelectTopParticipateCell-";
    FIELDS(button, titleText, localizationKey)

    GameMode gameMode = GameMode::stage;
    int deckNumber = FirstDeckNumber;
};

/// A member in the batch grid, captioned by what the grid is sorted by.
class PartySelectBatchThumbnail final : public InfiniteGridCell {
public:
    void Setup(const Ref<PartySelectBatchThumbnailModel>& model, int sortType);
    const Ref<PartySelectBatchThumbnailModel>& Model() const { return model; }

    void OnWake() override;

private:
    Handle<AvatarThumbnailCell> cell;
    Handle<UILocalizationText> labelText;
    Handle<CommonHoldButton> button;
    Handle<EngineObject> subUnitMemoriaIconObject;
    Handle<EngineObject> activatedSubUnitMemoriaExclusiveIconObject;
    std::string totalBattlePointKey = "format_separator";
    FIELDS(cell, labelText, button, subUnitMemoriaIconObject, activatedSubUnitMemoriaExclusiveIconObject,
           totalBattlePointKey)

    Ref<PartySelectBatchThumbnailModel> model;
};

/// The two buttons at the ends of the deck tab strip. With enough tabs the strip scrolls, and each button shows while
/// its end is some way off and takes the strip there; with fewer the strip stands still and neither shows.
class PartySelectTopTabCursor final : public Component {
public:
    /// Shows or hides the buttons for a horizontal position from 0 (the start in sight) to 1 (the end).
    void SetCursor(float x);
    bool IsActive() const { return isActive; }

    void OnWake() override;

private:
    Handle<ScrollRect> scroll;
    OptionalHandle<RectMask> mask;
    Handle<CommonPushButton> leftButton;
    Handle<CommonPushButton> rightButton;
    float scrollThreshold = 0;
    Handle<CommonPushButtonGroup> buttonGroup;
    int useContentCount = 0;
    FIELDS(scroll, mask, leftButton, rightButton, scrollThreshold, buttonGroup, useContentCount)

    bool isActive = false;
};

/// Moves the party screen between its deck view and its batch editing. Taps are held off until it has finished, and
/// released should it be destroyed first. Parts that a layout does not bind stay where they are.
class PartySelectTweenAnimation final : public Component {
public:
    void PlayForward(std::function<void()> onComplete);
    void PlayBackwards(std::function<void()> onComplete);
    void SetBatchActive(bool isActive);
    void SetTopActive(bool isActive);

    void OnStart() override;
    void OnDestroy() override;

private:
    void Play(bool isForward, std::function<void()> onComplete);
    void Block(bool isBlocked);

    float speed = 0.3f;
    OptionalHandle<RectTransform> partySelectBase;
    Handle<RectTransform> participateContents;
    OptionalHandle<RectTransform> memoria;
    OptionalHandle<RectTransform> centerSkillSettingButton;
    Handle<RectTransform> avatarSelectBase;
    OptionalHandle<RectTransform> tabs;
    OptionalHandle<Image> partySelectBackground;
    Handle<CanvasGroup> participateContentsAlpha;
    Handle<CanvasGroup> avatarSelectBaseAlpha;
    Handle<CanvasGroup> buttonsBatch;
    Handle<CanvasGroup> buttonsTop;
    Handle<CanvasGroup> footerBatch;
    Handle<CanvasGroup> footerTop;
    /// Where the two panels stand in each mode.
    float participateContentsTopX = 527;
    float participateContentsBatchX = 930;
    float avatarSelectBaseTopX = -1048;
    float avatarSelectBaseBatchX = -421;
    FIELDS(speed, partySelectBase, participateContents, memoria, centerSkillSettingButton, avatarSelectBase, tabs,
           partySelectBackground, participateContentsAlpha, avatarSelectBaseAlpha, buttonsBatch, buttonsTop,
           footerBatch, footerTop, participateContentsTopX, participateContentsBatchX, avatarSelectBaseTopX,
           avatarSelectBaseBatchX)

    bool isBlocking = false;
};

} // namespace Orvel
