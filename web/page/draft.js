// The editor's program, kept in the browser's local storage at every change, so that a reload or a
// closed tab loses nothing; and the text last downloaded, opened or loaded, which tells whether
// the program holds work not saved anywhere else.
const TEXT = 'quorvan-logo.program';
const SAVED = 'quorvan-logo.saved';

export function makeDraft(storage) {
  // A browser that refuses storage (private modes, a full quota) leaves the page working, unkept.
  const get = (key) => { try { return storage.getItem(key); } catch { return null; } };
  const set = (key, value) => { try { storage.setItem(key, value); } catch { /* not kept */ } };
  let latest = get(TEXT);
  let saved = get(SAVED);
  return {
    // The kept program, or null when there is none.
    text: () => latest,
    keep(text) {
      latest = text;
      set(TEXT, text);
    },
    markSaved(text) {
      saved = text;
      set(SAVED, text);
      if (latest === null) this.keep(text);
    },
    unsaved: () => latest !== null && latest !== saved,
  };
}
