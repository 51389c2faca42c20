// The engine in the page: the WebAssembly module (quorvan.js, built from web/page_host.cpp) and the
// driver that runs it in time slices. Between two slices the page repaints and handles its events;
// a Stop or Pause takes effect at the end of the slice in progress (a few milliseconds).

// The index of the first line of text with something to run (not blank, not a comment).
function firstCodeLine(text) {
  const lines = text.split('\n');
  const i = lines.findIndex((l) => l.trim() !== '' && !l.trim().startsWith(';'));
  return i < 0 ? 0 : i;
}

const IDLE = 0;
const SLICED = 1;
const PAUSED = 2;

export class Engine {
  constructor(module, width, height) {
    this.m = module;
    this.width = width;
    this.height = height;
    this.box = module._malloc(16);
    this.listeners = { state: () => {}, paint: () => {}, line: () => {}, finished: () => {} };
    this.generation = 0;   // a Stop makes every scheduled continuation of the old run stale
    this.pauseWanted = false;
    this.stepDelayMs = 0;  // above 0: the run goes line by line, this long on each line
    this.singleStep = false;  // the Step button's pause: it stays paused at slow speeds too
    this.userPaused = false;  // paused by Pause: it stays paused at slow speeds too
    this.notStarted = null;   // the first line of a run that waits before its first line
    this.pieces = [];         // the pieces of a long program still to run
    this.state = IDLE;
    this.shownLine = -1;
    const channel = new MessageChannel();
    this.pending = null;
    channel.port1.onmessage = () => { const f = this.pending; this.pending = null; if (f) f(); };
    this.port = channel.port2;
    if (!module._qw_start(width, height)) throw new Error('the engine could not start');
  }

  on(event, handler) { this.listeners[event] = handler; }

  // Runs text; firstLine numbers its first line (the editor's line 1 is 1). Stepping (the Step
  // button) starts paused on the program's first line, before anything has run; at the slow speeds
  // the first line gets its delay like every other.
  run(text, firstLine = 1, step = false) {
    const m = this.m;
    const bytes = new TextEncoder().encode(text);
    let pieces = [{ bytes, firstLine }];
    if (bytes.length > m._qw_input_capacity()) {
      // Longer than the input buffer: run in pieces cut at top-level boundaries, one after another.
      const split = this.split(bytes);
      if (split.refused) return split;
      pieces = split.pieces.map((p) => ({ bytes: bytes.subarray(p.begin, p.end), firstLine: firstLine + p.firstLine - 1 }));
    }
    this.generation += 1;
    this.pauseWanted = false;
    this.singleStep = step;
    this.pieces = pieces.slice(1);
    this.load(pieces[0].bytes);
    if (step || this.stepDelayMs > 0) {
      this.notStarted = firstLine;
      this.showLine(firstLine + firstCodeLine(text));
      this.settle(PAUSED);
    } else {
      this.settle(m._qw_run(firstLine, 0, this.ranFromEditor ? 0 : 1));
    }
    return true;
  }

  // Copies a program's bytes into the engine's input buffer.
  load(bytes) {
    const m = this.m;
    const buffer = m._qw_input_buffer();
    m.HEAPU8.set(bytes, buffer);
    m.HEAPU8[buffer + bytes.length] = 0;
  }

  // { pieces: [{ begin, end, firstLine }] } or { refused: line, reason } for bytes too long to run whole.
  split(bytes) {
    const m = this.m;
    const p = m._malloc(bytes.length + 1);
    m.HEAPU8.set(bytes, p);
    const rows = m.UTF8ToString(m._qw_split(p, bytes.length)).split('\n').filter((r) => r).map((r) => r.split('\t'));
    m._free(p);
    if (rows[0]?.[0] === 'refused') return { refused: Number(rows[0][1]), reason: rows[0][2] };
    return { pieces: rows.map(([begin, end, line]) => ({ begin: Number(begin), end: Number(end), firstLine: Number(line) })) };
  }

  stop() {
    this.generation += 1;
    this.notStarted = null;
    this.pieces = [];
    this.m._qw_stop();
    this.settle(IDLE);
  }

  // Pause: between two slices, wherever the run is; Resume goes on from there at the chosen speed.
  pause() {
    if (this.state === SLICED) this.pauseWanted = true;
  }

  resume(step = false) {
    if (this.state !== PAUSED) return;
    this.singleStep = step;
    this.userPaused = false;
    this.settle(this.slice());
  }

