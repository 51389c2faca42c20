// The language reference as a panel: docs/language.md, one entry a "### NAME" section, found by
// name or short form, shown with its examples.
import { localized } from './i18n.js';

function escape(text) {
  return text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
}

function inline(text) {
  return escape(text).replace(/`([^`]+)`/g, '<code>$1</code>').replace(/\*\*([^*]+)\*\*/g, '<b>$1</b>');
}

// Markdown as the reference writes it: paragraphs, lists, fenced blocks, inline code.
function render(lines) {
  let html = '';
  let paragraph = [];
  let list = false;
  const flush = () => {
    if (paragraph.length) html += `<p>${inline(paragraph.join(' '))}</p>`;
    paragraph = [];
  };
  for (let i = 0; i < lines.length; ++i) {
    const line = lines[i];
    if (line.startsWith('```')) {
      flush();
      const block = [];
      for (++i; i < lines.length && !lines[i].startsWith('```'); ++i) block.push(lines[i]);
      // Focusable, so that a keyboard can scroll a wide block.
      html += `<pre tabindex="0" class="${line.slice(3) || 'text'}">${escape(block.join('\n'))}</pre>`;
    } else if (/^\s*[-*] /.test(line)) {
      flush();
      if (!list) html += '<ul>';
      list = true;
      html += `<li>${inline(line.replace(/^\s*[-*] /, ''))}</li>`;
    } else if (line.trim() === '') {
      flush();
      if (list) html += '</ul>';
      list = false;
    } else if (list && /^\s+/.test(line)) {
      html = html.replace(/<\/li>$/, ` ${inline(line.trim())}</li>`);
    } else {
      // "Short form:", "Inputs:" and "Outputs:" each begin a line of their own, label in bold.
      const label = /^(Short form|Inputs|Outputs|Output|Message):(.*)$/.exec(line);
      if (label) {
        flush();
        paragraph.push(`**${label[1]}:**${label[2]}`);
      } else {
        paragraph.push(line);
      }
    }
  }
  flush();
  if (list) html += '</ul>';
  return html;
}

export function parseReference(markdown) {
  const text = markdown.replace(/<!--[\s\S]*?-->/, '');
  const entries = [];
  let group = '';
  let current = null;
  for (const line of text.split('\n')) {
    if (line.startsWith('### ')) {
      current = { name: line.slice(4).trim(), group, lines: [], short: '' };
      entries.push(current);
    } else if (line.startsWith('## ') || line.startsWith('# ')) {
      if (line.startsWith('## ')) group = line.slice(3).trim();
      current = null;
    } else if (current) {
      const m = /^Short form: (.*)$/.exec(line);
      if (m && m[1] !== 'none') current.short = m[1].trim();
      current.lines.push(line);
    }
  }
  return entries;
}

export function makeReferencePanel(panel, entries, onExample) {
  const search = panel.querySelector('#reference-search');
  const list = panel.querySelector('#reference-list');
  const body = panel.querySelector('#reference-entry');
  function show(entry) {
    body.innerHTML = `<h3>${escape(entry.name)}</h3><div class="group">${escape(entry.group)}</div>${render(entry.lines)}`;
    for (const pre of body.querySelectorAll('pre.logo')) {
      const button = document.createElement('button');
      button.textContent = localized('Try it');
      button.className = 'try';
      button.onclick = () => onExample(pre.textContent);
      pre.after(button);
    }
  }
  function filter() {
    const q = search.value.trim().toUpperCase();
    list.innerHTML = '';
    for (const entry of entries) {
      if (q && !entry.name.includes(q) && entry.short.toUpperCase() !== q) continue;
      const item = document.createElement('li');
      const button = document.createElement('button');
      button.textContent = entry.short ? `${entry.name} (${entry.short})` : entry.name;
      button.onclick = () => show(entry);
      item.append(button);
      list.append(item);
    }
  }
  search.oninput = filter;
  filter();
  return {
    // Shows the entry for a name or short form; false when there is none.
    lookUp(word) {
      const w = word.toUpperCase();
      const entry = entries.find((e) => e.name === w) || entries.find((e) => e.short.toUpperCase() === w);
      if (entry) show(entry);
      return !!entry;
    },
  };
}
