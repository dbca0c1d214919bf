'use strict';
// Readers for what clients send: a peer's value is taken only when it has the expected form and
// lies in range; otherwise the reader says so (undefined) and the caller drops the event or
// keeps its default.

const isObject = (v) => v !== null && typeof v === 'object' && !Array.isArray(v);

// An integer, bare or quoted as the game's readers accept it, within [min, max].
function int(value, min, max) {
  let v = value;
  if (typeof v === 'string' && /^\s*-?\d{1,10}\s*$/.test(v)) v = Number(v);
  if (typeof v !== 'number' || !Number.isInteger(v) || v < min || v > max) return undefined;
  return v;
}

// A finite JSON number within [min, max].
function num(value, min, max) {
  if (typeof value !== 'number' || !Number.isFinite(value) || value < min || value > max) return undefined;
  return value;
}

// A text of at most `max` characters, control characters removed; undefined for a non-string.
function text(value, max) {
  if (typeof value !== 'string') return undefined;
  // eslint-disable-next-line no-control-regex
  const clean = value.replace(/[\u0000-\u001f\u007f]/g, '');
  return clean.length > max ? undefined : clean;
}

function orDefault(value, fallback) {
  return value === undefined ? fallback : value;
}

module.exports = { isObject, int, num, text, orDefault };
