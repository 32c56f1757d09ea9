/*
 * Lets the player choose a chat stamp by category, look at it and send it. Opening the window
 * makes StampCategorySelector publish the selected category, whose stamps ChatStampWindow gets
 * from StampsOf and binds to its cells. A tapped cell publishes OpenChatStampPreview, and
 * ChatStampPreview shows the stamp or, if it is already showing it, submits it as SubmitChatStamp.
 * The window must be active before the selector is set up, as it ignores categories while hidden.
 */
#include "common/chat/chat_stamps.h"

#include "base/containers/collections.h"
#include "common/thumbnails/pictures.h"
#include "common/widgets/buttons/common_push_button.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/text.h"
#include "engine/ui/tween_animation.h"
#include "masterdata/tables/social/chat.h"
#include "messages/chat_messages.h"
#include "network/entities/guild/chat_entity.h"
#include "ui/effects/color_amount.h"
#include "ui/scroll/infinite_grid_scroll.h"

namespace Orvel::Chat {
namespace {

void ShowStamp(const StampModel& model, ChatStamp& stamp, ColorAmount& colorAmount)
{
    stamp.Setup(model.StampResourceId);
    model.HasStampItem ? colorAmount.SetAmount(1) : colorAmount.SetAmount();
}

class StampCategoryCell final : public InfiniteGridCell {
public:
    void OnWake() override
    {
        selectedButton->OnClickUp().Subscribe(this, [this] { ReportTap(); });
    }

    void Show(const StampCategoryModel& model, bool isSelected)
    {
        currentModel = model;
        history->SetActive(model.IsHistoryCategory());
        stamp->SetActive(!model.IsHistoryCategory());
        if (!model.IsHistoryCategory())
            stamp->Setup(model.StampResourceId);
        selectedObject->SetActive(isSelected);
    }

private:
    Handle<EngineObject> selectedObject;
    Handle<CommonPushButton> selectedButton;
    Handle<ChatStamp> stamp;
    Handle<EngineObject> history;
    FIELDS(selectedObject, selectedButton, stamp, history)

    StampCategoryModel currentModel;
};

class StampListCell final : public InfiniteGridCell {
public:
    void OnWake() override
    {
        // Reads currentModel at the time of the tap, so a cell reused for another stamp publishes
        // the one it shows now.
        stampButton->OnClickUp().Subscribe(this, [this] { Broker::Publish(OpenChatStampPreview{currentModel}); });
    }

    void Show(const StampModel& model)
    {
        currentModel = model;
        ShowStamp(model, *stamp, *colorAmount);
    }

private:
    Handle<CommonPushButton> stampButton;
    Handle<ChatStamp> stamp;
    Handle<ColorAmount> colorAmount;
    FIELDS(stampButton, stamp, colorAmount)

