#!/usr/bin/env node
// Builds the three built-in dictionaries (SYNADJ, SYNGVERBS, ADJ) from the
// reviewed pairs and adjectives under review/, the az morphology and
// hunspell-ru, and writes them as Windows-1251 text into the resources folder.
// Same inputs, same output.
// Usage: node dictgen.js [out-folder] [--negligible=0.2] [--verdicts=a] [--checked=0.75] [--checked-one-way=0.875] [--adj-forms=both]
// --negligible: the share of use below which a reading is ignored by the
// reading cover (1 turns the cover off); --verdicts: which review verdicts are
// written (ab writes every reviewed pair but the wrong ones: a measure of what
// the review buys, never the shipped setting); --context=R: a pair reviewed in
// context is written when at least the share R of its sentences read naturally
// and none broke, whatever its verdict unless a judged fresh sample set it (a
// measure of stricter and looser settings; the shipped verdicts take 7 of 8);
// --checked=R: a pair reviewed in context is also written when, of the
// sentences that the rewriter's context check lets through
// (review/context/checked.tsv, written by context_rules.js), at least five are
// left, none broken, and at least the share R natural (0 turns this off); a
// judged fresh sample's verdict still holds.
// --many=R: the looser tier of "Много вариантов": a pair (two-way or one way)
// that the above leaves out but that keeps, of its sentences that the check
// lets through, at least five, at most one in eight broken and at least the
// share R natural, joins the merged lines, and the context check gets an
// exception "word TAB many TAB other word", so that "Мало вариантов" never
// draws it (0 turns the tier off).
'use strict';

const fs = require('fs');
const path = require('path');
const morph = require('./morphology');
const { readPairs, pairId, plain, plainPairId } = require('./pairs');
const { toCp1251, fromCp1251 } = require('./cp1251');
const { lemmaAs, unknownToHunspell, groupLines, knownLines } = require('./group_lines');
const { unusedLemmas } = require('./lemma_use');
const { addPhrases } = require('./phrase_lines');
const { mergeLines, looserOnly } = require('./one_way_lines');
const { readOneWay } = require('./one_way_pairs');

const args = process.argv.slice(2);
const OUT = args.find((a) => !a.startsWith('--')) || path.join(__dirname, '..', '..', 'resources');
const option = (name, fallback) => (args.find((a) => a.startsWith(`--${name}=`)) || `=${fallback}`).split('=')[1];
const NEGLIGIBLE = Number(option('negligible', 0.2));
const VERDICTS = option('verdicts', 'a');
const CONTEXT = option('context', '');
const CHECKED_SHARE = Number(option('checked', 0.75));
const CHECKED_LEFT = 5;
// A word reviewed one way passes on the checked sentences only at 7 in 8: in
// the seventh and eighth fresh samples those passing at 3 in 4 read naturally
// in 43 of 76 spans, those at 7 in 8 or better in 110 of 126.
const ONE_WAY_SHARE = Number(option('checked-one-way', 0.875));
const MANY_SHARE = Number(option('many', 0.5));
const MANY_BROKEN = 1 / 8;

// The pairs that pass on the sentences that the context check lets through:
// two-way at the share `twoWay`, one way at `oneWay`, with at most the share
// `broken` of the sentences broken.
function passingWithCheck(twoWay, oneWay, broken) {
  const file = path.join(__dirname, 'review', 'context', 'checked.tsv');
  const passing = new Set();
  if (!twoWay || !fs.existsSync(file)) return passing;
  for (const line of fs.readFileSync(file, 'utf8').split('\n').slice(1)) {
    const [id, , a, b, c] = line.split('\t');
    if (!id) continue;
    const left = Number(a) + Number(b) + Number(c);
    const isOneWay = id.includes('>');
    const share = isOneWay ? oneWay : twoWay;
    if (left < CHECKED_LEFT || Number(c) > broken * left || Number(a) < share * left) continue;
    passing.add(isOneWay ? id : plainPairId(...id.split('|')));
  }
  return passing;
}
const PASSING_WITH_CHECK = passingWithCheck(CHECKED_SHARE, ONE_WAY_SHARE, 0);
const PASSING_MANY = passingWithCheck(MANY_SHARE, MANY_SHARE, MANY_BROKEN);

// Whether a reviewed pair is written: by its verdict, or with --context by the
// natural share of the sentences it was judged in.
function written(pair) {
  const byFreshSample = (pair.note || '').startsWith('fresh sample');
  if (!byFreshSample && PASSING_WITH_CHECK.has(plainPairId(pair.a, pair.b))) return true;
  const judged = /context (\d+)\/(\d+) natural(, \d+ broken)?/.exec(pair.note || '');
  if (!CONTEXT || !judged || byFreshSample) return VERDICTS.includes(pair.verdict);
  return !judged[3] && Number(judged[1]) >= Number(CONTEXT) * Number(judged[2]);
}
// A word reviewed one way (review/oneway.tsv) is written by its verdict, or
// when it passes on the sentences that the context check lets through, unless
// a judged fresh sample set its verdict.
function writtenOneWay(pair) {
  const byFreshSample = pair.note.startsWith('fresh sample');
  return pair.verdict === 'a' || (!byFreshSample && PASSING_WITH_CHECK.has(pair.id));
}
const TARGET = { adjective: 'SYNADJ', adverb: 'SYNADJ', noun: 'SYNADJ', verb: 'SYNGVERBS' };

