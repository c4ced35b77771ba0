#!/usr/bin/env node
// Samples changed spans of a rewrite with their sentence, for a reader's verdict.
// Usage: node review/sample.js GENRE SOURCE.txt MARKED.txt REPLACED ADDED SEED [FIRST-ID] [--besides=OTHER.marked] > sample.tsv
// draws REPLACED spans whose word was replaced and ADDED spans that only add
// an intensifier, at random; with --besides, only among the spans that the
// rewrite OTHER (of the same source, with other dictionaries) left unchanged,
// to judge what a looser setting adds.
// MARKED is `slovomol-cli rewrite --marked` of SOURCE. Each row shows one
// change alone: the sentence before, and the same sentence with only that
// change made.
'use strict';

const fs = require('fs');
const morph = require('../morphology');
const { changes, splitChange } = require('../measure');
const { random } = require('./random');

const KIND = { ADJF: 'adjective', ADJS: 'adjective', COMP: 'adjective', ADVB: 'adverb', PRED: 'adverb', CONJ: 'adverb', NOUN: 'noun', VERB: 'verb', INFN: 'verb', PRTF: 'verb', PRTS: 'verb', GRND: 'verb' };

function sentenceAround(text, at, length) {
  let start = at;
  while (start > 0 && !/[.!?\n]/.test(text[start - 1])) start--;
  let end = at + length;
  while (end < text.length && !/[.!?\n]/.test(text[end])) end++;
  return { start, end: Math.min(text.length, end + 1) };
}

function kindOf(word) {
  const best = morph.readings(word.toLowerCase()).sort((a, b) => b.share - a.share)[0];
  return (best && KIND[best.pos]) || 'other';
}

async function main() {
  const args = process.argv.slice(2);
  const besides = (args.find((a) => a.startsWith('--besides=')) || '').slice('--besides='.length);
  const [genre, sourceFile, markedFile, replacedCount, addedCount, seed, firstId] = args.filter((a) => !a.startsWith('--'));
  await morph.init();
  const source = fs.readFileSync(sourceFile, 'utf8').replace(/[\u0300\u0301]/g, '').trim();
  const marked = fs.readFileSync(markedFile, 'utf8');
  const other = besides ? new Set(changes(source, fs.readFileSync(besides, 'utf8')).map((c) => `${c.at}|${c.text}`)) : new Set();
  const all = changes(source, marked).filter((c) => /[а-яё]/i.test(c.token) && !other.has(`${c.at}|${c.text}`));
  const draw = random(Number(seed));
  for (let i = all.length - 1; i > 0; i--) { const k = Math.floor(draw() * (i + 1)); [all[i], all[k]] = [all[k], all[i]]; }
  const isReplaced = (c) => splitChange(c.text).word.toLowerCase() !== c.token.toLowerCase();
  const rows = [...all.filter(isReplaced).slice(0, Number(replacedCount)), ...all.filter((c) => !isReplaced(c)).slice(0, Number(addedCount))]
    .sort((a, b) => a.at - b.at);
  if (!firstId || Number(firstId) === 1) console.log(['id', 'genre', 'pos', 'source', 'replacement', 'intensifier', 'before', 'after'].join('\t'));
  rows.forEach((c, n) => {
    const { intensifier, word } = splitChange(c.text);
    const replaced = word.toLowerCase() !== c.token.toLowerCase();
    const { start, end } = sentenceAround(source, c.at, c.token.length);
    const before = source.slice(start, end).replace(/\s+/g, ' ').trim();
    const lead = c.comma ? ',' : '';
    const changed = (source.slice(start, c.at).replace(/\s*$/, (s) => lead + s) + c.text + source.slice(c.at + c.token.length, end)).replace(/\s+/g, ' ').trim();
    const id = `${genre}-${Number(firstId || 1) + n}`;
    console.log([id, genre, replaced ? kindOf(c.token) : 'intensifier', c.token, replaced ? word : '', intensifier ? 'yes' : 'no', before, changed].join('\t'));
  });
}

main();
