#pragma once

#include "base/containers/list_operations.h"

namespace Orvel {

/// The elements of an indexable collection that satisfy a condition. It allocates nothing, and reads the collection
/// afresh at every step, so that may grow or shrink meanwhile but must outlive it.
template <class Items, class Predicate>
class StackEnumerable {
public:
    class Iterator {
    public:
        using value_type = ElementOf<Items>;

        explicit Iterator(const StackEnumerable& view) : view(&view) { SkipRejected(); }

        decltype(auto) operator*() const { return Orvel::At(*view->items, index); }
        bool operator==(std::default_sentinel_t) const { return !IsInRange(*view->items, index); }
        Iterator& operator++()
        {
            ++index;
            SkipRejected();
            return *this;
        }

    private:
        void SkipRejected()
        {
            while (*this != std::default_sentinel && !std::invoke(view->predicate, **this))
                ++index;
        }

        const StackEnumerable* view;
        int index = 0;
    };

    StackEnumerable(const Items& items, Predicate predicate) : items(&items), predicate(std::move(predicate)) {}

    Iterator begin() const { return Iterator(*this); }
    std::default_sentinel_t end() const { return {}; }
    size_t size() const { return Orvel::Count(*items, predicate); }

private:
    const Items* items;
    Predicate predicate;
};

template <class Items, class Predicate>
StackEnumerable<Items, Predicate> WhereEx(const Items& items, Predicate predicate)
{
    return {items, std::move(predicate)};
}

template <class Items, class Predicate>
void WhereEx(const Items&& temporary, Predicate predicate) = delete;

/// A read-only list whose queries draw on the list pool, and which gives its storage back when it goes. In a chain
/// marked `Disposing`, each step does so as soon as the next is made. The searches of collections.h work on it too.
template <class T>
class FrozenList {
public:
    explicit FrozenList(std::vector<T> list = {}, bool disposing = false) : held(std::move(list)), disposing(disposing)
    {
    }

    auto begin() const { return held.List.begin(); }
    auto end() const { return held.List.end(); }
    size_t size() const { return held.List.size(); }
    const T& operator[](int index) const { return Orvel::At(held.List, index); }

    FrozenList& Disposing() { return Freeze(true); }
    FrozenList& Freeze(bool isDisposing)
    {
        disposing = isDisposing;
        return *this;
    }

    template <class Predicate>
    FrozenList Where(Predicate predicate)
    {
        return Next(Orvel::ListWhere(held.List, predicate));
    }

    template <class Selector>
    auto Select(Selector selector)
    {
        return Next(Orvel::ListSelected(held.List, selector));
    }

    /// Stable, and quadratic: it is for short lists.
    template <class Selector = std::identity, class Less = std::less<>>
    FrozenList OrderBy(Selector keyOf = {}, Less less = {})
    {
        const auto comesBefore = [&](const T& a, const T& b) {
            return less(std::invoke(keyOf, a), std::invoke(keyOf, b));
        };
        std::vector<T> sorted = ToList();
        for (auto next = sorted.begin(); next != sorted.end(); ++next)
            std::rotate(std::upper_bound(sorted.begin(), next, *next, comesBefore), next, next + 1);
        return FrozenList(std::move(sorted), disposing);
    }

    std::vector<T> ToList() { return Next(CollectionEx::ListPool<T>::RentCopy(held.List)).PopList(); }

    /// Gives up the list itself.
    std::vector<T> PopList() { return std::exchange(held.List, {}); }
    void Dispose() { held.Dispose(); }

private:
    template <class U>
    FrozenList<U> Next(std::vector<U> result)
    {
        if (disposing)
            Dispose();
        return FrozenList<U>(std::move(result), disposing);
    }

    CollectionEx::DisposableList<T> held;
    bool disposing;
};

/// Over a pooled copy of the elements.
template <class Items>
FrozenList<ElementOf<Items>> Freeze(const Items& items, bool disposing = false)
{
    return FrozenList<ElementOf<Items>>(CollectionEx::ListPool<ElementOf<Items>>::RentCopy(items), disposing);
}

} // namespace Orvel
