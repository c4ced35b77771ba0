// Windows-1251 text of the core <-> QString of the windows.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace slovomol {

QString FromCp1251(std::string_view text);

// A character with no Windows-1251 form becomes "?"; a stress mark is dropped.
std::string ToCp1251(QStringView text);

bool HasCp1251Form(QChar c);

}  // namespace slovomol
