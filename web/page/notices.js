// A notice with what the page adds beneath it: where the error was (its line, lit in the editor
// when the editor's text holds it, and the calls that led there) and the learner's hint. A notice
// waits until the run ends or shows something else, so that its hint sees the workspace the error
// left and its lines stay in the order they came.
import { definedNames } from './syntax.js';
import { translate, localized } from './i18n.js';

const CALL_ROWS = 5;  // a deeper chain of calls ends with "... and further calls"

// [{ line, procedure }]: the failing instruction first, then the calls that led there.
function readPlace(module) {
  return module.UTF8ToString(module._qw_error_place()).split('\n').filter((r) => r)
    .map((r) => { const [line, procedure] = r.split('\t'); return { line: Number(line), procedure }; });
}

function hintFor(module, notice, failingLine) {
  const bytes = (text) => { const n = module.lengthBytesUTF8(text) + 1; const p = module._malloc(n); module.stringToUTF8(text, p, n); return p; };
  const a = bytes(notice);
  const b = bytes(failingLine);
  const hint = module.UTF8ToString(module._qw_hint(a, b));
  module._free(a);
  module._free(b);
  return hint;
}

// run() tells the run in progress: { fromEditor, text, firstLine }.
export function makeNotices({ module, append, editor, run }) {
  let pending = null;

  // Where a line of the error's place is: the editor's line, or null when it is elsewhere (a line
  // typed in the listener, a procedure the editor's text does not define).
  function editorLine(line, procedure, source) {
    if (line < 1) return null;
    if (procedure) return definedNames(editor.text()).has(procedure) ? line : null;
    return source.fromEditor ? line : null;
  }

  function lineText(line, procedure, source) {
    if (editorLine(line, procedure, source) !== null) return editor.lineText(line);
    const lines = source.text.split('\n');
    return procedure || line < source.firstLine ? '' : lines[line - source.firstLine] ?? '';
  }

  function show() {
    if (!pending) return;
    const { text, place, source } = pending;
    pending = null;
    const [failing = { line: -1, procedure: '' }, ...calls] = place;
    const at = editorLine(failing.line, failing.procedure, source);
    append('notice', `Logo: ${at !== null ? `${localized(`line ${at}:`)} ` : ''}${text}\n`, at);  // the notice's own text stays English
    const translation = translate(text);  // beneath the exact English line, in the page's language
    const rows = translation ? [`  ${translation}`] : [];
    let called = failing.procedure;
    for (let i = 0; i < calls.length;) {
      let same = 1;
      while (i + same < calls.length && calls[i + same].line === calls[i].line && calls[i + same].procedure === calls[i].procedure) ++same;
      const where = editorLine(calls[i].line, calls[i].procedure, source);
      if (where !== null && called) {
        if (rows.length === CALL_ROWS) {
          rows.push(`  ${localized('... and further calls')}`);
          break;
        }
        rows.push(`  ${localized(`line ${where}: ${called} was called from here${same > 1 ? ` (${same} times)` : ''}`)}`);
      }
      called = calls[i].procedure;
      i += same;
    }
    const hint = hintFor(module, text, lineText(failing.line, failing.procedure, source));
    if (hint) rows.push(`  ${localized(`hint: ${hint}`)}`);
    if (rows.length) append('note', `${rows.join('\n')}\n`);
    if (at !== null) editor.markError(at);
  }

  return {
    // The engine showed a notice: its place is the engine's now.
    notice(text) {
      show();
      pending = { text, place: readPlace(module), source: run() };
    },
    show,
  };
}
