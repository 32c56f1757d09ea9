#pragma once

#include "base/ref.h"
#include "masterdata/events/game_mode.h"
#include "ui/scroll/scroll_settings.h"

namespace Orvel {

class AvatarThumbnailCell;
class CommonHoldButton;
class CommonLock;
class CommonPushButton;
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

} // namespace Orvel
