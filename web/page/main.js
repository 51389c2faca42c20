// The Quorvan Logo page: editor, turtle canvas, transcript and listener around one engine.
// The editor comes up at once with the program the browser kept; the engine (quorvan.wasm) and the
// console's face load beside it, and the controls wake when both are there. The reference, the
// examples and the other faces follow later.
import { Engine } from './engine.js';
import { loadFonts } from './fonts.js';
import { makeEditor } from './editor.js';
import { checkerLint } from './lint.js';
import { parseReference, makeReferencePanel } from './reference.js';
import { programLink, programFromAddress } from './share.js';
import { makeTranscript } from './transcript.js';
import { makeDraft } from './draft.js';
import { bindKeys } from './keys.js';
import { makeNotices } from './notices.js';
import { startLanguage, localized } from './i18n.js';
import { fitHeader } from './header_fit.js';

// The engine's default turtle window; the surface is one pixel larger each way.
const WINDOW_WIDTH = 400;
const WINDOW_HEIGHT = 400;
// Speeds 1..9 go line by line with these delays; 10 runs at full speed.
const LINE_DELAYS = [800, 400, 200, 100, 50, 25, 12, 6, 2];

const $ = (id) => document.getElementById(id);
const WELCOME = 'to square :size\n  repeat 4 [fd :size rt 90]\nend\n\nsetpc [0 0 255]\nsquare 100\nprint [Hello from Quorvan Logo]\n';

const transcript = makeTranscript($('transcript'), { announce: $('announce') });
const append = (kind, text, line) => transcript.append(kind, text, line);

function download(name, blob) {
  const a = document.createElement('a');
  a.href = URL.createObjectURL(blob);
  a.download = name;
  a.click();
  setTimeout(() => URL.revokeObjectURL(a.href), 1000);
}

// The banner under the header: what a link brought, with up to two choices.
function banner(text, { broken = false, yes = null, no = null } = {}) {
  const box = $('link-banner');
  box.classList.toggle('broken', broken);
  box.setAttribute('role', broken ? 'alert' : 'status');
  $('link-text').textContent = text;
  for (const [id, choice] of [['link-yes', yes], ['link-no', no]]) {
    const button = $(id);
    button.hidden = !choice;
    if (choice) {
      button.textContent = choice.label;
      button.onclick = choice.act;
    }
  }
  box.hidden = false;
}
const hideBanner = () => { $('link-banner').hidden = true; };

