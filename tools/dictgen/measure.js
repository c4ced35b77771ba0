#!/usr/bin/env node
// Measures a rewrite: node measure.js SOURCE.txt MARKED.txt, where MARKED is
// the output of `slovomol-cli rewrite --marked` for SOURCE. Reports the share
// of words replaced, replacements whose form does not agree with the word
// they replaced, words unknown to hunspell-ru, and intensifiers put in.
'use strict';

const fs = require('fs');
const { execFileSync } = require('child_process');
const morph = require('./morphology');

const DELIMITERS = new Set(['.', '(', ')', ' ', '"', ',', '\t', '\n', '\v', '\f', '\r']);
const WORD = /[а-яё]/i;

// Pairs every changed word of the marked text with the source token it replaced.
function changes(source, marked) {
  const pairs = [];
  let i = 0;
  let j = 0;
  let comma = false;
  while (i < source.length && j < marked.length) {
    if (marked[j] === '|') {
      const end = marked.indexOf('|', j + 1);
      let k = i;
      while (k < source.length && !DELIMITERS.has(source[k])) k++;
      pairs.push({ token: source.slice(i, k), text: marked.slice(j + 1, end), at: i, comma });
      comma = false;
      i = k;
      j = end + 1;
    } else if (source[i] === marked[j]) {
      i++;
      j++;
    } else if (marked[j] === ',') {
      j++;  // the comma set before a parenthetical intensifier
      comma = true;
    } else {
      throw new Error(`texts part at ${i}: ${JSON.stringify(source.slice(i, i + 20))}`);
    }
  }
  return pairs;
}

// The intensifiers the rewriter may put before an adjective, as they stand
// in the result (a parenthetical one keeps only its trailing comma).
const INTENSIFIERS = ['более', 'очень', 'действительно', 'именно', 'весьма', 'сильно', 'необыкновенно',
  'неимоверно', 'несказанно', 'по-моему,', 'в самом деле,', 'на самом деле,', 'без сомнения,', 'надо признаться,',
  'потрясающе', 'удивительно', 'в действительности,', 'взаправду', 'впрямь', 'истинно', 'реально'];

// A changed span's intensifier (or '') and its word, which may be a phrase.
function splitChange(text) {
  const lower = text.toLowerCase();
  const entry = INTENSIFIERS.find((e) => lower.startsWith(e + ' '));
  return entry ? { intensifier: text.slice(0, entry.length), word: text.slice(entry.length + 1) } : { intensifier: '', word: text };
}

function unknownToHunspell(words) {
  const output = execFileSync('hunspell', ['-d', 'ru_RU', '-l'], { input: words.join('\n') + '\n' }).toString();
  return new Set(output.split('\n').filter(Boolean));
}

async function main() {
  if (require.main !== module) return;
  await morph.init();
  // Stress marks are dropped where text enters the program.
  const source = fs.readFileSync(process.argv[2], 'utf8').replace(/[\u0300\u0301]/g, '');
  const marked = fs.readFileSync(process.argv[3], 'utf8');
  const words = source.split(/[\s.(),"]+/).filter((w) => WORD.test(w)).length;
  const pairs = changes(source, marked);
  const replaced = pairs.filter((p) => splitChange(p.text).word.toLowerCase() !== p.token.toLowerCase());
  const intensified = pairs.filter((p) => splitChange(p.text).intensifier);
  const disagreeing = replaced.filter((p) => {
    const word = splitChange(p.text).word.toLowerCase();
    return !word.includes(' ') && !morph.shareAForm([p.token.toLowerCase(), word]);
  });
  const written = [...new Set(pairs.flatMap((p) => p.text.split(/[ ,]+/).filter((w) => WORD.test(w))))];
  const unknown = unknownToHunspell(written);
  console.log(`words: ${words}`);
  console.log(`replaced: ${replaced.length} (${(100 * replaced.length / words).toFixed(1)}%)`);
  console.log(`intensifiers: ${intensified.length}`);
  console.log(`replacements not agreeing with the replaced word: ${disagreeing.length}`);
  for (const p of disagreeing.slice(0, 10)) console.log(`  ${p.token} -> ${p.text}`);
  console.log(`distinct written words unknown to hunspell-ru: ${unknown.size} of ${written.length}`);
  for (const w of [...unknown].slice(0, 20)) console.log(`  ${w}`);
}

main();

module.exports = { changes, splitChange };
