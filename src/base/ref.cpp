#include "base/ref.h"

#include <cstdlib>
#include <cxxabi.h>

namespace Orvel {

std::string TypeName(const std::type_info& type)
{
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), &std::free);
    const std::string name = demangled ? demangled.get() : type.name();
    const size_t scopeEnd = name.rfind("::", name.find('<'));
    return scopeEnd == std::string::npos ? name : name.substr(scopeEnd + 2);
}

void ThrowEmptyReference(const std::type_info& pointerType)
{
    std::string name = TypeName(pointerType);
    name.pop_back();
    throw NullReferenceError("Followed an empty reference to " + name);
}

} // namespace Orvel
