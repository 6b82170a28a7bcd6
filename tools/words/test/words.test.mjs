// Tests of the word rules. The morphology and the spelling dictionary are the
// real ones from node_modules; frequencies and lists are small and made here,
// so the tests do not need the onboard model.
import { test, before } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { initAz, readHunspellStems, makeEyo } from '../src/lexicon.mjs';
import { Context, MIN_COUNT } from '../src/context.mjs';
import { parseWordList, parseBlockList, blockedBy } from '../src/lists.mjs';
import { BASES, firstLetterOk, hasRepeatedLetter } from '../src/bases.mjs';
import { entryProblems, parseEntries, checkEntries } from '../src/rules.mjs';
import { makeRng } from '../src/rng.mjs';

const toolDir = path.dirname(path.dirname(fileURLToPath(import.meta.url)));
const base = (n) => BASES[n - 1];
let ctx;

before(async () => {
  await initAz();
  const common = ['ГОРОД', 'ШКОЛА', 'КНИГА', 'ЛАМПА', 'ВЕСНА', 'НАВЕС', 'СТЕНА', 'СЕНАТ', 'ТОВАР',
    'ОТВАР', 'ЛЕВЫЙ', 'ЧЕЛОВЕК', 'ЖЕНЩИНА', 'ПРОГРАММА', 'ТЕЛЕВИЗОР', 'ЕЛКА', 'ПАРОК'];
  ctx = new Context({
    stems: readHunspellStems(path.join(toolDir, 'node_modules', 'dictionary-ru', 'index.dic')),
    unigrams: new Map([['роза', 100], ['Роза', 900], ['шкала', 500]]),
    counts: new Map([...common.map((w) => [w, MIN_COUNT * 10]), ['РОЗА', MIN_COUNT * 10], ['ШКАЛА', MIN_COUNT * 10], ['ДОГ', 0]]),
    eyo: makeEyo(),
    allow3: new Set(['ДОМ', 'ЛЕС', 'КОТ', 'ТОК', 'ГОД', 'ДОГ', 'САД', 'ДЕД', 'ВУЗ', 'ХЕР']),
    exclude: parseWordList('# ambiguous with a verb\nПАРОК\n# abbreviation\nВУЗ\n'),
    block: parseBlockList('хер$\nжоп\nжид$\n'),
    badForms: new Set(['сука']),
  });
});

test('a word breaks the rules it should, and only those', () => {
  const cases = [
    // word, expected rules
    ['ГОРОД', []],
    ['ШКАЛА', []],
    ['ДОМ', []],
    ['ЁЛКА', ['letters']],
    ['ЕЛКА', ['yo', 'noun']], // az knows only ёлка; eyo-kernel writes it with ё
    ['КНИГИ', ['noun', 'hunspell', 'rare']], // a plural form, not a stem
    ['ЛЕВЫЙ', ['adjective']], // declines as an adjective
    ['РОЗА', ['proper']], // the name outnumbers the flower in the model
    ['ПАРОК', ['excluded']],
    ['ВУЗ', ['excluded']],
    ['ХЕР', ['blocked']],
    ['СУКА', ['blocked', 'rare']], // russian-bad-words
    ['ЛУК', ['allow3']], // three-letter words come from the allow list only
    ['ГЛОБУС', ['rare']],
  ];
  for (const [word, rules] of cases) {
    const got = [...new Set(ctx.wordProblems(word).map((p) => p.rule))].sort();
    assert.deepEqual(got, [...rules].sort(), word);
  }
});

test('blocked words are found with ё folded and roots anchored at the start', () => {
  const patterns = parseBlockList('# comment\nжоп\nжид$\nеб[аи]\n');
  const cases = [
    ['ЖОПА', 'жоп'],
    ['ЖИД', 'жид$'],
    ['ЖИДКОСТЬ', null], // whole-word pattern does not hit a longer word
    ['ЁБАРЬ', 'еб[аи]'], // ё folded to е
    ['ХЛЕБА', null], // root inside a word is not a hit
  ];
  for (const [word, hit] of cases) assert.equal(blockedBy(patterns, word), hit, word);
  assert.deepEqual(ctx.wordProblems('ЖОПА').map((p) => p.rule).filter((r) => r === 'blocked'), ['blocked']);
});

