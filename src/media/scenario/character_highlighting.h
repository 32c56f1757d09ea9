/*
 * Declares the component that lights or greys characters and the receiver that passes broker
 * commands on to it. The mask and the exempt names decide who is lit when the page's text changes,
 * and the colours, fade time and order offset decide how that looks. The rest is state carried
 * between page starts, text changes and commands.
 */
#pragma once

#include "engine/scenario/scenario_engine.h"
#include "engine/scenario/scenario_ui.h"

#include <map>

namespace Orvel {

/// Lights the speaker and greys the others at every change of the page's text, with the game's commands to light or
/// grey everyone.
class AdvCharacterGrayOutControllerEx final : public Component {
public:
    // The values are bits and can be added: 3 lights both the speaker and whoever is new on the
    // page. A mask of 0 turns the handling of text changes off.
    enum class LightingMask { Talking = 1, NewCharacerInPage = 2, NoChanageIfTextOnly = 4 };

    Handle<ScenarioEngine> Engine() const { return engine; }
    int Mask() const { return mask; }
    void SetMask(int value) { mask = value; }
    Color MainColor() const { return mainColor; }
    void SetMainColor(Color value) { mainColor = value; }
    Color SubColor() const { return subColor; }
    void SetSubColor(Color value) { subColor = value; }
    float FadeTime() const { return fadeTime; }
    void SetFadeTime(float value) { fadeTime = value; }
    std::vector<std::string>& NoGrayoutCharacters() { return noGrayoutCharacters; }
    bool EnableChangeOrder() const { return enableChangeOrder; }
    int OrderOffset() const { return orderOffset; }

    void OnWake() override;
    void OnBeginPage(ScenarioPage& page);
    void OnChangeText(ScenarioPage& page);
    void Highlight(const std::string& characterLabel);
    // Recolours nothing by itself: OnChangeText reads the flag and clears it after going through
    // the layers.
    void HighlightAll() { isHighlightAll = true; }
    void GrayoutAll() { isGrayoutAll = true; }
    void FadeOutAll(float seconds);

private:
    bool Has(LightingMask flag) const { return (mask & static_cast<int>(flag)) != 0; }
    bool IsLightingCharacter(const ScenarioPage& page, const ScenarioGraphicLayer& layer) const;
    void ChangeColor(const Handle<ScenarioGraphicLayer>& layer, Color color);
    void ChangeOrder(const Handle<ScenarioGraphicLayer>& layer, bool isLit);
    std::vector<Handle<ScenarioGraphicLayer>> CharacterLayers() const;
    static Routine Fade(Handle<ScenarioColorEffect> effect, Color from, Color to, float seconds);

    // Speaker labels that stand for an unnamed voice; a text spoken under one of them changes no
    // colours.
    std::vector<std::string> IgnoreGrayoutNames{"？？？", "???"};
    Handle<ScenarioEngine> engine;
    int mask = static_cast<int>(LightingMask::Talking);
    Color mainColor = Color(1, 1, 1, 1);
    Color subColor = Color(0.5f, 0.5f, 0.5f, 1);
    float fadeTime = 0.2f;
    // Characters that stay lit in OnChangeText whoever speaks. Highlight does not consult this
    // list.
    std::vector<std::string> noGrayoutCharacters;
    bool enableChangeOrder = false;
    int orderOffset = 100;
    FIELDS(IgnoreGrayoutNames, engine, mask, mainColor, subColor, fadeTime, noGrayoutCharacters, enableChangeOrder,
           orderOffset)

    bool isChanged = false;
    /// The names of the characters on the stage as the page began.
    std::vector<std::string> pageBeginLayer;
    // Each layer's sorting order from before its first change, so that the offset never adds up.
    std::map<const ScenarioGraphicLayer*, int> defaultOrders;
    bool isHighlightAll = false;
    bool isGrayoutAll = false;
};

/// Hands the highlighting commands, which come as messages, to the controller.
class CharacterEventReceiver final : public Component {
public:
    void OnWake() override;

private:
    // Must be set before a command arrives, since the handlers use it unchecked.
    Handle<AdvCharacterGrayOutControllerEx> controller;
    float fadeOutAllTime = 0.5f;
    FIELDS(controller, fadeOutAllTime)
};

} // namespace Orvel
