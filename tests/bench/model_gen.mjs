// Deterministic models of any size for benchmarks: every pair judged, in the
// model file format the page loads.
export function makeModel(nc, na) {
  const crits = Array.from({ length: nc }, (_, i) => `Kriterijum ${i + 1}`);
  const alts = Array.from({ length: na }, (_, i) => `Alternativa ${i + 1}`);
  let seed = 12345;
  const next = () => {
    seed = (seed * 1103515245 + 12345) % 2147483648;
    return (seed % 17) - 8;
  };
  const store = (names) => {
    const s = {};
    for (let i = 0; i < names.length; i++)
      for (let j = i + 1; j < names.length; j++) s[`${names[i]}|${names[j]}`] = next();
    return s;
  };
  const ac = {};
  for (const c of crits) ac[c] = store(alts);
  return { goal: `Model ${nc}×${na}`, crits, alts, cc: store(crits), ac };
}
