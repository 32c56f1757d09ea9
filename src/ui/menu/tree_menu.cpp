/*
 * Shows one level of a menu tree at a time by raising events for its title, items, back and close.
 * `SetMenu` replaces the entries and makes the level shown before the new one's parent; going up
 * runs `SetMenu` again.
 */
#include "ui/menu/tree_menu.h"

#include "engine/scene/component_registry.h"

namespace Orvel {

Ref<MenuItemData> MenuData::Add(std::function<std::string()> text, std::function<void()> action)
{
    return Items.emplace_back(New<MenuItemData>(std::move(text), std::move(action)));
}

Ref<MenuItemData> MenuData::Add(const Ref<MenuData>& menu)
{
    // The label function is copied here, so `menu->Text` must be set beforehand. The action keeps
    // the sub-menu alive.
    return Add(menu->Text, [treeMenu = treeMenu, menu] {
        if (!treeMenu)
            return;
        if (menu->OnSelect)
            menu->OnSelect();
        treeMenu->SetMenu(menu);
    });
}

void TreeMenu::SetMenu(Ref<MenuData> level)
{
    const Owner owner(this);
    const auto goUp = owner.Guard([this, level] { GoUpFrom(*level); });

    ClearButtons();
    AddItem(New<MenuItemData>(level->Text, goUp));
    // Loops over a copy, since a listener may change the level's items.
    for (const Ref<MenuItemData>& item : std::vector(level->Items))
        AddItem(item);

    level->Parent = std::exchange(menu, level);
    if (level->Parent.Lock())
        AddItem(New<MenuItemData>([text = textBack] { return text; }, goUp));
    AddItem(New<MenuItemData>([text = textClose] { return text; }, owner.Guard([this] { Close(); })));
    onSetMenu.Invoke();
}

void TreeMenu::GoUpFrom(const MenuData& level)
{
    // A level takes the one shown before it as its parent, so the grandparent is made to seem shown.
    if (const Ref<MenuData> parent = level.Parent.Lock()) {
        // Going up from C, opened from B, opened from A: A goes in here, so that `SetMenu` gives B
        // the parent A, not C.
        menu = parent->Parent.Lock();
        SetMenu(parent);
    }
}

void TreeMenu::AddItem(const Ref<MenuItemData>& item)
{
    onAddItem.Invoke(item->Label(), item->Action);
    items.push_back(item);
}

void TreeMenu::ClearButtons()
{
    onClear.Invoke();
    items.clear();
}

void TreeMenu::UpdateText()
{
    // After `SetMenu`, index 0 is the title.
    for (size_t i = 0; i < items.size(); ++i)
        onUpdateText.Invoke(static_cast<int>(i), items[i]->Label());
}

void TreeMenu::Close()
{
    SetActive(false);
    onClose.Invoke();
}

REGISTER_COMPONENT(TreeMenu);
REGISTER_METHOD(TreeMenu, UpdateText);
REGISTER_METHOD(TreeMenu, Close);

} // namespace Orvel
