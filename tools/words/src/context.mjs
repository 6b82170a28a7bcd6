// Everything the selection and the check know about words: the sources
// loaded by lexicon.mjs, the hand lists, and the sets of known nouns that
// anagram twins are looked up in.
import path from 'node:path';
import { createRequire } from 'node:module';
import {
  initAz, readHunspellStems, readUnigrams, lemmaCounts, makeEyo,
  parse, parseYo, hasAny, PROPER_TAGS, BAD_TAGS,
} from './lexicon.mjs';
import { readWordList, readBlockList, blockedBy, foldYo } from './lists.mjs';
import { letterKey } from './bases.mjs';

const require = createRequire(import.meta.url);

export const LENGTHS = [3, 5, 7, 9];
// A word of five letters or more must have at least this lemma count in the
// onboard model to be played.
export const MIN_COUNT = 300;
// A three-letter twin is rare when it is not in the allow list and its
// lemma count is below this.
export const RARE_TWIN_COUNT = 1000;

const LETTERS = /^[А-Я]+$/; // U+0410..U+042F: Ё (U+0401) is outside

export function defaultPaths(toolDir) {
  return {
    dic: path.join(toolDir, 'node_modules', 'dictionary-ru', 'index.dic'),
    lists: path.join(toolDir, 'lists'),
  };
}

export class Context {
  constructor({ stems, unigrams, counts, eyo, allow3, exclude, block, badForms }) {
    this.stems = stems;
    this.unigrams = unigrams;
    this.counts = counts;
    this.eyo = eyo;
    this.allow3 = allow3;
    this.exclude = exclude;
    this.block = block;
    this.badForms = badForms;
    this.known = buildKnown(stems);
    this.problemCache = new Map();
  }

  count(word) {
    return this.counts.get(word) || 0;
  }

  // Why a word may not be played, as a list of { rule, detail }; empty when
  // it may. Rules that concern one word alone, whatever base it is in.
  wordProblems(word) {
    if (this.problemCache.has(word)) return this.problemCache.get(word);
    const out = [];
    const add = (rule, detail) => out.push({ rule, detail });
    if (!LETTERS.test(word)) {
      add('letters', 'only the upper-case letters А..Я are allowed (no Ё)');
      this.problemCache.set(word, out);
      return out;
    }
    const lower = word.toLowerCase();
    if (this.eyo.flag(word) === 'safe') add('yo', 'eyo-kernel writes it with ё');
    const parses = parse(word);
    const nounReadings = parses.filter((p) => p.tag.NOUN && p.tag.nomn && p.tag.sing
      && !hasAny(p.tag, PROPER_TAGS) && String(p.normalize()) === lower);
    if (!nounReadings.length) {
      add('noun', 'az has no common-noun reading in the nominative singular');
    } else if (nounReadings.every((p) => hasAny(p.tag, BAD_TAGS))) {
      add('register', 'az marks every noun reading ' + BAD_TAGS.filter((t) => nounReadings[0].tag[t]).join(','));
    }
    if (parses.some((p) => (p.tag.ADJF || p.tag.PRTF) && !p.tag.Fixd && String(p.normalize()) === lower)) {
      add('adjective', 'az also reads it as an adjective or participle in its dictionary form');
    }
    if (!this.stems.has(lower)) add('hunspell', 'not a lower-case stem of hunspell-ru');
    const blockedPattern = blockedBy(this.block, word);
    if (blockedPattern) add('blocked', `matches the block pattern ^${blockedPattern}`);
    if (this.badForms.has(foldYo(lower))) add('blocked', 'listed by russian-bad-words');
    if (this.exclude.has(word)) add('excluded', `excluded by hand: ${this.exclude.get(word) || 'no reason given'}`);
    if (word.length === 3) {
      if (!this.allow3.has(word)) add('allow3', 'a three-letter word must be in lists/allow3.txt');
    } else {
      const c = this.count(word);
      if (c < MIN_COUNT) add('rare', `lemma count ${c} in the onboard model is below ${MIN_COUNT}`);
      if (parses.some((p) => hasAny(p.tag, PROPER_TAGS))) {
        const low = this.unigrams.get(lower) || 0;
        const cap = this.unigrams.get(lower[0].toUpperCase() + lower.slice(1)) || 0;
        if (cap >= 2 * low) add('proper', `reads as a name more often than not (capitalised ${cap}, lower-case ${low})`);
      }
    }
    this.problemCache.set(word, out);
    return out;
  }

