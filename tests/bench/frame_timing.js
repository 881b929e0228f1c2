// Timing of slider events as the user waits for them, run inside the page
// (by the Chromium bench through playwright and by the desktop bench through
// the shell's test flavour). One event per frame, as a drag sends them:
// "handler" is the event's listener (the module and the patches applied),
// "layout" the style and layout it makes the browser do, "frame" the rest of
// the next frame until its rendering work is done (paint, commit). "busy" is
// their sum: what the event costs the page's thread. Returns milliseconds.
// With what = "text", each event changes only one visible text node instead:
// the floor of any visible update on the same page.
async function ahpFrameTiming(events, what) {
  const slider = document.querySelector('#critCmp input[type=range]');
  const heading = document.querySelector('#s1 h2');
  const act = what === 'text'
    ? (k) => { heading.textContent = k % 2 ? 'Poređenje kriterijuma' : 'Poređenje kriterijuma.'; }
    : (k) => {
      slider.value = String((k % 17) - 8);
      slider.dispatchEvent(new Event('input', { bubbles: true }));
    };
  const nextFrameDone = () => new Promise((resolve) => {
    requestAnimationFrame(() => {
      const r = performance.now();
      // A message posted in the frame's callback runs after the frame's own
      // rendering steps.
      const ch = new MessageChannel();
      ch.port1.onmessage = () => resolve([r, performance.now()]);
      ch.port2.postMessage(0);
    });
  });
  const one = async (k) => {
    const a = performance.now();
    act(k);
    const b = performance.now();
    void document.body.offsetHeight;
    const c = performance.now();
    const [r, m] = await nextFrameDone();
    return { handler: b - a, layout: c - b, frame: m - r, busy: (c - a) + (m - r) };
  };
  for (let k = 0; k < events; k++) await one(k);  // warm-up: the optimising tier, caches
  const runs = [];
  for (let k = 0; k < events; k++) runs.push(await one(k));
  const stats = (key) => {
    const s = runs.map((x) => x[key]).sort((p, q) => p - q);
    return { median: s[Math.floor(s.length / 2)], p95: s[Math.floor(s.length * 0.95)] };
  };
  return { handler: stats('handler'), layout: stats('layout'), frame: stats('frame'), busy: stats('busy') };
}
