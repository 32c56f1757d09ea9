/*
 * Builds a stylised face from a text recipe: its meshes with blend shapes, small drawn pictures,
 * materials and a table of expression weights. HeadPoint is the formula of the head, and OnFace
 * searches it backwards, so that eyes, brows, nose and mouth are laid on the same surface whatever
 * its shape. FaceBuilder turns a FaceLook into meshes and pictures; MakeFace gathers them into one
 * binary glTF scene, and the other Make functions give single pieces through the same helpers, so
 * that these agree with the model. Materials go into the scene in the order of FaceMaterial, since
 * the grids name them by number.
 */
#include "tools/content/content_error.h"
#include "tools/content/drawings/drawing.h"
#include "tools/content/models/figure_parts.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <numbers>

namespace Orvel::Figures {
namespace {

/// The materials of a face, in the order of a face material setting; the eyes' comes last.
enum FaceMaterial { Eyebrow, FaceSkin, UpperSkin, UpperLash, Eye, FarMark };

/// Cells of the face's palette picture, 4 x 4.
enum Paint {
    // The values count the cells row by row, and Palette lists its colours in the same order, so a
    // new paint takes the same place in both. TintMask picks cells by position as well, and its
    // rectangles must follow if the first three move.
    SkinPaint,
    ShadePaint,
    BlushPaint,
    MouthPaint,
    TonguePaint,
    LashPaint,
    LipPaint,
    WhitePaint,
    NoseMarkPaint
};

// The middle of a cell rather than its edge, so that filtering does not draw in a neighbour's
// colour. LashPaint is 5: column 1, row 1, hence (0.375, 0.375), or pixel (24, 24) of the 64-pixel
// palette.
glm::vec2 PaintAt(Paint paint)
{
    const int cell = static_cast<int>(paint);
    return {(static_cast<float>(cell % 4) + 0.5f) / 4, (static_cast<float>(cell / 4) + 0.5f) / 4};
}

} // namespace

// An ellipsoid reshaped in steps. `around` is 0 at the front (+z) and grows towards +x; `latitude`
// runs from -Pi/2 under the chin to Pi/2 at the crown. The whole face is fitted to this surface
// through OnFace, so a change here moves the features along with the head.
glm::vec3 HeadPoint(float around, float latitude)
{
    glm::vec3 point{HeadSize.x * std::cos(latitude) * std::sin(around), HeadSize.y * std::sin(latitude),
                    HeadSize.z * std::cos(latitude) * std::cos(around)};
    // Both are cut off at 0: `front` fades to nothing at the sides, `lower` at the middle height.
    // The cut also keeps the fractional power below from taking a negative base.
    const float front = std::max(0.0f, std::cos(around));
    const float lower = std::max(0.0f, -std::sin(latitude));
    // Narrows the head towards the chin, more in front than behind. Where sin(latitude) is -0.5,
    // the power gives about 0.41, so the front loses some 12% of its width and the back some 5%.
    point.x *= 1 - 0.3f * std::pow(lower, 1.3f) * (0.4f + 0.6f * front);
    // Fuller cheeks: a bell that is highest, 4%, where sin(latitude) is -0.25, and has sunk to
    // about 1.5% at the middle height.
    point.x *= 1 + 0.04f * front * std::exp(-std::pow((std::sin(latitude) + 0.25f) / 0.25f, 2.0f));
    point.y -= 0.016f * lower * lower * front;
    point.z *= 1 - 0.05f * front * (1 - lower);
    // The factor jumps at the sides, but z is 0 there, so the surface shows no step.
    point.z *= std::cos(around) < 0 ? 1.05f : 1.0f;
    return HeadCentre + point;
}

namespace {

/// The face in front at (x, y), a little out from it.
glm::vec3 OnFace(float x, float y, float out)
{
    // A first guess from the plain ellipsoid, leaving out the reshaping and the narrowing towards
    // the poles. The clamp bears on this guess alone: it keeps the search off the rim, where the
    // surface turns edge-on and x hardly changes with the angle. The steps below may go past it.
    float around = std::asin(std::clamp(x / HeadSize.x, -0.95f, 0.95f));
    float latitude = std::asin(std::clamp((y - HeadCentre.y) / HeadSize.y, -0.95f, 0.95f));
    // Newton's method in two unknowns: measure how x and y change with each angle, then step by
    // what is still missing. HeadPoint has no simple inverse, and this search needs no change when
    // its formula does.
    for (int step = 0; step < 12; ++step) {
        const glm::vec3 at = HeadPoint(around, latitude);
        constexpr float D = 1e-3f;
        const glm::vec3 da = (HeadPoint(around + D, latitude) - at) / D;
        const glm::vec3 dl = (HeadPoint(around, latitude + D) - at) / D;
        const float ex = x - at.x, ey = y - at.y;
        const float det = da.x * dl.y - dl.x * da.y;
        // Where the two directions fall together as seen from the front, the division would throw
        // the angles far off; the search keeps what it has reached.
        if (std::abs(det) < 1e-9f)
            break;
        // Cramer's rule for the 2 x 2 system. `ex` and `ey` were taken before either angle moves,
        // so both corrections belong to the same point.
        around += (ex * dl.y - dl.x * ey) / det;
        latitude += (da.x * ey - ex * da.y) / det;
    }
    const glm::vec3 at = HeadPoint(around, latitude);
    // The order of the cross product matters: at the front, `around` leads to +x and `latitude` to
    // +y, which gives +z, out of the head. Swapped, a positive `out` would sink things into it.
    const glm::vec3 normal =
        glm::normalize(glm::cross(HeadPoint(around + 1e-3f, latitude) - at, HeadPoint(around, latitude + 1e-3f) - at));
    return at + normal * out;
}

/// The outline of an eye in its own square, u from the inner corner to the outer, v from the bottom.
float EyeTop(float u)
{
    // The line from corner to corner rises from 0.42 to 0.54, and the arch stands on it. EyeBottom
    // hangs from the same line, so the two meet at the corner: both are 0.42 at u = 0, and 0.86
    // and 0.12 at u = 0.5. The clamp matters to the lashes, which start at u = -0.03: a negative
    // sine has no real fractional power.
    return 0.42f + 0.12f * u + 0.38f * std::pow(std::sin(Pi * std::clamp(u, 0.0f, 1.0f)), 0.8f);
}
float EyeBottom(float u)
{
    return 0.42f + 0.12f * u - 0.36f * std::pow(std::sin(Pi * std::clamp(u, 0.0f, 1.0f)), 0.8f);
}
float EyeClosed(float u)
{
    // The line where the lids meet. It sags in the middle: 0.3 at u = 0.5, where the straight line
    // would be at 0.4.
    return 0.3f + 0.2f * u - 0.1f * std::sin(Pi * u);
}
float EyeSmiling(float u)
{
    // Bends the other way from EyeClosed, up to 0.59 at u = 0.5, so that the shut eye forms an
    // arch.
    return 0.34f + 0.1f * u + 0.2f * std::sin(Pi * u);
}

// What a recipe says of a face. The colours are text, `lids` scales the height of the eyes, and
// `slant` is their tilt in degrees. LookOf fills the fields by position, so their order here and
// there must stay the same.
struct FaceLook {
    std::string iris, hair, shadow, skin, smile;
    float lids = 1, slant = 0;
};

class FaceBuilder {
public:
    explicit FaceBuilder(FaceLook look) : look(std::move(look)) {}

