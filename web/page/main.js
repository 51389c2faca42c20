// The Quorvan Logo page: editor, turtle canvas, transcript and listener around one engine.
import { Engine } from './engine.js';
import { loadFonts } from './fonts.js';
import { makeEditor } from './editor.js';
import { checkerLint } from './lint.js';
import { parseReference, makeReferencePanel } from './reference.js';
import { programLink, programFromAddress } from './share.js';
import { makeTranscript } from './transcript.js';

// The engine's default turtle window; the surface is one pixel larger each way.
const WINDOW_WIDTH = 400;
const WINDOW_HEIGHT = 400;
// Speeds 1..9 go line by line with these delays; 10 runs at full speed.
const LINE_DELAYS = [800, 400, 200, 100, 50, 25, 12, 6, 2];

const $ = (id) => document.getElementById(id);
const WELCOME = 'to square :size\n  repeat 4 [fd :size rt 90]\nend\n\nsetpc [0 0 255]\nsquare 100\nprint [Hello from Quorvan Logo]\n';

const transcript = makeTranscript($('transcript'));
const append = (kind, text) => transcript.append(kind, text);

function download(name, blob) {
  const a = document.createElement('a');
  a.href = URL.createObjectURL(blob);
  a.download = name;
  a.click();
  setTimeout(() => URL.revokeObjectURL(a.href), 1000);
}

async function start() {
  const fonts = await loadFonts('fonts');
  fonts.allLoaded.then(() => { document.body.dataset.fonts = 'all'; });
  const [examples, referenceText] = await Promise.all([
    fetch('examples.json').then((r) => r.json()),
    fetch('language.md').then((r) => r.text()),
  ]);
  globalThis.quorvanPage = {
    console: (text) => append('console', text.replace(/\r\n?/g, '\n')),
    notice: (text) => append('notice', `Logo: ${text}\n`),
    inputState: (reading) => $('canvas').classList.toggle('reading', reading === 1),
    readLine: () => window.prompt('The program reads a line (READLIST, READCHAR):', ''),
  };
  const module = await globalThis.QuorvanEngine();
  const engine = new Engine(module, WINDOW_WIDTH, WINDOW_HEIGHT);

  const canvas = $('canvas');
  canvas.width = WINDOW_WIDTH;
  canvas.height = WINDOW_HEIGHT;
  const screen = canvas.getContext('2d');
  engine.on('paint', (box, image) => screen.putImageData(image, box[0], box[1]));
  engine.paint();

  const editor = makeEditor($('editor'), WELCOME, () => runProgram(), checkerLint(module));
  engine.on('line', (n) => editor.light(engine.ranFromEditor ? n : -1));
  engine.on('state', (state) => {
    document.body.dataset.state = ['idle', 'running', 'paused'][state];
    $('pause').textContent = state === Engine.PAUSED ? 'Resume' : 'Pause';
    const caret = engine.caret();
    const mark = $('caret');
    mark.hidden = !caret;
    if (caret) Object.assign(mark.style, { left: `${caret[0]}px`, top: `${caret[1]}px`, width: `${caret[2] - caret[0]}px`, height: `${caret[3] - caret[1]}px` });
  });
  engine.on('finished', (valueLine) => {
    if (valueLine) append('value', `${valueLine}\n`);
    transcript.flush();
    $('listener-input').focus({ preventScroll: true });
  });

  function runProgram() {
    if (engine.busy()) engine.stop();
    engine.ranFromEditor = true;
    if (!engine.run(editor.text(), 1)) append('notice', 'The program is longer than the engine takes (10000 characters).\n');
  }

  $('run').onclick = runProgram;
  $('stop').onclick = () => engine.stop();
  $('pause').onclick = () => (engine.state === Engine.PAUSED ? engine.resume() : engine.pause());
  $('step').onclick = () => { engine.ranFromEditor = true; engine.step(editor.text()); };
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
      if (engine.busy()) return;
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
      engine.ranFromEditor = false;
      engine.run(text, 0);
    }
  };

  // Examples: the demo's programs.
  const choice = $('examples');
  examples.forEach((e, i) => choice.add(new Option(`${i + 1}. ${e.title}`, String(i))));
  choice.onchange = () => {
    if (choice.value === '') return;
    editor.setText(examples[Number(choice.value)].program);
    choice.value = '';
  };

  $('save-picture').onclick = () => {
    const image = engine.surfaceImage();
    const c = document.createElement('canvas');
    c.width = image.width;
    c.height = image.height;
    c.getContext('2d').putImageData(image, 0, 0);
    c.toBlob((blob) => download('picture.png', blob), 'image/png');
  };
  $('download').onclick = () => download('program.lgo', new Blob([editor.text()], { type: 'text/plain' }));
  $('open').onclick = () => $('open-file').click();
  $('open-file').onchange = async () => {
    const file = $('open-file').files[0];
    if (file) editor.setText(await file.text());
    $('open-file').value = '';
  };
  $('share').onclick = async () => {
    const link = await programLink(editor.text());
    window.history.replaceState(null, '', link);
    $('share-link').value = link;
    $('share-box').hidden = false;
    $('share-link').select();
    navigator.clipboard?.writeText(link).catch(() => {});
  };
  $('share-close').onclick = () => { $('share-box').hidden = true; };

  const reference = makeReferencePanel($('reference'), parseReference(referenceText), (example) => {
    engine.ranFromEditor = false;
    append('typed', `? ${example}\n`);
    if (!engine.busy()) engine.run(example, 0);
  });
  $('reference-toggle').onclick = () => {
    const panel = $('reference');
    panel.hidden = !panel.hidden;
    if (!panel.hidden) reference.lookUp(editor.word()) || reference.lookUp('FORWARD');
  };

  // A program in the address opens in the editor and runs when asked.
  const shared = await programFromAddress();
  if (shared !== null) {
    editor.setText(shared);
    $('shared-banner').hidden = false;
    $('shared-run').onclick = () => { $('shared-banner').hidden = true; runProgram(); };
  }

  // For the page's tests: the engine and the editor, as a person would reach them.
  globalThis.quorvanTest = { engine, editor, transcript };
  document.body.dataset.ready = 'yes';
}

start().catch((error) => {
  append('notice', `The page could not start: ${error.message}\n`);
});
