/*
 * Shows memorias as cards, list cells and deck slots, and passes their taps upward as streams. A
 * MemoriaThumbnail remembers what its last Setup showed and publishes that when clicked; the cells
 * and slots wrap such a thumbnail and hand its tap on. MemoriaThumbnailSet matches models to its
 * slots by slot type. It keeps the deck entries it was given, so that a broker message about a
 * memoria or a mission can redraw the slot concerned.
 */
#include "common/thumbnails/memoria_thumbnails.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "common/thumbnails/marks.h"
#include "common/thumbnails/memoria_thumbnail_messages.h"
#include "common/thumbnails/pictures.h"
#include "common/widgets/buttons/common_push_button.h"
#include "engine/reactive/merge_each.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/ui/graphics/canvas.h"
#include "engine/ui/graphics/graphic.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/mask.h"
#include "masterdata/cards/memoria_mission.h"
#include "masterdata/resource_paths.h"
#include "messages/memoria_messages.h"
#include "messages/town_broker.h"
#include "network/apis/cards/memoria_records.h"
#include "network/apis/units/deck_records.h"
#include "network/entities/cards/memoria_entities.h"
#include "network/models/memoria_limited_bonus_utility.h"
#include "ui/loaders/ui_texture_loader.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel {

namespace {

LimitedType LimitedTypeOf(const Ref<MemoriaMemoria>& memoria)
{
    // The null check lets callers ask about an empty slot, which has no bonus.
    return memoria ? MemoriaLimitedBonusUtility::GetLimitedType(memoria->id) : LimitedType::None;
}

} // namespace

void CommonMemoriaBonus::Setup(LimitedType limitedType)
{
    // A loop left from an earlier Setup would go on changing the alphas, so it ends before both
    // are put back to 1. A lone mark then stands still at full strength.
    sequence.Kill();
    gameEventCanvasGroup->SetAlpha(1);
    guildRaidCanvasGroup->SetAlpha(1);
    gameEventCanvasGroup->SetActive(HasFlag(limitedType, LimitedType::GameEvent));
    guildRaidCanvasGroup->SetActive(HasFlag(limitedType, LimitedType::GuildRaid));
    if (limitedType == LimitedType::Both)
        OnAnimation();
}

void CommonMemoriaBonus::OnAnimation()
{
    // This can also be called without Setup, so it ends a running loop itself before starting
    // another.
    sequence.Kill();
    sequence = Sequence(this);
    // The marks run one after the other in a single sequence, so one is faded out before the next
    // fades in. With both times at 0.5, each mark takes 0.5 in, 0.5 held, 0.5 out and 0.5 of
    // pause: 2 seconds, and 4 for the whole loop.
    for (const Handle<CanvasGroup>& mark : {gameEventCanvasGroup, guildRaidCanvasGroup}) {
        mark->SetAlpha(0);
        sequence.Append(Tweens::Fade(this, mark, 1, duration))
            .AppendInterval(displayTime)
            .Append(Tweens::Fade(this, mark, 0, duration))
            .AppendInterval(displayTime);
    }
    sequence.SetLoops(Tween::Endless);
}

void MemoriaThumbnail::OnWake()
{
    // The fields are read at the click, not at subscription, so this one subscription stays right
    // however often the cell is set up again.
    button->OnClickUp().Subscribe(this, [this] { tapped.Publish({slotType, memoriaId, isShownOpen}); });
}

void MemoriaThumbnail::Setup(const MemoriaMemoria& model, bool isOpen, bool isFragment, bool isResumeReload)
{
    // Only the awakening count comes from the player's record; the rest is read from the master
    // data, which has to exist because it is dereferenced unchecked.
    Setup(*model.Memoria(), isOpen, model.awakening_count, isFragment, isResumeReload);
}

void MemoriaThumbnail::Setup(const MemoriaData& memoriaData, bool isOpen, int awakeningCount, bool isFragment,
                             bool isResumeReload)
{
    slotType = memoriaData.MemoriaSlotType;
    memoriaId = memoriaData.Id;
    isShownOpen = isOpen;

    SetActiveMemoria(!isFragment);
    rarity->Setup(memoriaData.RarityDetail()->MemoriaRarity);
    awaking->Setup(awakeningCount, memoriaData.MaxAwakening());
    typeIcon->Setup(slotType);
    // The null sprite clears the fragment's one when a reused cell turns back into a whole card.
    // Whether the overlay shows at all depends on isOpen alone, so an open fragment has none.
    overlayImage->SetSprite(isFragment ? overlaySprite : nullptr);
    overlayImage->SetActive(!isOpen);
    LoadIfChanged(thumbnail, ResourcePaths::Format(PathType::MemoriaThumbnail, memoriaData.ThumbnailId),
                  isResumeReload);
}

