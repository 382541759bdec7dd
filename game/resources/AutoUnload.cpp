/*
 * Gives the held record back to the resource manager once, when the clone is destroyed.
 */
#include "game/resources/AutoUnload.h"

#include "game/resources/ResourceManager.h"

void AutoUnload::OnDestroy() {
    if (!resource) return;
    std::shared_ptr<IResource> r = std::move(resource);
    resource.reset();
    ResourceManager::instance()->Unload(r);
}
