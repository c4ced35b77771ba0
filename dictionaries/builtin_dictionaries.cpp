/*
 * Decodes the embedded resources into the built-in lists by name. Each resource's key text is
 * built from the KeyPieces stored next to it in the embedded table, then handed with
 * FindEmbeddedResource as the lookup to LoadDictionaryResource.
 */
#include "builtin_dictionaries.h"

#include <stdexcept>

#include "embedded_resources.h"

namespace slovomol {
namespace {

const KeyPieces& KeyOf(std::string_view name) {
  for (const EmbeddedResource& resource : EmbeddedResources()) {
    if (resource.name == name) return resource.key;
  }
  // A name missing from the table gets default, empty pieces instead of an error. The static
  // object keeps the returned reference valid.
  static const KeyPieces none;
  return none;
}

StringList Load(std::string_view name) {
  return LoadDictionaryResource(name, BuildKeyText(KeyOf(name)), FindEmbeddedResource);
}

}  // namespace

std::optional<std::string_view> FindEmbeddedResource(std::string_view name) {
  for (const EmbeddedResource& resource : EmbeddedResources()) {
    if (resource.name == name) return resource.text;
  }
  return std::nullopt;
}

void LoadBuiltinDictionaries(BuiltinDictionaries& into) {
  into.synadj = Load("SYNADJ");
  into.adjectives = Load("ADJ");
  into.syngverbs = Load("SYNGVERBS");
  // The CONTEXT lines are parsed into rules and exceptions rather than kept as a plain list.
  into.context = ContextCheck(Load("CONTEXT"));
  into.suggestions = Load("SUGGEST");
}

}  // namespace slovomol