// The maximal groups of words in which every two are a safe pair.
function groups(safe) {
  const neighbours = new Map();
  const link = (a, b) => { if (!neighbours.has(a)) neighbours.set(a, new Set()); neighbours.get(a).add(b); };
  for (const { a, b } of safe) { link(a, b); link(b, a); }
  const found = [];
  const extend = (clique, candidates, excluded) => {
    if (candidates.length === 0 && excluded.length === 0) { found.push(clique); return; }
    for (const word of [...candidates]) {
      const next = neighbours.get(word);
      extend([...clique, word], candidates.filter((w) => next.has(w)), excluded.filter((w) => next.has(w)));
      candidates = candidates.filter((w) => w !== word);
      excluded = [...excluded, word];
    }
  };
  extend([], [...neighbours.keys()].sort(), []);
  return found.map((g) => g.sort());
}

// Forms of the reviewed adjectives that read only as that adjective. The
// full (attributive) forms stand inside a noun phrase, where the rewriter puts
// only the adverbs of the intensifier list ("очень важный файл"; a
// parenthetical entry would break the phrase). The short forms stand as
// predicates ("они, надо признаться, опасны"), where every entry stays
// grammatical; the neuter one is left out, since in prose it is mostly the
// adverb of manner ("хитро улыбнулся", "удобно использовать"), before which
// the entries read off (a judged sample: 12% natural, against 39% before the
// other short forms). --adj-forms=both (the default) takes the full forms
// and those short forms; predicative the short forms alone; short the neuter
// too; full the full forms alone.
const ADJ_FORMS = option('adj-forms', 'both');
const ADJ_TAGS = { predicative: ['ADJS'], short: ['ADJS'], full: ['ADJF'], both: ['ADJF', 'ADJS'] }[ADJ_FORMS];
const isNeuterShort = (tag) => tag.POS === 'ADJS' && tag.GNdr === 'neut';
const skipsNeuterShort = ADJ_FORMS === 'predicative' || ADJ_FORMS === 'both';
function intensifiable(stats) {
  const file = path.join(__dirname, 'review', 'adjectives.tsv');
  const forms = new Set();
  for (const line of fs.readFileSync(file, 'utf8').split('\n')) {
    const [lemmaWord, verdict] = line.split('\t');
    if (line.startsWith('#') || verdict !== 'a') continue;
    const lemma = lemmaAs(lemmaWord, 'adjective');
    if (!lemma) { stats.adjectiveMissing.push(lemmaWord); continue; }
    for (const form of morph.formsOf(lemma)) {
      if (!ADJ_TAGS.includes(form.tag.POS) || (skipsNeuterShort && isNeuterShort(form.tag))) continue;
      for (const spelling of new Set([form.word, plain(form.word)])) {
        // The neuter short form is also the adverb and the predicative of the same word (важно).
        const own = morph.readings(spelling).filter((r) => (r.lemma === lemmaWord && ['ADJF', 'ADJS'].includes(r.pos)) ||
          (form.tag.POS === 'ADJS' && ['ADVB', 'PRED'].includes(r.pos)));
        const ownShare = own.reduce((sum, r) => sum + r.share, 0);
        if (ownShare >= 1 - NEGLIGIBLE) forms.add(spelling);
      }
    }
  }
  const unknown = unknownToHunspell([...forms]);
  return [...forms].filter((w) => !unknown.has(w)).sort();
}

function unique(lines) {
  const seen = new Set();
  return lines.map((words) => '|' + words.join('|') + '|').filter((l) => !seen.has(l) && seen.add(l));
}

// The "never" and "many" exceptions belong to the context check, whose other
// lines context_rules.js writes: they replace the ones of the last run.
function writeMergeExceptions(never, many) {
  const file = path.join(OUT, 'context.txt');
  const ours = new Set(['never', 'many']);
  const kept = fs.existsSync(file)
    ? fromCp1251(fs.readFileSync(file)).split('\r\n').filter((l) => l && !ours.has(l.split('\t')[1]))
    : [];
  const added = [...never.map(([x, y]) => `${x}\tnever\t${y}`).sort(), ...many.map(([x, y]) => `${x}\tmany\t${y}`).sort()];
  fs.writeFileSync(file, toCp1251([...kept, ...added].join('\r\n') + '\r\n'));
  console.log(`context.txt: ${never.length} never and ${many.length} many exceptions`);
}

