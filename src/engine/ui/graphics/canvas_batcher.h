#pragma once

#include "engine/render/material.h"
#include "engine/ui/graphics/canvas_tree.h"

namespace Orvel {

/// Turns the canvases of one camera into as few draw calls as will give the same picture, and keeps them for as long
/// as nothing that shows has changed. It makes no GL call.
class CanvasBatcher {
public:
    /// Colours are multiplied by their alpha.
    struct Vertex {
        Vector2 position, uv;
        std::array<uint8_t, 4> color;
        Vector2 fromCorner;
        /// Radius, softness and border width.
        Vector3 edge;
        std::array<uint8_t, 4> borderColor;
    };

    /// What quads must have in common to be drawn at once.
    struct State {
        /// Null for the default material, and for no texture.
        const Material* material;
        const Texture* texture;
        UiQuad::Kind kind;
        CanvasTree::Role role;
        /// It hides all that is behind it, and needs no blending.
        bool isBackdrop;
        int32_t roundMask;
        int32_t stencilDepth;

        bool operator==(const State&) const = default;
    };

    struct Batch {
        State state;
        Rect scissor;
        /// Batches are drawn from the lowest level, and within one in the order made.
        uint32_t level = 0;
        uint32_t firstIndex = 0;
        uint32_t indexCount = 0;
    };

    /// Whether a graphic that is on a canvas is hidden, as the canvases stand, by an opaque backdrop that its camera
    /// draws after it: what it shows need not be made.
    static bool IsBehindBackdrop(const Graphic& graphic);

    /// Takes null for the overlay. Answers whether the batches are other than they were.
    bool Prepare(const Camera* camera, bool isStill = false);

    std::span<const Batch> Batches() const { return batches; }
    std::span<const Vertex> Vertices() const { return vertices; }
    std::span<const uint32_t> Indices() const { return indices; }
    std::span<const CanvasTree::RoundMask> RoundMasks() const { return roundMasks; }
    /// What its lists keep room for, for the measures of memory.
    size_t HeldBytes() const;

private:
    /// All that decides how one graphic is drawn.
    struct Item {
        const UiMesh* mesh;
        uint64_t meshSerial;
        Placement placement;
        Color tint;
        bool isAdditive;
        Rect clip, rectClip;
        State state;

        bool operator==(const Item&) const = default;
    };

    /// Consecutive quads of one batch.
    struct Run {
        uint32_t batch, firstVertex, vertexCount;
    };

    struct Footprint {
        Rect bounds;
        uint32_t batch;
    };

    /// Whether a graphic hides all that its camera draws before it on its target: a plain opaque rectangle, upright, at
    /// full strength, over the whole target.
    static bool IsBackdrop(const CanvasTree::Entry& entry, const CanvasTree::Surroundings& around,
                           const Placement& placement, const UiMesh& mesh, Color tint);
    void Collect(const CanvasTree& tree, const CanvasTree::Entry& entry, float canvasScale, bool isStill);
    static float ChooseMeshScale(Graphic& graphic, float scale, float canvasScale, bool isStill);
    void Build();
    void AddRun(const Item& item, std::span<const UiQuad> quads);
    void AddVertices(const Item& item, const UiQuad& quad);
    int32_t MaskThatCuts(int32_t roundMask, const Rect& bounds) const;
    uint32_t ChooseBatch(const State& state, const Rect& bounds, const Rect& clip);
    void WriteIndices();

    Rect target;
    std::vector<Item> items, previousItems;
    std::vector<CanvasTree::RoundMask> roundMasks;
    std::vector<Batch> batches;
    std::vector<Run> runs;
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    /// What has been put on each square of the screen, so that overlaps are found without looking everywhere.
    static constexpr int GridSide = 16;
    std::array<std::vector<Footprint>, GridSide * GridSide> squares;
};

} // namespace Orvel
