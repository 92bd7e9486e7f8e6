// The registry key of a screen (its class) and the plain class name the framework's error texts print.
// Used by AUIManager's registries and by every screen's GetType().
#pragma once

#include <string>
#include <typeindex>
#include <typeinfo>

namespace Tolvane::UI {

using ScreenType = std::type_index;

template <typename T>
ScreenType TypeOf() {
    return ScreenType(typeid(T));
}

// The class name without its namespaces or template arguments' namespaces ("MainPanel").
std::string PlainClassName(ScreenType type);

}  // namespace Tolvane::UI
