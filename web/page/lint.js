// The checker's findings in the editor, through CodeMirror's lint extension: underlines, gutter
// marks and the sentence on hover, a short pause after the last key. The checker is the engine's
// own (qw_check in the WebAssembly module), so the page finds what `quorvan-logo --check` finds.
import { linter, lintGutter } from '@codemirror/lint';

// The engine reads one byte a character; a character it cannot hold becomes '?', so the checker's
// offsets are the editor's positions.
function textBytes(text) {
  const bytes = new Uint8Array(text.length + 1);
  for (let i = 0; i < text.length; i += 1) {
    const c = text.charCodeAt(i);
    bytes[i] = c <= 0xff ? c : 0x3f;
  }
  return bytes;
}

export function checkProgram(module, text) {
  const bytes = textBytes(text);
  const p = module._malloc(bytes.length);
  try {
    module.HEAPU8.set(bytes, p);
    return JSON.parse(module.UTF8ToString(module._qw_check(p)));
  } finally {
    module._free(p);
  }
}

export function checkerLint(module) {
  const findings = (view) => {
    const length = view.state.doc.length;
    return checkProgram(module, view.state.doc.toString()).map((f) => ({
      from: Math.min(f.from, length),
      to: Math.min(Math.max(f.to, f.from + 1), length),
      severity: f.severity,
      message: f.message,
    }));
  };
  return [linter(findings, { delay: 600 }), lintGutter()];
}
