/*
 * Shows one shared balloon in answer to three kinds of message: items and other table rows, battle
 * skills, and plain texts. Each Setup overload works out its text, passes it to Fill, which resets
 * the balloon, then turns on the extras it needs and ends in OpenAt, which places the balloon by
 * its anchor and keeps it within the safe area. Fill has to come before the extras because it
 * switches them off. Opening and closing are both announced through
 * BackButtonScreenOverlayMessage, and Hide is the common way out for taps, the back key, the
 * detail button and a lost anchor.
 */
#include "base/log.h"
#include "common/arguments/member_detail_properties.h"
#include "common/dialogs/items/item_dialog_utility.h"
#include "common/dialogs/pack_item_detail_properties.h"
#include "common/widgets/buttons/common_push_button.h"
#include "core/objects/component_locator.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/arrangement.h"
#include "engine/ui/graphics/canvas.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/cards/memoria.h"
#include "masterdata/cards/sub_unit_memoria.h"
#include "masterdata/guild/guild.h"
#include "masterdata/item_rules.h"
#include "masterdata/localization_text.h"
#include "masterdata/produce/produce_drop.h"
#include "masterdata/tables/items/items.h"
#include "masterdata/units/avatar.h"
#include "masterdata/units/battle_skill.h"
#include "masterdata/units/battle_state.h"
#include "messages/back_button_messages.h"
#include "messages/tooltip_messages.h"
#include "network/entities/cards/memoria_entities.h"
#include "network/entities/player/event_news_entity.h"
#include "network/entities/player/item_possession.h"
#include "network/entities/units/player_avatar_entity.h"
#include "ui/text/ui_localization_text.h"
#include "view/ui_screen.h"
#include "view/view_director.h"
#include "view/view_names.h"

