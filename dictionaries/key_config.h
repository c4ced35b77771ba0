// Reads the key configuration: one line per resource, "NAME" and the seven key pieces.
#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "dictionary_resource.h"

namespace slovomol {

std::map<std::string, KeyPieces> ReadKeyConfig(const std::filesystem::path& file);

}  // namespace slovomol