void MemoriaThumbnail::SetActiveMemoria(bool isActive)
{
    // The three switches move together, so card and piece are never both active and the mask works
    // only for the piece.
    memoriaObject->SetActive(isActive);
    pieceObject->SetActive(!isActive);
    pieceMaskImage->SetEnabled(!isActive);
}

void MemoriaThumbnailName::OnWake()
{
    cell->OnTapped().Subscribe(this, [this] { ReportTap(); });
}

void MemoriaThumbnailName::Setup(const MemoriaData& memoriaData, bool isOpen, bool isOtherPlayer, int awakeningCount)
{
    cell->Setup(memoriaData, isOpen, awakeningCount);
    memoriaName->Set(memoriaData.FullName);

    // The gathered fragments show only for a memoria that is not open and is not seen on another
    // player's behalf. In the other cases the row is hidden and its text is left as it was.
    const bool isGathering = !isOpen && !isOtherPlayer;
    fragment->SetActive(isGathering);
    if (isGathering) {
        const auto fragmentData = memoriaData.FragmentData();
        // A memoria without fragment data counts as 0 held.
        textFragment->Format(fragmentData ? HeldQuantity(*fragmentData) : 0, memoriaData.RequiredFragment());
    }
}

void MemoriaSelectThumbnail::OnWake()
{
    thumbnail->OnTapped().Subscribe(this, [this] { ReportTap(); });
}

void MemoriaSelectThumbnail::Setup(const MemoriaMemoria& model, bool isSelected, LimitedType limitedType)
{
    // The default arguments draw it open and whole, so a card in this list is never veiled.
    thumbnail->Setup(model);
    levelText->Format(model.level, model.Memoria()->MaxLevel());
    selectedObject->SetActive(isSelected);
    commonMemoriaBonus->Setup(limitedType);
    favoriteIcon->SetActive(model.IsFavorite());
}

void MemoriaSlotThumbnail::OnWake()
{
    // The button reports only for an empty slot. A filled one is reported by the thumbnail's own
    // button, so the two streams stay distinct. isEmpty is read at the click and follows the
    // latest Setup.
    button->OnClickUp().Subscribe(this, [this] {
        if (isEmpty)
            emptyTapped.Publish(slotType);
    });

    // The frame's colour is set once, on waking, because the slot's type comes from the layout and
    // no Setup changes it.
    if (const auto parameter =
            TryFirst(parameters, [this](const Parameter& entry) { return entry.memoriaSlotType == slotType; }))
        frameImage->SetColor(parameter->frameColor);
    else
        LogError("{0}' has no parameters", ToString(slotType));
}

void MemoriaSlotThumbnail::Setup(const Ref<MemoriaMemoria>& model, bool isBadge, LimitedType limitedType,
                                 bool isOtherPlayer)
{
    isEmpty = !model;
    // Only an empty slot of another player turns the button off; an empty one of the player's own
    // and a filled one of anybody's keep it on.
    button->SetInteractable(!isEmpty || !isOtherPlayer);
    // An empty slot of another player's deck takes no tap, so it offers none.
    plusIcon->SetActive(!isPlusIconHidden && button->IsInteractable());
    thumbnail->SetActive(!isEmpty);
    badgeObject->SetActive(isBadge);
    commonMemoriaBonus->Setup(limitedType);
    // Returns before the model is dereferenced below. The favourite icon has to be hidden here, or
    // a slot that has just been emptied would keep it.
    if (isEmpty) {
        favoriteIcon->SetActive(false);
        return;
    }

    if (const MemoriaSlotType type = model->Memoria()->MemoriaSlotType; type != slotType) {
        LogError("The slot of type ({0}) cannot take a memoria of ({1})", ToString(slotType), ToString(type));
        return;
    }
    thumbnail->Setup(*model);
    // A favourite is marked only in the player's own slots.
    favoriteIcon->SetActive(!isOtherPlayer && model->IsFavorite());
}

void MemoriaSlotThumbnail::Setup(const Ref<MemoriaMemoria>& model, LimitedType limitedType, bool isOtherPlayer)
{
    Setup(model, false, limitedType, isOtherPlayer);
}

void MemoriaSlotThumbnail::Setup(const IDeckMemoria& model, LimitedType limitedType)
{
    // A deck entry is treated as the player's own. Its memoria may be null, which shows the slot
    // as empty.
    Setup(model.Memoria(), model.IsBadge(), limitedType, false);
}

void MemoriaSlotThumbnail::HidePlusIcon()
{
    // The flag makes this last: without it the next Setup would show the icon again.
    isPlusIconHidden = true;
    plusIcon->SetActive(false);
}

Stream<MemoriaThumbnailTap> MemoriaSlotThumbnail::OnMemoriaTapped() const
{
    return thumbnail->OnTapped();
}

