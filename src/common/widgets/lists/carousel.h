#pragma once

#include "ui/scroll/scroll_settings.h"

namespace Orvel {

class Button;
class FixedScroll;
class InfiniteGridScroll;
class Lamps;
class ScrollRect;

/// Shows one cell at a time and pages through them, round and round. Derive from `CommonCarouselBase`.
class Carousel : public Component {
public:
    /// With fewer than `scrollStartCount` cells it stands still, and has no arrows or lamps.
    void Set(int count, int startIndex, int scrollStartCount = 2);
    /// Takes the arrows and lamps away, or brings them back where the carousel goes round.
    void ShowControls(bool isShown);

    /// These three play the scroll sound. The first takes the shorter way round.
    void MoveIndex(int newIndex);
    void NextPage();
    void PreviousPage(int count = 1);

    int CurrentIndex() const { return currentIndex; }
    /// The cell on a page. Pages count on without end, both ways.
    int GetIndex(int page) const;

    std::string SeName() const;
    void PlaySe() const;

protected:
    /// Another cell has become the current one.
    virtual void OnUpdateView(int /*index*/) {}
    virtual void OnBeginMove(int /*beginIndex*/, int /*endIndex*/) {}
    virtual void OnEndMove(int /*beginIndex*/, int /*endIndex*/) {}
    /// How many lamps stand for that many cells, and which one a cell lights: one lamp a cell unless cells repeat
    /// what others show.
    virtual int LampCount(int count) const { return count; }
    virtual int LampOf(int index) const { return index; }

    Handle<InfiniteGridScroll> infiniteGridScroll;
    Handle<ScrollRect> scrollRect;
    Handle<FixedScroll> fixedScroll;
    OptionalHandle<Lamps> lamps;
    OptionalHandle<Button> leftButton;
    OptionalHandle<Button> rightButton;
    /// When empty, that of `SeType::Scroll`.
    std::string seCueName;
    FIELDS(infiniteGridScroll, scrollRect, fixedScroll, lamps, leftButton, rightButton, seCueName)

private:
    virtual void CreateCell(Handle<InfiniteGridCell> cell) = 0;
    virtual void UpdateCell(Handle<InfiniteGridCell> cell) = 0;

    void Initialize();
    void ShowIndex(int index);

    bool isInitialized = false;
    bool isLoop = false;
    bool isControlsShown = true;
    int cellCount = 0;
    int currentIndex = 0;
};

/// A carousel of `T`s. The hooks get an empty handle for a cell of another class.
template <class T>
class CommonCarouselBase : public Carousel {
protected:
    virtual void OnCreateCell(Handle<T> /*cell*/) {}
    virtual void OnUpdateCell(Handle<T> /*cell*/) {}

private:
    void CreateCell(Handle<InfiniteGridCell> cell) final { OnCreateCell(cell.template As<T>()); }
    void UpdateCell(Handle<InfiniteGridCell> cell) final { OnUpdateCell(cell.template As<T>()); }
};

} // namespace Orvel
