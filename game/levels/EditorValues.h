// The one door through which a component's editor values (its private m_ fields) are set from outside:
// content's template builders, and test fixtures that stand in for them, specialise EditorValues<T> for the
// component they build. Every gameplay component with editor values names it a friend.
#pragma once

namespace Tolvane {

template <typename T>
struct EditorValues;

}  // namespace Tolvane
