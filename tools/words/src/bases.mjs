// The ten word bases of the game. Base b serves rounds 2b-1 and 2b; every
// base holds exactly 100 entries of `words` words of `len` letters each.
// `first` limits the first letter of single-word entries (ranges in the
// order of the alphabet, which is also the code page 1251 order; Ё is not a
// letter of the game). `distinct` forbids a letter twice in one word.
// `maxUse` is how often one word may occur within the base.
export const BASES = [
  { n: 1, words: 1, len: 3, first: [['А', 'К'], ['Ш', 'Я']], distinct: true, maxUse: 1 },
  { n: 2, words: 1, len: 5, first: [['Р', 'Ч']], maxUse: 1 },
  { n: 3, words: 2, len: 3, maxUse: 2 },
  { n: 4, words: 1, len: 7, first: [['А', 'З']], maxUse: 1 },
  { n: 5, words: 1, len: 9, first: [['И', 'П']], maxUse: 1 },
  { n: 6, words: 2, len: 5, maxUse: 1 },
  { n: 7, words: 2, len: 7, maxUse: 1 },
  { n: 8, words: 3, len: 5, maxUse: 1 },
  { n: 9, words: 2, len: 9, maxUse: 1 },
  { n: 10, words: 4, len: 5, maxUse: 1 },
];

export const ENTRIES_PER_BASE = 100;

export function baseLabel(n) {
  return String(n).padStart(2, '0');
}

export function firstLetterOk(base, word) {
  if (!base.first) return true;
  const c = word[0];
  return base.first.some(([lo, hi]) => c >= lo && c <= hi);
}

export function hasRepeatedLetter(word) {
  return new Set(word).size !== word.length;
}

export function letterKey(word) {
  return [...word].sort().join('');
}
