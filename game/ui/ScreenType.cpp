// Plain class names for the framework's error texts.
#include "game/ui/ScreenType.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Tolvane::UI {

// Turns a type's run-time name into the bare class name, copying the demangled text and cutting
// back to nameStart at each "::". With A::B<C::D>, A is erased at the first "::", "<" moves
// nameStart past itself, C is erased at the second, and B<D> remains. If demangling fails, the raw
// name goes through the same loop.
std::string PlainClassName(ScreenType type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    const std::string full = status == 0 && demangled ? demangled.get() : type.name();
    // Drop every namespace qualifier, including those inside template arguments.
    std::string plain;
    size_t nameStart = 0;
    for (size_t i = 0; i < full.size(); ++i) {
        if (full.compare(i, 2, "::") == 0) {
            plain.erase(plain.size() - (i - nameStart));
            ++i;
            nameStart = i + 1;
            continue;
        }
        const char c = full[i];
        plain += c;
        const bool identifier = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!identifier) nameStart = i + 1;
    }
    return plain;
}

}  // namespace Tolvane::UI