test('first letters and repeated letters follow the base', () => {
  const cases = [
    [1, 'АКТ', true], [1, 'КИТ', true], [1, 'ЛЕС', false], [1, 'ЧАЙ', false],
    [1, 'ШАР', true], [1, 'ЯМА', true], [2, 'РАДИО', true], [2, 'ЧИСЛО', true],
    [2, 'ПЕСНЯ', false], [2, 'ШКОЛА', false], [4, 'ЗЕРКАЛО', true], [4, 'ИСТОРИЯ', false],
    [5, 'ИСКУССТВО', true], [5, 'ПРОГРАММА', true], [5, 'РЕЗУЛЬТАТ', false], [6, 'ЯГОДА', true],
  ];
  for (const [n, word, ok] of cases) assert.equal(firstLetterOk(base(n), word), ok, `${word} in base ${n}`);
  assert.equal(hasRepeatedLetter('ДЕД'), true);
  assert.equal(hasRepeatedLetter('ДОМ'), false);
  const rules = (n, words) => entryProblems(base(n), words, ctx).map((p) => p.rule);
  assert.deepEqual(rules(1, ['ДЕД']), ['repeated-letter']);
  assert.deepEqual(rules(3, ['ДЕД', 'САД']), []); // only base 01 forbids it
  assert.deepEqual(rules(1, ['ГОРОД']), ['shape']);
  assert.deepEqual(rules(6, ['ГОРОД']), ['shape']);
});

test('rows that are anagrams, repeated words and other layouts are refused', () => {
  const cases = [
    [3, ['КОТ', 'ТОК'], 'anagram-rows'],
    [3, ['ДОМ', 'ДОМ'], 'repeated-word'],
    [3, ['ГОД', 'ЛЕС'], 'twin'], // ДОГ is allowed, so ДОГ ЛЕС solves it too
    [6, ['СТЕНА', 'ТОВАР'], 'twin'], // СЕНАТ, ОТВАР
    [6, ['ГОРОД', 'ШКОЛА'], null],
  ];
  for (const [n, words, rule] of cases) {
    const rules = entryProblems(base(n), words, ctx).map((p) => p.rule);
    if (rule) assert.ok(rules.includes(rule), `${words.join(' ')}: ${rules}`);
    else assert.deepEqual(rules, [], words.join(' '));
  }
  // A single long word with any known anagram is refused; ВЕСНА has НАВЕС.
  assert.deepEqual(entryProblems(base(2), ['СТЕНА'], ctx).map((p) => p.rule), ['twin']);
});

test('the file format is exact', () => {
  const good = BASES.flatMap((b) => Array.from({ length: 100 }, () => `${String(b.n).padStart(2, '0')}\tДОМ`)).join('\n') + '\n';
  const cases = [
    [good, []],
    [good.replace(/\n$/, ''), ['the last line must end with LF']],
    [good.replace('\n', '\r\n'), ['line ends must be LF only']],
    [good.replace('01\tДОМ', '02\tДОМ'), ['base 02 where base 01 belongs']],
    [good.replace('01\tДОМ', '01\tДОМ  ЛЕС'), ['expected NN<TAB>WORD']],
    [good.replace('01\tДОМ\n', ''), ['999 lines, expected 1000', 'base 02 where base 01 belongs']],
  ];
  for (const [text, messages] of cases) {
    const got = parseEntries(text).errors.map((e) => e.detail);
    assert.equal(got.length === 0, messages.length === 0, got.join('; '));
    for (const m of messages) assert.ok(got.some((d) => d.includes(m)), `${got.join('; ')} should say ${m}`);
  }
});

test('a base may not repeat an entry, nor reuse a word beyond its limit', () => {
  const lines = ['06\tГОРОД ШКОЛА', '06\tШКОЛА ГОРОД', '06\tКНИГА ЛАМПА', '06\tКНИГА ГОРОД']
    .map((t, i) => ({ line: i + 1, base: 6, words: t.split('\t')[1].split(' '), text: t }));
  const rules = checkEntries(lines, ctx).filter((e) => e.where.includes('06')).map((e) => e.rule);
  assert.ok(rules.includes('repeated-entry'));
  assert.ok(rules.includes('word-reuse'));
});

test('the generator draws the same numbers from the same seed', () => {
  const a = makeRng(7);
  const b = makeRng(7);
  const c = makeRng(8);
  const draw = (r) => Array.from({ length: 5 }, () => r.below(1000));
  const first = draw(a);
  assert.deepEqual(first, draw(b));
  assert.notDeepEqual(first, draw(c));
});