    Mesh Base() const
    {
        Mesh mesh;
        // u = 0.5 is the front, so the seam of the closed grid lies at the back of the head, and v
        // goes from the lower pole to the upper. The `true` is passed wherever u makes a full
        // turn, as it does for the nose and the discs.
        mesh.AddGrid(FaceSkin, 40, 24, true, [](float u, float v) {
            const glm::vec3 point = HeadPoint(2 * Pi * (u - 0.5f), Pi * (v - 0.5f));
            return SurfacePoint{point, PaintAt(SkinPaint), Influence::Of(0)};
        });
        // Cheeks, and a nose: a small ridge that stands out of the face from between the eyes to its tip, so that
        // the light turns on it, with a touch of shade under the tip.
        for (const float side : {1.0f, -1.0f})
            AddDisc(mesh, FaceSkin, {side * 0.055f, 0.068f}, {0.012f, 0.007f}, 0.0009f, BlushPaint);
        AddNose(mesh);
        AddDisc(mesh, FaceSkin, {0, 0.0555f}, {0.0026f, 0.0013f}, 0.0009f, ShadePaint);
        return mesh;
    }

    static void AddNose(Mesh& mesh)
    {
        constexpr float Top = 0.081f, End = 0.0565f, Height = 0.0075f;
        mesh.AddGrid(FaceSkin, 12, 12, true, [](float u, float v) {
            // Out of the face along the ridge, most at the tip, and back into it below on a slope that faces down
            // and out, rather than straight down, where the rim light would draw it as a pale line.
            const float along = std::clamp(v, 0.0f, 1.0f);
            // The two branches meet at 1 where `along` is 0.68, the tip. Above it the ridge swells
            // slowly; below it a quarter of a cosine brings it back, to about 0.71 at 0.84 and to
            // 0 at the end.
            const float rise =
                along < 0.68f ? std::pow(along / 0.68f, 1.4f) : std::cos((along - 0.68f) / 0.32f * Pi / 2);
            const float y = Top + (End - Top) * along;
            const glm::vec3 on = OnFace(0, y, 0);
            // OnFace gives a point, not a direction, so the way out is read from two points at the
            // same place.
            const glm::vec3 out = glm::normalize(OnFace(0, y, 1e-3f) - on);
            const float half = 0.0024f + 0.003f * along;
            const float angle = 2 * Pi * u;
            // Half a turn of the grid forms the ridge; over the other half the sine is cut to 0,
            // which leaves a flat back. The whole is sunk by 0.001 so that its edge lies under the
            // skin and no gap shows, and the tip stands out by 0.0065.
            const glm::vec3 point = on + glm::vec3(half * std::cos(angle), 0, 0) +
                                    out * (Height * rise * std::max(0.0f, std::sin(angle)) - 0.001f);
            return SurfacePoint{point, PaintAt(SkinPaint), Influence::Of(0)};
        });
        mesh.FaceLastGrid({0, 0, 1});
    }

    /// The eye in its outline. Its picture's u grows towards -x on both sides, so that a positive offset moves the
    /// pupil drawn on it towards +x; v grows downwards, as glTF has it.
    Mesh EyeBall(float side) const
    {
        Mesh mesh;
        mesh.AddGrid(Eye, 11, 9, false, [&](float u, float r) {
            // r goes from the lower outline to the upper at each u, so the grid fills the almond
            // exactly. The eye lies lowest of the layers at 0.0012; the lower lid at 0.0022, the
            // upper at 0.0024 and the lashes up to 0.003 must stay above it, or it would show
            // through them.
            const float v = EyeBottom(u) + (EyeTop(u) - EyeBottom(u)) * r;
            return SurfacePoint{EyePoint(side, u, v, 0.0012f), {side > 0 ? 1 - u : u, 1 - v}, Influence::Of(0)};
        });
        mesh.FaceLastGrid({0, 0, 1});
        return mesh;
    }

