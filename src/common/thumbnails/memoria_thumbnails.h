#pragma once

#include "base/colour.h"
#include "common/thumbnails/memoria_thumbnail_messages.h"
#include "engine/reactive/stream.h"
#include "engine/tween/tween.h"
#include "masterdata/cards/memoria.h"
#include "network/apis/cards/limited_type.h"
#include "ui/scroll/scroll_settings.h"

namespace Orvel {

class CanvasGroup;
class CommonPushButton;
class Graphic;
class IDeckMemoria;
class Image;
class Mask;
class MemoriaAwakening;
class MemoriaRarityIcon;
class MemoriaTypeIcon;
class UILocalizationText;
class UITextureLoader;
struct DeckPlayerDeckMemoria;
struct MemoriaData;
struct MemoriaMemoria;
struct Sprite;

/// Says that a memoria gives a bonus in an event or in the guild raid. For both, the two marks take turns.
class CommonMemoriaBonus final : public Component {
public:
    void Setup(LimitedType limitedType);
    void OnAnimation();

private:
    Handle<CanvasGroup> gameEventCanvasGroup;
    Handle<CanvasGroup> guildRaidCanvasGroup;
    /// The seconds of one fade, and of one hold.
    float duration = 0.5f;
    float displayTime = 0.5f;
    FIELDS(gameEventCanvasGroup, guildRaidCanvasGroup, duration, displayTime)

    Sequence sequence;
};

/// A memoria or its fragment. Its tap is heard on `OnTapped`, by the list or the screen that shows it.
class MemoriaThumbnail final : public InfiniteGridCell {
public:
    void Setup(const MemoriaMemoria& model, bool isOpen = true, bool isFragment = false, bool isResumeReload = true);
    /// One that is not open is veiled.
    void Setup(const MemoriaData& memoriaData, bool isOpen, int awakeningCount, bool isFragment = false,
               bool isResumeReload = true);
    /// Shows it as a whole card, or else as a piece.
    void SetActiveMemoria(bool isActive);
    Stream<MemoriaThumbnailTap> OnTapped() const { return tapped; }

    void OnWake() override;

private:
    Handle<UITextureLoader> thumbnail;
    Handle<MemoriaTypeIcon> typeIcon;
    /// Veils a card that is not open; over a fragment it carries `overlaySprite`.
    Handle<Image> overlayImage;
    Ref<Sprite> overlaySprite;
    Handle<CommonPushButton> button;
    Handle<MemoriaRarityIcon> rarity;
    Handle<MemoriaAwakening> awaking;
    Handle<EngineObject> memoriaObject;
    Handle<Mask> pieceMaskImage;
    Handle<EngineObject> pieceObject;
    FIELDS(thumbnail, typeIcon, overlayImage, overlaySprite, button, rarity, awaking, memoriaObject, pieceMaskImage,
           pieceObject)

