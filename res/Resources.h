#pragma once
// The program's pictures, compiled in from res/*.png. GUI-free: the bytes of a PNG file by its name;
// the GUI layer decodes them (widgets/ResourceImages.h).

#include <cstddef>
#include <span>
#include <string_view>

namespace lumivo {

// The bytes of the embedded file of that name ("about.png"); empty when there is none.
std::span<const unsigned char> FindResource(std::string_view name);

namespace detail {
struct EmbeddedResource {
    const char* name;
    const unsigned char* data;
    std::size_t size;
};
extern const EmbeddedResource kEmbeddedResources[];
extern const unsigned kEmbeddedResourceCount;
}  // namespace detail

}  // namespace lumivo