    // Lids and lashes of both eyes in one mesh, so a shape moves both sides together.
    // DeformLastGrid belongs to the grid added just before it, so a grid's shapes must be given
    // before the next grid is added. In the lids r = 0 stays at the outline and r = 1 is the edge
    // that travels.
    Mesh Upper() const
    {
        Mesh mesh;
        for (const float side : {1.0f, -1.0f}) {
            const auto point = [&](float u, float v, float out) { return EyePoint(side, u, v, out); };
            // The upper lid, folded away under the lashes until the eye shuts.
            AddEyeGrid(mesh, UpperSkin, side, 12, 5,
                       [&](float u, float r) { return point(u, EyeTop(u) - 0.02f * r, 0.0024f); });
            mesh.DeformLastGrid(
                "eye_close", LidTo(side, [](float u, float r) { return EyeTop(u) + (EyeClosed(u) - EyeTop(u)) * r; }));
            // The edge goes 45% of the way to the closed line: at u = 0.5 from 0.86 towards 0.3,
            // which is about 0.61.
            mesh.DeformLastGrid("eye_half", LidTo(side, [](float u, float r) {
                                    return EyeTop(u) + (EyeClosed(u) - EyeTop(u)) * 0.45f * r;
                                }));
            mesh.DeformLastGrid(
                "eye_smile", LidTo(side, [](float u, float r) { return EyeTop(u) + (EyeSmiling(u) - EyeTop(u)) * r; }));
            mesh.DeformLastGrid("eye_sad",
                                LidTo(side, [](float u, float r) { return EyeTop(u) - (0.16f * (1 - u)) * r; }));
            // The lower lid, which rises to meet it, and never sinks below where it is.
            AddEyeGrid(mesh, UpperSkin, side, 12, 4,
                       [&](float u, float r) { return point(u, EyeBottom(u) + 0.01f * r, 0.0022f); });
            // Ends 0.02 above the closed line, so that the lids overlap and leave no slit. At u =
            // 0.5 the edge rises from 0.12 to 0.32; at u = 0 the target of 0.32 lies below the
            // corner at 0.42, so the difference is cut to 0 and the lid stays put.
            mesh.DeformLastGrid("eye_close", LidTo(
                                                 side,
                                                 [](float u, float r) {
                                                     return EyeBottom(u) +
                                                            std::max(0.0f, EyeClosed(u) + 0.02f - EyeBottom(u)) * r;
                                                 },
                                                 0.0022f));
            mesh.DeformLastGrid("eye_smile", LidTo(
                                                 side,
                                                 [](float u, float r) {
                                                     return EyeBottom(u) +
                                                            std::max(0.0f, EyeSmiling(u) + 0.03f - EyeBottom(u)) * r;
                                                 },
                                                 0.0022f));

            // The lashes: a bold line along the top that flicks out at the outer corner, and a fine one below it.
            const auto lash = [](float u) { return 0.1f + 0.07f * u; };
            // Makes a lash line over any lid line. `top` is copied into the function returned,
            // because the argument is gone by the time that function is called; the other lambdas
            // are held by reference and live as long as this turn of the loop.
            const auto lashLine = [&](const std::function<float(float)>& top) {
                return [&, top](float u, float r) {
                    // Past the outer corner the lid line is held at its end, while the flick lifts
                    // the lash and thins it. At u = 1.14, the furthest, it is lifted by 0.224 and
                    // has 40% of its thickness.
                    const float flick = std::max(0.0f, u - 1) * 1.6f;
                    return top(std::min(u, 1.0f)) - 0.03f + flick +
                           lash(u) * r * (1 - 0.6f * std::max(0.0f, u - 1) / 0.14f);
                };
            };
            // Stretches the grid's 0 to 1 over -0.03 to 1.14, a little before the inner corner and
            // well past the outer one.
            const auto extended = [](float u) { return -0.03f + 1.17f * u; };
            AddEyeGrid(mesh, UpperLash, side, 16, 3, [&](float u, float r) {
                const float x = extended(u);
                return point(x, lashLine(EyeTop)(x, r), 0.003f);
            });
            // The same places as the grid's own: along from the inner corner on either side, and across it.
            const auto lashTo = [&](const std::function<float(float)>& top) {
                return [&, top](const glm::vec3&, glm::vec2 grid) {
                    const float x = extended(side > 0 ? grid.x : 1 - grid.x);
                    return point(x, lashLine(top)(x, 1 - grid.y), 0.003f);
                };
            };
            // The 0.03 undoes the one taken off in lashLine, so the lower edge of the lash comes
            // to lie on the closed line itself.
            mesh.DeformLastGrid("eye_close", lashTo([](float u) { return EyeClosed(u) + 0.03f; }));
            mesh.DeformLastGrid("eye_half",
                                lashTo([](float u) { return EyeTop(u) + (EyeClosed(u) - EyeTop(u)) * 0.45f; }));
            mesh.DeformLastGrid("eye_smile", lashTo([](float u) { return EyeSmiling(u) + 0.02f; }));
            mesh.DeformLastGrid("eye_wide", lashTo([](float u) { return EyeTop(u) + 0.07f; }));
            mesh.DeformLastGrid("eye_sad", lashTo([](float u) { return EyeTop(u) - 0.16f * (1 - u); }));
            mesh.DeformLastGrid("eye_angry", lashTo([](float u) { return EyeTop(u) - 0.2f * u; }));
            // The fine lower lash covers only the outer part, from 0.55 to the corner, and tapers
            // to nothing at both ends through the sine. It is given no shapes and stays still in
            // every expression.
            AddEyeGrid(mesh, UpperLash, side, 8, 2, [&](float u, float r) {
                const float x = 0.55f + 0.45f * u;
                return point(x, EyeBottom(x) - 0.01f - 0.025f * r * std::sin(Pi * u), 0.0026f);
            });
        }
        // Every shape is known to every mesh of the face, moved or not.
        for (const char* name : {"eye_close", "eye_smile", "eye_wide", "eye_half", "eye_sad", "eye_angry"})
            mesh.ShapeIndex(name);
        return mesh;
    }

