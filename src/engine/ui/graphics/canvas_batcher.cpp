/*
 * Gathers the graphics that one camera shows into items, and rebuilds vertices, indices and
 * batches only when those items, the target or the round masks differ from the last call's. A
 * rebuild splits each mesh into runs of one kind and texture, gives each run a batch that keeps
 * the painter's order where things overlap, then writes the indices batch by batch. Runs and
 * footprints name batches by position, so batches may be sorted only once the indices are written.
 * The search for a covering backdrop shares its test with the gathering, so the two agree.
 */
#include "engine/ui/graphics/canvas_batcher.h"

#include "base/log.h"
#include "base/numbers/numeric.h"
#include "engine/ui/graphics/canvas.h"
#include "engine/ui/graphics/graphic.h"
#include "engine/ui/graphics/mask.h"

namespace Orvel {
namespace {

using Role = CanvasTree::Role;

constexpr uint32_t QuadIndices[] = {0, 1, 2, 2, 3, 0};
constexpr uint32_t VerticesPerQuad = 4;

// The tolerance is relative to `a`: at a scale of 2 a difference of 0.001 still counts as the
// same.
bool IsSameScale(float a, float b)
{
    constexpr float Tolerance = 0.0005f;
    return std::abs(a - b) <= a * Tolerance;
}

uint8_t ToByte(float value)
{
    // Written so that NaN fails the comparison and gives 0. The cap keeps the cast in range: 1
    // gives 255.5, cut to 255, and 0.5 gives 128.
    return static_cast<uint8_t>(value > 0 ? std::min(value, 1.0f) * 255 + 0.5f : 0);
}

/// With no alpha, the same blending adds the colour instead of covering with it.
std::array<uint8_t, 4> Pack(Color color, bool isAdditive)
{
    const float alpha = Clamp01(color.a);
    return {ToByte(color.r * alpha), ToByte(color.g * alpha), ToByte(color.b * alpha), ToByte(isAdditive ? 0 : alpha)};
}

// Looks at the quad's own colours, before any tint. The border counts too, as it can show round a
// clear middle.
bool IsClear(const UiQuad& quad)
{
    const auto isClear = [](const UiVertex& corner) { return corner.color.a <= 0; };
    return quad.edge.borderColor.a <= 0 && std::all_of(quad.corners.begin(), quad.corners.end(), isClear);
}

bool Covers(const Rect& outer, const Rect& inner)
{
    return outer.x <= inner.x && outer.y <= inner.y && outer.Max().x >= inner.Max().x && outer.Max().y >= inner.Max().y;
}

bool IsOpaqueRectangle(const UiMesh& mesh)
{
    if (mesh.size() != 1 || mesh[0].kind != UiQuad::Kind::Plain || (mesh[0].texture && !mesh[0].texture->IsOpaque()))
        return false;
    // The corners must match those of their own bounding rectangle one by one and in order, so a
    // slanted or turned quad fails even when its bounds would cover the target.
    const UiQuad upright = UiQuad::FromRect(BoundsOf(mesh), {});
    return std::equal(mesh[0].corners.begin(), mesh[0].corners.end(), upright.corners.begin(),
                      [](const UiVertex& a, const UiVertex& b) { return a.color.a >= 1 && a.position == b.position; });
}

/// A list that once held a crowded screen's graphics keeps room for as many in every later frame of its camera, which
/// lasts the session: room four times what is used, when it is that large, is given back.
constexpr size_t LeastBytesGivenBack = 64 * 1024;

// Both conditions must hold: a list of 100 with room for 500 at 200 bytes each holds 100,000 bytes
// and is shrunk, while one with room for 400 is left alone.
template <class T>
void GiveBackRoom(std::vector<T>& list)
{
    if (list.capacity() * sizeof(T) >= LeastBytesGivenBack && list.capacity() > 4 * list.size())
        list.shrink_to_fit();
}

} // namespace

bool CanvasBatcher::Prepare(const Camera* camera, bool isStill)
{
    const CanvasTree& tree = CanvasTree::Current();
    const Rect previousTarget = target;
    // The last call's items become the ones to compare with, and the older list lends its room to
    // the new ones.
    items.swap(previousItems);
    items.clear();
    for (const CanvasTree::Layer* layer : tree.Layers()) {
        if (layer->root->WorldCamera().Get() != camera)
            continue;
        const float canvasScale = layer->root->GetTransform()->LocalScale().x;
        for (const CanvasTree::Entry& entry : layer->entries)
            RunGuarded("Drawing a graphic", [&] { Collect(tree, entry, canvasScale, isStill); });
    }

    // Both lists take turns, whether or not anything has changed.
    GiveBackRoom(items);
    GiveBackRoom(previousItems);
    const auto masks = tree.RoundMasks();
    // Items hold only the index of a round mask, so a mask that moved shows up only in the masks
    // themselves. The target counts because the grid of squares is measured by it. On false the
    // batches, vertices and indices stay as last built.
    if (items == previousItems && target == previousTarget &&
        std::equal(masks.begin(), masks.end(), roundMasks.begin(), roundMasks.end()))
        return false;
    // Must come before the build, which looks the masks up here by index.
    roundMasks.assign(masks.begin(), masks.end());
    Build();
    return true;
}

void CanvasBatcher::Collect(const CanvasTree& tree, const CanvasTree::Entry& entry, float canvasScale, bool isStill)
{
    Graphic& graphic = *entry.graphic;
    const CanvasTree::Surroundings around = tree.Around(entry);
    const Color tint = graphic.tint.WithAlpha(graphic.tint.a * around.alpha);
    const bool isHidden = tint.a <= 0 || graphic.color.a <= 0 || (entry.mask && !entry.mask->showMaskGraphic);
    // A hidden graphic is still collected when its role is to push or pop the stencil, since its
    // shape has to cut what is inside the mask.
    if ((isHidden && entry.role == Role::Draw) || !HasArea(around.clip))
        return;
    Placement placement = Placement::Of(*entry.transform);
    const float scale = placement.Scale();
    // Turns away zero, infinite and NaN scales, which the logarithm and the division in the choice
    // of mesh scale could not take.
    if (!std::isnormal(scale))
        return;

    const UiMesh& mesh = graphic.Mesh(ChooseMeshScale(graphic, scale, canvasScale, isStill));
    // Whole-pixel origins help only when the mesh was made for the scale it is drawn at; at
    // another scale its pixels would not line up anyway.
    if (graphic.isPixelAligned && placement.IsUpright() && IsSameScale(scale, graphic.meshScale))
        placement.origin = {std::round(placement.origin.x), std::round(placement.origin.y)};
    const Rect bounds = placement.Map(graphic.meshBounds);
    if (!HasArea(Intersect(bounds, around.clip)))
        return;

    target = around.target;
    const bool isBackdrop = IsBackdrop(entry, around, placement, mesh, tint);
    // All that was collected so far for this camera lies behind the backdrop, including graphics
    // from earlier layers.
    if (isBackdrop)
        items.clear();
    const Material* material = entry.role == Role::Draw ? graphic.material.Get() : nullptr;
    // Kind and texture are left blank, since one mesh may mix several; each run fills in its own.
    // The serial tells a remade mesh from the old one at the same address.
    items.push_back({&mesh, graphic.meshSerial, placement, tint, graphic.additive, around.clip, around.rectClip,
                     State{material, nullptr, {}, entry.role, isBackdrop, around.roundMask, around.stencilDepth}});
}

bool CanvasBatcher::IsBackdrop(const CanvasTree::Entry& entry, const CanvasTree::Surroundings& around,
                               const Placement& placement, const UiMesh& mesh, Color tint)
{
    const Graphic& graphic = *entry.graphic;
    const bool isPlain = entry.role == Role::Draw && !graphic.material && !graphic.additive && tint.a >= 1 &&
                         around.roundMask == CanvasTree::None && around.stencilDepth == 0;
    // The target is shrunk by a quarter of a pixel first, so that rounding at an edge does not
    // disqualify a full-screen picture.
    return isPlain && Covers(Intersect(placement.Map(graphic.meshBounds), around.clip), Grow(around.target, -0.25f)) &&
           placement.IsUpright() && IsOpaqueRectangle(mesh);
}

// Walks the layers in drawing order in two phases: first to the graphic's own entry, then through
// the later entries of the same camera. Answers false for a graphic that is on no layer.
bool CanvasBatcher::IsBehindBackdrop(const Graphic& shown)
{
    const CanvasTree& tree = CanvasTree::Current();
    const Camera* camera = nullptr;
    bool isFound = false;
    for (const CanvasTree::Layer* layer : tree.Layers()) {
        // The camera is compared only once the graphic is found, because null is also a real
        // answer, the overlay.
        if (isFound && layer->root->WorldCamera().Get() != camera)
            continue;
        for (const CanvasTree::Entry& entry : layer->entries) {
            if (!isFound) {
                isFound = entry.graphic == &shown && entry.role == Role::Draw;
                camera = layer->root->WorldCamera().Get();
                continue;
            }
            // As the batches are made. A backdrop is no text, whose mesh is made for the pixels that it is drawn at.
            Graphic& graphic = *entry.graphic;
            if (entry.role != Role::Draw || graphic.isPixelAligned || graphic.color.a < 1)
                continue;
            const CanvasTree::Surroundings around = tree.Around(entry);
            const Color tint = graphic.tint.WithAlpha(graphic.tint.a * around.alpha);
            const Placement placement = Placement::Of(*entry.transform);
            if (tint.a < 1 || !HasArea(around.clip) || !std::isnormal(placement.Scale()))
                continue;
            // The plain scale is what the batches use for graphics that are not pixel aligned, so
            // this asks for the same mesh.
            if (IsBackdrop(entry, around, placement, graphic.Mesh(placement.Scale()), tint))
                return true;
        }
        if (!isFound)
            camera = nullptr;
    }
    return false;
}

/// Glyphs are made for the exact scale only once that has stopped changing. Until then a few sizes have to serve.
float CanvasBatcher::ChooseMeshScale(Graphic& graphic, float scale, float canvasScale, bool isStill)
{
    if (!graphic.isPixelAligned)
        return scale;
    // Each call overwrites the last drawn scale, so a second call in one frame would make a moving
    // scale look settled.
    const bool hasSettled = IsSameScale(scale, std::exchange(graphic.lastDrawnScale, scale));
    if (IsSameScale(scale, graphic.meshScale))
        return graphic.meshScale;
    if (hasSettled || isStill)
        return scale;
    // Rounds to the canvas scale times 1, 2, 4 and so on, never below it. With a canvas scale of
    // 1.5, a scale of 3.3 has the ratio 2.2, whose logarithm 1.14 rounds to 1, giving 3.
    return canvasScale * std::exp2(std::max(std::round(std::log2(scale / canvasScale)), 0.0f));
}

void CanvasBatcher::Build()
{
    batches.clear();
    runs.clear();
    vertices.clear();
    for (std::vector<Footprint>& square : squares)
        square.clear();
    for (const Item& item : items) {
        for (auto first = item.mesh->begin(); first != item.mesh->end();) {
            const auto end = std::find_if(first, item.mesh->end(), [&](const UiQuad& quad) {
                return quad.kind != first->kind || quad.texture != first->texture;
            });
            AddRun(item, {first, end});
            first = end;
        }
    }
    WriteIndices();
    // Every batch has indices, so its first index is unique and grows in the order made, which
    // settles ties within a level.
    std::sort(batches.begin(), batches.end(), [](const Batch& a, const Batch& b) {
        return std::pair(a.level, a.firstIndex) < std::pair(b.level, b.firstIndex);
    });
    GiveBackRoom(runs);
    GiveBackRoom(vertices);
    GiveBackRoom(indices);
}

size_t CanvasBatcher::HeldBytes() const
{
    // Counts capacity rather than size, because a cleared list still holds its memory.
    size_t bytes = (items.capacity() + previousItems.capacity()) * sizeof(Item) + runs.capacity() * sizeof(Run) +
                   vertices.capacity() * sizeof(Vertex) + indices.capacity() * sizeof(uint32_t) +
                   batches.capacity() * sizeof(Batch);
    for (const std::vector<Footprint>& square : squares)
        bytes += square.capacity() * sizeof(Footprint);
    return bytes;
}

void CanvasBatcher::AddRun(const Item& item, std::span<const UiQuad> quads)
{
    const Rect bounds = item.placement.Map(BoundsOf(quads));
    if (!HasArea(Intersect(bounds, item.clip)))
        return;
    const auto firstVertex = static_cast<uint32_t>(vertices.size());
    for (const UiQuad& quad : quads) {
        // Clear quads are dropped only when drawing: in the stencil roles the shape matters, not
        // the colour.
        if (item.state.role != Role::Draw || !IsClear(quad))
            AddVertices(item, quad);
    }
    // Leaves before a batch is chosen, so no batch is ever empty.
    if (vertices.size() == firstVertex)
        return;

    State state = item.state;
    state.kind = quads.front().kind;
    state.texture = quads.front().texture.Get();
    state.roundMask = MaskThatCuts(state.roundMask, bounds);
    // The wider the scissor, the more can share the batch.
    const Rect& clip = state.roundMask == CanvasTree::None && state.stencilDepth == 0 ? item.rectClip : item.clip;
    runs.push_back(
        {ChooseBatch(state, bounds, clip), firstVertex, static_cast<uint32_t>(vertices.size()) - firstVertex});
}

void CanvasBatcher::AddVertices(const Item& item, const UiQuad& quad)
{
    const Vector3 edge(quad.edge.radius, quad.edge.softness, quad.edge.borderWidth);
    const auto borderColor = Pack(quad.edge.borderColor * item.tint, item.isAdditive);
    for (const UiVertex& corner : quad.corners) {
        vertices.push_back({item.placement.Map(corner.position), corner.uv,
                            Pack(corner.color * item.tint, item.isAdditive), corner.fromCorner, edge, borderColor});
    }
}

/// Passes over the masks that something lies well inside, which spares their cost and lets it share a batch.
int32_t CanvasBatcher::MaskThatCuts(int32_t roundMask, const Rect& bounds) const
{
    // A rounded rectangle is convex, so four corners inside it mean that the whole rectangle is.
    const Vector2 corners[] = {bounds.Min(), bounds.Max(), {bounds.x, bounds.Max().y}, {bounds.Max().x, bounds.y}};
    const auto isInside = [&](Vector2 corner) { return roundMasks[roundMask].Contains(corner, 1); };
    // Stops at the first mask that cuts. Those outside it stay in force, as they are reached
    // through its `outer` link.
    while (roundMask != CanvasTree::None && std::all_of(std::begin(corners), std::end(corners), isInside))
        roundMask = roundMasks[roundMask].outer;
    return roundMask;
}

/// The earliest batch that suits, and that is not drawn before anything which this overlaps.
uint32_t CanvasBatcher::ChooseBatch(const State& state, const Rect& bounds, const Rect& clip)
{
    const Rect shown = Intersect(bounds, clip);
    // A target of 1920 by 1080 has squares of 120 by 67.5. An edge at 1920 would fall in column
    // 16, hence the cap at the last square.
    const Vector2 squareSize = target.Size() / static_cast<float>(GridSide);
    const glm::ivec2 first = shown.Min() / squareSize;
    const glm::ivec2 last = shown.Max() / squareSize;
    const auto forEachSquare = [&](auto visit) {
        for (int y = first.y; y <= std::min(last.y, GridSide - 1); ++y) {
            for (int x = first.x; x <= std::min(last.x, GridSide - 1); ++x)
                visit(squares[y * GridSide + x]);
        }
    };

    const auto orderOf = [this](uint32_t batch) { return std::pair(batches[batch].level, batch); };
    // Real levels start at 1, so this stands for nothing underneath and every batch comes after
    // it.
    std::pair<uint32_t, uint32_t> topmost(0, 0);
    forEachSquare([&](const std::vector<Footprint>& square) {
        for (const Footprint& footprint : square) {
            if (footprint.bounds.Overlaps(shown))
                topmost = std::max(topmost, orderOf(footprint.batch));
        }
    });

    const auto count = static_cast<uint32_t>(batches.size());
    uint32_t batch = count;
    for (uint32_t i = 0; i < count; ++i) {
        // The topmost overlapped batch itself will do, because runs added later are drawn later
        // within a batch. Say two cards lie apart, each with a label, with matching states and
        // scissors: card one makes a batch at level 1, its label one at level 2, card two joins
        // the first and its label the second.
        const bool isEarlier = orderOf(i) >= topmost && (batch == count || orderOf(i) < orderOf(batch));
        // A batch with another scissor is fine so long as it shows exactly the same part of this
        // run.
        if (isEarlier && batches[i].state == state && Intersect(bounds, batches[i].scissor) == shown)
            batch = i;
    }
    if (batch == count)
        batches.push_back({state, clip, topmost.first + 1});
    // Recorded on each square it touches, so that whatever comes later and overlaps it is drawn no
    // earlier.
    forEachSquare([&](std::vector<Footprint>& square) { square.push_back({shown, batch}); });
    return batch;
}

void CanvasBatcher::WriteIndices()
{
    // First pass: only counts, at 6 indices for every 4 vertices.
    for (const Run& run : runs)
        batches[run.batch].indexCount += run.vertexCount / VerticesPerQuad * std::size(QuadIndices);
    uint32_t total = 0;
    for (Batch& batch : batches) {
        // Counts of 12 and 6 give first indices of 0 and 12. Each count goes back to 0 to serve as
        // the write position below, and ends at its full value again.
        batch.firstIndex = total;
        total += std::exchange(batch.indexCount, 0);
    }
    indices.resize(total);
    // Runs are taken in the order added, which keeps overlapping runs of one batch back to front.
    for (const Run& run : runs) {
        Batch& batch = batches[run.batch];
        for (uint32_t vertex = run.firstVertex; vertex < run.firstVertex + run.vertexCount; vertex += VerticesPerQuad) {
            for (const uint32_t corner : QuadIndices)
                indices[batch.firstIndex + batch.indexCount++] = vertex + corner;
        }
    }
}

} // namespace Orvel
