#pragma once

#include "base/colour.h"
#include "engine/reactive/event.h"
#include "engine/scenario/scenario_assets.h"
#include "engine/scene/component.h"
#include "engine/scene/geometry.h"

namespace Orvel {

class Button;
class Canvas;
class RawImage;
class ScenarioEngine;
struct ScenarioSelectionData;
class Text;

/// Tints a scenario picture with `CustomColor`, as the highlighting of speakers does.
class ScenarioColorEffect final : public Component {
public:
    Color CustomColor() const { return customColor; }
    void SetCustomColor(Color value);

    void OnWake() override { SetCustomColor(customColor); }

private:
    Color customColor = Color::White();
    FIELDS(customColor)
};

NAMED_ENUM(ScenarioLayerType, Bg, Character, Sprite);

/// One layer of pictures under the graphic manager, drawn over those of lower sorting order. Its default object is the
/// picture now shown, named after the label that put it there.
class ScenarioGraphicLayer final : public Component {
public:
    ScenarioLayerType Type() const { return type; }
    void SetType(ScenarioLayerType value) { type = value; }
    int SortingOrder() const { return sortingOrder; }
    /// Moves it among its sibling layers.
    void SetSortingOrder(int order);
    /// Empty while the layer shows nothing.
    Handle<EngineObject> DefaultObject() const { return defaultObject; }
    /// Every picture on the layer, the default one and those fading out.
    std::vector<Handle<EngineObject>> Pictures() const;

    /// Puts the picture at `position`, from the middle of the screen, fading the one before out.
    void SetPicture(std::string label, Ref<Texture> texture, Vector2 position, float fadeSeconds);
    /// Puts an instance of a template there instead.
    void SetObject(std::string label, Handle<EngineObject> prototype, Vector2 position);
    void FadeOut(float seconds);

private:
    Handle<EngineObject> Replace(std::string label, float fadeSeconds);

    ScenarioLayerType type = ScenarioLayerType::Sprite;
    int sortingOrder = 0;
    FIELDS(type, sortingOrder)

    Handle<EngineObject> defaultObject;
};

/// The layers of a scene, found by name ("Bg Default"). Those that the layout lacks are made on first use.
class ScenarioGraphicManager final : public Component {
public:
    Handle<ScenarioGraphicLayer> FindLayer(std::string_view name) const;
    /// Makes it, of that type and sorting order, when there is none.
    Handle<ScenarioGraphicLayer> FindOrCreateLayer(std::string_view name, ScenarioLayerType type, int sortingOrder);
    std::vector<Handle<ScenarioGraphicLayer>> Layers(ScenarioLayerType type) const;
    /// The character layer whose default object has that name, or empty.
    Handle<ScenarioGraphicLayer> FindCharacterLayer(std::string_view characterLabel) const;
    /// Every picture of every layer.
    void FadeOutAll(float seconds);
};

/// A frame for the page: the speaker's name plate, the text and the sign that a tap turns the page.
class ScenarioMessageWindow final : public Component {
public:
    void SetName(const std::string& name);
    void SetText(const std::string& text);
    void SetWaitIcon(bool isShown);

private:
    /// A window with neither a name nor a line, as before the first page, shows no empty frame.
    void UpdateFrame();

    OptionalHandle<EngineObject> frame;
    OptionalHandle<EngineObject> nameRoot;
    Handle<Text> nameText;
    Handle<Text> messageText;
    OptionalHandle<EngineObject> pageWaitIcon;
    FIELDS(frame, nameRoot, nameText, messageText, pageWaitIcon)
};

/// The message windows under it, by their objects' names. The first is the one that pages are typed into.
class ScenarioMessageWindowManager final : public Component {
public:
    std::vector<Handle<ScenarioMessageWindow>> Windows() const;
    Handle<ScenarioMessageWindow> Current() const;
    void SetVisible(bool isShown);
    bool IsVisible() const { return isVisible; }

private:
    bool isVisible = true;
};

/// One answer's button. A game whose buttons are its own calls `Choose` from them.
class ScenarioSelectionItem : public Component {
public:
    void Init(Ref<ScenarioSelectionData> selection, std::function<void(Ref<ScenarioSelectionData>)> onTap);
    const Ref<ScenarioSelectionData>& Data() const { return data; }
    void Choose();