    Mesh Brows() const
    {
        Mesh mesh;
        // How far the inner and the outer end of a brow move up; what lies between is blended
        // along its length.
        struct Pose {
            const char* name;
            float inner, outer;
        };
        for (const float side : {1.0f, -1.0f}) {
            // Used for the resting grid as well as for its poses, so that a pose with both offsets
            // at 0 would change nothing. u goes from the inner end at x = 0.016 to the outer at
            // 0.072, and the thickness falls from 0.0068 to about 0.0031 on the way.
            const auto brow = [side](float u, float r, float inner, float outer) {
                const float x = side * (0.016f + 0.056f * u);
                const float y = 0.139f + 0.007f * std::sin(Pi * u) - 0.008f * u + inner * (1 - u) + outer * u;
                const float thick = 0.0068f * (1 - 0.55f * u);
                return OnFace(x, y + thick * (r - 0.5f), 0.0025f);
            };
            mesh.AddGrid(Eyebrow, 12, 3, false, [&](float u, float r) {
                // Turned round on the -x side, so that both grids run towards +x. The poses below
                // must turn theirs in the same way, or a brow would be bent end for end.
                const float a = side > 0 ? u : 1 - u;
                return SurfacePoint{brow(a, r, 0, 0), {a, r}, Influence::Of(0)};
            });
            mesh.FaceLastGrid({0, 0, 1});
            for (const Pose pose : {Pose{"brow_up", 0.009f, 0.007f}, Pose{"brow_down", -0.006f, -0.004f},
                                    Pose{"brow_angry", -0.009f, 0.004f}, Pose{"brow_sad", 0.008f, -0.005f}}) {
                mesh.DeformLastGrid(pose.name, [&](const glm::vec3&, glm::vec2 grid) {
                    const float a = side > 0 ? grid.x : 1 - grid.x;
                    return brow(a, grid.y, pose.inner, pose.outer);
                });
            }
        }
        return mesh;
    }

    Mesh Lower() const
    {
        // A mouth by its size, by how far the corners rise above the middle, and by how far the
        // jaw's drop lowers it; half of `drop` goes to the centre.
        struct Mouth {
            const char* name;
            float width, height, corners, drop;
        };
        // The closed mouth is a thin lens rather than a line, so that every shape can open from
        // the same grid.
        constexpr Mouth Rest{"", 0.024f, 0.0028f, 0.0016f, 0};
        constexpr std::array Shapes{
            Mouth{"mouth_a", 0.022f, 0.02f, 0.001f, -0.004f},
            Mouth{"mouth_i", 0.03f, 0.007f, 0.002f, 0},
            Mouth{"mouth_o", 0.015f, 0.017f, 0, -0.003f},
            Mouth{"mouth_u", 0.011f, 0.008f, 0, 0},
            Mouth{"mouth_e", 0.026f, 0.012f, 0.001f, -0.002f},
            Mouth{"mouth_shout_a", 0.028f, 0.03f, 0, -0.008f},
            Mouth{"mouth_shout_i", 0.034f, 0.012f, 0.002f, -0.002f},
            Mouth{"mouth_shout_o", 0.02f, 0.026f, 0, -0.007f},
            Mouth{"mouth_smile", 0.026f, 0.004f, 0.006f, 0},
            Mouth{"mouth_frown", 0.018f, 0.002f, -0.004f, 0},
        };
        // The power of the sine makes a lens, full in the middle and narrowing to the corners; the
        // squared term is 0 in the middle and 1 at both corners. For "mouth_a" the centre is 0.036
        // - 0.002 = 0.034, so the middle of the mouth opens from 0.024 to 0.044.
        const auto at = [](const Mouth& mouth, float u, float v) {
            const float lens = std::pow(std::sin(Pi * u), 0.6f);
            const float x = (u - 0.5f) * mouth.width;
            const float y =
                0.036f + mouth.drop / 2 + (v - 0.5f) * mouth.height * lens + mouth.corners * (2 * u - 1) * (2 * u - 1);
            return OnFace(x, y, 0.001f);
        };
        Mesh mesh;
        mesh.AddGrid(FaceSkin, 13, 6, false, [&](float u, float v) {
            // The tongue is the lower middle of the grid. Its paint is fixed to the grid's points,
            // so it is hardly seen at rest and spreads as the mouth opens.
            return SurfacePoint{at(Rest, u, v), PaintAt(v < 0.3f && u > 0.25f && u < 0.75f ? TonguePaint : MouthPaint),
                                Influence::Of(0)};
        });
        mesh.FaceLastGrid({0, 0, 1});
        for (const Mouth& shape : Shapes) {
            mesh.DeformLastGrid(shape.name, [&](const glm::vec3& position, glm::vec2 grid) {
                // Adds the difference between two mouths to the point, which lands on the shape's
                // own mouth, since the grid was built from Rest.
                return position + at(shape, grid.x, grid.y) - at(Rest, grid.x, grid.y);
            });
        }
        return mesh;
    }

