/*
 * Fetches a legal text from the content files and shows it in a dialog for long texts. OpenText
 * starts a coroutine that reads the file, splits off its first line as a header and passes both
 * parts to PushTermsDialog, which pushes the view that the layer here serves. The layer cuts the
 * body into pieces and, if asked, holds back the primary button until the text was scrolled to its
 * end and a box ticked. Those two conditions meet in IsConfirmed, which both the button's colour
 * and its click handler consult.
 */
#include "common/dialogs/terms_dialog.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "base/text/text.h"
#include "common/toast/toast.h"
#include "content/files/scrambled_asset.h"
#include "core/tasks/coroutine_runner.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine.h"
#include "engine/ui/controls/scroll_rect.h"
#include "engine/ui/graphics/canvas.h"
#include "engine/ui/graphics/text.h"
#include "messages/wallet_messages.h"
#include "view/overlays/tap_blocker.h"
#include "view/view_layer.h"

namespace Orvel {
namespace {

class CommonTermsDialogLayer final : public ViewLayerOf<TermsProperties> {
    /// A long text is cut up, so that only the pieces in sight need be drawn.
    static constexpr int LinesOfBodyChunkSize = 50;

    void InitializeOnce() override;
    void OnLayerAppearOnce() override;

    void ShowBody(const std::string& body);
    void StartCheckBoxMode();
    void CheckScroll();
    bool IsConfirmed() const { return checkBoxButton->IsOn() && isReadAllScroller; }
    void ShowWhetherConfirmed();
    void OnClickButton(ButtonType type);
    void OnClose();

    Handle<CommonUniqueDialog> dialog;
    Handle<EngineObject> titleRoot;
    Handle<Text> titleText;
    Handle<Text> bodyText;
    Handle<CommonPushButton> checkBoxButton;
    Handle<Text> checkBoxText;
    Handle<ScrollRect> scrollRect;
    FIELDS(dialog, titleRoot, titleText, bodyText, checkBoxButton, checkBoxText, scrollRect)

