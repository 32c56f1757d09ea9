#pragma once

#include "common/toast/base_toast.h"
#include "masterdata/localization_text.h"

namespace Orvel {

class Text;

struct TextToastParameter : BaseToastParamter {
    explicit TextToastParameter(std::string content, std::string title = {})
        : Title(std::move(title)), Content(std::move(content))
    {
    }

    bool HasTitleDisplay() const { return !Title.empty(); }

    std::string Title;
    std::string Content;
};

/// A short notice, with or without a title. Screens use the functions below.
class CommonToast final : public BaseToast<TextToastParameter> {
public:
    void ForceEndToast() { Skip(); }

private:
    void Setup(const TextToastParameter& item) override;

    Handle<Text> titleText;
    std::vector<Handle<EngineObject>> titleContents;
    Handle<Text> contentText;
    FIELDS_WITH_BASE(ToastQueue, titleText, titleContents, contentText)
};

/// A requester has one notice shown or waiting at a time, and its others are dropped. So are all, in a scene that has
/// no toast.

void ShowToast(Handle<Component> requester, std::string message);
void ShowLocalizedToast(Handle<Component> requester, std::string_view localizationKey);

template <class... Args>
void ShowLocalizationFormatToast(Handle<Component> requester, std::string_view localizationKey, const Args&... args)
{
    ShowToast(requester, LocalizationText::Format(localizationKey, args...));
}

bool IsShowingToast();

} // namespace Orvel
