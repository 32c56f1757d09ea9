#include "base/containers/collections.h"
#include "base/log.h"
#include "common/dialogs/tips/text_dialog_properties.h"
#include "common/dialogs/tips/tips_properties.h"
#include "common/toast/toast.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "common/widgets/lists/paged_list.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/tables/guides/tutorials.h"
#include "messages/back_button_messages.h"
#include "ui/loaders/ui_texture_loader.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"

namespace Orvel {
namespace {

/// Explains something in words, in a frame that is as tall as they need.
class TutorialTextDialogLayer final : public ViewLayerOf<TutorialTextDialogProperties> {
    void OnLayerAppearOnce() override
    {
        const TutorialDialogType type = GetProperties()->DialogType();
        const auto row = Table<TutorialDialogData>().FirstWhere(&TutorialDialogData::DialogType, type);
        if (!row) {
            LogError("There is no tutorial dialog of type {}", ToInt(type));
            return PopView();
        }

        dialog->OnClosed().Subscribe(this, [this] { PopOwnView(); });
        dialog->Open();
        titleText->SetText(row->Title);
        bodyText->SetText(row->Text);
        dialog->GetRectTransform()->SetSize(Axis::Vertical, offsetHeight + bodyText->PreferredHeight());
    }

    Handle<CommonUniqueDialog> dialog;
    Handle<Text> titleText;
    /// Of a fixed width.
    Handle<Text> bodyText;
    /// The frame's height besides the body's.
    float offsetHeight = 0;
    FIELDS(dialog, titleText, bodyText, offsetHeight)
};

/// The picture of one page of tips, with a turning star over its empty frame until the picture has come.
class TutorialTipsCell final : public InfiniteGridCell {
public:
    void Setup(const ITipsPage& page)
    {
        if (page.GetIsRawAssets())
            image->LoadRawAsset(page.GetResourcePath());
        else
            image->LoadAssetBundle(page.GetResourcePath());
        OnUpdate();
    }

private:
    void OnUpdate() override { loadingIndicator->SetActive(image->HasLoading()); }

    Handle<UITextureLoader> image;
    Handle<EngineObject> loadingIndicator;
    FIELDS(image, loadingIndicator)
};

/// Explains something in pages of pictures. A tutorial's cannot be closed until the last has been seen.
class TutorialTipsDialogLayer final : public ViewLayerOf<TipsPropertiesBase> {
    void OnLayerAppearOnce() override;

    void SetPage(int newPage);
    bool CanClose() const { return isViewLastPage || tips->IsCommon; }
    void OnClickBack();
    void OnClickGo();
    void OnClose();

    Handle<CommonUniqueDialog> dialog;
    Handle<Text> titleText;
    Handle<UILocalizationText> pageText;
    Handle<PagedList> pager;
    Handle<CommonPushButton> goButton;
    FIELDS(dialog, titleText, pageText, pager, goButton)

    Ref<TipsPropertiesBase> tips;
    bool isViewLastPage = false;
    bool isGo = false;
};

void TutorialTipsDialogLayer::OnLayerAppearOnce()
{
    tips = GetProperties();
    dialog->OnClosed().Subscribe(this, [this] { OnClose(); });
    dialog->OnClickButton().Subscribe(this, [this](ButtonType type) {
        if (type == ButtonType::Back)
            OnClickBack();
    });
    goButton->OnClickUp().Subscribe(this, [this] { OnClickGo(); });
    dialog->IsDisableBgButton = !tips->IsCommon;
    // The frame hears the back key only while a tap beside it closes it too. Tips that must be read to the end keep
    // that tap, and still answer the key as their back button: with the reason before the last page, and by closing
    // after it.
    if (dialog->IsDisableBgButton)
        Broker::Receive<BackButtonMessage>().Subscribe(this, [this] {
            if (IsActiveInHierarchy() && GetView() == Director().TopView() &&
                dialog->State() == CommonDialogBase::DialogState::Opened)
                dialog->OnClickDialogButton(ButtonType::Back);
        });
    dialog->CurrentParameters().title = tips->DialogTitle;
    dialog->Open();

    titleText->SetText(tips->Title);
    pager->Bind<TutorialTipsCell>(tips->Pages, 0,
                                  [](TutorialTipsCell& cell, const Row<ITipsPage>& page) { cell.Setup(*page); });
    pager->OnPageChange().Subscribe(this, [this](int page) { SetPage(page); });
    SetPage(0);
}

void TutorialTipsDialogLayer::SetPage(int newPage)
{
    // With no pages this is page 0 of 0, and so the last.
    const int count = Count(tips->Pages);
    const int number = std::min(std::max(newPage, 0) + 1, count);
    const bool isLast = number == count;
    pageText->Format(number, count);

    isViewLastPage = isViewLastPage || isLast;
    dialog->IsClickBackButtonAutoClose = CanClose();
    dialog->GetCommonDialogButton(ButtonType::Back)->GetButton()->SetColor(CanClose());

    goButton->SetActive(isLast && tips->HasGoButton);
    if (isLast)
        tips->TellLastPage();
}

void TutorialTipsDialogLayer::OnClickBack()
{
    if (!CanClose())
        ShowLocalizedToast(this, "TutorialTipsDialogLayer-Toast");
}

void TutorialTipsDialogLayer::OnClickGo()
{
    isGo = true;
    dialog->Close();
}

void TutorialTipsDialogLayer::OnClose()
{
    const auto answer = New<PopTipsProperties>();
    answer->SetIsGo(isGo && tips->HasGoButton);
    PopOwnView(answer);
}

REGISTER_COMPONENT(TutorialTextDialogLayer);
REGISTER_COMPONENT(TutorialTipsCell);
REGISTER_COMPONENT(TutorialTipsDialogLayer);

} // namespace
} // namespace Orvel
