// A small seeded generator (xorshift32), so that samples can be drawn again.
'use strict';

function random(seed) {
  let x = seed >>> 0 || 1;
  return () => { x ^= x << 13; x >>>= 0; x ^= x >>> 17; x ^= x << 5; x >>>= 0; return x / 4294967296; };
}

module.exports = { random };
