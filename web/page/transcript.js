// The transcript under the canvas: console text, notices, typed lines and values. Texts are
// gathered as they come and written once per animation frame (a layout per PRINT would hold the
// page for seconds on a printing loop), and only the last MAX_LINES lines are kept.
import { localized } from './i18n.js';

export const MAX_LINES = 5000;
// Console text goes into blocks of at most this many lines: the browser lays out again only the
// block that grew, where one block for all of it would be laid out whole at every frame.
const BLOCK_LINES = 100;

// The index just past the n-th line feed of text from `from` on, or -1 when it has fewer.
function pastLines(text, n, from = 0) {
  let at = from - 1;
  for (let i = 0; i < n; ++i) {
    at = text.indexOf('\n', at + 1);
    if (at === -1) return -1;
  }
  return at + 1;
}

function countLines(text) {
  let n = 0;
  for (let i = text.indexOf('\n'); i !== -1; i = text.indexOf('\n', i + 1)) ++n;
  return n;
}

// announce, when given, is a live region that screen readers read: it gets the last line written,
// at most once a second while text floods in, and the last one when it stops.
export function makeTranscript(element, { maxLines = MAX_LINES, announce = null } = {}) {
  const pending = [];  // [kind, text] not yet in the page
  let scheduled = false;
  let lines = 0;       // line feeds in the transcript's entries
  const linesOf = new WeakMap();  // an entry's line feeds
  let cutNote = null;
  let toAnnounce = '';
  let announceTimer = 0;

  function announceLast(text) {
    const line = text.trimEnd().split('\n').at(-1);
    if (!announce || !line) return;
    toAnnounce = line;
    if (announceTimer) return;
    announce.textContent = line;
    announceTimer = setTimeout(function again() {
      announceTimer = 0;
      if (announce.textContent !== toAnnounce) {
        announce.textContent = toAnnounce;
        announceTimer = setTimeout(again, 1000);
      }
    }, 1000);
  }

  function add(kind, text, line) {
    const entry = document.createElement('div');
    entry.className = kind;
    entry.textContent = text;
    if (line !== null && line !== undefined) {
      // A notice about an editor line: a click, or Enter on it, goes there.
      entry.dataset.line = String(line);
      entry.tabIndex = 0;
      entry.title = `Go to line ${line}`;
    }
    element.append(entry);
    linesOf.set(entry, countLines(text));
    return entry;
  }

  // Console text continues the last console block while it has room, or a line in it is open.
  function addConsole(text) {
    let from = 0;
    while (from < text.length) {
      const last = element.lastElementChild;
      const open = last && last.className === 'console' && !last.textContent.endsWith('\n');
      const room = last && last.className === 'console' ? BLOCK_LINES - linesOf.get(last) : 0;
      if (open || room > 0) {
        const end = pastLines(text, Math.max(room, 1), from);
        const piece = text.slice(from, end === -1 ? text.length : end);
        last.textContent += piece;
        linesOf.set(last, linesOf.get(last) + countLines(piece));
        from += piece.length;
      } else {
        const end = pastLines(text, BLOCK_LINES, from);
        from += add('console', text.slice(from, end === -1 ? text.length : end)).textContent.length;
      }
    }
  }

  // Drops whole lines from the front until at most maxLines are left, and says so once.
  function cut() {
    while (lines > maxLines) {
      const first = cutNote ? cutNote.nextElementSibling : element.firstElementChild;
      if (!first) break;
      const excess = lines - maxLines;
      const n = linesOf.get(first);
      const end = excess < n ? pastLines(first.textContent, excess) : -1;
      if (end === -1) {
        lines -= n;
        first.remove();
      } else {
        first.textContent = first.textContent.slice(end);
        linesOf.set(first, n - excess);
        lines -= excess;
      }
    }
    if (!cutNote && lines >= maxLines) {
      cutNote = document.createElement('div');
      cutNote.className = 'cut';
      cutNote.textContent = localized(`Earlier lines are no longer shown: the transcript keeps the last ${maxLines}.`);
      element.prepend(cutNote);
    }
  }

  function flush() {
    scheduled = false;
    if (pending.length === 0) return;
    for (const [kind, text, line] of pending.splice(0)) {
      if (kind === 'console') addConsole(text);
      else add(kind, text, line);
      lines += countLines(text);
      announceLast(text);
    }
    cut();
    element.scrollTop = element.scrollHeight;
  }

  return {
    // line, when given, is the editor's line the entry is about (a notice's).
    append(kind, text, line = null) {
      // Console texts of one frame are joined before they reach the page.
      const tail = pending[pending.length - 1];
      if (kind === 'console' && tail && tail[0] === 'console') tail[1] += text;
      else pending.push([kind, text, line]);
      if (!scheduled) {
        scheduled = true;
        requestAnimationFrame(flush);
      }
    },
    flush,
    clear() {
      pending.length = 0;
      element.replaceChildren();
      lines = 0;
      cutNote = null;
    },
  };
}
