// The header keeps one row: when its controls do not fit the window's width in the page's
// language (German, French and Spanish words are longer than English ones, and the width a screen
// leaves is not known in advance), the programs' and pictures' controls go into the menu, as they
// do on narrow screens. Measured with everything shown, again whenever the window's width changes.
export function fitHeader(header) {
  const measure = () => {
    header.dataset.fit = '';
    const overflows = header.scrollWidth > header.clientWidth ||
      [...header.querySelectorAll('button, select, input, label')]
        .some((element) => element.getBoundingClientRect().right > header.getBoundingClientRect().right);
    header.dataset.fit = overflows ? 'menu' : '';
  };
  measure();
  let width = innerWidth;
  addEventListener('resize', () => {
    if (innerWidth === width) return;
    width = innerWidth;
    measure();
  });
  return measure;
}