    /// The marks that stand for the nose and the closed mouth where the face is seen from afar, as the battle's and
    /// the stage's wide shots see it: there a pixel spans millimetres of the face, and the nose's ridge and the mouth's
    /// line would come to less than one. Their material draws them only from afar, so a close-up shows the face alone.
    static Mesh FarMarks()
    {
        Mesh mesh;
        // A short stroke of shade under the nose's end, and a line behind the mouth that an open mouth covers.
        AddDisc(mesh, FarMark, {0.0008f, 0.0532f}, {0.0046f, 0.0026f}, 0.0011f, NoseMarkPaint);
        AddDisc(mesh, FarMark, {0, 0.036f}, {0.0074f, 0.0027f}, 0.0008f, MouthPaint);
        return mesh;
    }

    /// Pictures: the face's palette, the white of the eye, the iris and the highlight.
    std::string Palette() const
    {
        // In the order of Paint. The literals are wrapped in std::string because the array takes
        // its type from its elements, which must all be alike.
        const std::array paints{look.skin,
                                Mix(look.skin, "#C98478", 0.35f),
                                Mix(look.skin, "#FF7A8A", 0.45f),
                                std::string("#6A2A3A"),
                                std::string("#E0707E"),
                                Mix(look.shadow, "#1C1038", 0.55f),
                                std::string("#B5565C"),
                                std::string("#FFFFFF"),
                                Mix(look.skin, "#8A3A34", 0.7f)};
        std::string svg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64">)svg";
        for (size_t cell = 0; cell < 16; ++cell) {
            // Cells past the last paint repeat its colour, so no cell of the 4 x 4 is left empty.
            svg += fmt::format(R"(<rect x="{}" y="{}" width="16" height="16" fill="{}"/>)", cell % 4 * 16,
                               cell / 4 * 16, paints[std::min(cell, paints.size() - 1)]);
        }
        return Rasterise(svg + "</svg>");
    }

    std::string Sclera() const
    {
        // The shadow's tint lies at the top, as if cast by the lid, and is gone 40% of the way
        // down. The raw string needs its own delimiter, because url(#w) followed by a quote would
        // end a plain one.
        return Rasterise(fmt::format(R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32">
  <defs><linearGradient id="w" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="{}"/><stop offset="0.4" stop-color="#FFFFFF"/></linearGradient></defs>
  <rect width="32" height="32" fill="url(#w)"/></svg>)svg",
                                     Mix(look.shadow, "#FFFFFF", 0.6f)));
    }

    /// Which channel of the face a tint reaches: red the skin, green the cheeks, blue nothing yet.
    static std::string TintMask()
    {
        std::string svg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64">)svg";
        // Covers the first three cells of the palette: skin and shade in red, the blush in red and
        // green, so that both tints reach it. Mouth, tongue and lashes are left unpainted.
        svg +=
            R"svg(<rect x="0" y="0" width="32" height="16" fill="#FF0000"/><rect x="32" y="0" width="16" height="16" fill="#FFFF00"/>)svg";
        return Rasterise(svg + "</svg>");
    }

    std::string Iris() const
    {
        // The deep colour serves the upper part, the rim and the pupil, hence the numbered places
        // in the format; the light one serves the lower part and the curved gleam.
        const std::string deep = Mix(look.iris, "#1C1038", 0.55f);
        const std::string light = Mix(look.iris, "#FFFFFF", 0.45f);
        return Rasterise(fmt::format(R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128">
  <defs><linearGradient id="i" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="{0}"/><stop offset="0.5" stop-color="{1}"/><stop offset="1" stop-color="{2}"/>
  </linearGradient></defs>
  <ellipse cx="64" cy="66" rx="40" ry="50" fill="url(#i)" stroke="{0}" stroke-width="5"/>
  <ellipse cx="64" cy="62" rx="16" ry="24" fill="{0}"/>
  <path d="M36 92 Q64 112 92 92" fill="none" stroke="{2}" stroke-width="6" stroke-opacity="0.8"/></svg>)svg",
                                     deep, look.iris, light));
    }

    static std::string Highlight()
    {
        return Rasterise(R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128">
  <ellipse cx="50" cy="42" rx="13" ry="16" fill="#FFFFFF"/>
  <circle cx="82" cy="86" r="6" fill="#FFFFFF" fill-opacity="0.85"/></svg>)svg");
    }

private:
    /// A point of an eye's square: u from the inner corner to the outer, v from the bottom. The eye tilts by the slant.
    glm::vec3 EyePoint(float side, float u, float v, float out) const
    {
        // The tilt is applied before `side` mirrors x, so both eyes slant alike. With a slant of
        // 10 the outer corner, at dx = 0.023, rises by about 0.004. `lids` changes the height
        // only, about the middle of the eye.
        const float width = 0.046f, height = 0.054f * look.lids;
        const float angle = look.slant * Pi / 180;
        const float dx = (u - 0.5f) * width, dy = (v - 0.5f) * height;
        const float x = side * (0.041f + dx * std::cos(angle) - dy * std::sin(angle));
        const float y = 0.092f + dx * std::sin(angle) + dy * std::cos(angle);
        return OnFace(x, y, out);
    }

