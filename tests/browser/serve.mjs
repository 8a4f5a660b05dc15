// Serves a built page with the server players use (scripts/web-serve.py: files
// sent compressed, no folder listing), on a free port of 127.0.0.1.
import { spawn } from 'node:child_process';
import path from 'node:path';
import readline from 'node:readline';
import { fileURLToPath } from 'node:url';

const server = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../scripts/web-serve.py');

// Resolves to { url, close() } once the server listens.
export function serveFolder(folder) {
  const child = spawn('python3', [server, '--port', '0', '--quiet', folder], {
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  return new Promise((resolve, reject) => {
    child.once('error', reject);
    child.once('exit', (code) => reject(new Error(`web-serve.py ended with ${code} before it listened`)));
    readline.createInterface({ input: child.stdout }).once('line', (url) => {
      resolve({ url, close: () => child.kill() });
    });
  });
}
