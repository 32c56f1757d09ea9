/*
 * Finds things on the screen by name or text and works them with input events, as a player's
 * finger and keys would. A gesture resolves its target to a point through `PointOn`, which insists
 * that a press there would reach it, and then sends its events through `Send`, one frame each.
 * `Acted` closes the gesture. `StepFrame`, `OnInput` and `OnActed` are the hooks through which a
 * derived driver such as `GameDriver` adds its own waiting and bookkeeping, so frames here are
 * stepped through `StepFrame` and not by the engine directly.
 */
#include "tests/driver/ui_driver.h"

#include "base/containers/collections.h"
#include "base/numbers/numeric.h"
#include "base/text/text.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/render/renderer.h"
#include "engine/scene/engine.h"
#include "engine/ui/graphics/hit_test.h"
#include "engine/ui/graphics/text.h"
#include "engine/ui/pointer.h"
#include "tests/driver/picture_writer.h"
#include "ui/scroll/scroll_settings.h"

namespace Orvel {
namespace {

/// The nearest node, from `start` up, that the path of names ends at.
Handle<EngineObject> EndOfPath(Handle<Transform> start, std::vector<std::string> names)
{
    Handle<EngineObject> end;
    for (Handle<Transform> node = start; node && !names.empty(); node = node->Parent()) {
        // Names are matched from the last to the first on the way up, and nodes between them may
        // be left out: "dialog.ok" is found from a label under "ok" even if a frame lies between
        // "ok" and "dialog".
        if (node->ObjectName() == names.back()) {
            // Only the first match, which is the path's last name, is the result; the later ones
            // merely confirm the path.
            end = end ? end : node->GetObject();
            names.pop_back();
        }
    }
    return names.empty() ? end : nullptr;
}

std::string PathOf(const SceneMember& member)
{
    const Handle<Transform> parent = member.GetTransform()->Parent();
    return parent ? PathOf(*parent) + "." + member.ObjectName() : member.ObjectName();
}

/// "list[3].part" taken apart.
struct CellTarget {
    std::string list;
    int index = 0;
    std::vector<std::string> part;
};

std::optional<CellTarget> ParseCellTarget(std::string_view target)
{
    const size_t open = target.find('[');
    const size_t close = target.find(']', open);
    if (open == std::string_view::npos || close == std::string_view::npos)
        return std::nullopt;
    const std::optional<int32_t> index = TryParseInt(target.substr(open + 1, close - open - 1));
    if (!index)
        return std::nullopt;
    // Skips "]." after the index: in "list[3].part" the bracket closes at 6 and the part starts at
    // 8. "list[3]" has only 7 characters, so the start is clamped, as `substr` throws beyond the
    // end.
    const std::string_view part = target.substr(std::min(close + 2, target.size()));
    return CellTarget{std::string(target.substr(0, open)), *index,
                      part.empty() ? std::vector<std::string>() : Split(part, '.')};
}

/// The live cell of that index under the list, or the node of the path in it.
Handle<EngineObject> FindInCell(const EngineObject& list, const CellTarget& target)
{
    const auto cells = list.GetComponentsInChildren<InfiniteGridCell>();
    const Handle<InfiniteGridCell> cell = FirstOrDefault(Where(cells, [&](const Handle<InfiniteGridCell>& each) {
        // Inactive cells are passed over, as they may still carry an index.
        return each->IsActiveInHierarchy() && each->Index() == target.index;
    }));
    if (!cell || target.part.empty())
        return cell ? cell->GetObject() : nullptr;
    for (const Handle<Transform>& node : cell->GetComponentsInChildren<Transform>()) {
        // `EndOfPath` climbs past the cell, so a match further up must be turned down here.
        if (const Handle<EngineObject> end = EndOfPath(node, target.part);
            end && end->GetTransform()->IsChildOf(cell->GetTransform()))
            return end;
    }
    return nullptr;
}

bool FillsTheScreen(const Graphic& graphic)
{
    // On a screen of 2000 by 1000, a graphic of 1850 by 1000 fills it and one of 1700 by 1000 does
    // not.
    const Vector2 size = ScreenRect(*graphic.GetRectTransform()).Size();
    // A backdrop may stop short of a notch.
    return size.x >= 0.9f * Screen::Size().x && size.y >= 0.9f * Screen::Size().y;
}

int FramesIn(double seconds)
{
    return RoundToInt(seconds / UiDriver::FrameSeconds);
}

} // namespace

void UiDriver::StepFrame()
{
    Engine::Step(FrameSeconds);
}

UiDriver& UiDriver::Step(int frames)
{
    for (int i = 0; i < frames; ++i)
        StepFrame();
    return *this;
}

UiDriver& UiDriver::Advance(double seconds)
{
    // The end lies half a frame early, so that rounding in the clock can neither add nor lose a
    // frame: for 3 frames it is 2.5 frames away, and the third step passes it. Where a derived
    // driver lets the clock stand, more frames are stepped than that.
    const double end = Time::UnscaledNow() + (FramesIn(seconds) - 0.5) * FrameSeconds;
    while (Time::UnscaledNow() < end)
        StepFrame();
    return *this;
}

UiDriver& UiDriver::Acted()
{
    OnActed();
    return *this;
}

UiDriver& UiDriver::Until(const std::function<bool()>& condition, std::string_view what, double limitSeconds)
{
    // Measured in real time, since the virtual clock may stand during a transfer and would then
    // never reach the limit. A condition that already holds costs no frame.
    const Deadline limit(limitSeconds, TimeMode::Real);
    while (!condition()) {
        if (limit.HasPassed())
            throw DriverError(fmt::format("Waited {} s in vain for {}", limitSeconds, what));
        StepFrame();
    }
    return *this;
}

Handle<EngineObject> UiDriver::FindOrNull(std::string_view target) const
{
    // A text such as "Stage [3]" is read as one when no list has that name.
    if (const std::optional<CellTarget> cell = ParseCellTarget(target)) {
        // Once the list is found its answer is final: a missing cell gives null and is not looked
        // for as a text.
        if (const Handle<EngineObject> list = FindOrNull(cell->list))
            return FindInCell(*list, *cell);
    }
    // Front to back, so that of two nodes with the same name the one on top is found. Paths are
    // tried on all visible graphics before any text, so a name wins over a caption that reads the
    // same.
    const std::vector<Handle<Graphic>> frontToBack = Reversed(VisibleGraphics());
    const std::vector<std::string> names = Split(target, '.');
    for (const Handle<Graphic>& graphic : frontToBack) {
        if (const Handle<EngineObject> node = EndOfPath(graphic->GetTransform(), names))
            return node;
    }
    for (const Handle<Graphic>& graphic : frontToBack) {
        // The whole text must match here, whereas `Shows` accepts a part of it.
        if (const Handle<Text> text = graphic.As<Text>(); text && text->GetText() == target)
            return text->GetObject();
    }

    // An area that takes presses need not be one that can be seen.
    for (const Handle<Graphic>& graphic : FindComponents<Graphic>()) {
        const Handle<EngineObject> node = EndOfPath(graphic->GetTransform(), names);
        // An unseen graphic counts only if a press at its centre would land on it, which leaves
        // out those that are covered.
        if (node && TopGraphicAt(ScreenRect(*graphic->GetRectTransform()).Center()) == graphic)
            return node;
    }
    return nullptr;
}

Handle<EngineObject> UiDriver::Find(std::string_view target) const
{
    if (const Handle<EngineObject> node = FindOrNull(target))
        return node;

    // The failure lists what can be read on the screen, since that often tells which screen the
    // case is really on.
    std::string shown;
    for (const std::string& text : VisibleTexts())
        shown += fmt::format(" \"{}\"", text);
    throw DriverError(fmt::format("\"{}\" is not on the screen, which shows{}", target, shown));
}

std::vector<std::string> UiDriver::VisibleTexts() const
{
    std::vector<std::string> texts;
    for (const Handle<Graphic>& graphic : VisibleGraphics()) {
        if (const Handle<Text> text = graphic.As<Text>(); text && !text->GetText().empty())
            texts.push_back(text->GetText());
    }
    return texts;
}

bool UiDriver::Shows(std::string_view text) const
{
    return Any(VisibleTexts(), [&](const std::string& shown) { return ContainsText(shown, text); });
}

std::string UiDriver::TextOf(std::string_view target) const
{
    return Find<Text>(target)->GetText();
}

Vector2 UiDriver::PointOn(std::string_view target) const
{
    const Handle<RectTransform> node = Find(target)->GetRectTransform();
    const Vector2 point = ScreenRect(*node).Center();
    const Handle<Graphic> hit = TopGraphicAt(point);
    if (!hit)
        throw DriverError(fmt::format("Nothing at \"{}\" takes a press", target));

    // A caption is pressed through the button that it is on.
    const Handle<EngineObject> receiver = Pointer::PressTargetAt(point);
    // The hit may be a part of the target, the target a part of the hit, or both may belong to one
    // receiver of the press. Anything else lies over the target, and a tap would go to the wrong
    // place.
    const bool isReached = hit->GetTransform()->IsChildOf(node) || node->IsChildOf(hit->GetTransform()) ||
                           (receiver && node->IsChildOf(receiver->GetTransform()));
    if (!isReached)
        throw DriverError(fmt::format("\"{}\" is covered by {}", target, PathOf(*hit)));
    return point;
}

Vector2 UiDriver::EmptySpace() const
{
    // From the corners inward, which is where a layout leaves room.
    constexpr int Steps = 8;
    const Vector2 screen = Screen::Size();
    for (int ring = 0; ring < Steps / 2; ++ring) {
        // Each ring tries four points on the diagonals. Ring 0 gives 0.5 and 7.5 of 8 steps, which
        // on a width of 1600 is 100 and 1500; ring 3 gives 3.5 and 4.5, close to the centre.
        const float x[] = {ring + 0.5f, Steps - ring - 0.5f};
        for (const float across : x) {
            for (const float down : x) {
                const Vector2 point = screen * Vector2(across, down) / static_cast<float>(Steps);
                const Handle<Graphic> hit = TopGraphicAt(point);
                // A graphic as large as the screen counts as background, so the tap may still land
                // on a backdrop that reacts to it.
                if (!hit || FillsTheScreen(*hit))
                    return point;
            }
        }
    }
    throw DriverError("The screen has no empty space to tap");
}

UiDriver& UiDriver::Send(const InputEvent& event)
{
    // Called before the event is posted, so that whatever the event brings about comes after what
    // the driver forgets here.
    OnInput();
    Input::Post(event);
    // One frame for each event keeps a press and its release in separate frames.
    return Step();
}

UiDriver& UiDriver::Press(Vector2 screenPoint)
{
    return Send({InputEvent::Kind::PointerDown, screenPoint});
}

UiDriver& UiDriver::MoveTo(Vector2 screenPoint)
{
    return Send({InputEvent::Kind::PointerMove, screenPoint});
}

UiDriver& UiDriver::Release()
{
    // Released where the pointer is now, so a drag ends at its last move.
    return Send({InputEvent::Kind::PointerUp, Input::PointerPosition()});
}

UiDriver& UiDriver::TapAt(Vector2 screenPoint)
{
    return Press(screenPoint).Release().Acted();
}

UiDriver& UiDriver::TapEmptySpace()
{
    return TapAt(EmptySpace());
}

UiDriver& UiDriver::Hold(std::string_view target, double seconds)
{
    // `Acted` comes only after the release, so nothing settles while the finger is down.
    return Press(PointOn(target)).Advance(seconds).Release().Acted();
}

UiDriver& UiDriver::Drag(std::string_view target, Vector2 distance, double seconds)
{
    const Vector2 start = PointOn(target);
    // Even a drag of no duration makes two moves.
    const int frames = std::max(2, FramesIn(seconds));
    Press(start);
    for (int frame = 1; frame <= frames; ++frame)
        MoveTo(start + distance * static_cast<float>(frame) / static_cast<float>(frames));
    return Release().Acted();
}

UiDriver& UiDriver::Wheel(std::string_view target, float notches)
{
    const Vector2 point = PointOn(target);
    // The pointer is moved there first, in a frame of its own, before the wheel turns.
    return MoveTo(point).Send({InputEvent::Kind::Wheel, point, {0, notches}}).Acted();
}

UiDriver& UiDriver::Type(std::string_view target, std::string_view text)
{
    Tap(target);
    // Control and A, the usual way to select everything, come first so that the new text replaces
    // the old.
    Send({.kind = InputEvent::Kind::KeyDown, .key = Key::A, .control = true});
    return Send({.kind = InputEvent::Kind::Text, .text = std::string(text)}).Acted();
}

UiDriver& UiDriver::Back()
{
    return Send({.kind = InputEvent::Kind::KeyDown, .key = Key::Escape}).Acted();
}

UiDriver& UiDriver::Screenshot(const std::filesystem::path& file)
{
    // The screen is captured now, but the file is written later; `PictureFiles::Finish` waits for
    // it.
    PictureFiles::Write(file, Renderer::CaptureScreen());
    return *this;
}

} // namespace Orvel
