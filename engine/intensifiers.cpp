/*
 * Builds the intensifier StringList from UTF-8 literals, converting each to Windows-1251 and
 * adding them in array order, so a given index always names the same entry.
 */
#include "intensifiers.h"

#include "cp1251_codec.h"

namespace slovomol {

StringList BuildIntensifierList() {
  static const char* const kEntries[] = {
      "более", "очень", "действительно", "именно", "весьма", "сильно", "необыкновенно",
      "неимоверно", "несказанно", ",по-моему,", ",в самом деле,", ",на самом деле,",
      ",без сомнения,", ",надо признаться,", "потрясающе", "удивительно",
      ",в действительности,", "взаправду", "впрямь", "истинно", "реально",
  };
  StringList list;
  for (const char* entry : kEntries) list.Add(Utf8ToCp1251(entry));
  return list;
}

}  // namespace slovomol