async function start() {
  // The engine's module and the console's face load together; the editor does not wait for them.
  const engineModule = globalThis.QuorvanEngine ? globalThis.QuorvanEngine() : new Promise((resolve, reject) => {
    document.querySelector('script[src="quorvan.js"]').addEventListener('load', () => globalThis.QuorvanEngine().then(resolve, reject));
  });
  const fontsReady = loadFonts('fonts');
  await startLanguage(document);
  const refit = fitHeader(document.querySelector('header'));
  document.fonts?.ready.then(refit);
  const linked = await programFromAddress();

  const draft = makeDraft(localStorage);
  let runProgram = () => {};
  const editor = makeEditor($('editor'), draft.text() ?? WELCOME, () => runProgram(), (text) => draft.keep(text));
  if (draft.text() === null) draft.markSaved(WELCOME);

  // A program from the address replaces the editor's only when no unsaved work would be lost, or
  // when the user says so; either way the link leaves the address, so a reload keeps the edits.
  if (linked) window.history.replaceState(null, '', location.pathname + location.search);
  if (linked?.error) {
    banner(linked.error, { broken: true, no: { label: localized('Close'), act: hideBanner } });
  } else if (linked) {
    const openLinked = () => {
      editor.setText(linked.program);
      draft.markSaved(linked.program);
      banner(localized('A program was opened from the link.'), { yes: { label: localized('Run it'), act: () => runProgram() } });
    };
    if (draft.unsaved() && draft.text() !== linked.program) {
      banner(localized('This link holds a program. Open it in place of the one you were working on, which is not downloaded?'), {
        yes: { label: localized('Open the link\'s program'), act: openLinked },
        no: { label: localized('Keep mine'), act: hideBanner },
      });
    } else {
      openLinked();
    }
  }
  window.addEventListener('beforeunload', (event) => {
    if (!draft.unsaved()) return;
    event.preventDefault();
    event.returnValue = '';  // the browser asks whether to leave; the program stays kept all the same
  });

  let notices = null;  // once the engine is there
  let currentRun = { fromEditor: false, text: '', firstLine: 0 };
  globalThis.quorvanPage = {
    console: (text) => { notices?.show(); append('console', text.replace(/\r\n?/g, '\n')); },
    notice: (text) => (notices ? notices.notice(text) : append('notice', `Logo: ${text}\n`)),
    inputState: (reading) => $('canvas').classList.toggle('reading', reading === 1),
    readLine: () => window.prompt('The program reads a line (READLIST, READCHAR):', ''),
  };
  const fonts = await fontsReady;
  const module = await engineModule;
  const engine = new Engine(module, WINDOW_WIDTH, WINDOW_HEIGHT);
  editor.setPrimitives(engine.primitiveNames());
  editor.addExtensions(checkerLint(module));
  notices = makeNotices({ module, append, editor, run: () => currentRun });
  const goToNoticeLine = (event) => {
    const line = event.target.closest('.notice[data-line]')?.dataset.line;
    if (line && (event.type === 'click' || event.key === 'Enter')) editor.goToLine(Number(line));
  };
  $('transcript').addEventListener('click', goToNoticeLine);
  $('transcript').addEventListener('keydown', goToNoticeLine);

  const canvas = $('canvas');
  canvas.width = WINDOW_WIDTH;
  canvas.height = WINDOW_HEIGHT;
  const screen = canvas.getContext('2d');
  engine.on('paint', (box, image) => screen.putImageData(image, box[0], box[1]));
  engine.paint();

  const stopButton = $('stop');
  const pauseButton = $('pause');
  engine.on('line', (n) => editor.light(engine.ranFromEditor ? n : -1));
  engine.on('state', (state) => {
    document.body.dataset.state = ['idle', 'running', 'paused'][state];
    pauseButton.textContent = state === Engine.PAUSED ? localized('Resume') : localized('Pause');
    stopButton.disabled = state === Engine.IDLE;
    pauseButton.disabled = state === Engine.IDLE;
    const caret = engine.caret();
    const mark = $('caret');
    mark.hidden = !caret;
    // In hundredths of the canvas, which a narrow screen shows smaller than its pixels.
    const at = (v, size) => `${(100 * v) / size}%`;
    if (caret) Object.assign(mark.style, { left: at(caret[0], WINDOW_WIDTH), top: at(caret[1], WINDOW_HEIGHT), width: at(caret[2] - caret[0], WINDOW_WIDTH), height: at(caret[3] - caret[1], WINDOW_HEIGHT) });
  });

  // Lines typed in the listener while a run goes on wait for its end, in order.
  const waiting = [];
  engine.on('finished', (valueLine) => {
    notices.show();
    // "= 7" for an operation's value; "SQUARE defined." after a typed TO.
    for (const line of valueLine.split('\n').filter(Boolean)) append(line.startsWith('= ') ? 'value' : 'info', `${line}\n`);
    transcript.flush();
    if (waiting.length) runListenerText(waiting.shift());
  });

  // Faces a program may draw text with come before it runs; the run starts when they are there.
  let starting = 0;
  function startRun(text, firstLine, fromEditor, step = false) {
    const go = () => {
      engine.ranFromEditor = fromEditor;
      currentRun = { fromEditor, text, firstLine };
      editor.markError(0);
      const started = engine.run(text, firstLine, step);
      if (started.refused === undefined) return;
      // One definition or line longer than the input buffer: the program is refused whole.
      const line = fromEditor ? started.refused : null;
      append('notice', `Logo: ${line !== null ? `line ${line}: ` : ''}${started.reason}\n`, line);
      if (line !== null) editor.markError(line);
      transcript.flush();
    };
    const wait = fonts.forText(text);
    if (!wait) return go();
    const ticket = ++starting;
    document.body.dataset.state = 'running';
    wait.then(() => { if (ticket === starting) go(); });
  }

  runProgram = () => {
    if (engine.busy()) engine.stop();
    hideBanner();
    startRun(editor.text(), 1, true);
  };
  function runListenerText(text) {
    startRun(text, 0, false);
  }
  const stop = () => {
    const wasRunning = engine.busy() || document.body.dataset.state !== 'idle';
    starting += 1;
    waiting.length = 0;
    engine.stop();
    if (wasRunning) append('info', 'Stopped.\n');
    transcript.flush();
  };
  const pauseOrResume = () => (engine.state === Engine.PAUSED ? engine.resume() : engine.pause());
  const step = () => {
    hideBanner();
    if (engine.busy()) engine.step();
    else startRun(editor.text(), 1, true, true);
  };
  $('run').onclick = runProgram;
  stopButton.onclick = stop;
  pauseButton.onclick = pauseOrResume;
  $('step').onclick = step;
  bindKeys(document, { stop, pauseOrResume, step, busy: () => engine.busy() });
  const speed = $('speed');
  const applySpeed = () => { const s = Number(speed.value); engine.stepDelayMs = s >= 10 ? 0 : LINE_DELAYS[s - 1]; };
  speed.oninput = applySpeed;
  applySpeed();

  // The listener: one input at a time, continued with "> " until its TO, [ or ( is closed.
  const typedLines = [];
  let historyAt = 0;
  let pending = '';
  const input = $('listener-input');
  input.onkeydown = (event) => {
    if (event.key === 'ArrowUp' && historyAt > 0) {
      input.value = typedLines[--historyAt];
      event.preventDefault();
    } else if (event.key === 'ArrowDown' && historyAt < typedLines.length) {
      input.value = ++historyAt < typedLines.length ? typedLines[historyAt] : '';
      event.preventDefault();
    } else if (event.key === 'Enter') {
      event.preventDefault();
      const line = input.value;
      input.value = '';
      if (line.trim()) typedLines.push(line);
      historyAt = typedLines.length;
      append('typed', `${pending ? '> ' : '? '}${line}\n`);
      pending += `${line}\n`;
      if (engine.unfinished(pending)) {
        $('prompt').textContent = '>';
        return;
      }
      $('prompt').textContent = '?';
      const text = pending.replace(/\n$/, '');
      pending = '';
      if (engine.busy()) {
        waiting.push(text);
        append('info', 'This line runs when the program in progress ends (Esc stops it).\n');
      } else {
        runListenerText(text);
      }
    }
  };

  const menu = $('menu-toggle');
  const header = document.querySelector('header');
  const closeMenu = () => { header.dataset.menu = ''; menu.setAttribute('aria-expanded', 'false'); };
  menu.onclick = () => {
    const open = header.dataset.menu !== 'open';
    header.dataset.menu = open ? 'open' : '';
    menu.setAttribute('aria-expanded', String(open));
  };
  $('more').addEventListener('click', (event) => { if (event.target.tagName === 'BUTTON') closeMenu(); });
  // A click elsewhere or Esc closes it, Esc putting the focus back on its button.
  document.addEventListener('click', (event) => { if (!header.contains(event.target)) closeMenu(); });
  document.addEventListener('keydown', (event) => {
    if (event.key !== 'Escape' || header.dataset.menu !== 'open') return;
    closeMenu();
    menu.focus();
  });

  $('save-picture').onclick = () => {
    const image = engine.surfaceImage();
    const c = document.createElement('canvas');
    c.width = image.width;
    c.height = image.height;
    c.getContext('2d').putImageData(image, 0, 0);
    c.toBlob((blob) => download('picture.png', blob), 'image/png');
  };
  $('download').onclick = () => {
    download('program.lgo', new Blob([editor.text()], { type: 'text/plain' }));
    draft.markSaved(editor.text());
  };
  $('open').onclick = () => $('open-file').click();
  $('open-file').onchange = async () => {
    const file = $('open-file').files[0];
    if (file) {
      const text = await file.text();
      editor.setText(text);
      draft.markSaved(text);
    }
    $('open-file').value = '';
  };
  $('share').onclick = async () => {
    const link = await programLink(editor.text(), location.href.replace(/#.*$/, ''));
    $('share-link').value = link;
    $('share-box').hidden = false;
    $('share-link').focus();
    $('share-link').select();
    const status = $('share-status');
    status.textContent = '';
    try {
      await navigator.clipboard.writeText(link);
      status.textContent = localized('Copied.');
    } catch {
      status.textContent = localized('Select it and copy it (Ctrl+C).');
    }
  };
  $('share-close').onclick = () => { $('share-box').hidden = true; };

  for (const id of ['run', 'step']) $(id).disabled = false;
  globalThis.quorvanTest = { engine, editor, transcript, draft };
  document.body.dataset.ready = 'yes';

  // The reference (a third of a first visit's bytes) is fetched when it is first opened.
  let reference = null;
  const loadReference = async () => {
    const text = await fetch('language.md').then((r) => r.text());
    reference = makeReferencePanel($('reference'), parseReference(text), (example) => {
      append('typed', `? ${example}\n`);
      if (!engine.busy()) runListenerText(example);
    });
    document.body.dataset.reference = 'ready';
  };
  const toggle = $('reference-toggle');
  const panel = $('reference');
  const showReference = async (open) => {
    if (open && !reference) await loadReference();
    panel.hidden = !open;
    document.body.classList.toggle('with-reference', open);
    toggle.setAttribute('aria-expanded', String(open));
    if (open) {
      if (!reference.lookUp(editor.word())) reference.lookUp('FORWARD');
      $('reference-search').focus();
    }
  };
  toggle.onclick = () => showReference(panel.hidden);
  $('reference-close').onclick = () => showReference(false);
  panel.addEventListener('keydown', (event) => { if (event.key === 'Escape') showReference(false); });

  // After the page is ready: the examples (the demo's programs).
  const examples = await fetch('examples.json').then((r) => r.json());
  const choice = $('examples');
  examples.forEach((e, i) => choice.add(new Option(`${i + 1}. ${e.title}`, String(i))));
  choice.onchange = () => {
    if (choice.value === '') return;
    const program = examples[Number(choice.value)].program;
    editor.setText(program);
    draft.markSaved(program);
    choice.value = '';
    closeMenu();
  };
  document.body.dataset.loaded = 'all';
  // Offline once visited: the service worker keeps the site's files (not from a file: address).
  if ('serviceWorker' in navigator && location.protocol.startsWith('http')) navigator.serviceWorker.register('sw.js').catch(() => {});
}

start().catch((error) => {
  append('notice', `The page could not start: ${error.message}\n`);
  transcript.flush();
});