    /// A grid over an eye; `at(u, r)` with u from the inner corner and r across the grid. It faces out on both sides.
    void AddEyeGrid(Mesh& mesh, int material, float side, int columns, int rows,
                    const std::function<glm::vec3(float u, float r)>& at) const
    {
        mesh.AddGrid(material, columns, rows, false, [&](float u, float r) {
            // The -x side is walked backwards so that both grids run the same way across the face,
            // and r is turned over as well. Whoever deforms such a grid must undo both, as LidTo
            // and lashTo do.
            const float along = side > 0 ? u : 1 - u;
            return SurfacePoint{at(along, 1 - r), PaintAt(material == UpperSkin ? SkinPaint : LashPaint),
                                Influence::Of(0)};
        });
        mesh.FaceLastGrid({0, 0, 1});
    }

    // Makes a shape for a lid from a height at (u, r). It ignores the resting point and works out
    // the new place afresh, so `out` should match the grid's own, or the lid would also move in
    // depth. The function holds `this` and must not outlive the builder.
    Mesh::Deform LidTo(float side, std::function<float(float u, float r)> height, float out = 0.0024f) const
    {
        return [this, side, height = std::move(height), out](const glm::vec3&, glm::vec2 grid) {
            const float along = side > 0 ? grid.x : 1 - grid.x;
            return EyePoint(side, along, height(along, 1 - grid.y), out);
        };
    }

    // An oval patch that follows the head: v is the distance from the centre, and `size` holds the
    // two radii. Every point is laid on the face by itself, so a wide disc bends with the cheek.
    static void AddDisc(Mesh& mesh, int material, glm::vec2 centre, glm::vec2 size, float out, Paint paint)
    {
        mesh.AddGrid(material, 12, 3, true, [&](float u, float v) {
            const float angle = 2 * Pi * u;
            const glm::vec2 at = centre + size * v * glm::vec2(std::cos(angle), std::sin(angle));
            return SurfacePoint{OnFace(at.x, at.y, out), PaintAt(paint), Influence::Of(0)};
        });
        mesh.FaceLastGrid({0, 0, 1});
    }

    FaceLook look;
};

/// How far each shape of a mesh goes in an expression; a shape left out stays at 0.
using Weights = std::map<std::string, float, std::less<>>;

// Weights for the three blending meshes, out of 100. The names must be shapes of the mesh they are
// listed for, or ShapeList throws.
struct Expression {
    std::string id;
    Weights brows, upper, lower;
};

Weights RestingMouth(std::string_view smile)
{
    if (smile == "wide")
        return {{"mouth_smile", 70}};
    if (smile == "open")
        return {{"mouth_smile", 45}, {"mouth_a", 25}};
    if (smile == "calm")
        return {{"mouth_smile", 15}};
    if (smile == "cat")
        return {{"mouth_smile", 60}, {"mouth_i", 15}};
    // Any other word, and "soft", the default in LookOf, comes here.
    return {{"mouth_smile", 40}};
}

std::vector<Expression> Expressions(std::string_view smile)
{
    // The recipe's smile bears on "Default" alone; the other expressions bring a mouth of their
    // own or none.
    const Weights rest = RestingMouth(smile);
    std::vector<Expression> expressions{
        {"Default", {}, {}, rest},
        {"Smile", {{"brow_up", 30}}, {{"eye_smile", 35}}, {{"mouth_smile", 90}}},
        {"Joy", {{"brow_up", 60}}, {{"eye_smile", 100}}, {{"mouth_a", 60}, {"mouth_smile", 60}}},
        {"Wink", {{"brow_up", 40}}, {{"eye_smile", 50}}, {{"mouth_smile", 80}, {"mouth_i", 20}}},
        {"Surprise", {{"brow_up", 100}}, {{"eye_wide", 100}}, {{"mouth_o", 70}}},
        {"Sad", {{"brow_sad", 100}}, {{"eye_sad", 60}, {"eye_half", 20}}, {{"mouth_frown", 70}}},
        {"Angry", {{"brow_angry", 100}}, {{"eye_angry", 70}}, {{"mouth_frown", 60}, {"mouth_e", 20}}},
        {"Serious", {{"brow_angry", 35}}, {{"eye_half", 15}}, {}},
        {"Miss005_half_eye", {{"brow_sad", 60}}, {{"eye_half", 60}}, {{"mouth_frown", 40}}},
        {"Serious005_half_eye", {{"brow_angry", 50}}, {{"eye_half", 55}}, {}},
    };
    // The vowels of the lip-sync clips: a mouth of each, and the shouted ones wider still.
    for (const auto& [vowel, shape] : std::vector<std::pair<std::string, Weights>>{
             {"A", {{"mouth_a", 100}}},
             {"I", {{"mouth_i", 100}}},
             {"U", {{"mouth_u", 100}}},
             {"E", {{"mouth_e", 100}}},
             {"O", {{"mouth_o", 100}}},
             {"N", {{"mouth_smile", 30}}},
             {"shoutA", {{"mouth_shout_a", 100}}},
             {"shoutO", {{"mouth_shout_o", 100}}},
             {"shoutI", {{"mouth_shout_i", 100}}},
         })
        expressions.push_back({"LipSync_" + vowel, {}, {}, shape});
    return expressions;
}

