// The editor's tokens, as the workbench's highlighter cuts a line: a comment from ";" on, brackets
// and parentheses, "quoted words, :variables, numbers, and other words (primitive or procedure
// names when the engine or the program knows them). A bar-quoted part (|a b|) is part of its word.
const ENDS_WORD = new Set([' ', '\t', '\r', '\n', '"', '(', ')', ':', ';', '[', ']']);
const NUMBER = /^(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$/;

function wordEnd(line, i) {
  while (i < line.length && !ENDS_WORD.has(line[i])) {
    if (line[i] === '|') {
      const close = line.indexOf('|', i + 1);
      i = close === -1 ? line.length : close + 1;
    } else {
      ++i;
    }
  }
  return i;
}

// [{ kind, from, to }] of one line; kind is comment, bracket, quoted, variable, number or word.
export function tokenizeLine(line) {
  const tokens = [];
  let i = 0;
  while (i < line.length) {
    const c = line[i];
    if (c === ' ' || c === '\t' || c === '\r') {
      ++i;
    } else if (c === ';') {
      tokens.push({ kind: 'comment', from: i, to: line.length });
      break;
    } else if ('[]()'.includes(c)) {
      tokens.push({ kind: 'bracket', from: i, to: i + 1 });
      ++i;
    } else if (c === '"' || c === ':') {
      const end = wordEnd(line, i + 1);
      tokens.push({ kind: c === '"' ? 'quoted' : 'variable', from: i, to: end });
      i = end;
    } else {
      const end = wordEnd(line, i);
      tokens.push({ kind: NUMBER.test(line.slice(i, end)) ? 'number' : 'word', from: i, to: end });
      i = end;
    }
  }
  return tokens;
}

// The procedure names a text defines (the word after TO at a line's start), upper case.
export function definedNames(text) {
  const names = new Set();
  for (const match of text.matchAll(/^[ \t]*to[ \t]+([^ \t\r\n"()[\]:;]+)/gim)) names.add(match[1].toUpperCase());
  return names;
}
