/*
 * Runs the dialog that spends tickets on extra challenges for a boss, a lesson stage or a raid
 * event. On first appearance it finds the ticket for the requested kind, subscribes to the frame
 * and opens it; each appearance then rereads counts and possession and redraws the slider, price
 * and button. The use button leads through OnClickUse to the purchases in AddCountLayer, whose
 * success closes the frame, and the frame's close event pops the view. The coin button replaces
 * this dialog with the coin one instead.
 */
#include "base/containers/collections.h"
#include "base/log.h"
#include "common/dialogs/spend/add_count_layer.h"
#include "common/thumbnails/item_thumbnails.h"
#include "common/widgets/common_slider.h"
#include "common/widgets/items/item_cells.h"
#include "common/widgets/items/price_widget.h"
#include "core/system/server_date_time.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/item_rules.h"
#include "masterdata/tables/items/items.h"
#include "masterdata/tables/player/player_ranks.h"
#include "masterdata/tables/shop/shop.h"
#include "network/apis/events/quests.h"
#include "network/apis/player/produce_records.h"
#include "network/entities/player/item_possession.h"
#include "network/entities/player/player_standing.h"
#include "network/entities/player/produce_entity.h"
#include "network/models/produce_models.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel {
namespace {

using ItemDialogKind = AddCountItemDialogType;

constexpr auto BossTicket = ConsumableItemEffectType::produce_boss_challenge_ticket;
constexpr auto LessonTicket = ConsumableItemEffectType::produce_lesson_stage_challenge_ticket;

/// A consumable item or a medal, each of which buys one more challenge.
struct Ticket {
    ItemPair item;
    std::string name;
    std::string category;
    std::string description;
    int thumbnailId = 0;
    DateTime startAt;
    DateTime endAt;

    // A default endAt means that the ticket has no end, so End() is meaningful only when this
    // holds.
    bool HasEnd() const { return !DateTimeUtils::IsDefault(endAt); }
    DateTimeOffset Start() const { return ServerDateTime::MoveToServerTimeZone(startAt); }
    DateTimeOffset End() const { return ServerDateTime::MoveToServerTimeZone(endAt); }
    // The period includes its start and excludes its end: for 10:00 to 12:00 the ticket works at
    // 10:00 sharp but no longer at 12:00 sharp. A default startAt counts as already started.
    bool IsStarted() const { return DateTimeUtils::IsDefault(startAt) || Start() <= ServerDateTime::Now(); }
    bool IsExpired() const { return HasEnd() && End() <= ServerDateTime::Now(); }
    // Asked for at each call and not stored with the ticket, so ShowTicket can pick up a changed
    // possession on a later appearance.
    int64_t Possession() const { return ToPossession(item.type, item.id); }
};

// Consumable items and medals keep their category in differently named columns, hence the member
// pointer. A missing row gives an empty result, which makes the dialog log and leave.
template <class Data, class Category>
std::optional<Ticket> TicketOf(ItemType type, const Row<Data>& row, Category Data::* category)
{
    if (!row)
        return std::nullopt;
    return Ticket{{type, row->Id}, row->Name, ToCategoryName((*row).*category), row->Description, row->ThumbnailId,
                  row->StartAt,    row->EndAt};
}

std::optional<Ticket> TicketOf(const Row<ConsumableItemData>& row)
{
    return TicketOf(ItemType::consumable_item, row, &ConsumableItemData::EffectType);
}

// Takes a single row for the effect; if several items share it, the others are not offered.
std::optional<Ticket> TicketOf(ConsumableItemEffectType effect)
{
    return TicketOf(Table<ConsumableItemData>().FirstWhere(&ConsumableItemData::EffectType, effect));
}

// The event's own terms name the ticket by item type and id. A missing event, an event without
// such terms and an item type other than the two below give an empty result.
std::optional<Ticket> TicketOf(const Ref<GameEventRaidInfo>& raid)
{
    const Row<IGameEventChallengeCountAddable> terms = raid ? raid->ChallengeCountAddable() : nullptr;
    if (!terms)
        return std::nullopt;
    const int id = terms->GetChallengeCountAdditionalItemId();
    switch (terms->GetChallengeCountAdditionalItemType()) {
    case ItemType::consumable_item: return TicketOf(Table<ConsumableItemData>().FirstOrDefault(id));
    case ItemType::medal:
        return TicketOf(ItemType::medal, Table<MedalData>().FirstOrDefault(id), &MedalData::CategoryType);
    default: return std::nullopt;
    }
}

/// Adds challenges for tickets, or hands over to paying with coins.
class CommonAddCountUsingItemDialogLayer final : public AddCountLayer {
public:
    struct DialogParameter {
        ItemDialogKind dialogType{};
        std::string confirmTextLocalizationKey;
        FIELDS(dialogType, confirmTextLocalizationKey)
    };

private:
    void OnLayerAppearOnce() override;
    void OnLayerAppear() override;

