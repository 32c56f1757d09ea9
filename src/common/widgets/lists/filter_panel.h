#pragma once

#include "base/ref.h"
#include "engine/scene/component.h"

namespace Orvel {

class CommonPushButton;
class FilterData;
class InfiniteGridCell;
class InfiniteGridScroll;
class Text;
class UILocalizationText;

// These four travel on the town's broker.

/// A filter panel has changed, and nothing is saved yet.
struct CommonFilterUpdateFilterMessage {
    Ref<Orvel::FilterData> FilterData;
};

/// To the cells of a scrolling category: exactly these values are on.
struct CommonFilterUpdateStateButtonMessage {
    std::vector<int> Indexes;
};

/// From a cell of a scrolling category: the player has turned its value on or off.
struct CommonFilterSelectedButtonMessage {
    bool IsOn = false;
    int Index = 0;
};

/// Empties the scrolling categories.
struct CommonFilterClearSelectedMessage {};

/// An option's value and its label.
using FilterOption = std::pair<int, std::string>;

/// One option of a filter.
class CommonCheckBoxFilter : public Component {
public:
    /// Shows it, switched off.
    virtual void Initialize(const FilterOption& model);
    virtual void SetStateOn(bool isOn);
    virtual bool IsOn() const;

    Handle<CommonPushButton> Button() const { return button; }
    int FilterIndex() const { return filterIndex; }

protected:
    Handle<CommonPushButton> button;
    /// The option's value.
    int filterIndex = 0;
    OptionalHandle<Text> label;
    FIELDS(button, filterIndex, label)
};

/// Options of which an item must match one, with buttons to turn them all off or on.
class ICommonFilterCategory : public Component {
public:
    /// `onChanged` runs after each thing that the player does.
    virtual void Initialize(std::function<void()> onChanged) { updateFilterData = std::move(onChanged); }
    virtual void Clear() = 0;
    virtual void AllSelect() = 0;
    virtual void SetIsOn(const std::vector<int>& values) = 0;
    virtual std::vector<int> GetSelectFilter() const = 0;

    /// Its place in its panel.
    int Index = 0;

    void OnWake() override;

protected:
    void NotifyChanged() const;

    Handle<CommonPushButton> clearButton;
    Handle<CommonPushButton> allSelectButton;
    FIELDS(clearButton, allSelectButton)

private:
    std::function<void()> updateFilterData;
};

/// A category of check boxes: those of the layout, then those that are added.
class CommonFilterCategory final : public ICommonFilterCategory {
public:
    /// The title is a text, not a key.
    void AddCheckBox(const std::vector<FilterOption>& models, std::string_view title = {});

    /// Also switches every box off.
    void Initialize(std::function<void()> onChanged) override;
    void Clear() override { SetAll(false); }
    void AllSelect() override { SetAll(true); }
    /// The other boxes stay as they are.
    void SetIsOn(const std::vector<int>& values) override;
    std::vector<int> GetSelectFilter() const override;

    void OnWake() override;

private:
    void SetAll(bool isOn);

    std::vector<Handle<CommonCheckBoxFilter>> filterButtons;
    OptionalHandle<UILocalizationText> titleText;
    Handle<Transform> parentTransform;
    OptionalHandle<CommonCheckBoxFilter> templateCheckBoxFilter;
    FIELDS_WITH_BASE(ICommonFilterCategory, filterButtons, titleText, parentTransform, templateCheckBoxFilter)

    Lifetime clicks;
};

/// A long category, whose options are the cells of a list. They and it talk by messages, so a panel can have only one.
class CommonFilterCategoryScroll final : public ICommonFilterCategory {
public:
    /// Takes the values of all the options.
    void Setup(std::vector<int> indexes, std::function<void(Handle<InfiniteGridCell>)> updateCell);
    bool IsSelectedIndex(int index) const;

    void Clear() override { SetIsOn({}); }
    void AllSelect() override { SetIsOn(filterIndexes); }
    void SetIsOn(const std::vector<int>& values) override;
    /// In the order in which they were turned on.
    std::vector<int> GetSelectFilter() const override { return selectedFilterIndexes; }

    void OnWake() override;

private:
    void Toggle(const CommonFilterSelectedButtonMessage& option);

    Handle<InfiniteGridScroll> scroll;
    FIELDS_WITH_BASE(ICommonFilterCategory, scroll)

    std::vector<int> filterIndexes;
    std::vector<int> selectedFilterIndexes;
};

/// The body of a filter dialog. Add options, `Initialize`, and on apply `SaveFilterData` and read `IsChanged`.
///
/// It edits the store's own record as the player goes, so a dialog that can be cancelled begins work on its infos.
class CommonFilterList final : public Component {
public:
    /// `index` counts the categories of check boxes alone. One that is out of range does nothing.
    void AddCheckBoxFilter(const std::vector<FilterOption>& checkboxes, int index = 0, std::string_view title = {});
    void Initialize(const std::string& viewName);
    void SaveFilterData();

    void AllCategoryClear();
    /// Stops at an index that is out of range, and then announces nothing.
    void SelectIndexesCategoryClear(const std::vector<int>& categoryIndexes);

    bool IsChanged() const { return isChanged; }
    /// Of both kinds.
    int CategoryCount() const;

private:
    std::vector<Handle<ICommonFilterCategory>> Categories() const;
    void UpdateFilterData();
    void UpdateAndAnnounce();

    std::vector<Handle<CommonFilterCategory>> filterCategories;
    std::vector<Handle<CommonFilterCategoryScroll>> filterCategoryScrolls;
    FIELDS(filterCategories, filterCategoryScrolls)

    Ref<FilterData> filterData;
    bool isChanged = false;
};

} // namespace Orvel
