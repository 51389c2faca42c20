// Programs shared by link: the text, deflated by the browser's own CompressionStream and written
// in base64url, is the address's fragment (#program=...), so no server ever sees it.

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

export async function programLink(program) {
  const packed = await pipe(new TextEncoder().encode(program), new CompressionStream('deflate-raw'));
  const url = new URL(location.href);
  url.hash = `program=${toBase64Url(packed)}`;
  return url.toString();
}

// The program in the page's address, or null.
export async function programFromAddress() {
  const match = /^#program=([A-Za-z0-9_-]+)$/.exec(location.hash);
  if (!match) return null;
  try {
    const bytes = await pipe(fromBase64Url(match[1]), new DecompressionStream('deflate-raw'));
    return new TextDecoder().decode(bytes);
  } catch {
    return null;
  }
}