  // Whether a known word counts when looking for another way to spell an
  // entry. Without `commonOnly` every known noun counts. With it, only the
  // words a player would think of: three-letter words in the allow list or
  // with a lemma count of at least RARE_TWIN_COUNT, longer words with a
  // lemma count of at least MIN_COUNT (whether playable or not).
  countsAsTwin(word, commonOnly) {
    if (!commonOnly) return true;
    if (word.length === 3) return this.allow3.has(word) || this.count(word) >= RARE_TWIN_COUNT;
    return this.count(word) >= MIN_COUNT;
  }

  // Other ways to lay out the letters of an entry as known nouns of the same
  // length: a list of word lists, each different from the entry's words.
  alternatives(words, commonOnly = false, limit = 5) {
    const len = words[0].length;
    const table = this.keyTable(len);
    const byKey = this.known.get(len);
    const wordsFor = (key) => {
      const ws = [...(byKey.get(key) || [])].filter((w) => this.countsAsTwin(w, commonOnly));
      for (const w of words) if (letterKey(w) === key && !ws.includes(w)) ws.push(w);
      return ws;
    };
    const need = letterCounts(words.join(''));
    const keys = table.filter((k) => fits(k.counts, need));
    for (const w of words) {
      const key = letterKey(w);
      if (!keys.some((k) => k.key === key)) keys.push({ key, counts: letterCounts(key) });
    }
    const own = [...words].sort().join(' ');
    const found = [];
    const walk = (start, rest, chosen) => {
      if (found.length >= limit) return;
      if (chosen.length === words.length) {
        for (const combo of product(chosen.map(wordsFor))) {
          if ([...combo].sort().join(' ') !== own) found.push(combo);
          if (found.length >= limit) return;
        }
        return;
      }
      const last = chosen.length === words.length - 1;
      for (let i = start; i < keys.length; i++) {
        const k = keys[i];
        if (last ? !equal(k.counts, rest) : !fits(k.counts, rest)) continue;
        walk(i, subtract(rest, k.counts), [...chosen, k.key]);
      }
    };
    walk(0, need, []);
    return found;
  }

  keyTable(len) {
    if (!this.keyTables) this.keyTables = new Map();
    if (!this.keyTables.has(len)) {
      this.keyTables.set(len, [...this.known.get(len).keys()].map((key) => ({ key, counts: letterCounts(key) })));
    }
    return this.keyTables.get(len);
  }
}

// Known nouns by length and letter key: lower-case hunspell stems, ё folded
// to е, that az (allowed to read е as ё) knows as a common noun in the
// nominative singular, whatever their register.
function buildKnown(stems) {
  const known = new Map(LENGTHS.map((n) => [n, new Map()]));
  for (const stem of stems) {
    const folded = foldYo(stem);
    if (!known.has(folded.length)) continue;
    const ok = parseYo(folded).some((p) => p.tag.NOUN && p.tag.nomn && p.tag.sing
      && !hasAny(p.tag, PROPER_TAGS) && foldYo(String(p.normalize())) === folded);
    if (!ok) continue;
    const word = folded.toUpperCase();
    const byKey = known.get(word.length);
    const key = letterKey(word);
    if (!byKey.has(key)) byKey.set(key, new Set());
    byKey.get(key).add(word);
  }
  return known;
}

// Letter counts over А..Я as a typed array, for quick containment tests.
function letterCounts(s) {
  const c = new Uint8Array(32);
  for (const ch of s) c[ch.charCodeAt(0) - 0x410]++;
  return c;
}

function fits(part, whole) {
  for (let i = 0; i < 32; i++) if (part[i] > whole[i]) return false;
  return true;
}

function equal(a, b) {
  for (let i = 0; i < 32; i++) if (a[i] !== b[i]) return false;
  return true;
}

function subtract(whole, part) {
  const c = new Uint8Array(32);
  for (let i = 0; i < 32; i++) c[i] = whole[i] - part[i];
  return c;
}

function* product(lists, i = 0, acc = []) {
  if (i === lists.length) { yield acc; return; }
  for (const x of lists[i]) yield* product(lists, i + 1, [...acc, x]);
}

export async function loadContext({ dic, lm, lists }) {
  await initAz();
  const stems = readHunspellStems(dic);
  const unigrams = readUnigrams(lm);
  const { flatWords } = require('russian-bad-words');
  return new Context({
    stems,
    unigrams,
    counts: lemmaCounts(unigrams),
    eyo: makeEyo(),
    allow3: new Set(readWordList(path.join(lists, 'allow3.txt')).keys()),
    exclude: readWordList(path.join(lists, 'exclude.txt')),
    block: readBlockList(path.join(lists, 'block.txt')),
    badForms: new Set(flatWords.map((w) => foldYo(w.toLowerCase()))),
  });
}
