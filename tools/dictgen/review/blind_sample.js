#!/usr/bin/env node
// Turns the rows of sample.js (both genres) into a blind sample for a reader:
// every span gets a neutral id, the spans are shuffled, and the page shows
// only the sentence before and after, with nothing that tells the genre, the
// kind of change or the pair; the key goes to a separate file.
// Usage: node review/blind_sample.js SAMPLE.tsv SEED OUT.md KEY.tsv [--insertions]
// With --insertions (a sample of spans that only put a word in), the page asks
// for one verdict a span.
'use strict';

const fs = require('fs');
const { random } = require('./random');

function main() {
  const args = process.argv.slice(2);
  const insertions = args.includes('--insertions');
  const [sampleFile, seed, outFile, keyFile] = args.filter((a) => !a.startsWith('--'));
  const rows = fs.readFileSync(sampleFile, 'utf8').split('\n').filter(Boolean).slice(1).map((l) => l.split('\t'));
  const draw = random(Number(seed));
  for (let i = rows.length - 1; i > 0; i--) { const k = Math.floor(draw() * (i + 1)); [rows[i], rows[k]] = [rows[k], rows[i]]; }
  const page = [
    '# Sample',
    '',
    'Each span shows a sentence as it was and as the program rewrote it; the',
    ...(insertions ? [
      'part that differs, the word put in with its neighbours, stands between [[ and ]].',
      'For each span write to a verdicts file (verdicts.tsv, tab-separated) one',
      'line: id, a verdict on the change, and a note.',
    ] : [
      'changed words stand between [[ and ]]. For each span write to a verdicts',
      'file one line: id, a verdict on the whole change, a verdict on the',
      'replaced word alone (ignoring a word put in front of it; for a span that',
      'only puts a word in, the same verdict), and a note.',
    ]),
    '',
    '- a: natural, and the same meaning',
    '- b: grammatical, but the meaning or the register is off',
    '- c: ungrammatical or nonsense',
    '',
  ];
  const key = [['id', 'sample row', 'genre', 'kind', 'source', 'replacement', 'intensifier'].join('\t')];
  rows.forEach((row, n) => {
    const [sampleId, genre, kind, source, replacement, intensifier, before, after] = row;
    const id = `S${String(n + 1).padStart(3, '0')}`;
    page.push(`## ${id}`, '', `- before: ${before}`, `- after: ${markChange(before, after)}`, '');
    key.push([id, sampleId, genre, kind, source, replacement, intensifier].join('\t'));
  });
  fs.writeFileSync(outFile, page.join('\n'));
  fs.writeFileSync(keyFile, key.join('\n') + '\n');
}

// The after-sentence with the part that differs from the before-sentence in [[ ]].
function markChange(before, after) {
  let head = 0;
  while (head < before.length && head < after.length && before[head] === after[head]) head++;
  let tail = 0;
  while (tail < before.length - head && tail < after.length - head &&
         before[before.length - 1 - tail] === after[after.length - 1 - tail]) tail++;
  // Whole words: widen to the word boundaries.
  while (head > 0 && /[\p{L}\p{N}-]/u.test(after[head - 1])) head--;
  while (tail > 0 && /[\p{L}\p{N}-]/u.test(after[after.length - tail])) tail--;
  return `${after.slice(0, head)}[[${after.slice(head, after.length - tail)}]]${after.slice(after.length - tail)}`;
}

main();
