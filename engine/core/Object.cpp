// Instance ids and life tokens of scene objects.
#include "engine/core/Object.h"

namespace engine {

namespace {
uint64_t NextInstanceId() {
    static uint64_t next = 0;   // ids only need to be unique within the process
    return ++next;
}
}  // namespace

Object::Object(std::string name)
    : m_name(std::move(name)), m_instanceId(NextInstanceId()), m_life(std::make_shared<const int>(0)) {}

}  // namespace engine