    bool isReadAllScroller = false;
    // Null until a button is pressed, and made anew on each press, so the last press is the one
    // reported.
    Ref<PopTermsDialogProperties> popProperties;
};

void CommonTermsDialogLayer::InitializeOnce()
{
    const Ref<TermsProperties> arguments = GetProperties();
    if (arguments->IsFrontTop()) {
        CanvasPanel()->SetSortingLayerName("FrontTop");
        CanvasPanel()->SetSortingOrder(CanvasPanel()->SortingOrder() + 1);
    }
    dialog->OnClosed().Subscribe(this, [this] { OnClose(); });
    dialog->OnClickButton().Subscribe(this, [this](ButtonType type) { OnClickButton(type); });

    // Title and buttons go in before OnLayerAppearOnce calls Open, which takes no arguments there.
    // Without Buttons the frame keeps those it has.
    dialog->CurrentParameters().title = LocalizationText::Get(arguments->DialogTitleLocalization());
    if (arguments->Buttons)
        dialog->CurrentParameters().buttonParameters = *arguments->Buttons;
    titleRoot->SetActive(!arguments->Title().empty());
    titleText->SetText(arguments->Title());
    ShowBody(arguments->Body());

    // OnClose publishes the opposite under the same condition; the two must stay paired, or the
    // bar would remain hidden.
    if (arguments->IsHideWalletBar())
        Broker::Publish(HideWalletBar{true});
}

void CommonTermsDialogLayer::OnLayerAppearOnce()
{
    dialog->Open();
    if (GetProperties()->IsEnabledCheckBoxButton())
        StartCheckBoxMode();
}

// The column breaks the line between two pieces.
void CommonTermsDialogLayer::ShowBody(const std::string& body)
{
    const std::vector<std::string> lines = Split(body, '\n');
    for (int first = 0; first < Count(lines); first += LinesOfBodyChunkSize) {
        const Handle<Text> piece = first == 0 ? bodyText : Instantiate(bodyText, bodyText->GetTransform()->Parent());
        piece->SetText(Join(Take(Skip(lines, first), LinesOfBodyChunkSize), "\n"));
    }
}

void CommonTermsDialogLayer::StartCheckBoxMode()
{
    checkBoxText->SetText(GetProperties()->CheckBoxText());
    checkBoxButton->SetActive(true);
    checkBoxButton->OnClickUp().Subscribe(this, [this] { ShowWhetherConfirmed(); });
    // Any earlier in its first frame, the text would have no height yet and so seem to have been read.
    EveryFrame(this, FramePhase::EndOfFrame, [this] { CheckScroll(); });
    // Gives the button its colour before the first tick or scroll; later calls come from the box
    // and from CheckScroll.
    ShowWhetherConfirmed();
}

void CommonTermsDialogLayer::CheckScroll()
{
    constexpr float Tolerance = 1;
    // Once read, the text stays read, so scrolling back up takes nothing away.
    if (isReadAllScroller || !scrollRect->IsActiveInHierarchy())
        return;
    const RectTransform& viewport = *scrollRect->Viewport();
    const float endOfText = viewport.InverseTransformPoint(scrollRect->Content()->WorldCorners()[0]).y;
    // Heights grow upwards in the viewport's own space. With its lower edge at -300, a text ending
    // at -900 is unread, while one ending at -300.5 passes thanks to the tolerance. A text short
    // enough to end at -100 counts as read without scrolling.
    if (viewport.GetRect().Min().y <= endOfText + Tolerance) {
        isReadAllScroller = true;
        ShowWhetherConfirmed();
    }
}

void CommonTermsDialogLayer::ShowWhetherConfirmed()
{
    dialog->GetCommonDialogButton(ButtonType::Normal1)->GetButton()->SetColor(IsConfirmed());
}

void CommonTermsDialogLayer::OnClickButton(ButtonType type)
{
    const Ref<TermsProperties> arguments = GetProperties();
    popProperties = New<PopTermsDialogProperties>();
    popProperties->SetViewName(arguments->ViewName());

    if (type == ButtonType::Normal1)
        popProperties->SetClickButtonType(ViewButtonType::Primary);
    else if (type == ButtonType::Back)
        popProperties->SetClickButtonType(ViewButtonType::Back);
    else
        LogError("A button type that this dialog does not support => {0}", type);

    // Only the primary button in check box mode is held back. Once confirmed it leaves the dialog
    // open and tells the caller, who decides what follows. An unsupported type is logged above and
    // still closes the dialog.
    if (type != ButtonType::Normal1 || !arguments->IsEnabledCheckBoxButton())
        dialog->Close();
    else if (!IsConfirmed())
        ShowLocalizedToast(this, "TermsDialog-CheckToastText");
    else
        arguments->TellConfirmed();
}

void CommonTermsDialogLayer::OnClose()
{
    if (GetProperties()->IsHideWalletBar())
        Broker::Publish(HideWalletBar{false});
    PopOwnView(popProperties);
}

REGISTER_COMPONENT(CommonTermsDialogLayer);

// The parameters are taken by value because the coroutine goes on after its caller has returned.
Routine ReadText(Handle<Component> component, std::string path, TermsUtility::TextCallback onComplete)
{
    SetTapsBlocked(component, true);
    // Stays without a value if the read delivers nothing, which differs from an empty file: that
    // one still reaches onComplete, with two empty strings.
    const auto bytes = New<std::optional<std::string>>();
    co_await ScrambledAsset::ReadBytesAsync(path, Forever, [bytes](const std::string& read) { *bytes = read; });
    SetTapsBlocked(component, false);
    // Checked after the wait, as the component may have gone in the meantime. Taps are released
    // before this, so that no early exit leaves them blocked.
    if (!*bytes || !component || !onComplete)
        co_return;

    const std::string& text = **bytes;
    const size_t endOfHeader = text.find('\n');
    // "Terms\nA\nB" gives the header "Terms" and the body "A\nB". Without a line break the whole
    // text is the header and the body is empty.
    onComplete(text.substr(0, endOfHeader), endOfHeader == std::string::npos ? "" : text.substr(endOfHeader + 1));
}

void OpenText(Handle<Component> component, std::string path, std::string titleKey)
{
    TermsUtility::RequestText(component, std::move(path), [titleKey](const auto& header, const auto& body) {
        TermsUtility::PushTermsDialog(titleKey, header, body);
    });
}

} // namespace

void TermsUtility::RequestText(Handle<Component> component, std::string path, TextCallback onComplete)
{
    CoroutineRunner::Run(ReadText(component, std::move(path), std::move(onComplete)));
}

void TermsUtility::OpenAgreement(Handle<Component> component, int agreementId)
{
    OpenText(component, Format("Agreement_v{0}.txt", agreementId), "TitleTermsConfirmDialogLayer-Title");
}

void TermsUtility::OpenPrivacyPolicy(Handle<Component> component, int privacyPolicyId)
{
    OpenText(component, Format("PrivacyPolicy_v{0}.txt", privacyPolicyId), "TitleTermsConfirmDialogLayer-01");
}

// Sets neither the check box mode, own buttons nor a ViewName; a caller who needs those has to
// fill in TermsProperties and push the view itself.
void TermsUtility::PushTermsDialog(std::string dialogTitleLocalization, std::string header, std::string body,
                                   bool isFrontTopCanvas, bool isHideWalletBar)
{
    const auto arguments = New<TermsProperties>();
    arguments->SetDialogTitleLocalization(std::move(dialogTitleLocalization));
    arguments->SetTitle(std::move(header));
    arguments->SetBody(std::move(body));
    arguments->SetIsFrontTop(isFrontTopCanvas);
    arguments->SetIsHideWalletBar(isHideWalletBar);
    ViewDirector::Current().Push(ViewNames::CommonTerms, arguments);
}

} // namespace Orvel
