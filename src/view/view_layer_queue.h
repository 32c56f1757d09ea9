#pragma once

#include "view/view.h"

#include <deque>

namespace Orvel {

/// Shows views one after another, each when the last has closed. Fill it, then start it with one `Dequeue`.
class BaseViewLayerQueue : public Component {
public:
    void Enqueue(std::string_view viewName, Ref<Properties> properties);
    /// An empty one is ignored.
    void Enqueue(Ref<View> view);
    /// The first view is pushed late in the frame. Throws when there is none.
    void Dequeue();
    /// One that has been dequeued does not count.
    bool Any() const { return !queue.empty(); }
    const std::string& DequeueViewName() const { return dequeueView->Name(); }

    void OnWake() override;
    void OnLateUpdate() override;

protected:
    /// Once for each closing, of whatever view.
    virtual void OnLayerResumeFrom(const LayerResumeFrom& message);

private:
    Routine DequeueAfterPopup();

    std::deque<Ref<View>> queue;
    Ref<View> dequeueView;
    Ref<View> currentView;
    WeakRef<View> lastClosed;
};

/// A screen's own series.
class LocalViewLayerQueue final : public BaseViewLayerQueue {};

/// The shared series, found through the locator. Who adds to it makes it with `ComponentLocator::Create`, and it goes
/// at the first closing that finds it empty.
class ViewLayerQueue final : public BaseViewLayerQueue {
    void OnLayerResumeFrom(const LayerResumeFrom& message) override;
};

} // namespace Orvel
