#include "text_conversion.h"

#include "cp1251_codec.h"

namespace slovomol {

QString FromCp1251(std::string_view text) {
  QString out(static_cast<qsizetype>(text.size()), Qt::Uninitialized);
  QChar* data = out.data();
  for (std::size_t i = 0; i < text.size(); ++i) data[i] = QChar(static_cast<char16_t>(Cp1251ToCodePoint(text[i])));
  return out;
}

std::string ToCp1251(QStringView text) {
  std::string out;
  out.reserve(static_cast<std::size_t>(text.size()));
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (IsStressMark(c.unicode())) continue;
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;  // one character
    out += c.isSurrogate() ? '?' : CodePointToCp1251(c.unicode());
  }
  return out;
}

bool HasCp1251Form(QChar c) { return !c.isSurrogate() && (c == u'?' || CodePointToCp1251(c.unicode()) != '?'); }

}  // namespace slovomol
