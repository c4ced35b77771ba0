// Helpers shared by the tests: readable Cyrillic literals and temporary folders.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "cp1251_codec.h"

namespace slovomol::test {

// Windows-1251 bytes of a UTF-8 literal.
inline std::string W(std::string_view utf8) { return Utf8ToCp1251(utf8); }

// UTF-8 of Windows-1251 bytes, for readable failure messages.
inline std::string U(std::string_view cp1251) { return Cp1251ToUtf8(cp1251); }

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "slovomol-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~TempFolder() { std::filesystem::remove_all(path_); }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }

  std::filesystem::path Write(const std::string& name, std::string_view bytes) const {
    const auto file = path_ / name;
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
  }

 private:
  std::filesystem::path path_;
};

}  // namespace slovomol::test
