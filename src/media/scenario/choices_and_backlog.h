#pragma once

#include "engine/scenario/scenario_engine.h"
#include "engine/scenario/scenario_ui.h"
#include "ui/scroll/scroll_settings.h"

namespace Orvel {

class AdvCommandSetBacklogFaceIcon;
class CommonPushButton;
class GridGroup;
class Image;
class InfiniteGridScroll;
struct Sprite;
class UITextureLoader;

/// Lays answers out in full rows of a grid, and the rest centred on a row of their own below.
class AdvSelectionGrid final : public Component {
public:
    bool IsDivisible() const { return totalItemCount % Columns() == 0; }
    void Initialize(int itemCount);
    void AddItem(Handle<EngineObject> instance);
    void ClearAll();

private:
    int Columns() const;

    OptionalHandle<GridGroup> gridParent;
    Handle<GridGroup> gridChildTop;
    Handle<GridGroup> gridChildBottom;
    FIELDS(gridParent, gridChildTop, gridChildBottom)

    int totalItemCount = 0;
};

/// The choices of a scene, in the game's grid.
class CustomAdvUguiSelectionManager final : public ScenarioSelectionManager {
protected:
    void ClearAll() override;
    void CreateItems() override;
    Handle<EngineObject> GetPrefab(const ScenarioSelectionData& selection) override;

private:
    Handle<AdvSelectionGrid> selectionGrid;
    OptionalHandle<EngineObject> itemPrefab;
    FIELDS_WITH_BASE(ScenarioSelectionManager, selectionGrid, itemPrefab)
};

/// An answer's button, which looks pressed while it is held.
class AdvSelectionButton final : public Component {
public:
    void OnWake() override;
    void OnPressed();
    void OnCancelled();
    void ChangeButtonImage(bool isPushed);

private:
    Handle<CommonPushButton> button;
    Handle<Text> selectionText;
    Handle<RectTransform> selectionTextRoot;
    Color pushedButonTextColor = Color::White();
    OptionalHandle<Image> buttonBackground;
    Ref<Sprite> pushedBackgrond;
    FIELDS(button, selectionText, selectionTextRoot, pushedButonTextColor, buttonBackground, pushedBackgrond)

    Ref<Sprite> defaultBackground;
    Color defaultColor;
    Vector2 defaultSelectionTextRootPosition{};
};

/// One page of the backlog: its speaker's face and name, and the text.
class CustomAdvUguiBacklog final : public Component {
public:
    void Init(const ScenarioBacklogData& data);

private:
    Handle<Text> text;
    OptionalHandle<Text> characterName;
    /// The speaker's face.
    OptionalHandle<UITextureLoader> icon;
    OptionalHandle<EngineObject> soundIcon;
    OptionalHandle<CommonPushButton> voiceButton;
    FIELDS(text, characterName, icon, soundIcon, voiceButton)
};

class AdvUguiBacklogCell final : public VariableScrollSizeCell {
public:
    void Set(const ScenarioBacklogData& logData);
    void SetSize(Vector2 size) override;

private:
    Handle<CustomAdvUguiBacklog> backlog;
    Handle<Text> noNameText;
    Handle<Text> text;
    FIELDS(backlog, noNameText, text)
};

/// The backlog as a list whose cells grow with their text, newest at the bottom.
class CustomAdvUguiBacklogManager final : public ScenarioBacklogManager {
public:
    static constexpr int VariableLine = 2;

    void OnWake() override;
    void OnUpdate() override;
    void Close() override;

protected:
    void InitialzeAsMessageWindow() override { isInitPending = true; }

private:
    void InitScrollView();
    void OnTapClose();
    void OnUpdateCell(InfiniteGridCell& cell);

    Handle<CommonPushButton> button;
    Handle<InfiniteGridScroll> infiniteGridScroll;
    Vector2 baseCellSize{920, 100};
    Vector2 selectionCellSize{920, 50};
    float lineHeightDiff = 50;
    float textLimitHeight = 140;
    Handle<Text> targetPrototypeText;
    FIELDS_WITH_BASE(ScenarioBacklogManager, button, infiniteGridScroll, baseCellSize, selectionCellSize,
                     lineHeightDiff, textLimitHeight, targetPrototypeText)

    bool isInitPending = false;
};

/// Gives each backlog entry its speaker's face, and writes chosen answers into the backlog.
class CustomSelectedHandler final : public Component {
public:
    void OnWake() override;
    void OverwriteLastBacklogFaceIcon();
    std::string FindIconNameByCharacterLabel(const std::string& characterLabel) const;
    void OnSelected(ScenarioSelectionManager& selectionManager);

private:
    Handle<ScenarioEngine> engine;
    std::string backLogSelectTextFormatKey = "ScenarioLayer-BacklogSelect";
    FIELDS(engine, backLogSelectTextFormatKey)

    Ref<AdvCommandSetBacklogFaceIcon> setBacklogFaceIconMessage;
};

} // namespace Orvel