  // Step: one line further (a run starts paused on its first line, or a paused or running one goes
  // on to its next line), then paused again.
  step(text) {
    if (this.state === PAUSED) this.resume(true);
    else if (this.state === IDLE) this.run(text, 1, true);
    else this.singleStep = true;  // a running program pauses at its next line
  }

  // One slice of the run: its start, or a resume, line by line when stepping or at a slow speed.
  slice() {
    const byLine = this.singleStep || this.stepDelayMs > 0 ? 1 : 0;
    if (this.notStarted === null) return this.m._qw_resume(byLine);
    const firstLine = this.notStarted;
    this.notStarted = null;
    return this.m._qw_run(firstLine, byLine, this.ranFromEditor ? 0 : 1);
  }

  // After each slice: repaint, light the line, and go on unless the user paused or it ended. At slow
  // speeds every new line pauses the run and the next one follows after the delay.
  settle(state) {
    // A piece that ended well is followed by the next one, in the same run as the page sees it.
    if (state === IDLE && this.pieces.length && !this.m._qw_notice_shown()) {
      const next = this.pieces.shift();
      this.load(next.bytes);
      this.notStarted = next.firstLine;
      state = SLICED;
    }
    this.paint();
    if (this.notStarted === null) this.showLine(state === IDLE ? -1 : this.m._qw_line());
    const autoStep = state === PAUSED && this.stepDelayMs > 0 && !this.singleStep && !this.userPaused;
    if (state === SLICED || autoStep) {
      const generation = this.generation;
      const go = () => {
        if (generation !== this.generation) return;
        if (this.pauseWanted) {
          this.pauseWanted = false;
          this.userPaused = true;
          if (this.notStarted === null) this.m._qw_pause();
          this.setState(PAUSED);
          return;
        }
        this.settle(this.slice());
      };
      if (autoStep) setTimeout(go, this.stepDelayMs);
      else this.later(go);
      state = SLICED;
    }
    if (state !== PAUSED) this.userPaused = false;
    this.setState(state);
    if (state === IDLE) this.listeners.finished(this.m.UTF8ToString(this.m._qw_value_line()));
  }

  // The page hears of a new state or line only when it changed: a slice that goes on where the last
  // one was changes nothing on the page but the picture.
  setState(state) {
    if (state === this.state && state === SLICED) return;
    this.state = state;
    this.listeners.state(state);
  }

  showLine(line) {
    if (line === this.shownLine) return;
    this.shownLine = line;
    this.listeners.line(line);
  }

  // A message to ourselves comes back after the page's pending events, without setTimeout's delay.
  later(f) {
    this.pending = f;
    this.port.postMessage(0);
  }

  busy() { return this.state !== IDLE; }
  primitiveNames() { return this.m.UTF8ToString(this.m._qw_primitive_names()).split('\n').filter((n) => n); }
  unfinished(text) {
    const m = this.m;
    const n = m.lengthBytesUTF8(text) + 1;
    const p = m._malloc(n);
    m.stringToUTF8(text, p, n);
    const r = m._qw_unfinished(p);
    m._free(p);
    return r === 1;
  }

  // The whole surface as RGBA, width x height (one pixel more each way than the window).
  surfaceImage(box = null) {
    const m = this.m;
    const w = m._qw_surface_width();
    const h = m._qw_surface_height();
    const b = box || [0, 0, w, h];
    const source = new Uint32Array(m.HEAPU8.buffer, m._qw_pixels(), w * h);
    const image = new ImageData(b[2] - b[0], b[3] - b[1]);
    const out = new Uint32Array(image.data.buffer);
    let i = 0;
    for (let y = b[1]; y < b[3]; ++y) {
      for (let x = b[0]; x < b[2]; ++x) {
        const p = source[y * w + x];  // 0xFFRRGGBB; ImageData wants R, G, B, A in memory order
        out[i++] = 0xFF000000 | ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF);
      }
    }
    return image;
  }

  paint() {
    const m = this.m;
    if (!m._qw_take_repaint(this.box)) return;
    const b = Array.from(new Int32Array(m.HEAPU8.buffer, this.box, 4));
    this.listeners.paint(b, this.surfaceImage(b));
  }

  caret() {
    const m = this.m;
    if (!m._qw_caret(this.box)) return null;
    return Array.from(new Int32Array(m.HEAPU8.buffer, this.box, 4));
  }
}

Engine.IDLE = IDLE;
Engine.SLICED = SLICED;
Engine.PAUSED = PAUSED;