    std::optional<Ticket> FindTicket() const;
    int RemainingChallenges() const;
    int64_t SliderMax() const;
    bool IsLessonLocked() const;
    void ShowTicket();
    void ShowUsePeriod();
    void ShowPrice();

    void OnClickUse();
    void SwitchToCoins(bool isMountDialog);

    // Texts by kind. A kind without an entry here is refused before the frame opens.
    std::vector<DialogParameter> dialogParameters;
    Handle<CommonItemTypeThumbnail> itemThumbnail;
    Handle<NameShort> itemName;
    Handle<Text> itemDetailText;
    Handle<UILocalizationText> remainingChallengeCountText;
    Handle<EngineObject> timeLimitRoot;
    Handle<UILocalizationText> usePeriodText;
    Handle<UILocalizationText> usePeriodTitle;
    // Upper limits of one purchase for the two produce kinds. RealEvent is bounded by possession
    // alone.
    int produceBossCountMax = 50;
    int lessonCountMax = 50;
    FIELDS_WITH_BASE(AddCountLayer, dialogParameters, itemThumbnail, itemName, itemDetailText,
                     remainingChallengeCountText, timeLimitRoot, usePeriodText, usePeriodTitle, produceBossCountMax,
                     lessonCountMax)

    ItemDialogKind kind{};
    Ticket ticket;
    int64_t itemPossession = 0;
    // Kept between appearances, so that the slider is set up again with the quantity last chosen.
    int sliderValue = 1;
    bool withinPeriod = true;
};

// Both early returns happen before `dialog` is set, and OnLayerAppear relies on that to do nothing
// for a refused kind or a missing ticket.
void CommonAddCountUsingItemDialogLayer::OnLayerAppearOnce()
{
    const auto arguments = PropertiesAs<CommonAddCountUsingItemDialogProperties>(ViewProperties());
    kind = arguments->DialogType();
    const auto texts = TryFirst(dialogParameters, [&](const auto& each) { return each.dialogType == kind; });
    if (!texts)
        return RefuseType(ToInt(kind));
    const std::optional<Ticket> found = FindTicket();
    if (!found) {
        LogError("No item adds challenges to {}", Orvel::ToString(kind));
        return PopView();
    }
    ticket = *found;

    dialog = arguments->IsMountDialog() ? mountDialog : uniqeDialog;
    // Fires after a purchase as well as after a plain close, so the caller gets the same type of
    // result either way.
    dialog->OnClosed().Subscribe(this, [this] { PopOwnView(New<PopAddCountUsingItemDialogProperties>()); });
    dialog->OnClickButton().Subscribe(this, [this, arguments](ButtonType type) {
        if (type == ButtonType::Normal1)
            SwitchToCoins(arguments->IsMountDialog());
        else if (type == ButtonType::Normal2)
            OnClickUse();
    });
    if (arguments->IsDisableCoinButton()) {
        std::erase_if(dialog->CurrentParameters().buttonParameters,
                      [](const auto& button) { return button.buttonType == ButtonType::Normal1; });
    }
    dialog->Open();
    confirmText->SetLocalizationKey(texts->confirmTextLocalizationKey);
}

// The order matters: ShowTicket loads the possession that SliderMax and ShowPrice use, and
// ShowUsePeriod sets the withinPeriod that the button's colour needs.
void CommonAddCountUsingItemDialogLayer::OnLayerAppear()
{
    if (!dialog)
        return;
    remainingChallengeCountText->Set(RemainingChallenges());
    ShowTicket();
    ShowUsePeriod();
    // With no tickets SliderMax is 0. Raising it to 1 keeps the maximum from falling below the
    // minimum, and ShowPrice then marks the price as short.
    slider->Initialize(1, std::max<int64_t>(SliderMax(), 1), sliderValue, [this] { ShowPrice(); });
    // Reads the quantity back from the slider, so that the possession check below compares what
    // the slider now holds.
    ShowPrice();

    // This decides only the button's colour. On a press, OnClickUse and BuyRaidChallenges check
    // the same conditions again and answer with a toast.
    const bool isOpen = kind == ItemDialogKind::RealEvent ? IsRaidOpen() : !IsLessonLocked();
    dialog->GetCommonDialogButton(ButtonType::Normal2)
        ->GetButton()
        ->SetColor(withinPeriod && isOpen && itemPossession >= sliderValue);
}

std::optional<Ticket> CommonAddCountUsingItemDialogLayer::FindTicket() const
{
    if (kind == ItemDialogKind::RealEvent)
        return TicketOf(Raid());
    return TicketOf(kind == ItemDialogKind::ProduceBoss ? BossTicket : LessonTicket);
}

// For RealEvent this relies on the event being found, as it was when FindTicket took the ticket
// from it.
int CommonAddCountUsingItemDialogLayer::RemainingChallenges() const
{
    if (kind == ItemDialogKind::RealEvent)
        return Raid()->challenge_count->remaining_count;
    const Ref<ProduceEntity> produce = EntityRepository::Get<ProduceEntity>();
    return kind == ItemDialogKind::ProduceBoss ? produce->Boss->RemainingChallengeCount()
                                               : produce->LessonStage->RemainingChallengeCount();
}

// With 80 tickets and a limit of 50 a produce kind gives 50, while RealEvent gives 80. The result
// is 0 when the player has none, which the caller must handle.
int64_t CommonAddCountUsingItemDialogLayer::SliderMax() const
{
    if (kind == ItemDialogKind::RealEvent)
        return itemPossession;
    return std::min<int64_t>(itemPossession,
                             kind == ItemDialogKind::ProduceBoss ? produceBossCountMax : lessonCountMax);
}

// False for the other kinds whatever the player's rank, as only lessons wait for this unlock.
bool CommonAddCountUsingItemDialogLayer::IsLessonLocked() const
{
    return kind == ItemDialogKind::ProduceLessonStage && IsLocked(PlayerRankBonusType::unlock_lesson);
}

void CommonAddCountUsingItemDialogLayer::ShowTicket()
{
    itemPossession = ticket.Possession();
    itemDetailText->SetText(ticket.description);
    itemThumbnail->Setup(ticket.item.type, ticket.item.id, itemPossession, true, std::to_string(ticket.thumbnailId));
    itemName->Setup(ticket.name, ticket.category, false);
    price->SetupItemMiniThumbnail(ticket.item.type, ticket.item.id);
}

// Three cases: a ticket that has not started shows its start time, a started one with an end shows
// that end, even once it has passed, and a started one without an end hides the whole block.
void CommonAddCountUsingItemDialogLayer::ShowUsePeriod()
{
    const bool isStarted = ticket.IsStarted();
    // Must come before the early return below, because a ticket without an end also needs this
    // value.
    withinPeriod = isStarted && !ticket.IsExpired();
    timeLimitRoot->SetActive(!isStarted || ticket.HasEnd());
    if (!timeLimitRoot->IsActiveSelf())
        return;

    usePeriodTitle->SetLocalizationKey(isStarted ? "CommonItemDialogLayer-UseLimit" : "CommonItemDialogLayer-UseStart");
    usePeriodText->SetLocalizationKey(isStarted ? "CommonItemDialogLayer-UseLimitTime"
                                                : "CommonItemDialogLayer-UseStartTime");
    usePeriodText->Set(isStarted ? ticket.End() : ticket.Start());
}

// Also runs as the slider's callback. One challenge costs one ticket, so the quantity is itself
// the price: at 3 with 5 tickets the price looks normal, while at 1 with none it is marked.
void CommonAddCountUsingItemDialogLayer::ShowPrice()
{
    sliderValue = Quantity();
    addCountText->Set(sliderValue);
    price->SetPrice(sliderValue);
    price->SetPriceColor(itemPossession < sliderValue);
}

// The first check that fails shows its toast and nothing is sent. An event that has closed is
// caught later, in BuyRaidChallenges.
void CommonAddCountUsingItemDialogLayer::OnClickUse()
{
    if (itemPossession < sliderValue)
        return ShowLocalizationFormatToast(this, "CommonAddCountUsingItemDialogLayer-ToastMessage2", ticket.name);
    if (!withinPeriod)
        return ShowLocalizedToast(this, "CommonItemDialogLayer-UseStartError");
    if (IsLessonLocked())
        return ShowLocalizedToast(this, "CommonItemDialogLayer-LessonUnLockedError");

    switch (kind) {
    case ItemDialogKind::ProduceBoss: return BuyBossChallenges(ProducePaymentType::ticket);
    case ItemDialogKind::ProduceLessonStage: return BuyLessonChallenges(ProducePaymentType::ticket);
    case ItemDialogKind::RealEvent: {
        // Names just the ticket; BuyRaidChallenges adds the quantity and the event.
        GameEventChallengeCountPurchaseByItemRequest request;
        request.item_id = ticket.item.id;
        request.item_type = ToInt(ticket.item.type);
        return BuyRaidChallenges(request);
    }
    }
}

// The raid variant extends the plain coin arguments, so one object serves all three kinds. Its
// raid keys are filled only for RealEvent, the kind whose own arguments carry them.
void CommonAddCountUsingItemDialogLayer::SwitchToCoins(bool isMountDialog)
{
    const auto coins = New<RaidAddCountUsingCoinDialogProperties>();
    coins->SetIsMountDialog(isMountDialog);
    switch (kind) {
    case ItemDialogKind::ProduceBoss: coins->SetDialogType(AddCountCoinDialogType::ProduceBoss); break;
    case ItemDialogKind::ProduceLessonStage: coins->SetDialogType(AddCountCoinDialogType::ProduceLessonStage); break;
    case ItemDialogKind::RealEvent:
        coins->SetDialogType(AddCountCoinDialogType::RealEvent);
        coins->SetRaidId(RaidArguments()->RaidId());
        coins->SetRaidType(RaidArguments()->RaidType());
        coins->SetRaidMode(RaidArguments()->RaidMode());
        break;
    }
    // Whoever asked for the item dialog hears how the coin one is left.
    Director().ReplaceAnswering(ViewNames::CommonAddCountUsingCoinDialog, coins);
}

REGISTER_COMPONENT(CommonAddCountUsingItemDialogLayer);

} // namespace

// An item that is neither ticket is logged and still answered with ProduceBoss, so that result
// alone does not prove that the item is a boss ticket.
AddCountItemDialogType ToDialogType(const ConsumableItemData& item)
{
    if (item.EffectType == LessonTicket)
        return ItemDialogKind::ProduceLessonStage;
    if (item.EffectType != BossTicket)
        LogError("A consumable item that cannot add tries, Id = {0}", item.Id);
    return ItemDialogKind::ProduceBoss;
}

} // namespace Orvel
