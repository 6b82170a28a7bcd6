// Loads the word sources: the az morphology (OpenCorpora), the hunspell-ru
// stems, the onboard unigram counts and the eyo-kernel ё dictionaries, and
// answers the questions the selection and the check ask about a word.
import { createRequire } from 'node:module';
import fs from 'node:fs';
import path from 'node:path';
import { Eyo, safeDictionary, notSafeDictionary } from 'eyo-kernel';

const require = createRequire(import.meta.url);
const Az = require('az');

export const AZ_OPTIONS = { parsers: ['Dictionary'], replacements: {}, ignoreCase: true };
const AZ_YO_OPTIONS = { parsers: ['Dictionary'], replacements: { 'е': 'ё' }, ignoreCase: true };

// Grammemes that mark a reading as a name, an abbreviation or a register
// the game does not use.
export const PROPER_TAGS = ['Name', 'Surn', 'Patr', 'Geox', 'Orgn', 'Trad'];
export const BAD_TAGS = ['Abbr', 'Init', 'Arch', 'Slng', 'Infr', 'Erro', 'Dist'];

export function initAz() {
  const dir = path.join(path.dirname(require.resolve('az/package.json')), 'dicts');
  return new Promise((resolve, reject) => {
    Az.Morph.init(dir, (err) => (err ? reject(err) : resolve(Az)));
  });
}

// Lower-case stems of the hunspell dictionary (the forms before the flags).
export function readHunspellStems(dicPath) {
  const lines = fs.readFileSync(dicPath, 'utf8').split('\n');
  const stems = new Set();
  for (let i = 1; i < lines.length; i++) {
    const stem = lines[i].split('/')[0].trim();
    if (/^[а-яё]+$/.test(stem)) stems.add(stem);
  }
  return stems;
}

// Unigram counts of an ARPA model: Map form -> count, forms kept as written.
export function readUnigrams(lmPath) {
  const counts = new Map();
  let inUnigrams = false;
  for (const line of fs.readFileSync(lmPath, 'utf8').split('\n')) {
    if (line.startsWith('\\1-grams:')) { inUnigrams = true; continue; }
    if (line.startsWith('\\')) { if (inUnigrams) break; continue; }
    if (!inUnigrams) continue;
    const m = /^(\d+)\s+(\S+)$/.exec(line.trim());
    if (m) counts.set(m[2], Number(m[1]));
  }
  return counts;
}

export function hasAny(tag, names) {
  return names.some((n) => tag[n]);
}

// Parses of a word (any case) by the dictionary only, without ё folding.
export function parse(word) {
  return Az.Morph(word.toLowerCase(), AZ_OPTIONS);
}

export function parseYo(word) {
  return Az.Morph(word.toLowerCase(), AZ_YO_OPTIONS);
}

// A reading of the word itself as a common noun in the nominative singular.
export function isCommonNounReading(p, lower) {
  const t = p.tag;
  return t.NOUN && t.nomn && t.sing && !hasAny(t, PROPER_TAGS) && !hasAny(t, BAD_TAGS)
    && String(p.normalize()) === lower;
}

// Lemma frequencies. Every lower-case form of the model shares its count
// among the readings az gives for it, in proportion to az's reading scores
// (from the OpenCorpora corpus; equal shares when az has none), and each
// noun lemma sums its shares. So "стали" counts for the verb, not for СТАЛЬ.
export function lemmaCounts(unigrams) {
  const lemmas = new Map();
  for (const [form, count] of unigrams) {
    if (!/^[а-яё]+$/.test(form)) continue;
    const parses = Az.Morph(form, AZ_OPTIONS);
    if (!parses.length) continue;
    const total = parses.reduce((sum, p) => sum + p.score, 0);
    const share = new Map();
    for (const p of parses) {
      if (!p.tag.NOUN || hasAny(p.tag, PROPER_TAGS)) continue;
      const lemma = String(p.normalize()).toUpperCase();
      const w = total > 0 ? p.score / total : 1 / parses.length;
      share.set(lemma, (share.get(lemma) || 0) + w);
    }
    for (const [lemma, w] of share) {
      lemmas.set(lemma, (lemmas.get(lemma) || 0) + count * w);
    }
  }
  for (const [lemma, c] of lemmas) lemmas.set(lemma, Math.round(c));
  return lemmas;
}

export function makeEyo() {
  const safe = new Eyo();
  safe.dictionary.set(safeDictionary);
  const notSafe = new Eyo();
  notSafe.dictionary.set(notSafeDictionary);
  return {
    // 'safe' when the safe dictionary restores ё in the word, 'notsafe' when
    // only the ambiguous one does, '' otherwise.
    flag(word) {
      const lower = word.toLowerCase();
      if (safe.restore(lower) !== lower) return 'safe';
      if (notSafe.restore(lower) !== lower) return 'notsafe';
      return '';
    },
  };
}