Stream<MemoriaThumbnailTap> MemoriaSlotThumbnail::MemoriaTapsOf(const std::vector<Handle<MemoriaSlotThumbnail>>& slots)
{
    return Streams::MergeEach<MemoriaThumbnailTap>(slots, [](const auto& slot) { return slot->OnMemoriaTapped(); });
}

Stream<MemoriaSlotType> MemoriaSlotThumbnail::EmptyTapsOf(const std::vector<Handle<MemoriaSlotThumbnail>>& slots)
{
    return Streams::MergeEach<MemoriaSlotType>(slots, [](const auto& slot) { return slot->OnEmptyTapped(); });
}

bool MemoriaSlotThumbnail::IsInteractable() const
{
    return button->IsInteractable();
}

void MemoriaThumbnailSet::OnWake()
{
    recommendationButton->OnClickUp().Subscribe(this, [this] { recommendationTapped.Publish(); });
    subUnitMemoriaButton->OnClickUp().Subscribe(this, [this] { subUnitMemoriaTapped.Publish(); });

    Broker::Receive<UpdateMemoriaMessage>().Subscribe(this, [this](const UpdateMemoriaMessage& message) {
        // A set filled from plain memorias holds no deck entries, so these messages change nothing
        // there.
        UpdateFirst([&](const MemoriaMemoria& memoria) { return memoria.id == message.MemoriaId; });
    });
    Broker::Receive<UpdateMemoriaMissionMessage>().Subscribe(this, [this](const UpdateMemoriaMissionMessage& message) {
        // The message names only the mission, so the memoria is found by searching the missions of
        // each deck entry.
        UpdateFirst([&](const MemoriaMemoria& memoria) {
            return AnyEquals(memoria.Missions(), &MemoriaMissionData::Id, message.MissionId);
        });
    });
}

Stream<MemoriaThumbnailTap> MemoriaThumbnailSet::OnMemoriaTapped() const
{
    return MemoriaSlotThumbnail::MemoriaTapsOf(slots);
}

Stream<MemoriaSlotType> MemoriaThumbnailSet::OnEmptySlotTapped() const
{
    return MemoriaSlotThumbnail::EmptyTapsOf(slots);
}

void MemoriaThumbnailSet::Setup(std::vector<Ref<DeckPlayerDeckMemoria>> models)
{
    deckMemorias = std::move(models);
    // Going through the slots rather than the models also empties those that no model fills. With
    // entries for two of four slot types, the other two slots are cleared and, as the player's
    // own, still take taps.
    for (const auto& slot : slots) {
        if (const auto model = FindEquals(deckMemorias, &DeckPlayerDeckMemoria::SlotType, slot->SlotType()))
            slot->Setup(*model, LimitedTypeOf(model->Memoria()));
        else
            slot->Setup(nullptr, LimitedType::None, false);
    }
}

void MemoriaThumbnailSet::Setup(const std::vector<Ref<MemoriaMemoria>>& models, bool isOtherPlayer)
{
    // Forgets the earlier deck, or a later message could draw one of its memorias over the ones
    // shown now.
    deckMemorias.clear();
    for (const auto& slot : slots) {
        // Null entries are skipped and the first memoria of the slot's type wins. Without a match
        // the model is null, which empties the slot.
        const auto model = FirstOrDefault(models, [&](const auto& memoria) {
            return memoria && memoria->Memoria()->MemoriaSlotType == slot->SlotType();
        });
        slot->Setup(model, LimitedTypeOf(model), isOtherPlayer);
    }
}

void MemoriaThumbnailSet::UpdateMemoria(const IDeckMemoria& memoria)
{
    // An entry whose type has no slot here is ignored. Only the slot is redrawn; the kept deck
    // entries stay as they are.
    if (const auto slot = FindEquals(slots, &MemoriaSlotThumbnail::SlotType, memoria.SlotType()))
        slot->Setup(memoria, LimitedTypeOf(memoria.Memoria()));
}

void MemoriaThumbnailSet::UpdateFirst(const std::function<bool(const MemoriaMemoria&)>& matches)
{
    // Entries without a memoria are passed over first, since the predicate takes a reference. The
    // search ends at the first match, so one message redraws at most one slot.
    if (const auto found = FirstOrDefault(
            deckMemorias, [&](const auto& slot) { return slot->Memoria() && matches(*slot->Memoria()); }))
        UpdateMemoria(*found);
}

REGISTER_COMPONENT(CommonMemoriaBonus);
REGISTER_COMPONENT(MemoriaThumbnail);
REGISTER_COMPONENT(MemoriaThumbnailName);
REGISTER_COMPONENT(MemoriaSelectThumbnail);
REGISTER_COMPONENT(MemoriaSlotThumbnail);
REGISTER_COMPONENT(MemoriaThumbnailSet);

} // namespace Orvel
