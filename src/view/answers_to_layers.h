#pragma once

#include "view/view_director.h"

namespace Orvel {

/// As `OnResult` on a push or a queued view, for an asker whose layers may be unloaded before the answer comes, as
/// those of a view under three others are: `handler` is given the `Asker` of `asker`'s layers as they stand then,
/// loaded again by the resume (a layer's own script, or a part inside its first layer), and is not called when there
/// is none or `asker` has gone.
///
///     OnResultTo<TrustDialogLayer, RankUpAnswer>(Director().Push(ViewNames::RankUp), GetView(),
///                                                [](TrustDialogLayer& dialog, const RankUpAnswer& answer) {
///                                                    dialog.ShowTitle(answer.Title());
///                                                });
template <class Asker, class T, class Target, class Handler>
void OnResultTo(Target&& pushed, const Ref<View>& asker, Handler handler)
{
    pushed.template OnResult<T>(Forever,
                                [asker = WeakRef<View>(asker), handler = std::move(handler)](const T& answer) mutable {
                                    const Ref<View> view = asker.Lock();
                                    if (!view)
                                        return;
                                    Handle<Asker> shown = view->GetLayerComponentOrNull<Asker>();
                                    if (!shown)
                                        if (const Handle<Layer> first = view->GetLayerComponentOrNull<Layer>())
                                            shown = first->GetComponentInChildren<Asker>(Inactive::Include);
                                    if (shown)
                                        handler(*shown, answer);
                                });
}

} // namespace Orvel
