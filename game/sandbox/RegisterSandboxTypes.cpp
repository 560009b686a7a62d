/*
 * Makes StressField known to the type registry as a component.
 */
#include "game/sandbox/RegisterSandboxTypes.h"

#include "engine/data/TypeRegistry.h"
#include "game/sandbox/StressField.h"

void RegisterSandboxTypes(engine::TypeRegistry& registry) { registry.Component<StressField>(); }
