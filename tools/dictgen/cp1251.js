// UTF-8 text to Windows-1251 bytes; the dictionaries hold only characters that have a form there.
'use strict';

const UPPER_HALF =
  'ЂЃ‚ѓ„…†‡€‰Љ‹ЊЌЋЏђ‘’“”•–—\u0098™љ›њќћџ\u00A0ЎўЈ¤Ґ¦§Ё©Є«¬\u00AD®Ї°±Ііґµ¶·ё№є»јЅѕї' +
  'АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдежзийклмнопрстуфхцчшщъыьэюя';

const TABLE = new Map([...UPPER_HALF].map((c, i) => [c, 0x80 + i]));

function toCp1251(text) {
  const bytes = Buffer.alloc(text.length);
  let n = 0;
  for (const c of text) {
    const code = c.charCodeAt(0);
    if (code < 0x80) bytes[n++] = code;
    else if (TABLE.has(c)) bytes[n++] = TABLE.get(c);
    else throw new Error(`no Windows-1251 form for ${c}`);
  }
  return bytes.subarray(0, n);
}

function fromCp1251(bytes) {
  let text = '';
  for (const b of bytes) text += b < 0x80 ? String.fromCharCode(b) : UPPER_HALF[b - 0x80];
  return text;
}

module.exports = { toCp1251, fromCp1251 };
