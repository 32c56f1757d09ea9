#pragma once

#include "engine/reactive/event.h"
#include "engine/scene/component.h"

namespace Orvel {

class TreeMenu;

/// One button of a tree menu. Its label is asked for each time that it is shown, so it can hold a live value.
struct MenuItemData {
    std::function<std::string()> Text;
    std::function<void()> Action;

    std::string Label() const { return Text ? Text() : ""; }
};

/// One level of a tree menu.
class MenuData {
public:
    explicit MenuData(Handle<TreeMenu> treeMenu) : treeMenu(treeMenu) {}

    Ref<MenuItemData> Add(std::function<std::string()> text, std::function<void()> action = {});
    /// An item that opens a sub-menu.
    Ref<MenuItemData> Add(const Ref<MenuData>& menu);
    void Remove(const Ref<MenuItemData>& item) { std::erase(Items, item); }
    void Clear() { Items.clear(); }

    std::function<std::string()> Text;
    /// Runs just before the menu is opened from its parent's item.
    std::function<void()> OnSelect;
    std::vector<Ref<MenuItemData>> Items;
    /// The level from which it was last opened.
    WeakRef<MenuData> Parent;

private:
    Handle<TreeMenu> treeMenu;
};

/// Walks a tree of menus, one level at a time: its title, its items, a way back and a way out. It draws nothing itself;
/// whoever listens to its events makes the buttons.
class TreeMenu : public Component {
public:
    void SetMenu(Ref<MenuData> level);
    void AddItem(const Ref<MenuItemData>& item);
    void ClearButtons();
    void UpdateText();
    void Close();

    std::string textBack;
    std::string textClose;
    /// With the label and the action.
    Event<std::string, std::function<void()>> onAddItem;
    Event<> onSetMenu;
    Event<> onClear;
    Event<> onClose;
    /// With the entry's index and its new label.
    Event<int, std::string> onUpdateText;
    FIELDS(textBack, textClose, onAddItem, onSetMenu, onClear, onClose, onUpdateText)

private:
    void GoUpFrom(const MenuData& level);

    std::vector<Ref<MenuItemData>> items;
    Ref<MenuData> menu;
};

} // namespace Orvel