    StampModel currentModel;
};

} // namespace

REGISTER_COMPONENT(StampCategoryCell);
REGISTER_COMPONENT(StampListCell);
REGISTER_COMPONENT(ChatStampPreview);
REGISTER_COMPONENT(StampCategorySelector);
REGISTER_COMPONENT(ChatStampWindow);

std::vector<StampModel> StampsOf(int categoryId)
{
    const auto entity = EntityRepository::Get<ChatStampEntity>();
    std::vector<StampModel> models;
    const auto add = [&](const ChatStampData& row, bool isOwned) {
        models.push_back({row.Id, row.Name, row.ResourceId, row.Description, isOwned});
    };

    if (categoryId == RecentPostCategory) {
        // The result follows the order of the recent list. An id with no table row adds nothing,
        // and the rest count as owned without a look at HasStampItem.
        for (const int id : entity->RecentPostStamps()) {
            for (const auto& row : Table<ChatStampData>().Where(&ChatStampData::Id, id))
                add(*row, true);
        }
        return models;
    }
    for (const auto& row :
         OrderBy(Table<ChatStampData>().Where(&ChatStampData::CategoryId, categoryId), &ChatStampData::Id)) {
        // Owned stamps are listed even when IsValid() is false; the others need it. Say 3 is
        // unowned and valid, 5 is owned and not valid, and 7 is neither: 7 is dropped and the
        // final sort gives 5, 3. The Id order within the owned and the unowned relies on that sort
        // being stable.
        if (const bool isOwned = entity->HasStampItem(row->Id); isOwned || row->IsValid())
            add(*row, isOwned);
    }
    return OrderByDescending(models, &StampModel::HasStampItem);
}

void ChatStampPreview::OnWake()
{
    Close();
    submitButton->OnClickUp().Subscribe(this, [this] { OnSubmit(); });
    Broker::Receive<OpenChatStampPreview>().Subscribe(this, [this](const OpenChatStampPreview& chosen) {
        // The message goes to every subscriber, so a preview that is not on screen has to ignore
        // it, or it could submit the stamp as well.
        if (!IsActiveInHierarchy())
            return;
        if (currentStampModel && currentStampModel->Id == chosen.StampModel.Id)
            OnSubmit();
        else
            Show(chosen.StampModel);
    });
}

void ChatStampPreview::Show(std::optional<StampModel> model)
{
    firstSelectMessage->SetActive(!model);
    previewStamp->SetActive(model.has_value());
    stampNameBase->SetActive(model.has_value());
    notGetMessage->SetActive(model && !model->HasStampItem);
    if (model) {
        ShowStamp(*model, *previewStamp, *stampColorAmount);
        stampName->SetText(model->Name);
        description->SetText(model->Description);
    }
    currentStampModel = std::move(model);
}

void ChatStampPreview::OnSubmit()
{
    // Also reached by a second tap on the same stamp; an unowned one then simply stays in the
    // preview.
    if (!currentStampModel || !currentStampModel->HasStampItem)
        return;
    Broker::Publish(SubmitChatStamp{currentStampModel->Id, isRequestToZem});
    Close();
}

void StampCategorySelector::OnWake()
{
    scroll->OnCellTapped().Subscribe(this, [this](int index) {
        if (!IsInRange(currentModels, index))
            return;
        // The id has to be set before the refresh: the redrawn cells compare their category with
        // it to show the selection.
        selectedCategoryId = currentModels[static_cast<size_t>(index)].CategoryId;
        scroll->Refresh();
        selected.Publish(selectedCategoryId);
    });
}

void StampCategorySelector::Setup()
{
    currentModels = {{RecentPostCategory}};
    for (const auto& row : OrderByDescending(Table<ChatStampCategoryData>().All(), &ChatStampCategoryData::Priority))
        currentModels.push_back({row->Id, row->CategoryResourceId});
    scroll->Initialize();
    scroll->BindCells(Count(currentModels), [this](InfiniteGridCell& cell) {
        const StampCategoryModel& model = At(currentModels, cell.Index());
        cell.GetComponent<StampCategoryCell>()->Show(model, model.CategoryId == selectedCategoryId);
    });
    // Publishing without a tap fills the stamp list on opening, with the category that is still
    // selected.
    selected.Publish(selectedCategoryId);
}

void ChatStampWindow::OnWake()
{
    scroll->Initialize();
    fader->OnRewind().Subscribe(this, [this] { OnClosed(); });
    fader->SetActive(false);

    categorySelector->OnCategorySelected().Subscribe(this, [this](int categoryId) {
        if (fader->IsActiveInHierarchy())
            OnSetup(categoryId);
    });
    Broker::Receive<UpdateChatStampEntity>().Subscribe(this, [this] {
        if (fader->IsActiveSelf())
            OnSetup(currentCategoryId);
    });
}

void ChatStampWindow::Open(bool isOpen)
{
    // Set before the animations are touched, since OnClosed uses it to ignore a rewind while the
    // window is meant to be open. On closing, the fader's object stays active until its rewind
    // brings OnClosed.
    isCurrentOpen = isOpen;
    if (!isOpen) {
        fader->PlayBackwards();
        mover->PlayBackwards();
        return;
    }
    fader->SetActive(true);
    fader->Restart();
    mover->Restart();
    categorySelector->Setup();
}

void ChatStampWindow::OnClickOpen()
{
    if (!fader->IsPlaying())
        Open(!isCurrentOpen);
}

void ChatStampWindow::OnClosed()
{
    if (isCurrentOpen)
        return;
    fader->SetActive(false);
    previewStamp->Close();
    scroll->Clear();
}

void ChatStampWindow::OnSetup(int categoryId)
{
    currentCategoryId = categoryId;
    currentModels = StampsOf(categoryId);
    emptyMessage->SetActive(categoryId == RecentPostCategory &&
                            EntityRepository::Get<ChatStampEntity>()->RecentPostStamps().empty());
    scroll->BindCells(Count(currentModels), [this](InfiniteGridCell& cell) {
        cell.GetComponent<StampListCell>()->Show(At(currentModels, cell.Index()));
    });
    scroll->Refresh();
}

void ChatStampWindow::OnRefreshRecentList(int stampId)
{
    // false sorts before true, so the given stamp moves to the front: 4, 9, 2 with stampId 9
    // becomes 9, 4, 2 if the sort is stable. The number of stamps stays the same, so the plain
    // refresh below needs no new binding.
    currentModels = OrderBy(currentModels, [&](const StampModel& model) { return model.Id != stampId; });
    EntityRepository::Get<ChatStampEntity>()->UpdatePostRecent(stampId);
    // The rebuild has to follow UpdatePostRecent, because StampsOf reads the recent list from the
    // entity. A stamp that is new to that list can also change the cell count, which OnSetup binds
    // again.
    if (currentCategoryId == RecentPostCategory && fader->IsActiveSelf())
        OnSetup(RecentPostCategory);
    else
        scroll->Refresh();
}

} // namespace Orvel::Chat
