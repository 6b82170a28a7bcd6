// Reads the hand-kept lists in lists/.
import fs from 'node:fs';

export function foldYo(s) {
  return s.replace(/ё/g, 'е').replace(/Ё/g, 'Е');
}

// Word lists: words separated by blanks or line ends; a line starting with #
// is a comment. In the exclusion list the last comment above a word is its
// reason, so a group of words shares one reason.
export function parseWordList(text) {
  const words = new Map();
  let reason = '';
  for (const raw of text.split('\n')) {
    const line = raw.trim();
    if (!line) continue;
    if (line.startsWith('#')) { reason = line.replace(/^#+\s*/, ''); continue; }
    for (const w of line.split(/\s+/)) words.set(w, reason);
  }
  return words;
}

// Block list: one regular expression per line, anchored at the start of the
// word; matched against the lower-case word with ё folded to е.
export function parseBlockList(text) {
  const patterns = [];
  for (const raw of text.split('\n')) {
    const line = raw.trim();
    if (!line || line.startsWith('#')) continue;
    patterns.push({ source: line, re: new RegExp('^(?:' + line + ')') });
  }
  return patterns;
}

export function blockedBy(patterns, word) {
  const w = foldYo(word.toLowerCase());
  const hit = patterns.find((p) => p.re.test(w));
  return hit ? hit.source : null;
}

export function readWordList(file) {
  return parseWordList(fs.readFileSync(file, 'utf8'));
}

export function readBlockList(file) {
  return parseBlockList(fs.readFileSync(file, 'utf8'));
}
