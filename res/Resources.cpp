/*
 * Looks up an embedded file by a linear scan of the resource table; the first exact name match
 * wins.
 */
#include "Resources.h"

namespace lumivo {

std::span<const unsigned char> FindResource(std::string_view name) {
    for (unsigned i = 0; i < detail::kEmbeddedResourceCount; ++i) {
        const detail::EmbeddedResource& resource = detail::kEmbeddedResources[i];
        if (name == resource.name) return {resource.data, resource.size};
    }
    return {};
}

}  // namespace lumivo
