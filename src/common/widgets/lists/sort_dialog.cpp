#include "common/widgets/lists/sort_dialog.h"

#include "base/containers/collections.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "common/widgets/lists/sort_panel.h"
#include "view/view_layer.h"

namespace Orvel {

FromArguments<std::string> Always(std::string_view name)
{
    return [name = std::string(name)](const Ref<Properties>&) { return name; };
}

namespace {

/// A list's sort dialog: the keys and orders of its layout, opened on the stored choice. Applying stores the choice and
/// answers whether it changed.
class SortDialogLayer final : public ViewLayer {
    void OnLayerAppearOnce() override
    {
        const SortDialogDescription& description = SortDialogs::Find(list);
        const Ref<Properties> arguments = ViewProperties();
        if (description.prepare)
            description.prepare();
        const auto panels = GetComponentsInChildren<CommonSortList>(Inactive::Include);
        const int shown = description.panel ? description.panel(arguments) : 0;
        for (int index = 0; index < Count(panels); ++index)
            panels[index]->SetActive(index == shown);
        const Handle<CommonSortList> sortList = panels.at(shown);
        sortList->Initialize(description.storedUnder(arguments));

        dialog->OnClickButton().Subscribe(this, [this, sortList](ButtonType type) {
            if (type != ButtonType::Normal1)
                return;
            sortList->SaveSortData();
            answer = New<ListDialogAnswer>();
            answer->SetIsChanged(sortList->IsChanged());
            dialog->Close();
        });
        dialog->OnClosed().Subscribe(this, [this] { PopOwnView(answer); });
        dialog->Open();
    }

    Handle<CommonUniqueDialog> dialog;
    /// The name of the list whose dialog this is.
    std::string list;
    FIELDS(dialog, list)

    Ref<ListDialogAnswer> answer;
};

} // namespace

REGISTER_COMPONENT(SortDialogLayer);

} // namespace Orvel
