#pragma once

#include "engine/ui/graphics/text.h"

namespace Orvel {

struct TagParameters;

/// One closed tag of a `CustomText`, and the visible characters that it encloses.
class TagBase {
public:
    TagBase(std::string tagText, int32_t startIndex) : tagText(std::move(tagText)), startIndex(startIndex) {}
    virtual ~TagBase() = default;

    void SetEndIndex(int32_t index) { endIndex = index; }
    virtual void ModifyVertices(UiMesh& mesh, Color baseColor) const = 0;

protected:
    /// Those of its characters that the text has room to show.
    std::span<UiQuad> QuadsIn(UiMesh& mesh) const;

    /// As written, less its white space.
    std::string tagText;
    int32_t startIndex;
    int32_t endIndex = -1;
};

/// `<:color=#RRGGBBAA#RRGGBBAA>` shades from top to bottom. Before the bracket closes, `_h` turns it left to right,
/// `_g` spreads one gradient over the whole run, and `_x0.5` and `_y0.5` shift it. `<:color[name]>` takes a named one.
class GradientTag final : public TagBase {
public:
    static constexpr std::string_view TagPattern = "<:color";
    static constexpr std::string_view EndTagPattern = "<:/color>";
    static constexpr std::string_view HorizontalPattern = "_h";
    static constexpr std::string_view GroupPattern = "_g";

    struct Parameter {
        /// From (0, 0) at the top left to (1, 1) at the bottom right, and on beyond.
        Color ColorAt(Vector2 point) const;

        std::string id;
        Color leftTopColor = Color::White();
        Color rightTopColor = Color::White();
        Color leftBottomColor = Color::White();
        Color rightBottomColor = Color::White();
        Vector2 offset{0};
        bool isGroup = false;
        FIELDS(id, leftTopColor, rightTopColor, leftBottomColor, rightBottomColor, offset, isGroup)
    };

    /// `named` may be null.
    GradientTag(std::string tagText, int32_t startIndex, const TagParameters* named);

    void ModifyVertices(UiMesh& mesh, Color baseColor) const override;

private:
    Parameter parameter;
};

/// Gradients that tags can name.
struct TagParameters {
    /// Null when there is none.
    const GradientTag::Parameter* GetGradientTagParameter(std::string_view id) const;

    std::vector<GradientTag::Parameter> gradientTagParameter;
    FIELDS(gradientTagParameter)
};

/// Gives the text on its object tags of our own, which begin with "<:" and recolour what they enclose.
class CustomText : public MeshModifier {
public:
    const std::string& TextValue() const { return textValue; }
    void SetTextValue(std::string value);
    void Refresh();

    void ModifyMesh(UiMesh& mesh) override;
    void OnWake() override;

private:
    Ref<TagParameters> tagParameters;
    std::string textValue;
    FIELDS(tagParameters, textValue)

    /// Outermost first, so that the nested ones win.
    std::vector<std::unique_ptr<TagBase>> tags;
};

/// Spaces out the characters of the text on its object, keeping each line's alignment. The lines break as they did.
class TextKerning : public MeshModifier {
public:
    void ModifyMesh(UiMesh& mesh) override;

private:
    int32_t kerningValue = 0;
    FIELDS(kerningValue)
};

/// Keeps the text on its object from wrapping at spaces.
class NoBreakingSpace : public Component {
public:
    void OnWake() override;
    void OnLateUpdate() override;

private:
    Handle<Text> text;
    std::string textValue;
};

} // namespace Orvel