// Lists every shape of the mesh in the mesh's order, with 0 for those not named, so that an
// expression also clears what the one before it had set.
JsonValue ShapeList(const Mesh& mesh, const Weights& weights)
{
    JsonValue::Array list;
    for (const Mesh::Shape& shape : mesh.shapes) {
        const auto found = weights.find(shape.name);
        list.emplace_back(
            JsonValue::Object{{"blendShapeName", shape.name},
                              {"weight", static_cast<double>(found == weights.end() ? 0 : found->second)}});
    }
    // The other way round: a weight whose name the mesh lacks would otherwise drop out unseen. A
    // misspelt name in Expressions therefore stops the build with an error.
    for (const auto& [name, weight] : weights) {
        if (std::none_of(mesh.shapes.begin(), mesh.shapes.end(),
                         [&](const Mesh::Shape& shape) { return shape.name == name; }))
            throw std::logic_error(fmt::format("No shape {} for an expression", name));
    }
    return list;
}

JsonValue FacialParameters(const Mesh& brows, const Mesh& upper, const Mesh& lower, std::string_view smile)
{
    JsonValue::Array parameters;
    for (const Expression& expression : Expressions(smile)) {
        parameters.emplace_back(JsonValue::Object{
            {"id", expression.id},
            {"eyebrowBlendShapeParameters", ShapeList(brows, expression.brows)},
            {"upperBlendShapeParameters", ShapeList(upper, expression.upper)},
            {"lowerBlendShapeParameters", ShapeList(lower, expression.lower)},
        });
    }
    // The names here are plain text that nothing checks against the meshes, so a shape renamed in
    // Upper or Lower must be renamed here too.
    return JsonValue::Object{
        {"upperBlinkBlendShapeName", "eye_close"},
        {"lowerBlendShapeA", "mouth_a"},
        {"lowerBlendShapeI", "mouth_i"},
        {"lowerBlendShapeO", "mouth_o"},
        {"lowerBlendShapeShoutA", "mouth_shout_a"},
        {"lowerBlendShapeShoutI", "mouth_shout_i"},
        {"lowerBlendShapeShoutO", "mouth_shout_o"},
        {"parameters", std::move(parameters)},
    };
}

// The one place where a recipe becomes a look, so that the model and the files beside it share the
// same defaults: a "soft" smile, lids of 1 and no slant.
FaceLook LookOf(const Recipe& recipe)
{
    return {recipe.Text("iris"),          recipe.Text("hair"),
            recipe.Text("shadow"),        recipe.Text("skin", "#FFEBDF"),
            recipe.Text("smile", "soft"), recipe.Number("lids", 1),
            recipe.Number("slant", 0)};
}

// Shared by the face's materials, the far marks and the written setting, as is the colour from
// FaceShade, so that swapping materials does not change the shading.
constexpr double FaceShadeThreshold = 0.4;

std::string FaceShade(const FaceLook& look)
{
    return Mix(look.skin, "#E8A090", 0.25f);
}

// Packs a shader's name, values and pictures into the extras of a glTF material. In the model the
// pictures are given by their numbers in the scene.
JsonValue Shaded(std::string_view shader, JsonValue::Object properties = {}, JsonValue::Object textures = {})
{
    return JsonValue::Object{
        {"shader", std::string(shader)}, {"properties", std::move(properties)}, {"textures", std::move(textures)}};
}

struct FacePictures {
    int palette, mask;
};

/// The face's own materials, which a face material setting replaces with the same looks.
FacePictures AddFaceMaterials(GltfScene& scene, const FaceBuilder& builder, const FaceLook& look)
{
    const int palette = scene.AddPicture("palette", builder.Palette());
    const int mask = scene.AddPicture("mask", FaceBuilder::TintMask());
    // A face is lit nearly flat: its shade is a warmer skin, and only what turns well away from the light takes it.
    const glm::vec4 shade = Colour(FaceShade(look));
    const JsonValue face = Shaded("Stage/Face",
                                  {{"_MaskChannel", 0},
                                   {"_ShadeThreshold", FaceShadeThreshold},
                                   {"_ShadeColor", JsonValue::Array{shade.r, shade.g, shade.b, 1}}},
                                  {{"_TintMask", mask}});
    // These four take the numbers 0 to 3 of FaceMaterial, and MakeFace adds the eye and the far
    // marks after them as 4 and 5. Another order would give the grids the wrong materials.
    scene.AddMaterial(
        {.name = "eyebrow", .colour = Colour(Mix(look.hair, look.shadow, 0.55f)), .extras = Shaded("Stage/Body")});
    scene.AddMaterial({.name = "face", .picture = palette, .roughness = 0.7f, .extras = face});
    scene.AddMaterial({.name = "upper0", .picture = palette, .roughness = 0.7f, .extras = face});
    scene.AddMaterial({.name = "upper1", .picture = palette, .roughness = 0.6f, .extras = face});
    return {palette, mask};
}

} // namespace