    void OnWake() override;

private:
    OptionalHandle<Button> button;
    Handle<Text> text;
    FIELDS(button, text)

    Ref<ScenarioSelectionData> data;
    std::function<void(Ref<ScenarioSelectionData>)> onTapped;
};

/// Shows the answers of a choice as copies of its templates. A game may lay them out in its own way.
class ScenarioSelectionManager : public Component {
public:
    NESTED_ENUM(SelectedColorMode, None, Change);

    void SetEngine(Handle<ScenarioEngine> value) { engine = value; }
    void Open();
    void Close();

    /// Raised with the manager once the player has chosen, before the scene jumps.
    Event<ScenarioSelectionManager&>& OnSelected() { return onSelected; }
    /// The answer just chosen, while `OnSelected` is raised.
    const Ref<ScenarioSelectionData>& Selected() const { return selected; }

protected:
    virtual void CreateItems();
    virtual void ClearAll();
    virtual Handle<EngineObject> GetPrefab(const ScenarioSelectionData& selection);
    void OnTap(Ref<ScenarioSelectionData> selection);

    Handle<ScenarioEngine> engine;
    SelectedColorMode selectedColorMode = SelectedColorMode::None;
    Color selectedColor = Color(0.6f, 0.6f, 0.6f, 1);
    std::vector<Handle<EngineObject>> prefabList;
    /// Where the copies go.
    Handle<Transform> itemsRoot;
    Event<ScenarioSelectionManager&> onSelected;
    FIELDS(selectedColorMode, selectedColor, prefabList, itemsRoot, onSelected)

    std::vector<Handle<EngineObject>> items;
    Ref<ScenarioSelectionData> selected;
};

/// The log of the pages read. It shows them in one text unless a game's screen does better.
class ScenarioBacklogManager : public Component {
public:
    void SetEngine(Handle<ScenarioEngine> value) { engine = value; }
    void Open();
    virtual void Close();

protected:
    /// Called as it opens.
    virtual void InitialzeAsMessageWindow();

    Handle<ScenarioEngine> engine;
    OptionalHandle<Text> logText;
    FIELDS(logText)
};

/// The menu of the main game: its buttons' root, and what auto and fast do to the engine.
class ScenarioMainGameScreen : public Component {
public:
    Handle<ScenarioEngine> Engine() const { return engine; }
    Handle<EngineObject> MenuButtonsRoot() const { return menuButtonsRoot; }

    virtual void OnTapSkip(bool isOn);
    virtual void OnTapAuto(bool isOn);

protected:
    Handle<ScenarioEngine> engine;
    Handle<EngineObject> menuButtonsRoot;
    FIELDS(engine, menuButtonsRoot)
};

/// What a game attaches to the engine to make its own commands known, at boot, and to clear them.
class ScenarioCustomCommandManager : public Component {
public:
    virtual void OnBootInit() {}
    virtual void OnClear() {}
};

/// Owns the system that the engine's sounds go through. A game sets its own when `OnCreateSoundSystem` is raised;
/// otherwise they are silent.
class ScenarioSoundManager final : public Component {
public:
    /// Silent until a game sets its own.
    IScenarioSoundSystem& System();
    void SetSoundSystem(std::unique_ptr<IScenarioSoundSystem> value);

    Event<ScenarioSoundManager&>& OnCreateSoundSystem() { return onCreateSoundSystem; }

    void OnWake() override;

private:
    Event<ScenarioSoundManager&> onCreateSoundSystem;
    FIELDS(onCreateSoundSystem)

    std::unique_ptr<IScenarioSoundSystem> system;
};

} // namespace Orvel
