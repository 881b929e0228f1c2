// Wires the document to the C++ workbench compiled to WebAssembly: encodes
// events, applies the patches that come back, and performs the host services
// with standard web calls. Decisions about the model belong in C++.
(function () {
  'use strict';

  const $ = (id) => document.getElementById(id);

  // The module is inlined compressed (a zlib stream, as base64). It is
  // decompressed and compiled off the main thread while the first frame,
  // the setup step's markup, is laid out and painted; the events of that
  // moment wait in order and go to the module after its start. The compiled
  // module stays, for a fresh instance after a failure.
  let module = null;
  const imports = {};
  let wasm = null;
  let waiting = [];  // events sent before the module was ready: [name, index, number, text]
  // The marks time the start (the benchmarks read them).
  async function compileModule() {
    performance.mark('ahp-script');
    const raw = atob($('module').textContent.trim());
    const packed = new Uint8Array(raw.length);
    for (let i = 0; i < raw.length; i++) packed[i] = raw.charCodeAt(i);
    const stream = new Blob([packed]).stream().pipeThrough(new DecompressionStream('deflate'));
    const bytes = await new Response(stream).arrayBuffer();
    performance.mark('ahp-decompressed');
    module = await WebAssembly.compile(bytes);
    performance.mark('ahp-compiled');
    // The C++ runtime links a few system calls it never makes at run time;
    // each answers "not supported".
    for (const imp of WebAssembly.Module.imports(module)) {
      imports[imp.module] = imports[imp.module] || {};
      imports[imp.module][imp.name] = imp.name === 'proc_exit'
        ? (code) => { throw new Error('workbench exited: ' + code); }
        : () => 52;
    }
  }
  function instantiate() {
    const exports = new WebAssembly.Instance(module, imports).exports;
    if (exports._initialize) exports._initialize();
    return exports;
  }

  // The module cannot catch a failure of its own (memory that runs out stops
  // it in the middle of an event), and an answer may be too large for the
  // page. Either way the module is put back as it was after the last call
  // that completed, in a fresh instance (whose only mutable global, the
  // stack pointer, starts where it is between events), and told so.
  //
  // A copy of the whole memory after every call would copy a large model's
  // memory (tens of megabytes at 100 × 100) on every slider event. So a copy
  // is taken only now and then: a second after the
  // user's last event, before every file read (a large file is where memory
  // runs out), and, in a drag that never pauses, once the calls since the
  // copy took kReplayMs to run. The calls since the copy are kept (their
  // arguments: references, no copies), and putting back is the copy and
  // those calls again, their answers dropped: the module is a function of
  // its calls alone (it has no clock and no random numbers of its own), so
  // that gives the very state after the last completed call, at the cost of
  // at most kReplayMs once, in the rare failure. Should that fail too, the
  // copy alone stays, and the user is told how much work it lacks.
  const kReplayMs = 15000;
  let kept = null;   // the memory as it was after some call
  let since = [];    // the calls completed since the copy: {at, name, index, number, text} or {at, edges}
  let sinceMs = 0;   // the time they took
  let keepTimer = 0;
  let depth = 0;     // calls under way: one event's patches may send another
  let broken = false;
  function keepMemory() {
    clearTimeout(keepTimer);
    keepTimer = 0;
    try {
      const memory = new Uint8Array(wasm.memory.buffer);
      const copy = kept && kept.length === memory.length ? kept : new Uint8Array(memory.length);
      copy.set(memory);
      kept = copy;
    } catch (e) {
      return;  // no room for a copy: the last one and the calls since it stay
    }
    since = [];
    sinceMs = 0;
  }
  function restore() {
    wasm = instantiate();
    const missing = kept.length - wasm.memory.buffer.byteLength;
    if (missing > 0) wasm.memory.grow(missing / 65536);
    new Uint8Array(wasm.memory.buffer).set(kept);
  }
  // Puts the module back as it was after the last completed call. Returns
  // the seconds of work lost: 0 when the calls since the copy ran again.
  function putBack() {
    restore();
    try {
      for (const c of since) {
        if (c.edges) edgesCall(c.edges);
        else moduleCall(c.name, c.index, c.number, c.text);
      }
      return 0;
    } catch (e) {
      const lost = since.length ? Math.max(1, Math.round((Date.now() - since[0].at) / 1000)) : 0;
      restore();
      since = [];
      sinceMs = 0;
      return lost;
    }
  }
  // What a failure of a call of `name` loses: nothing the user did for the
  // page's own calls, the file for a load, else the user's last action.
  const quiet = new Set(['tick', 'draws', 'stored', 'hide', 'show', 'failed', 'edges']);
  function failedKind(name) {
    if (name === 'read:loadFile') return 1;
    return quiet.has(name) ? 0 : 2;
  }
  // After a failure: the module put back and told, which renders the model
  // as it is again and says what was lost. Never throws: a failure on the
  // way (the render of the failed event itself, say) puts the module back
  // once more and leaves the page as it is, with a word to the user.
  function recover(name) {
    try {
      const lost = putBack();
      depth++;
      try {
        call('failed', failedKind(name), lost, '');
      } finally {
        depth--;
      }
    } catch (e) {
      try {
        putBack();
        alert('Prikaz nije mogao da se osveži posle greške (ponestalo je memorije). ' +
          'Model je kakav je bio posle poslednje izvršene radnje; sačuvajte ga.');
      } catch (again) {
        broken = true;
        alert('Program ne može da nastavi posle greške (ponestalo je memorije). Zatvorite ga i ' +
          'otvorite ponovo: nesačuvan rad biće ponuđen za vraćanje.');
      }
    }
  }

  // WTF-8: UTF-8 that also carries lone surrogates, so every name survives.
  function wtf8(str) {
    const out = [];
    for (let i = 0; i < str.length; i++) {
      let c = str.charCodeAt(i);
      if (c >= 0xd800 && c <= 0xdbff && i + 1 < str.length) {
        const d = str.charCodeAt(i + 1);
        if (d >= 0xdc00 && d <= 0xdfff) {
          c = 0x10000 + ((c - 0xd800) << 10) + (d - 0xdc00);
          i++;
        }
      }
      if (c < 0x80) out.push(c);
      else if (c < 0x800) out.push(0xc0 | (c >> 6), 0x80 | (c & 63));
      else if (c < 0x10000) out.push(0xe0 | (c >> 12), 0x80 | ((c >> 6) & 63), 0x80 | (c & 63));
      else out.push(0xf0 | (c >> 18), 0x80 | ((c >> 12) & 63), 0x80 | ((c >> 6) & 63), 0x80 | (c & 63));
    }
    return out;
  }

  // A text holding a lone surrogate, which the browser's UTF-8 decoder would
  // change, comes as UTF-16 code units (little-endian).
  function fromUtf16(b) {
    const units = new Uint16Array(b.slice().buffer);
    let s = '';
    for (let i = 0; i < units.length; i += 8192) s += String.fromCharCode(...units.subarray(i, i + 8192));
    return s;
  }

  // A text may begin with U+FEFF (a name, the spreadsheet's byte-order
  // mark); the decoder must keep it rather than take it for a mark of its own.
  const decoder = new TextDecoder('utf-8', { ignoreBOM: true });
  const output = (ptr) => new Uint8Array(wasm.memory.buffer, ptr, wasm.wb_output_length());

  // The patches of one event: per record a kind code, flags, n, the id and
  // the text, strings unescaped (encodePatches in page/patch.cpp).
  function patches(ptr) {
    const b = output(ptr);
    const view = new DataView(b.buffer, b.byteOffset, b.byteLength);
    const list = [];
    for (let at = 0; at < b.length;) {
      const kind = decoder.decode(b.subarray(at + 1, at + 1 + b[at]));
      at += 1 + b[at];
      const flags = b[at];
      const n = view.getInt32(at + 1, true);
      const idLength = view.getUint32(at + 5, true);
      const textLength = view.getUint32(at + 9, true);
      at += 13;
      const id = decoder.decode(b.subarray(at, at + idLength));
      at += idLength;
      const bytes = b.subarray(at, at + textLength);
      at += textLength;
      list.push([kind, id, flags & 1 ? fromUtf16(bytes) : decoder.decode(bytes), n]);
    }
    return list;
  }

  // Sends one event: name (ASCII), an index, a number and a text or bytes.
  // Returns whether anything came back. When the module or the page fails
  // on the way, the module is put back and told (a failed event), which
  // renders the model as it was after the last event that completed.
  function send(name, index, number, text) {
    if (waiting) {
      // A shortcut key stays the browser's: whether C++ takes it decides at
      // once whether the browser acts on it, which cannot wait.
      if (name !== 'key') waiting.push([name, index, number, text]);
      return false;
    }
    if (broken) return false;
    if (name.startsWith('read:') && depth === 0) keepMemory();
    const mark = since.length;
    let list;
    depth++;
    try {
      list = call(name, index, number, text);
    } catch (e) {
      // This call and any it sent on the way did not complete.
      since.length = Math.min(since.length, mark);
      recover(name);
      return true;
    } finally {
      depth--;
    }
    afterCall(name);
    return list.length > 0;
  }
  // A copy once the calls since the last one would take too long to run
  // again, else a second after the user's last event (the page's own calls,
  // a tick each second among them, neither ask for one nor put it off).
  function afterCall(name) {
    if (depth > 0) return;
    if (sinceMs > kReplayMs) return keepMemory();
    if (quiet.has(name)) return;
    clearTimeout(keepTimer);
    keepTimer = setTimeout(keepMemory, 1000);
  }

  // One event into the module; the address of its answer.
  function moduleCall(name, index, number, text) {
    const head = wtf8(name);
    const parts = Array.isArray(text) ? text : [text instanceof Uint8Array ? text : Uint8Array.from(wtf8(text || ''))];
    const length = parts.reduce((n, p) => n + p.length, head.length);
    const ptr = wasm.wb_input(length);
    const buf = new Uint8Array(wasm.memory.buffer, ptr, length);
    buf.set(head, 0);
    let at = head.length;
    for (const p of parts) {
      buf.set(p, at);
      at += p.length;
    }
    return wasm.wb_event(head.length, index | 0, +number);
  }
  // text: a string, or bytes in one or more parts (a file's name and its
  // bytes, written one after the other without joining them first). The call
  // counts as completed once its answer is read, before the page applies it
  // (which may send further events).
  function call(name, index, number, text) {
    const t = performance.now();
    const list = patches(moduleCall(name, index, number, text));
    since.push({ at: Date.now(), name, index, number, text });
    sinceMs += performance.now() - t;
    const focused = focusPlace();
    apply(list);
    refocus(focused);
    return list;
  }

  // A render that replaces the focused control (a list after a rename or a
  // removal, a step's rows after undo) would leave the focus nowhere: it goes
  // back to the same control of the same row, or of the nearest row left, or
  // else to the first control of its card. A render that moved the focus
  // itself is left alone.
  function focusPlace() {
    const el = document.activeElement;
    if (!el || el === document.body) return null;
    const holder = el.parentElement && el.parentElement.closest('[id]');
    return { el, id: el.id, act: el.dataset.act, i: index(el), holder: holder && holder.id };
  }
  function refocus(place) {
    if (!place || place.el.isConnected) return;
    if (document.activeElement && document.activeElement !== document.body) return;
    let to = place.id ? $(place.id) : null;
    const holder = place.holder ? $(place.holder) : null;
    if (!to && holder && place.act) {
      const same = [...holder.querySelectorAll('[data-act]')].filter((e) => e.dataset.act === place.act);
      to = same.find((e) => index(e) === place.i) || same.filter((e) => index(e) < place.i).pop() || same[0];
    }
    if (!to && holder) to = holder.closest('.card')?.querySelector('input:not([type=file]), select, button');
    if (to) to.focus();
  }

  // A refused field: its row is marked, the message is a text under the
  // field that the field names as its description, and the field is marked
  // invalid; the empty message takes all of it away.
  function flag(row, field, text) {
    row.classList.toggle('bad', text !== '');
    let note = row.querySelector(':scope > .field-note');
    if (!field) return;
    if (!text) {
      if (note) note.remove();
      field.removeAttribute('aria-invalid');
      field.removeAttribute('aria-describedby');
      return;
    }
    if (!note) {
      note = document.createElement('span');
      note.className = 'field-note';
      note.id = (field.id || field.dataset.act + field.dataset.i) + 'Note';
      row.appendChild(note);
    }
    note.textContent = text;
    field.setAttribute('aria-invalid', 'true');
    field.setAttribute('aria-describedby', note.id);
  }

  // The storage areas C++ numbers 0 (lasting) and 1 (this tab's). Storage
  // may be switched off: then nothing is kept and nothing is found.
  const areas = ['localStorage', 'sessionStorage'];
  function storage(n) {
    try { return window[areas[n]]; } catch (e) { return null; }
  }
  // Both areas as [[area, key, text], ...] for C++ to look through.
  function stored() {
    const out = [];
    areas.forEach((name, n) => {
      const s = storage(n);
      if (!s) return;
      for (let i = 0; i < s.length; i++) out.push([n, s.key(i), s.getItem(s.key(i))]);
    });
    return JSON.stringify(out);
  }
  // A full storage would keep an older copy under the key: drop it instead.
  // C++ hears of every refusal, and of a key taken again after one.
  const refused = new Set();
  function keep(n, key, text) {
    const s = storage(n);
    let ok = false;
    if (s) try { s.setItem(key, text); ok = true; } catch (e) { s.removeItem(key); }
    if (ok && !refused.delete(key)) return;
    if (!ok) refused.add(key);
    setTimeout(() => send('kept', ok ? 1 : 0, 0, key), 0);
  }
  let unsaved = false;
  // The draws of the robustness card run in slices, each its own task, so
  // input that waits goes first; after 8 ms of slices the next waits for a
  // frame, so frames keep coming while the draws run.
  const slices = new MessageChannel();
  let sliceMs = 0;
  slices.port1.onmessage = () => {
    const t = performance.now();
    send('draws', 0, 0, '');
    sliceMs += performance.now() - t;
  };
  function nextSlice() {
    if (sliceMs < 8) return slices.port2.postMessage(0);
    requestAnimationFrame(() => { sliceMs = 0; slices.port2.postMessage(0); });
  }

  // Markup into an element that shows nearly the same already: only the nodes
  // that differ are touched, and the rest keeps its style, layout and focus.
  function update(el, markup) {
    const t = document.createElement('template');
    t.innerHTML = markup;
    sync(el, t.content);
  }
  function sync(to, from) {
    let a = to.firstChild;
    let b = from.firstChild;
    while (a && b) {
      const nextA = a.nextSibling;
      const nextB = b.nextSibling;
      if (a.nodeType !== b.nodeType || a.nodeName !== b.nodeName) {
        to.replaceChild(b, a);
      } else if (a.nodeType !== Node.ELEMENT_NODE) {
        if (a.nodeValue !== b.nodeValue) a.nodeValue = b.nodeValue;
      } else {
        for (const at of [...a.attributes]) if (!b.hasAttribute(at.name)) a.removeAttribute(at.name);
        for (const at of b.attributes) if (a.getAttribute(at.name) !== at.value) a.setAttribute(at.name, at.value);
        // A slider moved by hand no longer follows its value attribute: it
        // takes the value as a fresh one would.
        if (a.type === 'range' && a.value !== b.value) a.value = b.value;
        sync(a, b);
      }
      a = nextA;
      b = nextB;
    }
    while (a) { const next = a.nextSibling; a.remove(); a = next; }
    while (b) { const next = b.nextSibling; to.appendChild(b); b = next; }
  }

  // Row n of a step's comparison rows: they come in sets of equal size, all
  // but the last full, so the first set's size finds the set and the place.
  function rowAt(el, n) {
    const first = el.firstElementChild;
    if (!first || first.className !== 'rowset') return el.children[n];
    const set = el.children[Math.floor(n / first.childElementCount)];
    return set && set.children[n % first.childElementCount];
  }

  function apply(patches) {
    for (const [kind, id, text, n] of patches) {
      switch (kind) {
        case 'h': $(id).innerHTML = text; break;
        // A text set again as it was would still be laid out anew.
        case 't': { const el = $(id); if (el.textContent !== text) el.textContent = text; break; }
        case 'c': $(id).className = text; break;
        case 'u': update($(id), text); break;
        case 'v': $(id).value = text; break;
        case 'o': { const s = $(id); s.innerHTML = text; s.selectedIndex = n; break; }
        case 'r': {
          const row = rowAt($(id), n);
          if (row) {
            row.querySelector('.read').textContent = text;
            row.querySelector('input').setAttribute('aria-valuetext', text);
          }
          break;
        }
        case 'rc': { const row = rowAt($(id), n); if (row && row.className !== text) row.className = text; break; }
        case 'thumb': {
          const row = rowAt($(id), n);
          if (!row) break;
          // A value between the whole positions (a group's) needs a slider of any step.
          const input = row.querySelector('input');
          input.step = Number.isInteger(Number(text)) ? '1' : 'any';
          input.value = text;
          break;
        }
        case 'marks': { const row = rowAt($(id), n); if (row) row.style.setProperty('--ok', text); break; }
        case 'on': for (const el of $(id).children) el.classList.toggle('on', el.dataset.on === text); break;
        case 'top': window.scrollTo({ top: 0, behavior: 'smooth' }); break;
        case 'edges': scheduleEdges(); break;
        case 'alert': alert(text); break;
        case 'download': { const at = text.indexOf('\n'); download(id, text.slice(at + 1), text.slice(0, at)); break; }
        case 'pick': $(id).click(); break;
        case 'read': readPicked(id, n, text === 'frame'); break;
        case 'print': window.print(); break;
        case 'flag': {
          const row = n < 0 ? $(id).closest('.row') : rowAt($(id), n);
          if (row) flag(row, n < 0 ? $(id) : row.querySelector('input'), text);
          break;
        }
        case 'undo': $('undo').disabled = !(n & 1); $('redo').disabled = !(n & 2); break;
        case 'unsaved': unsaved = n === 1; break;
        case 'store': keep(n, id, text); break;
        case 'forget': { const s = storage(n); if (s) s.removeItem(id); break; }
        case 'tick': setTimeout(() => send('tick', 0, Date.now(), ''), n); break;
        case 'reread': setTimeout(() => send('stored', 0, Date.now(), stored()), n); break;
        case 'report': printReport(text); break;
        case 'edit': document.execCommand(text); break;
        case 'focus': {
          const el = text === 'row' ? rowAt($(id), n)?.querySelector('input') : $(id);
          if (el) el.focus();
          break;
        }
        case 'draws': nextSlice(); break;
        case 'busy':
          $('busy').textContent = text;
          document.body.classList.toggle('busy', text !== '');
          document.body.setAttribute('aria-busy', String(text !== ''));
          break;
      }
    }
  }

  // An unattached link to an in-memory object; the host decides where it lands.
  function download(name, text, type) {
    const url = URL.createObjectURL(new Blob([text], { type }));
    const a = document.createElement('a');
    a.href = url;
    a.download = name;
    a.click();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
  }

  // Measures the hierarchy diagram and lets C++ draw its connectors.
  // One drawing per frame however many renders asked for it during the frame.
  let edgesPending = false;
  function scheduleEdges() {
    if (edgesPending) return;
    edgesPending = true;
    requestAnimationFrame(() => {
      edgesPending = false;
      const graph = $('ahpGraph');
      // A hidden diagram has no layout; showing its step draws it.
      if (!graph || !graph.offsetParent) return;
      if (broken || !wasm) return;
      const mark = since.length;
      try {
        drawEdges(graph, $('ahpEdges'));
      } catch (e) {
        since.length = Math.min(since.length, mark);
        recover('edges');
      }
    });
  }

  function drawEdges(graph, layer) {
    if (!layer) return;
    // The size set by the last drawing is part of the graph's scrollable
    // extent; back to the style sheet's 100% first, or the extent could never
    // shrink when the window grows.
    layer.style.width = '';
    layer.style.height = '';
    const g = graph.getBoundingClientRect();
    const nodes = graph.querySelectorAll('[data-hnode]');
    const nums = new Float64Array(10 + 5 * nodes.length);
    nums.set([g.left, g.top, g.width, g.height, graph.scrollLeft, graph.scrollTop,
      graph.scrollWidth, graph.scrollHeight, graph.clientWidth, graph.clientHeight]);
    const kinds = { goal: 0, criterion: 1, alternative: 2 };
    nodes.forEach((el, i) => {
      const r = el.getBoundingClientRect();
      nums.set([kinds[el.dataset.hnode] ?? 2, r.left, r.top, r.width, r.height], 10 + 5 * i);
    });
    const t = performance.now();
    const b = output(edgesCall(nums));
    since.push({ at: Date.now(), edges: nums });
    sinceMs += performance.now() - t;
    const size = new DataView(b.buffer, b.byteOffset, 16);
    const w = size.getFloat64(0, true);
    const h = size.getFloat64(8, true);
    const paths = decoder.decode(b.subarray(16));
    layer.setAttribute('viewBox', '0 0 ' + w + ' ' + h);
    layer.setAttribute('width', w);
    layer.setAttribute('height', h);
    // The layer covers the whole scrollable extent, so curves stay on their
    // nodes when a row of nodes is wider than the graph box.
    layer.style.width = w + 'px';
    layer.style.height = h + 'px';
    layer.innerHTML = paths;
  }

  // The connectors for a layout measured by the page: a call of its own,
  // which can make stores (and so is a call to run again after a failure).
  function edgesCall(nums) {
    const ptr = wasm.wb_numbers(nums.length);
    new Float64Array(wasm.memory.buffer, ptr, nums.length).set(nums);
    return wasm.wb_edges();
  }

  // The report is laid out off screen at the printed width, so its diagram's
  // connectors are drawn for the layout that prints; the print styles show it
  // alone. Afterwards the page is as it was: step, scroll position, focus.
  function printReport(markup) {
    const x = window.scrollX;
    const y = window.scrollY;
    const focused = document.activeElement;
    const report = document.createElement('div');
    report.className = 'report';
    report.innerHTML = markup;
    document.body.appendChild(report);
    try {
      drawEdges(report.querySelector('.ahp-graph'), report.querySelector('.ahp-edges'));
      window.print();
    } finally {
      report.remove();
      window.scrollTo(x, y);
      if (focused && focused !== document.activeElement) focused.focus({ preventScroll: true });
    }
  }

  // The local day as yyyymmdd, which dates the report.
  const today = () => {
    const d = new Date();
    return d.getFullYear() * 10000 + (d.getMonth() + 1) * 100 + d.getDate();
  };
  const index = (el) => parseInt(el.dataset.i, 10) || 0;
  const act = (el) => el.dataset.act || el.id;

  document.addEventListener('click', (e) => {
    const el = e.target.closest('[data-act]');
    if (!el || el.tagName === 'INPUT' || el.tagName === 'SELECT') return;
    // A click carries its element's number, or else the local day (yyyymmdd),
    // which dates the report: the module has no clock.
    const n = el.dataset.n ? Number(el.dataset.n) : today();
    send('click:' + el.dataset.act, index(el), n, el.dataset.view || '');
  });
  document.addEventListener('input', (e) => {
    const el = e.target;
    if (act(el)) send('input:' + act(el), index(el), Number(el.value), el.value);
  });
  document.addEventListener('change', (e) => {
    const el = e.target;
    if (el.type === 'file') return pickFiles(el);
    // A slider's change from a key press says so: a run of key presses on
    // one slider is one step, which ends when the slider is left.
    const text = el.type === 'range' && keyed === el ? 'key' : el.value;
    if (act(el)) send('change:' + act(el), el.tagName === 'SELECT' ? el.selectedIndex : index(el), Number(el.value), text);
  });
  let keyed = null;  // the slider of a run of key presses
  function endKeyRun() {
    const el = keyed;
    keyed = null;
    if (el && el.isConnected) send('change:' + act(el), index(el), Number(el.value), '');
  }
  document.addEventListener('keydown', (e) => {
    if (e.target.type !== 'range' || e.ctrlKey || e.metaKey || e.altKey) return;
    if (keyed !== e.target) endKeyRun();
    keyed = e.target;
  }, true);
  document.addEventListener('pointerdown', endKeyRun, true);
  // Left: after the render that may have taken it away, the run ends.
  document.addEventListener('focusout', (e) => {
    const el = e.target;
    if (el === keyed) setTimeout(() => { if (keyed === el) endKeyRun(); }, 0);
  });
  // Ctrl or Cmd with a key goes to C++, which is told whether a text field
  // has it; what C++ takes, the browser does not do.
  const typing = (el) => el.matches('input[type=text], textarea, [contenteditable]');
  document.addEventListener('keydown', (e) => {
    if (e.key === 'Enter' && !e.isComposing) send('enter', 0, 0, e.target.id || '');
    else if ((e.ctrlKey || e.metaKey) && !e.altKey) {
      if (send('key', e.shiftKey ? 1 : 0, typing(e.target) ? 1 : 0, e.key)) e.preventDefault();
    }
  });
  window.addEventListener('resize', scheduleEdges);
  // Leaving with unsaved work: the browser asks, the desktop program asks in
  // its own dialog.
  // A page that goes without this question first is being torn down (its
  // process ends), not closed: then C++ leaves the recovery copy in place.
  // The question counts until the user works on in the page again.
  let closing = false;
  window.addEventListener('beforeunload', (e) => {
    closing = true;
    if (!unsaved) return;
    e.preventDefault();
    e.returnValue = '';
  });
  for (const type of ['pointerdown', 'keydown']) window.addEventListener(type, () => { closing = false; }, true);
  // The desktop program asked its own question and the user kept the window
  // ("Otkaži", or a save that did not happen): no close is coming, and a
  // page torn down later is a crash, whose copy must stay.
  window.addEventListener('ahp-close-cancelled', () => { closing = false; });
  // It closes without saving: the copy goes now, not in a teardown that the
  // program's end may cut short.
  window.addEventListener('ahp-close-discard', () => { closing = true; send('hide', 1, Date.now(), ''); });
  window.addEventListener('pagehide', () => send('hide', closing ? 1 : 0, Date.now(), ''));
  window.addEventListener('pageshow', (e) => { if (e.persisted) send('show', 0, 0, ''); });
  // The desktop program could not save a download (cancelled or not written).
  window.addEventListener('ahp-download-failed', (e) => send('download-failed', 0, 0, String((e.detail && e.detail.name) || '')));

  // A picked file's size goes first (chosen:<input>, with its place among
  // the files picked and its name); C++ answers with a read patch for each
  // file it takes. Files are read one at a time, in the order asked, each sent
  // as one event (read:<input>): the file name's bytes (their count as the
  // index), then the file's. A file that cannot be read comes as no bytes.
  const picked = {};
  let reads = Promise.resolve();
  function pickFiles(input) {
    picked[input.id] = Array.from(input.files || []);
    input.value = '';  // the same file chosen again is read again
    picked[input.id].forEach((f, k) => send('chosen:' + input.id, k, f.size, f.name));
  }
  function readPicked(id, k, afterFrame) {
    const file = (picked[id] || [])[k];
    if (!file) return;
    const sendFile = (buf) => {
      const name = Uint8Array.from(wtf8(file.name));
      const parts = [name, new Uint8Array(buf)];
      // The busy state is painted before the read takes the thread.
      if (afterFrame) requestAnimationFrame(() => setTimeout(() => send('read:' + id, name.length, k, parts), 0));
      else send('read:' + id, name.length, k, parts);
    };
    // The chain goes on after a failure: the module's own is handled in send.
    reads = reads.then(() => file.arrayBuffer())
      .then(sendFile, () => sendFile(new ArrayBuffer(0))).catch(() => {});
  }

  // The first copy is of the module as it starts, so even the start can be
  // put back. A page that cannot start says so where it shows its state.
  compileModule().then(() => {
    wasm = instantiate();
    keepMemory();
    const early = waiting;
    waiting = null;
    send('start', Math.floor(Math.random() * 0x7fffffff), Date.now(), stored());
    for (const e of early) send(...e);
    performance.mark('ahp-started');
    requestAnimationFrame(() => setTimeout(() => performance.mark('ahp-painted'), 0));
  }, () => {
    $('busy').textContent = 'Program ne može da se pokrene u ovom pregledaču (nije uspelo raspakivanje ili prevođenje modula).';
  });
})();