std::string MakeFace(const std::string& text)
{
    const Recipe recipe(text);
    const FaceLook look = LookOf(recipe);
    const FaceBuilder builder(look);
    GltfScene scene;
    const FacePictures pictures = AddFaceMaterials(scene, builder, look);
    const int sclera = scene.AddPicture("sclera", builder.Sclera());
    const int iris = scene.AddPicture("pupil", builder.Iris());
    const int highlight = scene.AddPicture("highlight", FaceBuilder::Highlight());
    scene.AddMaterial({.name = "eye",
                       .picture = sclera,
                       .roughness = 0.4f,
                       .extras = Shaded("Stage/Eye",
                                        {{"_PupilTex_ST", JsonValue::Array{1, 1, 0, 0}},
                                         {"_HilightTex_ST", JsonValue::Array{1, 1, 0, 0}},
                                         {"_HighlightAmount", 1}},
                                        {{"_PupilTex", iris}, {"_HilightTex", highlight}})});
    const glm::vec4 shade = Colour(FaceShade(look));
    scene.AddMaterial({.name = "far",
                       .picture = pictures.palette,
                       .roughness = 0.7f,
                       .blended = true,
                       .extras = Shaded("Stage/Face",
                                        {{"_FarOnly", 1},
                                         {"_MaskChannel", 0},
                                         {"_ShadeThreshold", FaceShadeThreshold},
                                         {"_ShadeColor", JsonValue::Array{shade.r, shade.g, shade.b, 1}}},
                                        {{"_TintMask", pictures.mask}})});

    // Kept in variables because the expression table reads their shapes before they are moved into
    // the scene further down; the two steps cannot change places.
    Mesh brows = builder.Brows(), upper = builder.Upper(), lower = builder.Lower();
    // The expressions ride with the face (and in a data file beside it), with the reach of the eyes' highlights.
    JsonValue extras = JsonValue::Object{
        {"facialParameters", FacialParameters(brows, upper, lower, look.smile)},
        {"eyeHighlightOffsetX", 0.1},
        {"eyeHighlightOffsetTop", 0.0},
        {"eyeHighlightOffsetBottom", -0.2},
        {"limitHighlightMaxY", 0.0},
        {"limitHighlightMinY", -0.2},
    };
    const int root = scene.AddNode({.name = "Face", .extras = std::move(extras)});
    scene.AddNode({.name = "Attach_Headset", .parent = root, .translation = HeadsetPoint});
    scene.AddNode({.name = "geoBase", .parent = root, .mesh = scene.AddMesh("geoBase", builder.Base())});
    // Side 1 is +x, which is the left eye here. The eyes are meshes apart, unlike the lids, which
    // share one.
    scene.AddNode({.name = "geoEyeL", .parent = root, .mesh = scene.AddMesh("geoEyeL", builder.EyeBall(1))});
    scene.AddNode({.name = "geoEyeR", .parent = root, .mesh = scene.AddMesh("geoEyeR", builder.EyeBall(-1))});
    scene.AddNode({.name = "geoFar", .parent = root, .mesh = scene.AddMesh("geoFar", FaceBuilder::FarMarks())});
    // The meshes that blend need no bones: they move with the head that holds the face.
    const auto blending = [&](const char* name, Mesh mesh) {
        scene.AddNode({.name = name, .parent = root, .mesh = scene.AddMesh(name, std::move(mesh))});
    };
    blending("geoEyebrow", std::move(brows));
    blending("geoUpper", std::move(upper));
    blending("geoLower", std::move(lower));
    return scene.WriteBinary();
}

// Builds the three blending meshes just to read their shapes, so the data file lists the same
// names in the same order as the model's extras.
std::string MakeFacialParameters(const std::string& text)
{
    const Recipe recipe(text);
    const FaceLook look = LookOf(recipe);
    const FaceBuilder builder(look);
    return FacialParameters(builder.Brows(), builder.Upper(), builder.Lower(), look.smile).ToJson();
}

std::string MakeFacePalette(const std::string& text)
{
    return FaceBuilder(LookOf(Recipe(text))).Palette();
}

// The mask depends only on where the palette's cells lie, so the recipe goes unused and every face
// gets the same picture.
std::string MakeTintMask(const std::string&)
{
    return FaceBuilder::TintMask();
}

// Writes as XML what AddFaceMaterials puts into the model. The shaders, the eyebrow's mix and the
// face's values must be changed in both, or the face would change its look when the setting is
// applied. The pictures are given here as paths from the recipe.
std::string MakeFaceMaterials(const std::string& text)
{
    const Recipe recipe(text);
    const FaceLook look = LookOf(recipe);
    const std::string palette = recipe.Text("palette"), mask = recipe.Text("mask");
    const auto face = [&](std::string_view field, std::string_view name) {
        // `field` goes in twice, as the opening and the closing tag, so the arguments must keep
        // the order of the places in the text.
        return fmt::format(R"(  <{} name="{}" shader="Stage/Face">
    <textures name="_MainTex" path="{}"/>
    <textures name="_TintMask" path="{}"/>
    <floats name="_MaskChannel" value="0"/>
    <floats name="_ShadeThreshold" value="{}"/>
    <colors name="_ShadeColor" value="{}"/>
  </{}>
)",
                           field, name, palette, mask, FaceShadeThreshold, FaceShade(look), field);
    };
    return fmt::format(R"(<faceMaterialSetting>
  <eyebrowMaterial name="eyebrow" shader="Stage/Body">
    <colors name="_Color" value="{}"/>
  </eyebrowMaterial>
{}{}{}</faceMaterialSetting>
)",
                       Mix(look.hair, look.shadow, 0.55f), face("faceMaterial", "face"),
                       face("upperFaceMaterials", "upper0"), face("upperFaceMaterials", "upper1"));
}

} // namespace Orvel::Figures
