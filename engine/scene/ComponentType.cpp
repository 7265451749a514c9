/*
 * Keeps the index from registered names to type descriptors, and derives a type's default name
 * from its C++ type. Registration fills in the descriptor and then indexes it, so a type is found
 * by name only after that.
 */
#include "engine/scene/ComponentType.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>

namespace engine {
namespace {

// Built on first use, so a type may register during static initialisation; std::less<> allows
// lookup by string_view without making a string.
std::map<std::string, const ComponentType*, std::less<>>& Index() {
    static std::map<std::string, const ComponentType*, std::less<>> index;
    return index;
}

}  // namespace

std::string DemangledName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    // The demangler allocates with malloc, so the buffer is ours to free, and freeing null is
    // harmless.
    std::free(demangled);
    // Scene data and logs use the bare class name.
    if (auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
    return name;
}

void ComponentType::SetRegistration(std::string name, std::shared_ptr<const FieldTable> fields, Remap remap) {
    name_ = std::move(name);
    fields_ = std::move(fields);
    remap_ = remap;
    AddToIndex(*this);
}

const ComponentType* ComponentType::Find(std::string_view name) {
    auto it = Index().find(name);
    return it == Index().end() ? nullptr : it->second;
}

void ComponentType::AddToIndex(const ComponentType& type) {
    Index()[type.name_] = &type;
}

}  // namespace engine
