#pragma once
// Makes the touch library's components known to content.
namespace engine {
class TypeRegistry;
}

namespace QuendoLibrary::QTouch {
void RegisterInputTypes(engine::TypeRegistry& registry);
}
