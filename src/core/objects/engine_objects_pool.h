#pragma once

#include "engine/scene/component.h"

#include <unordered_map>

namespace Orvel {

/// A weak reference to an asset of any type, which counts how often the asset was taken from it. It gives the asset
/// back only as the type that it was given as.
class EngineWeakReference {
public:
    template <class T>
    explicit EngineWeakReference(const Ref<T>& target)
    {
        SetTarget(target);
    }

    template <class T>
    void SetTarget(const Ref<T>& target)
    {
        pointer = target.Pointer();
        type = &typeid(T);
    }

    /// Adds one to `RefCount`.
    template <class T>
    Ref<T> Target()
    {
        ++RefCount;
        return Lock<T>();
    }

    /// Takes one from `RefCount`.
    template <class T>
    bool TryGetTarget(Ref<T>& target)
    {
        --RefCount;
        target = Lock<T>();
        return static_cast<bool>(target);
    }

    bool IsAlive() const { return !pointer.expired(); }

    int32_t RefCount = 1;
    /// For the holder's use.
    float RemoveDelayTimer = 0;

private:
    template <class T>
    Ref<T> Lock() const
    {
        return *type == typeid(T) ? std::static_pointer_cast<T>(pointer.lock()) : nullptr;
    }

    std::weak_ptr<void> pointer;
    const std::type_info* type = nullptr;
};

/// When the entry of a dead object is removed: `Weak` some seconds later, `Strong` at the next full scene switch,
/// `Permanent` only by `Clear`.
NAMED_ENUM(CacheLevel, None, Weak, Strong, Permanent);

/// Finds an asset by its key for as long as something else keeps it alive, so that it is not loaded twice.
class EngineObjectsPool final : public Component {
public:
    /// Refuses an empty object, the level `None`, and a key that has an entry, even one whose object has died.
    template <class T>
    bool Add(const std::string& key, const Ref<T>& object, CacheLevel cacheLevel)
    {
        return AddEntry(key, {cacheLevel, EngineWeakReference(object)});
    }

    /// Empty unless the object is alive and was added as a `T`.
    template <class T>
    Ref<T> Get(const std::string& key)
    {
        EngineWeakReference* reference = Find(key);
        return reference ? reference->Target<T>() : nullptr;
    }

    template <class T>
    bool TryGetValue(const std::string& key, Ref<T>& value)
    {
        value = Get<T>(key);
        return static_cast<bool>(value);
    }

    void Clear();

    void OnWake() override;
    void OnUpdate() override;

private:
    struct CacheTarget {
        Orvel::CacheLevel CacheLevel;
        EngineWeakReference WeakReference;
    };

    bool AddEntry(const std::string& key, const CacheTarget& target);
    EngineWeakReference* Find(const std::string& key);
    void RemoveCache(bool isStrongRemove);

    std::unordered_map<std::string, CacheTarget> cachedReferences;
    /// Seconds since the last sweep.
    float currentTime = 0;
};

} // namespace Orvel