namespace Orvel {
namespace {

struct Explanation {
    std::string title;
    std::string description;
};

// Looks up the row and builds the explanation from its Name and from the column that the member
// pointer selects, so one function serves tables whose text columns differ in name.
template <class Data>
std::optional<Explanation> ExplainRow(int id, std::string Data::* description)
{
    const Row<Data> row = Table<Data>().FirstOrDefaultWithErrorLog(id);
    return row ? std::optional(Explanation{row->Name, *row.*description}) : std::nullopt;
}

/// Nothing, after an error, when its row is missing.
std::optional<Explanation> Explain(const ActiveCommonTooltipMessage& request)
{
    const int id = request.Id;
    switch (request.TooltipType) {
    case TooltipType::Item:
        // An item without a name or description gets a blank in its place, and the possession text
        // is still appended.
        return Explanation{ToName(request.ItemType, id).value_or(""), ToDescription(request.ItemType, id).value_or("") +
                                                                          ToPossessionText(request.ItemType, id, true)};
    case TooltipType::BattleUnitState: return ExplainRow(id, &BattleUnitStateData::Text);
    case TooltipType::GuildIcon: return ExplainRow(id, &GuildIconData::Tooltip);
    case TooltipType::DropEquipment: return ExplainRow(id, &ProduceEquipmentThumbnailSettingData::Description);
    }
    LogError("{0} no such type", ToInt(request.TooltipType));
    return Explanation{};
}

// Answers the ticket's row, or an empty one when the id belongs to no consumable with the lottery
// effect. A mismatch between effect value and id is only logged; the row is returned all the same.
Row<ConsumableItemData> GetLotteryTicketCampaignItem(int itemId)
{
    const auto ticket = Table<ConsumableItemData>().FirstWhere([&](const ConsumableItemData& item) {
        return item.Id == itemId && item.EffectType == ConsumableItemEffectType::apply_lottery_ticket;
    });
    if (ticket && ticket->EffectValue != itemId)
        LogError("ID: {0} the lottery ticket's effect_value is not valid -> {1}", itemId, ticket->EffectValue);
    return ticket;
}

bool CanApplyWith(const ActiveCommonTooltipMessage& request)
{
    // The other kinds have ids of their own, which may be the same as a ticket's.
    if (request.TooltipType != TooltipType::Item || request.ItemType != ItemType::consumable_item)
        return false;
    const auto news = EntityRepository::GetOrNull<EventNewsEntity>();
    // All three must hold: the id is a lottery ticket, the news entity has been loaded, and it
    // reports a campaign for this very ticket.
    return GetLotteryTicketCampaignItem(request.Id) && news && news->IsLotteryTicketCampaign(request.Id);
}

void OpenPackDetail(int itemId)
{
    const auto properties = New<CommonPackItemDetailDialogProperties>();
    properties->SetItemId(itemId);
    ViewDirector::Current().Push(ViewNames::CommonPackItemDetailDialog, properties);
}

// Opens the detail of a memoria whether or not the player has it. An owned one shows its real
// awakening count, any other is marked locked and previewed at its highest awakening, or at 0 when
// its row is missing.
void OpenMemoriaDetail(int id)
{
    const auto owned = EntityRepository::Get<MemoriaEntity>()->GetMemoriaOrNull(id);
    const auto row = Table<MemoriaData>().FirstOrDefault(id);
    const int most = row ? row->MaxAwakening() : 0;

    const auto properties = New<TownMemberMemoriaDetailProperties>();
    properties->SetMemoriaId(id);
    properties->SetIsUnlock(static_cast<bool>(owned));
    properties->SetAwakeningCount(owned ? owned->awakening_count : most);
    ViewDirector::Current().Push(ViewNames::TownMemberMemoriaDetail, properties);
}

void OpenAvatarDetail(int id)
{
    const auto avatar = Table<SubUnitAvatarData>().FirstOrDefault(id);
    const auto properties = New<TownMemberSubUnitDetailProperties>();
    properties->SetSubUnitAvatarId(id);
    // A missing row counts as locked, and the view is pushed all the same.
    properties->SetIsUnlock(avatar && IsOpen(*avatar));
    ViewDirector::Current().Push(ViewNames::TownMemberSubUnitDetail, properties);
}

void OpenSubUnitMemoriaDetail(int id)
{
    const auto owned = EntityRepository::Get<SubUnitMemoriaEntity>()->GetOrNull(id);
    // Here a record alone is not enough: one that exists but is not open is treated like a missing
    // one, so it is shown locked and at the highest awakening count instead of its own.
    const bool isOpen = owned && owned->IsOpen();
    const auto row = Table<SubUnitMemoriaData>().FirstOrDefault(id);
    const int most = row ? row->MaxAwakeningCount() : 0;

    const auto properties = New<TownMemberSubUnitMemoriaDetailProperties>();
    properties->SetSubUnitMemoriaId(id);
    properties->SetIsUnlock(isOpen);
    properties->SetAwakeningCount(isOpen ? owned->awakening_count : most);
    properties->SetIsOtherPlayer(false);
    ViewDirector::Current().Push(ViewNames::TownMemberSubUnitMemoriaDetail, properties);
}

/// How far a span sticks out of the bounds. One that is too long for them is measured at its low end.
float Overflow(float min, float max, float lowerBound, float upperBound)
{
    // The result is subtracted from the position. With bounds 0 to 100, a span of 80 to 120 gives
    // min(20, 80) = 20 and moves back by 20; -10 to 50 gives min(0, -10) = -10 and moves forward
    // by 10; 10 to 50 gives 0 and stays. An overlong 10 to 130 gives min(30, 10) = 10, so its low
    // end lands on 0 and the rest sticks out at the high end.
    const float beyond = std::max(max - upperBound, 0.0f);
    return std::min(beyond, min - lowerBound);
}

/// The one balloon that explains whatever asks for it by message. Any tap closes it, as do the back key and the
/// disappearance of what asked.
class CommonTooltip final : public Component {
public:
    void OnWake() override;

private:
    void Setup(const ActiveCommonTooltipMessage& request);
    void Setup(const ActiveBattleSkillTooltipMessage& request);
    void Setup(const ActiveDirectTextSettingTooltipMessage& request);

    void Fill(const Explanation& explanation);
    void OpenAt(Handle<RectTransform> parent, Vector2 offset);
    void FitInSafeArea();
    void OnDetail();
    void Hide();

