// The run's keys anywhere on the page, as the workbench has them: Esc stops a run, F6 pauses and
// continues it, F10 steps. Esc is not taken from the editor: Esc, then Tab, still leaves it.
export function bindKeys(target, { stop, pauseOrResume, step, busy }) {
  target.addEventListener('keydown', (event) => {
    if (event.key === 'Escape') {
      if (busy()) stop();
    } else if (event.key === 'F6') {
      event.preventDefault();
      if (busy()) pauseOrResume();
    } else if (event.key === 'F10') {
      event.preventDefault();
      step();
    }
  }, true);
}
