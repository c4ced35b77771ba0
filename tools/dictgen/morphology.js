// Word analysis on top of az (OpenCorpora dictionaries): the lemma of a word,
// its part of speech, and every form of a lemma keyed by its grammatical form.
'use strict';

const path = require('path');
const Az = require('az');

// Grammemes that describe the lexeme rather than the form; two synonyms agree
// when all the other grammemes of their forms are the same.
const LEXICAL = new Set([
  'Qual', 'Apro', 'Anum', 'Poss', 'perf', 'impf', 'tran', 'intr', 'Subx', 'Sgtm', 'Pltm', 'Fixd',
  'Ms-f', 'Litr', 'Af-p', 'Inmx', 'Vpre', 'Mult', 'Refl', 'Prdx', 'Coun', 'Coll', 'Adjx',
  'Ques', 'Dmns', 'Prnt', 'Impe', 'Impx', 'Anph', 'Init', 'Erro', 'Dist', 'Cmp2',
]);

// Forms and words we never write: variant or archaic spellings, slang, names,
// superlatives and passive participles (stilted, and often not in use for a
// synonym whose sense differs a little).
const UNWANTED = new Set([
  'V-ey', 'V-oy', 'V-sh', 'V-be', 'V-en', 'V-ie', 'V-bi', 'V-ej', 'V-ei', 'V-ob', 'V-ch',
  'Arch', 'Infr', 'Slng', 'Obsc', 'Erro', 'Dist', 'Abbr', 'Name', 'Surn', 'Patr', 'Geox', 'Orgn',
  'Trad', 'Init', 'Cmp2', 'Prdx', 'Supr', 'pssv',
]);

function init() {
  return new Promise((resolve) => Az.Morph.init(path.join(__dirname, 'node_modules', 'az', 'dicts'), resolve));
}

function grammemes(tag) {
  return tag.toString().split(/[ ,]/).filter(Boolean);
}

function isUnwanted(tag) {
  return grammemes(tag).some((g) => UNWANTED.has(g));
}

// The grammatical form of a word form, without what belongs to its lexeme.
function formKey(tag) {
  return grammemes(tag).filter((g) => !LEXICAL.has(g)).join(',');
}

// The most likely dictionary analysis of a word as a lemma, or null. The word
// must be the normal form of its most likely analysis, so that a word that is
// more likely another part of speech, or a form of another lemma, is skipped.
function lemmaOf(word) {
  const parses = Az.Morph(word).filter((p) => p.constructor.name === 'DictionaryParse' && p.score > 0);
  if (parses.length === 0) return null;
  const best = parses[0];
  const lemma = best.normalize(true);
  if (String(lemma) !== word || isUnwanted(best.tag) || isUnwanted(lemma.tag)) return null;
  return lemma;
}

// Every wanted form of a lemma: [{word, key}], the same key possibly twice.
function formsOf(lemma) {
  const forms = [];
  for (let i = 0; i < lemma.formCnt; i++) {
    const form = lemma.inflect(i);
    if (!form || isUnwanted(form.tag)) continue;
    forms.push({ word: String(form), key: formKey(form.tag), tag: form.tag });
  }
  return forms;
}

// All grammatical forms that a written word can stand for.
function possibleKeys(word) {
  return new Set(Az.Morph(word).filter((p) => p.constructor.name === 'DictionaryParse').map((p) => formKey(p.tag)));
}

// True when some grammatical form is open to every one of the words; a word
// written with е stands for its ё spelling too.
function shareAForm(words) {
  const keysOf = (word) => new Set([...possibleKeys(word), ...possibleKeys(word.replace(/е/g, 'ё'))]);
  let common = keysOf(words[0]);
  for (const word of words.slice(1)) {
    const keys = keysOf(word);
    common = new Set([...common].filter((key) => keys.has(key)));
  }
  return common.size > 0;
}

// The normal form of the most likely analysis of a word form.
function normalForm(word) {
  const parses = Az.Morph(word);
  return parses.length ? String(parses[0].normalize()) : word;
}

module.exports = { init, lemmaOf, formsOf, possibleKeys, grammemes, shareAForm, normalForm };

// Every dictionary reading of a written word with its share of the word's
// use (the OpenCorpora tag probabilities that az ships), shares summing to 1.
function readings(word) {
  const parses = Az.Morph(word).filter((p) => p.constructor.name === 'DictionaryParse');
  const total = parses.reduce((sum, p) => sum + Math.max(p.score, 1e-3), 0);
  return parses.map((p) => ({
    lemma: String(p.normalize()), pos: p.tag.POS, key: formKey(p.tag), share: Math.max(p.score, 1e-3) / total, parse: p,
  }));
}

module.exports.readings = readings;

// The dictionary analyses of a written word.
function parsesOf(word) {
  return Az.Morph(word).filter((p) => p.constructor.name === 'DictionaryParse');
}

module.exports.parsesOf = parsesOf;
