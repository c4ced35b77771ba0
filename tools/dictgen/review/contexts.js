#!/usr/bin/env node
// Shows candidate pairs at work in real sentences, for a verdict per context,
// and how often each pair would fire. For each pair the lines it would get
// (reading cover and hunspell as shipped) replace one occurrence at a time,
// as the rewriter would, in sentences drawn at random from the context prose.
// Usage: node review/contexts.js CANDIDATES.tsv PER-PAIR SEED GENRE=FILE... > contexts.tsv
// CANDIDATES: kind, word, word per line (kind oneway: the first word may
// become the second, not the other way). Output columns: pair id, kind, word,
// word, uses per 10,000 words in each context file, context id, genre, source
// word, replacement, sentence before, sentence after (replacement in [[ ]]).
'use strict';

const fs = require('fs');
const morph = require('../morphology');
const { groupLines, knownLines, unknownToHunspell } = require('../group_lines');
const { random } = require('./random');
const { pairId, plain, plainPairId, onewayId, readPairs } = require('../pairs');
const { unusedLemmas } = require('../lemma_use');

const DELIMITERS = /[.() ",\t\n\v\f\r]/;

// token (lower case) -> [{genre, para, at, length}] over every context file.
function indexTokens(corpora) {
  const index = new Map();
  for (const { genre, paragraphs } of corpora) {
    paragraphs.forEach((text, para) => {
      let start = 0;
      for (let i = 0; i <= text.length; i++) {
        if (i < text.length && !DELIMITERS.test(text[i])) continue;
        if (i > start) {
          const token = text.slice(start, i).toLowerCase();
          if (!index.has(token)) index.set(token, []);
          index.get(token).push({ genre, para, at: start, length: i - start });
        }
        start = i + 1;
      }
    });
  }
  return index;
}

function sentence(text, at, length) {
  let start = at;
  while (start > 0 && !/[.!?]\s/.test(text.slice(start - 2, start)) && at - start < 200) start--;
  let end = at + length;
  while (end < text.length && !/[.!?]/.test(text[end]) && end - at < 200) end++;
  return { start, end: Math.min(text.length, end + 1) };
}

function replacementFor(lines, form, draw) {
  const line = lines.find((words) => words.includes(form));
  if (!line) return null;
  const others = line.filter((w) => w !== form);
  return others[Math.floor(draw() * others.length)];
}

async function main() {
  const [candidatesFile, perPair, seed, ...files] = process.argv.slice(2);
  await morph.init();
  const corpora = files.map((f) => {
    const [genre, file] = f.split('=');
    const paragraphs = fs.readFileSync(file, 'utf8').split('\n').filter(Boolean);
    const words = paragraphs.reduce((n, p) => n + (p.match(/[а-яё]+/gi) || []).length, 0);
    return { genre, paragraphs, words };
  });
  const index = indexTokens(corpora);
  const draw = random(Number(seed));
  const stats = { formsKept: 0, formsDropped: 0 };
  const unused = unusedLemmas();
  const rows = fs.readFileSync(candidatesFile, 'utf8').split('\n').filter((l) => l && !l.startsWith('#'));
  // The reading cover takes every candidate and every shipped pair as safe,
  // as if the whole candidate list were accepted (обычно needs обычный).
  const accepted = new Set(rows.map((row) => row.split('\t')).map(([, a, b]) => plainPairId(a, b)));
  for (const p of readPairs().values()) if (p.verdict === 'a') accepted.add(plainPairId(p.a, p.b));
  const safe = (x, y) => x === y || accepted.has(pairId(x, y));
  const pairs = rows.map((row) => {
    const [kind, a, b] = row.split('\t');
    // A phrase, or a word reviewed one way (oneway), stands for the word and is
    // never shown replaced itself.
    if (kind === 'phrase') return { kind, a, b, id: plainPairId(a, b), lines: [[a, b]], sources: [a] };
    if (kind === 'oneway') {
      const lines = a === plain(a) ? [[a, b]] : [[a, b], [plain(a), plain(b)]];
      return { kind, a, b, id: onewayId(a, b), lines, sources: [a, plain(a)] };
    }
    const id = plainPairId(a, b);
    return { kind, a, b, id, lines: groupLines([a, b], kind, 0.2, safe, unused, stats) || [] };
  });
  const unknown = unknownToHunspell([...new Set(pairs.flatMap((p) => p.lines.flat()))].filter((w) => !w.includes(' ')));
  let contextId = 0;
  for (const { kind, a, b, id, lines: grouped, sources } of pairs) {
    const lines = knownLines(grouped, unknown);
    const uses = new Map();
    const shown = (sources || lines.flat()).filter((form) => lines.some((words) => words.includes(form)));
    for (const form of new Set(shown)) for (const use of index.get(form) || []) uses.set(use, form);
    const perGenre = corpora.map((c) => {
      const n = [...uses.keys()].filter((u) => u.genre === c.genre).length;
      return (10000 * n / c.words).toFixed(2);
    });
    const all = [...uses.keys()];
    if (!all.length || !Number(perPair)) console.log([id, kind, a, b, ...perGenre].join('\t'));
    for (let k = 0; k < Number(perPair) && all.length; k++) {
      const use = all.splice(Math.floor(draw() * all.length), 1)[0];
      const form = uses.get(use);
      const text = corpora.find((c) => c.genre === use.genre).paragraphs[use.para];
      const source = text.slice(use.at, use.at + use.length);
      let replacement = replacementFor(lines, form, draw);
      if (source[0] !== source[0].toLowerCase()) replacement = replacement[0].toUpperCase() + replacement.slice(1);
      const { start, end } = sentence(text, use.at, use.length);
      const before = text.slice(start, end);
      const after = text.slice(start, use.at) + '[[' + replacement + ']]' + text.slice(use.at + use.length, end);
      console.log([id, kind, a, b, ...perGenre, ++contextId, use.genre, source, replacement, before, after].join('\t'));
    }
  }
}

main();
