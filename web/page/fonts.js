// The fonts the engine draws with: the Liberation faces (metric-compatible with Arial, Courier New
// and Times New Roman), served with the page. The engine measures and rasterises text through
// globalThis.quorvanFonts (platform/web/fonts.cpp), by the desktop's rules: the cell from the
// font's OS/2 table, the average width weighted as the classic tables weigh it, whole-pixel
// advances, and glyphs without antialiasing (the browser's coverage, cut at one half).

const FAMILIES = {
  'Liberation Sans': 'LiberationSans',
  'Liberation Mono': 'LiberationMono',
  'Liberation Serif': 'LiberationSerif',
};
const STYLES = [
  ['Regular', 400, 'normal'],
  ['Bold', 700, 'normal'],
  ['Italic', 400, 'italic'],
  ['BoldItalic', 700, 'italic'],
];
// Frequencies of a..z and the blank in English text, per thousand, as the OS/2 average uses them.
const WEIGHTS = [64, 14, 27, 35, 100, 20, 14, 42, 63, 3, 6, 35, 20, 56, 56, 17, 4, 49, 56, 71, 31, 10, 18, 3, 18, 2, 166];

function u16(view, offset) { return view.getUint16(offset, false); }

// unitsPerEm from 'head', the Windows ascent and descent from 'OS/2'.
function designMetrics(buffer) {
  const view = new DataView(buffer);
  const tables = {};
  const count = u16(view, 4);
  for (let i = 0; i < count; ++i) {
    const at = 12 + 16 * i;
    const tag = String.fromCharCode(view.getUint8(at), view.getUint8(at + 1), view.getUint8(at + 2), view.getUint8(at + 3));
    tables[tag] = view.getUint32(at + 8, false);
  }
  const head = tables['head'];
  const os2 = tables['OS/2'];
  const post = tables['post'];
  return {
    unitsPerEm: u16(view, head + 18),
    winAscent: u16(view, os2 + 74),
    winDescent: u16(view, os2 + 76),
    underlinePosition: view.getInt16(post + 8, false),
    underlineThickness: view.getInt16(post + 10, false),
  };
}

function key(family, weight, italic) {
  return `${family}|${weight >= 600 ? 700 : 400}|${italic ? 'italic' : 'normal'}`;
}

// The face the page starts with: the console's (Courier). The turtle's text (TPRINT, TEXTSIZE, in
// Arial unless SETTFONT chose another face) needs the others, which are loaded before a program
// that names one of those words runs, and otherwise when something first asks for a face not
// there (until it arrives, its text is drawn in the regular face of its family, or in the
// console's).
const FIRST = 'LiberationMono-Regular';
const TURTLE_TEXT = /\b(tprint|textsize|settfont|tfont)\b/i;

export async function loadFonts(base) {
  const faces = new Map();
  const load = async (family, file, style, weight, slant) => {
    const response = await fetch(`${base}/${file}-${style}.ttf`);
    if (!response.ok) return;
    const buffer = await response.arrayBuffer();
    const face = new FontFace(family, buffer, { weight: String(weight), style: slant });
    await face.load();
    document.fonts.add(face);
    faces.set(key(family, weight, slant === 'italic'), designMetrics(buffer));
  };
  const first = [];
  const later = [];
  for (const [family, file] of Object.entries(FAMILIES))
    for (const [style, weight, slant] of STYLES)
      (`${file}-${style}` === FIRST ? first : later).push([family, file, style, weight, slant]);
  await Promise.all(first.map((f) => load(...f)));
  let rest = null;
  let restLoaded = false;
  const loadRest = () => {
    rest ??= Promise.all(later.map((f) => load(...f).catch(() => {}))).then(() => {
      restLoaded = true;
      document.body.dataset.fonts = 'all';
    });
    return rest;
  };
  const canvas = document.createElement('canvas');
  const context = canvas.getContext('2d', { willReadFrequently: true });
  const averages = new Map();

  function cssFont(family, ppem, weight, italic) {
    return `${italic ? 'italic ' : ''}${weight >= 600 ? 700 : 400} ${ppem}px "${family}"`;
  }
  function faceOf(family, weight, italic) {
    const face = faces.get(key(family, weight, italic));
    if (face) return face;
    loadRest();
    return faces.get(key(family, 400, false)) || faces.get(key('Liberation Sans', 400, false)) ||
      faces.get(key('Liberation Mono', 400, false));
  }
  function averageUnits(family, weight, italic, face) {
    const k = key(family, weight, italic);
    if (!averages.has(k)) {
      context.font = cssFont(family, face.unitsPerEm, weight, italic);
      let sum = 0;
      for (let i = 0; i < 27; ++i) sum += context.measureText(i < 26 ? String.fromCharCode(97 + i) : ' ').width * WEIGHTS[i];
      averages.set(k, sum / 1000);
    }
    return averages.get(k);
  }

  globalThis.quorvanFonts = {
    measure(family, ppem, weight, italic, set) {
      const face = faceOf(family, weight, italic);
      const scale = ppem / face.unitsPerEm;
      set(0, Math.round((face.winAscent + face.winDescent) * scale));
      set(1, Math.ceil(face.winAscent * scale - 1e-9));
      set(2, Math.round(averageUnits(family, weight, italic, face) * scale));
      context.font = cssFont(family, ppem, weight, italic);
      for (let c = 0; c < 256; ++c) set(4 + c, c < 32 ? 0 : Math.round(context.measureText(String.fromCharCode(c)).width));
    },
    glyph(family, ppem, weight, italic, underline, strikeOut, byte, advance, ascent, height) {
      const face = faceOf(family, weight, italic);
      const margin = height + 2;
      canvas.width = advance + 2 * margin;
      canvas.height = height + 2 * margin;
      context.clearRect(0, 0, canvas.width, canvas.height);
      context.font = cssFont(family, ppem, weight, italic);
      context.fillStyle = '#000';
      context.textBaseline = 'alphabetic';
      context.fillText(String.fromCharCode(byte), margin, margin + ascent);
      const scale = ppem / face.unitsPerEm;
      const thickness = Math.max(1, Math.round(face.underlineThickness * scale));
      if (underline) context.fillRect(margin, margin + ascent + Math.max(1, Math.round(-face.underlinePosition * scale)), advance, thickness);
      if (strikeOut) context.fillRect(margin, margin + ascent - Math.round(ppem * 0.26), advance, thickness);
      const data = context.getImageData(0, 0, canvas.width, canvas.height).data;
      const pixels = [];
      for (let y = 0; y < canvas.height; ++y)
        for (let x = 0; x < canvas.width; ++x)
          if (data[4 * (y * canvas.width + x) + 3] >= 128) pixels.push(x - margin, y - margin - ascent);
      return pixels;
    },
  };
  return {
    // A promise of the other faces when text may draw with them and they are not all there yet;
    // null when the program can run at once.
    forText: (text) => (restLoaded || !TURTLE_TEXT.test(text) ? null : loadRest()),
  };
}
