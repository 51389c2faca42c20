// Programs shared by link: the text, deflated by the browser's own CompressionStream and written
// in base64url, is the address's fragment, so no server ever sees it. A link made now is
// #program=2.CHECK.DATA, where CHECK is the CRC-32 of the program's UTF-8 bytes in hex: a link cut
// short or changed on the way is told apart from a program. Links of the first form,
// #program=DATA, are still read.

const VERSION = 2;

async function pipe(bytes, stream) {
  const out = new Blob([bytes]).stream().pipeThrough(stream);
  return new Uint8Array(await new Response(out).arrayBuffer());
}

function toBase64Url(bytes) {
  let text = '';
  for (const b of bytes) text += String.fromCharCode(b);
  return btoa(text).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}

function fromBase64Url(text) {
  const plain = atob(text.replace(/-/g, '+').replace(/_/g, '/'));
  return Uint8Array.from(plain, (c) => c.charCodeAt(0));
}

const CRC_TABLE = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});

export function crc32(bytes) {
  let c = 0xFFFFFFFF;
  for (const b of bytes) c = CRC_TABLE[(c ^ b) & 0xFF] ^ (c >>> 8);
  return ((c ^ 0xFFFFFFFF) >>> 0).toString(16).padStart(8, '0');
}

export async function programLink(program, base = location.href) {
  const bytes = new TextEncoder().encode(program);
  const packed = await pipe(bytes, new CompressionStream('deflate-raw'));
  const url = new URL(base);
  url.hash = `program=${VERSION}.${crc32(bytes)}.${toBase64Url(packed)}`;
  return url.toString();
}

const CANNOT_READ = 'The program in this link cannot be read: the link is damaged or was cut short. ' +
  'Ask for the link again, or copy all of it.';

const unpack = (data) => pipe(fromBase64Url(data), new DecompressionStream('deflate-raw'));

// What the address's fragment holds: null when it names no program, else { program } or, when the
// link cannot be read, { error } with the message to show.
export async function programFromHash(hash) {
  const match = /^#program=(.*)$/s.exec(hash);
  if (!match) return null;
  const value = match[1];
  if (value === '') return { error: 'This link holds no program: it ends where its program should begin.' };
  try {
    const versioned = /^(\d+)\.([0-9a-f]{8})\.([A-Za-z0-9_-]+)$/.exec(value);
    if (versioned) {
      if (Number(versioned[1]) !== VERSION) {
        return { error: 'This link was made by a newer version of the page, which this one cannot read.' };
      }
      const bytes = await unpack(versioned[3]);
      if (crc32(bytes) !== versioned[2]) return { error: CANNOT_READ };
      return { program: new TextDecoder().decode(bytes) };
    }
    if (!/^[A-Za-z0-9_-]+$/.test(value)) return { error: CANNOT_READ };
    // A link of the first form has no check: a program is text, and text it must be.
    const program = new TextDecoder('utf-8', { fatal: true }).decode(await unpack(value));
    if (/[\0-\x08\x0B\x0C\x0E-\x1F\x7F]/.test(program)) return { error: CANNOT_READ };
    return { program };
  } catch {
    return { error: CANNOT_READ };  // not base64, not deflated data, not UTF-8 text
  }
}

export const programFromAddress = () => programFromHash(location.hash);
