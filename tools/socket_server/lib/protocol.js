'use strict';
// Engine.IO 4 and socket.io 5 packets as text frames, by the protocol's own parsers.

const eio = require('engine.io-parser');
const sio = require('socket.io-parser');

const ENDPOINT = '/socket.io/?EIO=4&transport=websocket';

function encodeEngine(type, data) {
  let out = '';
  eio.encodePacket({ type, data }, false, (encoded) => { out = encoded; });
  return out;
}

function encodeSocket(packet) {
  const encoded = new sio.Encoder().encode(packet);
  if (encoded.length !== 1 || typeof encoded[0] !== 'string') throw new Error('binary packet');
  return encoded[0];
}

// One event on namespace "/" as the text frame that carries it; no payload when data is undefined.
function eventText(event, data) {
  const array = data === undefined ? [event] : [event, data];
  return encodeEngine('message', encodeSocket({ type: sio.PacketType.EVENT, nsp: '/', data: array }));
}

// The Engine.IO packet of a received text frame: {type, data}.
function decodeEngine(text) {
  return eio.decodePacket(text);
}

// A connection's Socket.IO decoder: fed the MESSAGE packets' data in arrival order, text
// packets and the binary frames of a binary event's attachments, it hands onPacket each whole
// packet {type, nsp, id, data}, a binary event once its last attachment has arrived (as an
// EVENT). `add` throws on a packet the parser refuses.
function socketDecoder(onPacket) {
  const decoder = new sio.Decoder();
  decoder.on('decoded', onPacket);
  return decoder;
}

// What the protocol's parsers make of a received text frame.
function decodeText(text) {
  const engine = eio.decodePacket(text);
  const out = { engineType: engine.type };
  if (typeof engine.data === 'string') out.engineData = engine.data;
  if (engine.type !== 'message') return out;
  try {
    if (typeof engine.data !== 'string') throw new Error('no socket packet');
    const p = new sio.Decoder().decodeString(engine.data);
    out.socket = { type: p.type, nsp: p.nsp, id: p.id === undefined ? null : p.id };
    if (p.attachments !== undefined) out.socket.attachments = p.attachments;
    if (p.data !== undefined) out.socket.data = p.data;
  } catch (e) {
    out.socketError = String(e.message || e);
  }
  return out;
}

module.exports = { ENDPOINT, PacketType: sio.PacketType, encodeEngine, encodeSocket, eventText, decodeEngine, decodeText, socketDecoder };