    MemoriaSlotType slotType{};
    int memoriaId = 0;
    bool isShownOpen = false;
    Subject<MemoriaThumbnailTap> tapped;
};

/// A memoria with its name and, while the player lacks it, the fragments gathered so far. Its card's tap is the
/// cell's.
class MemoriaThumbnailName final : public InfiniteGridCell {
public:
    void Setup(const MemoriaData& memoriaData, bool isOpen, bool isOtherPlayer, int awakeningCount);
    void OnWake() override;

private:
    Handle<MemoriaThumbnail> cell;
    Handle<EngineObject> fragment;
    Handle<UILocalizationText> textFragment;
    Handle<UILocalizationText> memoriaName;
    FIELDS(cell, fragment, textFragment, memoriaName)
};

/// One of the player's memorias in a list to choose from. Its card's tap is the cell's.
class MemoriaSelectThumbnail final : public InfiniteGridCell {
public:
    void Setup(const MemoriaMemoria& model, bool isSelected, LimitedType limitedType);
    void OnWake() override;

private:
    Handle<MemoriaThumbnail> thumbnail;
    Handle<UILocalizationText> levelText;
    Handle<EngineObject> selectedObject;
    Handle<EngineObject> favoriteIcon;
    Handle<CommonMemoriaBonus> commonMemoriaBonus;
    FIELDS(thumbnail, levelText, selectedObject, favoriteIcon, commonMemoriaBonus)
};

/// One memoria slot of a deck. Empty, its tap is heard on `OnEmptyTapped`; filled, its thumbnail takes the tap, which
/// `OnMemoriaTapped` hands on.
class MemoriaSlotThumbnail final : public Component {
public:
    Stream<MemoriaThumbnailTap> OnMemoriaTapped() const;
    /// The slot's type, each time it is tapped while it is empty.
    Stream<MemoriaSlotType> OnEmptyTapped() const { return emptyTapped; }
    /// The taps of all of `slots`, filled and empty.
    static Stream<MemoriaThumbnailTap> MemoriaTapsOf(const std::vector<Handle<MemoriaSlotThumbnail>>& slots);
    static Stream<MemoriaSlotType> EmptyTapsOf(const std::vector<Handle<MemoriaSlotThumbnail>>& slots);
    struct Parameter {
        MemoriaSlotType memoriaSlotType{};
        Color frameColor;
        FIELDS(memoriaSlotType, frameColor)
    };

    void Setup(const Ref<MemoriaMemoria>& model, bool isBadge, LimitedType limitedType, bool isOtherPlayer);
    void Setup(const Ref<MemoriaMemoria>& model, LimitedType limitedType, bool isOtherPlayer);
    void Setup(const IDeckMemoria& model, LimitedType limitedType);
    void HidePlusIcon();
    bool IsInteractable() const;
    MemoriaSlotType SlotType() const { return slotType; }

    void OnWake() override;

private:
    std::vector<Parameter> parameters;
    Handle<EngineObject> plusIcon;
    MemoriaSlotType slotType{};
    Handle<Graphic> frameImage;
    Handle<MemoriaThumbnail> thumbnail;
    Handle<CommonPushButton> button;
    Handle<EngineObject> badgeObject;
    Handle<CommonMemoriaBonus> commonMemoriaBonus;
    Handle<EngineObject> favoriteIcon;
    FIELDS(parameters, plusIcon, slotType, frameImage, thumbnail, button, badgeObject, commonMemoriaBonus, favoriteIcon)

    bool isEmpty = true;
    bool isPlusIconHidden = false;
    Subject<MemoriaSlotType> emptyTapped;
};

/// The four memoria slots of a deck. Those of the player's own deck follow changes to their memorias.
class MemoriaThumbnailSet final : public Component {
public:
    /// The memoria of each filled slot that is tapped.
    Stream<MemoriaThumbnailTap> OnMemoriaTapped() const;
    /// The type of each empty slot that is tapped.
    Stream<MemoriaSlotType> OnEmptySlotTapped() const;
    /// Its button to the deck's sub-unit memorias.
    Stream<> OnSubUnitMemoriaTapped() const { return subUnitMemoriaTapped; }
    /// Its button to the automatic pick of the deck's memorias.
    Stream<> OnRecommendationTapped() const { return recommendationTapped; }
    void Setup(std::vector<Ref<DeckPlayerDeckMemoria>> models);
    void Setup(const std::vector<Ref<MemoriaMemoria>>& models, bool isOtherPlayer);
    void UpdateMemoria(const IDeckMemoria& memoria);

    void OnWake() override;

private:
    void UpdateFirst(const std::function<bool(const MemoriaMemoria&)>& matches);

    std::vector<Handle<MemoriaSlotThumbnail>> slots;
    Handle<CommonPushButton> recommendationButton;
    Handle<CommonPushButton> subUnitMemoriaButton;
    FIELDS(slots, recommendationButton, subUnitMemoriaButton)

    std::vector<Ref<DeckPlayerDeckMemoria>> deckMemorias;
    Subject<> subUnitMemoriaTapped;
    Subject<> recommendationTapped;
};

} // namespace Orvel
