/*
 * Creates item and entity loaders by taking each from the reference pool and binding it to its
 * owner and services.
 */
#include <utility>

#include "framework/loaders/EntityLoader.h"
#include "framework/loaders/ItemLoader.h"

namespace Varnok {

engine::Pooled<ItemLoader> ItemLoader::Create(std::string owner, ShowService<Item>& items,
                                              engine::EventService& events) {
    engine::Pooled<ItemLoader> loader = engine::ReferencePool::Take<ItemLoader>();
    // Take receives none of these arguments, so Bind must run before the loader is handed out.
    loader->Bind(events, items, std::move(owner), "item");
    return loader;
}

engine::Pooled<EntityLoader> EntityLoader::Create(std::string owner, ShowService<engine::Entity>& entities,
                                                  engine::EventService& events) {
    engine::Pooled<EntityLoader> loader = engine::ReferencePool::Take<EntityLoader>();
    loader->Bind(events, entities, std::move(owner), "entity");
    return loader;
}

}  // namespace Varnok
