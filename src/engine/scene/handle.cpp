/*
 * Makes weak references work by counting the holders of a small anchor that stands between handles
 * and their object. The object holds one reference and each non-empty handle another, and whoever
 * lets go last deletes the anchor. Destruction clears the anchor's pointer, which all the handles
 * read. `HandleType` fills handle fields whose target is known by its type name alone.
 */
#include "engine/scene/handle.h"

#include "engine/scene/engine_object.h"
#include "engine/scene/handle_count.h"

#include <cxxabi.h>

namespace Orvel {
namespace {

int32_t lastInstanceId = 0;

ObjectAnchor* Retain(ObjectAnchor* anchor)
{
    if (anchor)
        ++anchor->references;
    return anchor;
}

void Release(ObjectAnchor* anchor)
{
    if (anchor && --anchor->references == 0)
        delete anchor;
}

// Cuts the trailing asterisks, so `Door*` becomes `Door`.
std::string PointeeName(const std::type_info& pointerType)
{
    const std::string name = TypeName(pointerType);
    return name.substr(0, name.find_last_not_of('*') + 1);
}

/// `dynamic_cast` needs a complete type, and all that a field knows is a name, so this reads the class tables of the
/// ABI.
bool IsOrDerivesFrom(const std::type_info& type, std::string_view mangledName)
{
    if (type.name() == mangledName)
        return true;
    if (const auto* single = dynamic_cast<const abi::__si_class_type_info*>(&type))
        return IsOrDerivesFrom(*single->__base_type, mangledName);
    if (const auto* multiple = dynamic_cast<const abi::__vmi_class_type_info*>(&type)) {
        for (const auto& base : std::span(&multiple->__base_info[0], multiple->__base_count)) {
            if (IsOrDerivesFrom(*base.__base_type, mangledName))
                return true;
        }
    }
    return false;
}

} // namespace

Object::Object() : objectAnchor(new ObjectAnchor{this, 1}), objectInstanceId(++lastInstanceId) {}

Object::~Object()
{
    MarkDestroyed();
    Release(objectAnchor);
}

void Object::MarkDestroyed()
{
    // Cleared before the lifetime ends, so callbacks that run while bindings are dropped already
    // find their handles to this object false.
    objectAnchor->object = nullptr;
    EndLifetime();
}

AnyHandle::AnyHandle(const Object* object) : anchor(object ? Retain(object->objectAnchor) : nullptr) {}

AnyHandle::AnyHandle(const AnyHandle& other) : anchor(Retain(other.anchor)) {}

AnyHandle& AnyHandle::operator=(const AnyHandle& other)
{
    // The new anchor is retained before the old one is released, so assigning a handle to itself
    // cannot delete the anchor: a count of 1 goes to 2 and back.
    Release(std::exchange(anchor, Retain(other.anchor)));
    return *this;
}

AnyHandle::~AnyHandle()
{
    Release(anchor);
}

int32_t HandleCount(const Object& object)
{
    // With three handles the count reads 5 here: one for the object, three for them and one for
    // the probe.
    const AnyHandle probe(&object);
    // Less the object's own reference to its anchor, and the probe's.
    return static_cast<const ObjectAnchor*>(probe.Identity())->references - 2;
}

Object* AnyHandle::Follow(const std::type_info& pointerType) const
{
    if (!anchor)
        ThrowEmptyReference(pointerType);
    if (!anchor->object)
        throw NullReferenceError("The " + PointeeName(pointerType) + " has been destroyed");
    return anchor->object;
}

std::string HandleType::TargetName() const
{
    return PointeeName(*pointerType);
}

bool HandleType::Accepts(const Object& object) const
{
    const std::string_view pointer = pointerType->name();
    // A pointer's mangled name is `P`, or `PK` for a pointer to const, before that of its target:
    // `P4Door` leaves `4Door`.
    const std::string_view prefix = pointer.starts_with("PK") ? "PK" : "P";
    return IsOrDerivesFrom(typeid(object), pointer.substr(prefix.size()));
}

bool HandleType::Bind(void* field, Object& object) const
{
    if (Accepts(object)) {
        *static_cast<AnyHandle*>(field) = AnyHandle(&object);
        return true;
    }
    // Components are tried in their order, so the first that fits wins. When none does, the field
    // keeps what it held.
    if (const auto* host = dynamic_cast<EngineObject*>(&object)) {
        for (Component* component : host->ComponentsView()) {
            if (Bind(field, *component))
                return true;
        }
    }
    return false;
}

} // namespace Orvel
