/*
 * Shows a caption and, on a click, a list of options cloned from one template toggle. Show builds
 * the clones anew each time and Hide destroys them, so items is empty whenever the list is closed.
 * Each way of choosing ends in SetValueWithoutNotify, which keeps the value in range.
 */
#include "engine/ui/controls/dropdown.h"

#include "base/containers/collections.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/canvas.h"
#include "engine/ui/graphics/text.h"

namespace Orvel {

void Dropdown::OnWake()
{
    item->SetActive(false);
    Hide();
    SetValueWithoutNotify(value);
}

void Dropdown::OnDisable()
{
    Selectable::OnDisable();
    Hide();
}

void Dropdown::SetOptions(std::vector<std::string> values)
{
    options = std::move(values);
    SetValueWithoutNotify(value);
    if (!items.empty())
        Show();
}

void Dropdown::SetValue(int index)
{
    const int before = value;
    SetValueWithoutNotify(index);
    // Compared after clamping: with three options and value 2, asking for 9 raises no event.
    if (value != before)
        onValueChanged.Invoke(value);
}

void Dropdown::SetValueWithoutNotify(int index)
{
    // The lower bound is applied last, so that no options give min(index, -1) and then 0.
    value = std::max(0, std::min(index, Count(options) - 1));
    captionText->SetText(AtOrDefault(options, value));
}

std::string Dropdown::CaptionText() const
{
    return AtOrDefault(options, value);
}

void Dropdown::OnPointerClick(const PointerEvent&)
{
    if (popup->IsActiveSelf())
        Hide();
    else if (IsInteractable())
        Show();
}

void Dropdown::Show()
{
    Hide();
    for (int index = 0; index < Count(options); ++index) {
        const Handle<Toggle> option = items.emplace_back(Instantiate(item, item->GetTransform()->Parent()));
        option->GetComponentInChildren<Text>()->SetText(options[index]);
        option->SetIsOnWithoutNotify(index == value);
        // Either flip counts: switching off the option already chosen closes the list too, and
        // SetValue then finds no change.
        option->OnValueChanged().Subscribe(this, [this, index] {
            Hide();
            SetValue(index);
        });
        // The template was made inactive in OnWake, so its copies have to be switched on.
        option->SetActive(true);
    }

    // The list is drawn over its neighbours, and outside their masks.
    const Handle<Canvas> around = GetComponentInParent<Canvas>();
    const Handle<Canvas> own = popup->GetOrAddComponent<Canvas>();
    own->SetOverrideSorting(true);
    own->SetSortingLayerName(around->SortingLayerName());
    own->SetSortingOrder(around->SortingOrder() + 1);
    popup->SetActive(true);
}

void Dropdown::Hide()
{
    for (const Handle<Toggle>& option : std::exchange(items, {})) {
        if (option)
            Destroy(option->GetObject());
    }
    if (popup)
        popup->SetActive(false);
}

REGISTER_COMPONENT(Dropdown);

} // namespace Orvel
