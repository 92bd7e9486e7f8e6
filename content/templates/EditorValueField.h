// Content's door to a component's editor values: inside an EditorValues<T> specialisation that names
// `using Component = T;`, TOLVANE_CONTENT_FIELD(m_x) gives `EditorValues<T>::m_x(component)`, that field.
// No include guard on purpose: each editor-value header includes this, then #undefs the macro at its end,
// so the name never leaks into the files that include those headers.

#define TOLVANE_CONTENT_FIELD(field) \
    static auto& field(Component& c) { return c.field; }
