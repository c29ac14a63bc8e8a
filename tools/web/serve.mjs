// Serves the web build on the loopback interface with the MIME types the
// browser insists on (application/wasm for the module), gzip when asked for,
// and no caching, so a rebuilt game is what the next reload gets.
//
//   node tools/web/serve.mjs --dir build/web/app/web [--port 8080] [--host 127.0.0.1]
//
// Port 0 picks a free one. The first line on standard output says where it listens.
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, resolve, sep } from 'node:path';
import { gzipSync } from 'node:zlib';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.json': 'application/json',
  '.png': 'image/png',
  '.ico': 'image/x-icon',
  '.css': 'text/css; charset=utf-8',
  '.txt': 'text/plain; charset=utf-8',
  '.ttc': 'font/collection',
};

function parseArgs(argv) {
  const options = { dir: 'build/web/app/web', port: 8080, host: '127.0.0.1' };
  for (let i = 0; i < argv.length; i++) {
    const [name, inline] = argv[i].split(/=(.*)/s, 2);
    const value = () => inline ?? argv[++i];
    if (name === '--dir') options.dir = value();
    else if (name === '--port') options.port = Number(value());
    else if (name === '--host') options.host = value();
    else throw new Error(`unknown option ${argv[i]}`);
  }
  if (!Number.isInteger(options.port) || options.port < 0 || options.port > 65535) throw new Error('bad --port');
  return options;
}

// Compressed copies, redone when a file changes.
const gzipped = new Map();

async function answer(root, request, response) {
  if (request.method !== 'GET' && request.method !== 'HEAD') {
    response.writeHead(405, { Allow: 'GET, HEAD' }).end();
    return;
  }
  let path;
  try {
    path = decodeURIComponent(new URL(request.url, 'http://x').pathname);
  } catch {
    response.writeHead(400).end('bad path\n');
    return;
  }
  if (path.endsWith('/')) path += 'index.html';
  const file = resolve(root, '.' + path);
  // Nothing outside the served folder, whatever the path says.
  if (file !== root && !file.startsWith(root + sep)) {
    response.writeHead(404).end('not found\n');
    return;
  }
  let info;
  try {
    info = await stat(file);
  } catch {
    info = null;
  }
  if (!info || !info.isFile()) {
    response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
    return;
  }
  const headers = {
    'Content-Type': TYPES[extname(file)] ?? 'application/octet-stream',
    'Cache-Control': 'no-cache',
    'X-Content-Type-Options': 'nosniff',
  };
  let body = await readFile(file);
  if (/\bgzip\b/.test(request.headers['accept-encoding'] ?? '') && body.length > 1024) {
    const key = `${file}:${info.mtimeMs}:${info.size}`;
    if (!gzipped.has(key)) gzipped.set(key, gzipSync(body));
    body = gzipped.get(key);
    headers['Content-Encoding'] = 'gzip';
    headers.Vary = 'Accept-Encoding';
  }
  headers['Content-Length'] = body.length;
  response.writeHead(200, headers);
  response.end(request.method === 'HEAD' ? undefined : body);
}

const options = parseArgs(process.argv.slice(2));
const root = resolve(options.dir);
const server = createServer((request, response) => {
  answer(root, request, response).catch((error) => {
    console.error(`serve: ${error.message}`);
    if (!response.headersSent) response.writeHead(500);
    response.end();
  });
});
server.listen(options.port, options.host, () => {
  const { port } = server.address();
  console.log(`Serving ${join(options.dir)} on http://${options.host}:${port}/`);
});
// Open keep-alive connections would hold a graceful close; there is nothing to finish.
for (const signal of ['SIGINT', 'SIGTERM']) process.on(signal, () => process.exit(0));
