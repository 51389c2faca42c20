// The program editor: CodeMirror, with line numbers, history, and the line the run is on lit.
import { EditorState, StateEffect, StateField } from '@codemirror/state';
import { EditorView, Decoration, keymap, lineNumbers, highlightActiveLineGutter, drawSelection } from '@codemirror/view';
import { defaultKeymap, history, historyKeymap, indentWithTab } from '@codemirror/commands';
import { bracketMatching } from '@codemirror/language';

const setRunningLine = StateEffect.define();
const runningLine = StateField.define({
  create: () => Decoration.none,
  update(lines, transaction) {
    lines = lines.map(transaction.changes);
    for (const effect of transaction.effects) {
      if (!effect.is(setRunningLine)) continue;
      const n = effect.value;
      if (n < 1 || n > transaction.state.doc.lines) return Decoration.none;
      const line = transaction.state.doc.line(n);
      return Decoration.set([Decoration.line({ class: 'cm-running-line' }).range(line.from)]);
    }
    return lines;
  },
  provide: (field) => EditorView.decorations.from(field),
});

export function makeEditor(parent, text, onRun, extensions = []) {
  const view = new EditorView({
    parent,
    state: EditorState.create({
      doc: text,
      extensions: [
        lineNumbers(),
        highlightActiveLineGutter(),
        history(),
        drawSelection(),
        bracketMatching(),
        runningLine,
        keymap.of([{ key: 'Mod-Enter', run: () => { onRun(); return true; } }, indentWithTab, ...defaultKeymap, ...historyKeymap]),
        ...extensions,
      ],
    }),
  });
  return {
    text: () => view.state.doc.toString(),
    setText(t) { view.dispatch({ changes: { from: 0, to: view.state.doc.length, insert: t } }); },
    light(n) {
      view.dispatch({ effects: setRunningLine.of(n) });
      if (n >= 1 && n <= view.state.doc.lines)
        view.dispatch({ effects: EditorView.scrollIntoView(view.state.doc.line(n).from, { y: 'nearest' }) });
    },
    // The word under the cursor, for the reference.
    word() {
      const { head } = view.state.selection.main;
      const range = view.state.wordAt(head);
      return range ? view.state.sliceDoc(range.from, range.to) : '';
    },
    focus: () => view.focus(),
  };
}