// The looser tier: pairs left out of the precise one that pass at MANY_SHARE,
// as lines of their own (two-way) and one-way pairs; a judged fresh sample
// keeps a pair out of it only by setting it to c.
const brokeInFreshSample = (p) => (p.note || '').startsWith('fresh sample') && p.verdict === 'c';
function looserTier(reviewed, safeIds, unused, stats) {
  const many = reviewed.filter((p) => p.kind !== 'phrase' && !safeIds.has(plainPairId(p.a, p.b)) &&
    PASSING_MANY.has(plainPairId(p.a, p.b)) && !brokeInFreshSample(p));
  const ids = new Set([...safeIds, ...many.map((p) => plainPairId(p.a, p.b))]);
  const mayReplace = (a, b) => a === b || ids.has(pairId(a, b));
  const lines = { SYNADJ: [], SYNGVERBS: [] };
  for (const p of many) {
    const group = groupLines([p.a, p.b], p.kind, NEGLIGIBLE, mayReplace, unused, stats);
    if (group) lines[TARGET[p.kind]].push(...group);
  }
  const oneWay = [
    ...reviewed.filter((p) => p.kind === 'phrase' && !written(p) && PASSING_MANY.has(plainPairId(p.a, p.b)) &&
      !brokeInFreshSample(p)),
    ...readOneWay().filter((p) => !writtenOneWay(p) && PASSING_MANY.has(p.id) && !brokeInFreshSample(p)),
  ];
  return { adj: knownLines(lines.SYNADJ), verbs: knownLines(lines.SYNGVERBS), oneWay, twoWayCount: many.length };
}

function write(name, lines) {
  fs.writeFileSync(path.join(OUT, name), toCp1251(lines.join('\r\n') + '\r\n'));
  console.log(`${name}: ${lines.length} lines`);
}

async function main() {
  await morph.init();
  const reviewed = [...readPairs().values()];
  const safe = reviewed.filter(written);
  const safeIds = new Set(safe.map((p) => plainPairId(p.a, p.b)));
  const mayReplace = (a, b) => a === b || safeIds.has(pairId(a, b));
  const unused = unusedLemmas();
  const stats = { formsDropped: 0, formsKept: 0, adjectiveMissing: [] };
  const lines = { SYNADJ: [], SYNGVERBS: [] };
  for (const kind of Object.keys(TARGET)) {
    for (const members of groups(safe.filter((p) => p.kind === kind))) {
      const group = groupLines(members, kind, NEGLIGIBLE, mayReplace, unused, stats);
      if (!group) { console.log('no analysis:', members.join(' ')); continue; }
      lines[TARGET[kind]].push(...group);
    }
  }
  const synadj = knownLines(lines.SYNADJ);
  const syngverbs = knownLines(lines.SYNGVERBS);
  const coreAdj = synadj.map((words) => [...words]);
  const coreVerbs = syngverbs.map((words) => [...words]);
  const twoWay = [...coreAdj, ...coreVerbs];
  const oneWayPairs = [...safe.filter((p) => p.kind === 'phrase'), ...readOneWay().filter(writtenOneWay)];
  const { added, oneWay } = addPhrases(oneWayPairs, synadj, NEGLIGIBLE, unused, console.log);
  synadj.push(...added);
  const looser = looserTier(reviewed, safeIds, unused, stats);
  const looserWords = addPhrases(looser.oneWay, [], NEGLIGIBLE, unused, console.log);
  const looserAdj = [...looser.adj, ...looserWords.added];
  const allTwoWay = [...twoWay, ...looser.adj, ...looser.verbs];
  const allOneWay = [...oneWay, ...looserWords.oneWay];
  const mergedAdj = mergeLines([...synadj, ...looserAdj], allTwoWay, allOneWay);
  const mergedVerbs = mergeLines([...syngverbs, ...looser.verbs], allTwoWay, allOneWay);
  const never = [...mergedAdj.never, ...mergedVerbs.never];
  const many = looserOnly([...mergedAdj.lines, ...mergedVerbs.lines], never, twoWay, oneWay);
  console.log(`looser tier: ${looser.twoWayCount} two-way pairs, ${looserWords.oneWay.length} one way`);
  // "Мало вариантов" reads the shortest line that holds a word: the reviewed
  // group alone; "Много вариантов" the longest: every word reviewed for it,
  // the looser tier's too.
  write('synadj.txt', unique([...coreAdj, ...mergedAdj.lines]));
  write('syngverbs.txt', unique([...coreVerbs, ...mergedVerbs.lines]));
  writeMergeExceptions(never, many);
  write('adj.txt', intensifiable(stats));
  console.log(`pairs reviewed: ${reviewed.length}, safe: ${safe.length}; forms kept ${stats.formsKept}, dropped by the reading cover ${stats.formsDropped}`);
  if (stats.adjectiveMissing.length) console.log('adjectives without analysis:', stats.adjectiveMissing.join(' '));
}

main();
