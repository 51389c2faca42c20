// The program editor: CodeMirror, with line numbers, history, and the line the run is on lit.
import { Compartment, EditorState, StateEffect, StateField } from '@codemirror/state';
import { EditorView, Decoration, ViewPlugin, keymap, lineNumbers, highlightActiveLineGutter, drawSelection } from '@codemirror/view';
import { defaultKeymap, history, historyKeymap, indentWithTab } from '@codemirror/commands';
import { bracketMatching } from '@codemirror/language';
import { tokenizeLine, definedNames } from './syntax.js';
import { localized } from './i18n.js';

// A lit line: the one the run is on, or the one the last error was placed on (until the text
// changes there or another run starts).
function litLineField(className, clearOnEdit) {
  const set = StateEffect.define();
  const field = StateField.define({
    create: () => Decoration.none,
    update(lines, transaction) {
      lines = clearOnEdit && transaction.docChanged ? Decoration.none : lines.map(transaction.changes);
      for (const effect of transaction.effects) {
        if (!effect.is(set)) continue;
        const n = effect.value;
        if (n < 1 || n > transaction.state.doc.lines) return Decoration.none;
        const line = transaction.state.doc.line(n);
        return Decoration.set([Decoration.line({ class: className }).range(line.from)]);
      }
      return lines;
    },
    provide: (f) => EditorView.decorations.from(f),
  });
  return { set, field };
}
const running = litLineField('cm-running-line', false);
const failing = litLineField('cm-error-line', true);

// Colours the visible lines by their tokens; words are primitives (the engine's names, TO and END)
// or procedures the program defines.
const setPrimitives = StateEffect.define();
const primitiveNames = StateField.define({
  create: () => new Set(['TO', 'END']),
  update: (names, transaction) => {
    for (const effect of transaction.effects) if (effect.is(setPrimitives)) return new Set([...effect.value, 'TO', 'END']);
    return names;
  },
});
const marks = {};
for (const kind of ['primitive', 'procedure', 'number', 'quoted', 'variable', 'comment', 'bracket']) marks[kind] = Decoration.mark({ class: `tok-${kind}` });

function colours(view) {
  const primitives = view.state.field(primitiveNames);
  const procedures = definedNames(view.state.doc.toString());
  const ranges = [];
  for (const { from, to } of view.visibleRanges) {
    for (let pos = from; pos <= to;) {
      const line = view.state.doc.lineAt(pos);
      for (const t of tokenizeLine(line.text)) {
        let kind = t.kind;
        if (kind === 'word') {
          const name = line.text.slice(t.from, t.to).toUpperCase();
          kind = primitives.has(name) ? 'primitive' : procedures.has(name) ? 'procedure' : null;
        }
        if (kind) ranges.push(marks[kind].range(line.from + t.from, line.from + t.to));
      }
      pos = line.to + 1;
    }
  }
  return Decoration.set(ranges);
}

const colouring = ViewPlugin.fromClass(class {
  constructor(view) { this.decorations = colours(view); }
  update(update) {
    const namesChanged = update.transactions.some((t) => t.effects.some((e) => e.is(setPrimitives)));
    if (update.docChanged || update.viewportChanged || namesChanged) this.decorations = colours(update.view);
  }
}, { decorations: (plugin) => plugin.decorations });

// Extensions that need the engine (the checker's lint), which loads after the editor is up.
const later = new Compartment();

export function makeEditor(parent, text, onRun, onChange = () => {}) {
  parent.replaceChildren();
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
        running.field,
        failing.field,
        primitiveNames,
        colouring,
        EditorView.contentAttributes.of({ 'aria-label': localized('Program editor'), 'aria-describedby': 'editor-keys' }),
        EditorView.updateListener.of((update) => { if (update.docChanged) onChange(update.state.doc.toString()); }),
        keymap.of([{ key: 'Mod-Enter', run: () => { onRun(); return true; } }, indentWithTab, ...defaultKeymap, ...historyKeymap]),
        later.of([]),
      ],
    }),
  });
  return {
    text: () => view.state.doc.toString(),
    setText(t) { view.dispatch({ changes: { from: 0, to: view.state.doc.length, insert: t } }); },
    light(n) {
      view.dispatch({ effects: running.set.of(n) });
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
    // Marks the line an error was placed on (0 clears it) and scrolls to it.
    markError(n) {
      view.dispatch({ effects: failing.set.of(n) });
      if (n >= 1 && n <= view.state.doc.lines)
        view.dispatch({ effects: EditorView.scrollIntoView(view.state.doc.line(n).from, { y: 'nearest' }) });
    },
    lineText: (n) => (n >= 1 && n <= view.state.doc.lines ? view.state.doc.line(n).text : ''),
    goToLine(n) {
      if (n < 1 || n > view.state.doc.lines) return;
      const line = view.state.doc.line(n);
      view.dispatch({ selection: { anchor: line.from }, effects: EditorView.scrollIntoView(line.from, { y: 'center' }) });
      view.focus();
    },
    setPrimitives: (names) => view.dispatch({ effects: setPrimitives.of(names) }),
    addExtensions: (extensions) => view.dispatch({ effects: later.reconfigure(extensions) }),
  };
}