    // May be unset, in which case OpenAt assigns no camera.
    OptionalHandle<Canvas> targetCanvas;
    Handle<CommonPushButton> backgroundButton;
    Handle<RectTransform> dialogTransform;
    Handle<RectTransform> safeAreaTransform;
    Handle<Text> titleText;
    Handle<Text> descriptionText;
    Handle<UILocalizationText> costText;
    Handle<CommonPushButton> detailButton;
    FIELDS(targetCanvas, backgroundButton, dialogTransform, safeAreaTransform, titleText, descriptionText, costText,
           detailButton)

    /// What the detail button leads to.
    ItemPair item;
    // Runs only while the balloon is open; OpenAt replaces it and Hide ends it.
    Subscription anchorWatch;
    // Kept because Setup overwrites the label for lottery tickets and has to put the usual text
    // back for the next item.
    std::string defaultDetailButtonText;
    /// Skills and plain texts are explained even while this is off.
    bool isCommonTooltipEnableOpen = true;
};

void CommonTooltip::OnWake()
{
    const auto setup = [this](const auto& request) { Setup(request); };
    // The back key is routed through the background button's own click stream, so it closes the
    // balloon by the same path as a tap. The sound is played separately because invoking the
    // stream is not a real press.
    BackKeyPressesFor(this).Subscribe(this, [this] {
        backgroundButton->OnClickUp().Invoke();
        backgroundButton->PlaySe();
    });
    Broker::Receive<ActiveCommonTooltipMessage>().Subscribe(this, setup);
    Broker::Receive<ActiveBattleSkillTooltipMessage>().Subscribe(this, setup);
    Broker::Receive<ActiveDirectTextSettingTooltipMessage>().Subscribe(this, setup);
    Broker::Receive<EnableCommonTooltipOpenFlagMessage>().Subscribe(
        this,
        [this](const EnableCommonTooltipOpenFlagMessage& flag) { isCommonTooltipEnableOpen = flag.IsEnableOpen; });

    backgroundButton->OnClickUp().Subscribe(this, [this] { Hide(); });
    detailButton->OnClickUp().Subscribe(this, [this] { OnDetail(); });
    // The label has not woken, so it does not show its text yet.
    defaultDetailButtonText =
        LocalizationText::Get(detailButton->GetText()->GetComponent<UILocalizationText>()->LocalizationKey());
    // Comes last, once the messages are subscribed to, since they are what brings the balloon
    // back.
    SetActive(false);
}

void CommonTooltip::Setup(const ActiveCommonTooltipMessage& request)
{
    if (!isCommonTooltipEnableOpen)
        return;
    // Resolved before anything is touched, so a request whose row is missing leaves the balloon as
    // it was.
    const std::optional<Explanation> explanation = Explain(request);
    if (!explanation)
        return;

    // OnDetail reads this later, when the button is tapped. The other two overloads leave it
    // alone, which does no harm because Fill has hidden the button for them.
    item = {request.ItemType, request.Id};
    Fill(*explanation);
    const bool canApply = CanApplyWith(request);
    // A ticket with a running campaign gets the button even if the request did not ask for
    // details, and the label then offers to apply.
    detailButton->SetActive(request.IsDetail || canApply);
    detailButton->SetLabelText(canApply ? LocalizationText::Get("LotteryTicket-TooltipButton-Apply")
                                        : defaultDetailButtonText);
    OpenAt(request.Parent, request.Offset);
}

void CommonTooltip::Setup(const ActiveBattleSkillTooltipMessage& request)
{
    // Levels are rows of their own, found by skill and level together. The effect text and the
    // cost come from that row, the name from the skill's row.
    const auto level = Table<BattleSkillLevelData>().FirstWhere([&](const BattleSkillLevelData& row) {
        return row.BattleSkillId == request.BattleSkillId && row.ToLevel == request.SkillLevel;
    });
    // Without the level there is nothing to explain, so the balloon is left untouched. A missing
    // skill row further down merely leaves the title blank.
    if (!level)
        return LogError("The battle skill {} has no level {}.", request.BattleSkillId, request.SkillLevel);

    const auto skill = Table<BattleSkillData>().FirstOrDefault(request.BattleSkillId);
    Fill({skill ? skill->Name : "", level->BaseSkillEffectText});
    costText->SetActive(true);
    costText->Format(level->MaxSp);
    OpenAt(request.Parent, request.Offset);
}

void CommonTooltip::Setup(const ActiveDirectTextSettingTooltipMessage& request)
{
    Fill({request.Title, request.Description});
    OpenAt(request.Parent, request.Offset);
}

// Activates the balloon and returns it to its plainest form, so that a cost or a detail button
// from the previous request cannot linger. Callers that want either one turn it on afterwards.
void CommonTooltip::Fill(const Explanation& explanation)
{
    SetActive(true);
    titleText->SetText(explanation.title);
    descriptionText->SetText(explanation.description);
    costText->SetActive(false);
    detailButton->SetActive(false);
}

void CommonTooltip::OpenAt(Handle<RectTransform> parent, Vector2 offset)
{
    // Fill has already activated the balloon by now, so a request without an anchor must hide it
    // again rather than just return.
    if (!parent)
        return Hide();
    if (const auto screen = ComponentLocator::GetOrNull<UIScreen>(); screen && targetCanvas)
        targetCanvas->SetWorldCamera(screen->ScreenCamera());

    // The watch on the previous anchor has to go first, or that anchor's disappearance would close
    // a balloon that now belongs to another. The new one checks on each update that its anchor
    // still exists and is active in the hierarchy.
    anchorWatch.Dispose();
    anchorWatch = Streams::EveryUpdate().Subscribe(this, [this, parent] {
        if (!parent || !parent->IsActiveInHierarchy())
            Hide();
    });

    // The texts have just changed, so the layout is brought up to date at once. Otherwise
    // FitInSafeArea would measure corners that still belong to the previous text.
    Arrangement::RebuildNow(dialogTransform);
    // The offset is added to the anchor's centre in the anchor's own space and only then turned
    // into world space, so it scales with the anchor.
    dialogTransform->SetPosition(parent->TransformPoint({parent->GetRect().Center() + offset, 0}));
    FitInSafeArea();

    Broker::Publish(BackButtonScreenOverlayMessage{this, true, targetCanvas});
}

// Pushes the balloon back inside by its world corners, each axis on its own, and leaves the depth
// unchanged. It must run after the balloon has been placed, since it corrects the current
// position.
void CommonTooltip::FitInSafeArea()
{
    constexpr int LowerLeft = 0, UpperRight = 2;
    const auto balloon = dialogTransform->WorldCorners();
    const auto safe = safeAreaTransform->WorldCorners();
    Vector3 position = dialogTransform->Position();
    for (const int axis : {0, 1})
        position[axis] -= Overflow(balloon[LowerLeft][axis], balloon[UpperRight][axis], safe[LowerLeft][axis],
                                   safe[UpperRight][axis]);
    dialogTransform->SetPosition(position);
}

// Leads on by the type of the remembered item. A consumable goes to the campaign form if it is a
// lottery ticket and to the pack detail otherwise; a type without a case opens nothing. The
// balloon closes either way.
void CommonTooltip::OnDetail()
{
    switch (item.type) {
    case ItemType::consumable_item:
        if (GetLotteryTicketCampaignItem(item.id))
            ItemDialogUtility::OnActionLotteryTicketCampaignForm(this, item.id);
        else
            OpenPackDetail(item.id);
        break;
    case ItemType::memoria_fragment: OpenMemoriaDetail(item.id); break;
    case ItemType::avatar_fragment: OpenAvatarDetail(item.id); break;
    case ItemType::sub_unit_memoria_fragment: OpenSubUnitMemoriaDetail(item.id); break;
    default: break;
    }
    Hide();
}

// Also runs for a balloon that never finished opening, when the request had no anchor.
void CommonTooltip::Hide()
{
    Broker::Publish(BackButtonScreenOverlayMessage{this, false, {}});
    SetActive(false);
    anchorWatch.Dispose();
}

} // namespace

REGISTER_COMPONENT(CommonTooltip);

} // namespace Orvel
