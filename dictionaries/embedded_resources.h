// The dictionary resources compiled into the program, with their key pieces.
// The table itself is generated at build time from resources/.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "dictionary_resource.h"

namespace slovomol {

struct EmbeddedResource {
  std::string_view name;
  std::string_view text;
  KeyPieces key;
};

std::span<const EmbeddedResource> EmbeddedResources();

std::optional<std::string_view> FindEmbeddedResource(std::string_view name);

}  // namespace slovomol
