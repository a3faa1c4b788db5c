// Drives `dulko lsp` with the protocol's own client library, as an editor would, and
// checks each answer. Usage: node lsp_client_e2e.js DULKO FIXTURE_DIR WORK_DIR
// Exits 0 when every check holds; prints the first failed check otherwise.
'use strict';

const assert = require('node:assert/strict');
const { spawn, spawnSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const { pathToFileURL } = require('node:url');
const rpc = require('vscode-jsonrpc/node');
const proto = require('vscode-languageserver-protocol/node');

const [dulko, fixtures, work] = process.argv.slice(2);

// Text edits as an editor applies them: positions in UTF-16 units, applied back to front.
function offsetAt(text, position) {
  let offset = 0;
  for (let line = 0; line < position.line; line++) {
    const feed = text.indexOf('\n', offset);
    if (feed < 0) return text.length;
    offset = feed + 1;
  }
  const lineEnd = text.indexOf('\n', offset);
  return Math.min(offset + position.character, lineEnd < 0 ? text.length : lineEnd + 1);
}

function applyEdits(text, edits) {
  const spans = edits.map((e) => [offsetAt(text, e.range.start), offsetAt(text, e.range.end), e.newText]);
  spans.sort((a, b) => b[0] - a[0] || b[1] - a[1]);
  for (const [start, end, newText] of spans) text = text.slice(0, start) + newText + text.slice(end);
  return text;
}

function withTimeout(promise, ms, what) {
  let timer;
  const timeout = new Promise((_, reject) => {
    timer = setTimeout(() => reject(new Error(`timed out waiting for ${what}`)), ms);
  });
  return Promise.race([promise, timeout]).finally(() => clearTimeout(timer));
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

function checkDiagnostic(d) {
  assert.equal(d.source, 'dulko');
  assert.ok(d.severity === 1 || d.severity === 2, `severity ${d.severity}`);
  assert.ok(typeof d.code === 'string' || (d.code === undefined && d.severity === 2), JSON.stringify(d));
  assert.ok(typeof d.message === 'string' && d.message.length > 0);
  for (const key of Object.keys(d)) {
    assert.ok(['range', 'severity', 'code', 'source', 'message', 'relatedInformation'].includes(key), key);
  }
  assert.ok(d.range.start.line <= d.range.end.line);
}

// The diagnostics that a server started afresh publishes for one document.
async function freshDiagnostics(dulkoPath, cwd, env, uri, text) {
  const child = spawn(dulkoPath, ['lsp'], { cwd, env, stdio: ['pipe', 'pipe', 'inherit'] });
  const exited = new Promise((resolve) => child.on('exit', resolve));
  const connection = proto.createProtocolConnection(
    new rpc.StreamMessageReader(child.stdout),
    new rpc.StreamMessageWriter(child.stdin),
  );
  const first = new Promise((resolve) => {
    connection.onNotification(proto.PublishDiagnosticsNotification.type, (params) => {
      if (params.uri === uri) resolve(params);
    });
  });
  connection.listen();
  await connection.sendRequest(proto.InitializeRequest.type, { processId: process.pid, rootUri: null, capabilities: {} });
  connection.sendNotification(proto.InitializedNotification.type, {});
  connection.sendNotification(proto.DidOpenTextDocumentNotification.type, {
    textDocument: { uri, languageId: 'vhdl', version: 1, text },
  });
  const published = await withTimeout(first, 60000, 'a fresh server');
  await connection.sendRequest(proto.ShutdownRequest.type);
  connection.sendNotification(proto.ExitNotification.type);
  await withTimeout(exited, 20000, 'the fresh server to exit');
  connection.dispose();
  return published.diagnostics;
}

async function main() {
  fs.rmSync(work, { recursive: true, force: true });
  const plain = path.join(work, 'plain');
  const mapped = path.join(work, 'mapped');
  const broken = path.join(work, 'broken');
  const project = path.join(work, 'project');
  const waived = path.join(work, 'waived');
  const cwd = path.join(work, 'cwd');
  for (const dir of [plain, mapped, broken, project, path.join(waived, 'sub'), cwd]) fs.mkdirSync(dir, { recursive: true });
  // The server's working directory holds the configuration of documents that are no files.
  fs.writeFileSync(path.join(cwd, 'dulko.yaml'), 'rule:\n  entity_004:\n    disable: true\n');
  const source = fs.readFileSync(path.join(fixtures, 'findings.vhd'), 'utf8');
  const docPath = path.join(plain, 'findings.vhd');
  fs.writeFileSync(docPath, source);
  fs.writeFileSync(path.join(mapped, 'libmap.toml'), "[libraries]\ndesign.files = ['*.vhd']\n");
  fs.writeFileSync(path.join(mapped, 'unit.vhd'), source);
  fs.writeFileSync(path.join(broken, 'libmap.toml'), '[libraries\nnot toml at all = = =\n');
  fs.writeFileSync(path.join(broken, 'unit.vhd'), source);
  const uri = pathToFileURL(docPath).href;

  const child = spawn(dulko, ['lsp'], {
    cwd,
    env: { ...process.env, XDG_CACHE_HOME: path.join(work, 'cache') },
    stdio: ['pipe', 'pipe', 'inherit'],
  });
  const exited = new Promise((resolve) => child.on('exit', (code, signal) => resolve({ code, signal })));
  // Error answers without an id (framing faults) reach the client's logger only.
  const rpcErrors = [];
  const logger = {
    error: (message) => {
      const at = message.indexOf('Received response message without id');
      if (at >= 0) rpcErrors.push(JSON.parse(message.slice(message.indexOf('{'))));
    },
    warn: () => {},
    info: () => {},
    log: () => {},
  };
  const connection = proto.createProtocolConnection(
    new rpc.StreamMessageReader(child.stdout),
    new rpc.StreamMessageWriter(child.stdin),
    logger,
  );

  const published = [];
  const waiters = [];
  const logs = [];
  const shown = [];
  connection.onNotification(proto.PublishDiagnosticsNotification.type, (params) => {
    published.push(params);
    for (const waiter of waiters.splice(0)) waiter();
  });
  connection.onNotification(proto.LogMessageNotification.type, (params) => logs.push(params));
  connection.onNotification(proto.ShowMessageNotification.type, (params) => shown.push(params));
  connection.listen();

  // Resolves with the first publish after `from` (an index into `published`) that matches.
  function nextPublish(matches, from = 0, what = 'diagnostics') {
    return withTimeout(
      new Promise((resolve) => {
        const look = () => {
          const found = published.slice(from).find(matches);
          if (found) resolve(found);
          else waiters.push(look);
        };
        look();
      }),
      60000,
      what,
    );
  }

  // Requests before initialize are refused by the lifecycle gate.
  await assert.rejects(
    connection.sendRequest(proto.DocumentFormattingRequest.type, { textDocument: { uri }, options: {} }),
    (error) => error.code === -32002 && error.message === 'Server not initialized',
  );

  const init = await connection.sendRequest(proto.InitializeRequest.type, {
    processId: process.pid,
    rootUri: pathToFileURL(work).href,
    capabilities: {},
    initializationOptions: { waiverFile: 42 },
  });
  assert.equal(
    JSON.stringify(init),
    JSON.stringify({
      capabilities: {
        textDocumentSync: 1,
        codeActionProvider: { codeActionKinds: ['quickfix', 'source.fixAll', 'source.organizeImports', 'refactor.move'] },
        documentFormattingProvider: true,
        documentRangeFormattingProvider: true,
      },
      serverInfo: { name: 'dulko', version: '0.14.6' },
    }),
  );
  connection.sendNotification(proto.InitializedNotification.type, {});

  // Unknown requests get "Method not found"; unknown notifications are ignored.
  connection.sendNotification('textDocument/didSave', { textDocument: { uri } });
  await assert.rejects(connection.sendRequest('textDocument/hover', { textDocument: { uri }, position: { line: 0, character: 0 } }),
    (error) => error.code === -32601 && error.message === 'Method not found');

  // Framing faults: each bad frame is answered with a parse error, and what follows it is
  // served. The bad frame's request would end the session if it were ever served.
  const payload = JSON.stringify({ jsonrpc: '2.0', id: 900, method: 'shutdown' });
  const sized = (delta) => `Content-Length: ${Buffer.byteLength(payload) + delta}\r\n\r\n${payload}`;
  const badFrames = [
    ['no Content-Length', `Content-Type: application/vscode-jsonrpc; charset=utf-8\r\n\r\n${payload}`],
    ['not a number', `Content-Length: twelve\r\n\r\n${payload}`],
    ['negative', `Content-Length: -5\r\n\r\n${payload}`],
    ['short', sized(-7)],
    ['long', sized(30)],
  ];
  for (const [name, bytes] of badFrames) {
    const before = rpcErrors.length;
    child.stdin.write(bytes);
    await assert.rejects(
      connection.sendRequest('textDocument/hover', { textDocument: { uri }, position: { line: 0, character: 0 } }),
      (error) => error.code === -32601,
      name,
    );
    await withTimeout((async () => { while (rpcErrors.length === before) await sleep(10); })(), 20000, `the answer to ${name}`);
    assert.equal(rpcErrors.length, before + 1, name);
    assert.equal(rpcErrors[before].code, -32700, name);
  }

  // Open: the diagnostics of version 1, then the one-time library-map notice.
  connection.sendNotification(proto.DidOpenTextDocumentNotification.type, {
    textDocument: { uri, languageId: 'vhdl', version: 1, text: source },
  });
  const first = await nextPublish((p) => p.uri === uri && p.version === 1, 0, 'diagnostics of version 1');
  first.diagnostics.forEach(checkDiagnostic);
  const codes = first.diagnostics.map((d) => d.code);
  for (const expected of ['entity_004', 'process_012', 'library_008', 'signal_001']) {
    assert.ok(codes.includes(expected), `missing ${expected} in ${codes}`);
  }
  const entity = first.diagnostics.find((d) => d.code === 'entity_004');
  assert.deepEqual(entity.range.start, { line: 3, character: 0 });
  assert.equal(entity.message, 'Change "ENTITY" to "entity"');
  assert.equal(entity.severity, 1);
  const layout = first.diagnostics.find((d) => d.code === 'signal_001');
  assert.deepEqual(layout.range, { start: { line: 9, character: 0 }, end: { line: 9, character: 27 } });
  await withTimeout((async () => { while (shown.length === 0) await sleep(20); })(), 20000, 'the notice');
  assert.equal(shown.length, 1);
  assert.equal(shown[0].type, 3);
  assert.ok(shown[0].message.startsWith('dulko: no libmap.toml found, so the lint rules that need to know each file\'s library are off. See '));
  assert.ok(shown[0].message.endsWith('project-setup/'));
  assert.deepEqual(logs, [{ type: 3, message: 'dulko: diagnostics and formatting' }]);

  // Change: new text, new diagnostics for version 2.
  const fixedCase = source.replace('ENTITY', 'entity');
  let mark = published.length;
  connection.sendNotification(proto.DidChangeTextDocumentNotification.type, {
    textDocument: { uri, version: 2 },
    contentChanges: [{ text: 'stale text' }, { text: fixedCase }],
  });
  const second = await nextPublish((p) => p.uri === uri && p.version === 2, mark, 'diagnostics of version 2');
  assert.ok(!second.diagnostics.some((d) => d.code === 'entity_004'));
  assert.equal(second.diagnostics.length, first.diagnostics.length - 1);

  // Typing fast: 50 changes without waiting give one set for the last version, none after it.
  mark = published.length;
  let typed = fixedCase;
  for (let version = 3; version < 53; version++) {
    typed = typed.replace(/\n$/, '') + `\n-- edit ${version}\n`;
    connection.sendNotification(proto.DidChangeTextDocumentNotification.type, {
      textDocument: { uri, version },
      contentChanges: [{ text: typed }],
    });
  }
  await nextPublish((p) => p.uri === uri && p.version === 52, mark, 'diagnostics of version 52');
  await sleep(1500);
  const burst = published.slice(mark).filter((p) => p.uri === uri);
  const last = burst[burst.length - 1];
  assert.equal(last.version, 52, `last published version ${last.version}`);
  assert.equal(burst.filter((p) => p.version === 52).length, 1);
  for (let i = 1; i < burst.length; i++) assert.ok(burst[i - 1].version < burst[i].version, 'stale set published');
  // An older version arriving late is ignored.
  connection.sendNotification(proto.DidChangeTextDocumentNotification.type, {
    textDocument: { uri, version: 7 },
    contentChanges: [{ text: source }],
  });

  // Formatting: one whole-document edit whose result is what `dulko --stdin --fix` writes.
  const formatted = await connection.sendRequest(proto.DocumentFormattingRequest.type, {
    textDocument: { uri },
    options: { tabSize: 8, insertSpaces: false },
  });
  assert.equal(formatted.length, 1);
  const lines = typed.split('\n');
  assert.deepEqual(formatted[0].range, {
    start: { line: 0, character: 0 },
    end: { line: lines.length - 1, character: lines[lines.length - 1].length },
  });
  const cli = spawnSync(dulko, ['--stdin', '--fix'], { cwd: plain, input: typed, encoding: 'utf8' });
  assert.ok(cli.stdout.length > 0, cli.stderr);
  assert.equal(applyEdits(typed, formatted), cli.stdout);

  // Range formatting: lines 9 to 10 (the signal declaration) only.
  const ranged = await connection.sendRequest(proto.DocumentRangeFormattingRequest.type, {
    textDocument: { uri },
    range: { start: { line: 9, character: 2 }, end: { line: 11, character: 0 } },
    options: { tabSize: 2, insertSpaces: true },
  });
  assert.ok(ranged.length > 0);
  for (const edit of ranged) {
    assert.ok(edit.range.start.line >= 9 && edit.range.end.line <= 11, JSON.stringify(edit));
  }
  const rangedText = applyEdits(typed, ranged);
  const rangedLines = rangedText.split('\n');
  assert.deepEqual(rangedLines.slice(0, 9), lines.slice(0, 9));
  assert.ok(rangedLines.includes('  signal r_q : std_logic;'), rangedText);
  assert.deepEqual(rangedLines.slice(-8), lines.slice(-8));

  // Code action: the quick fix of process_012 at line 12, applied, removes that finding.
  const actions = await connection.sendRequest(proto.CodeActionRequest.type, {
    textDocument: { uri },
    range: { start: { line: 11, character: 14 }, end: { line: 11, character: 14 } },
    context: { diagnostics: [] },
  });
  const kinds = actions.map((a) => a.kind);
  const order = ['quickfix', 'refactor.move', 'source.organizeImports', 'source.fixAll'];
  for (let i = 1; i < kinds.length; i++) assert.ok(order.indexOf(kinds[i - 1]) <= order.indexOf(kinds[i]), `${kinds}`);
  const quick = actions.find((a) => a.title === 'process_012: Add *is* keyword');
  assert.ok(quick, JSON.stringify(actions.map((a) => a.title)));
  assert.deepEqual(Object.keys(quick), ['title', 'kind', 'edit', 'isPreferred']);
  assert.equal(quick.kind, 'quickfix');
  assert.equal(quick.isPreferred, true);
  assert.deepEqual(Object.keys(quick.edit), ['changes']);
  assert.ok(actions.some((a) => a.title === 'dulko: format line 12' && a.kind === 'quickfix' && !('isPreferred' in a)));
  const fixAll = actions.find((a) => a.kind === 'source.fixAll');
  assert.equal(fixAll.title, 'Fix all dulko findings');
  assert.equal(applyEdits(typed, fixAll.edit.changes[uri]), cli.stdout);
  const onlySource = await connection.sendRequest(proto.CodeActionRequest.type, {
    textDocument: { uri },
    range: { start: { line: 0, character: 0 }, end: { line: 0, character: 0 } },
    context: { diagnostics: [], only: ['source'] },
  });
  assert.deepEqual(onlySource, []);
  const applied = applyEdits(typed, quick.edit.changes[uri]);
  assert.ok(applied.includes('process (clk) is begin'), applied);
  mark = published.length;
  connection.sendNotification(proto.DidChangeTextDocumentNotification.type, {
    textDocument: { uri, version: 53 },
    contentChanges: [{ text: applied }],
  });
  const afterFix = await nextPublish((p) => p.uri === uri && p.version === 53, mark, 'diagnostics of version 53');
  assert.ok(!afterFix.diagnostics.some((d) => d.code === 'process_012'));
  assert.ok(afterFix.diagnostics.some((d) => d.code === 'process_016'));

  // Library maps: found, no notice and no warning; unreadable, the library-map warning.
  const mappedUri = pathToFileURL(path.join(mapped, 'unit.vhd')).href;
  const brokenUri = pathToFileURL(path.join(broken, 'unit.vhd')).href;
  mark = published.length;
  connection.sendNotification(proto.DidOpenTextDocumentNotification.type, {
    textDocument: { uri: mappedUri, languageId: 'vhdl', version: 1, text: source },
  });
  const mappedSet = await nextPublish((p) => p.uri === mappedUri, mark, 'diagnostics with a library map');
  assert.ok(!mappedSet.diagnostics.some((d) => d.code === undefined), JSON.stringify(mappedSet.diagnostics));
  assert.equal(mappedSet.diagnostics.length, first.diagnostics.length);
  connection.sendNotification(proto.DidOpenTextDocumentNotification.type, {
    textDocument: { uri: brokenUri, languageId: 'vhdl', version: 1, text: source },
  });
  const brokenSet = await nextPublish((p) => p.uri === brokenUri, mark, 'diagnostics with a broken library map');
  const warning = brokenSet.diagnostics.filter((d) => d.code === undefined);
  assert.equal(warning.length, 1);
  assert.equal(warning[0].severity, 2);
  assert.deepEqual(warning[0].range, { start: { line: 0, character: 0 }, end: { line: 0, character: 0 } });
  assert.ok(warning[0].message.startsWith("The rules that resolve names across files are not running: the project's library map could not be read. "));
  assert.equal(shown.length, 1, 'the notice is shown once');

  // Positions count UTF-16 units, for analysis findings too, and a lone carriage return
  // ends a line.
  fs.writeFileSync(path.join(project, 'libmap.toml'), "[libraries]\ndesign.files = ['*.vhd']\n");
  // Every file of the map is there before its project is set up.
  const withConstant = "package p is\n  constant k : bit := '0';\nend package p;\n";
  const withoutConstant = 'package p is\nend package p;\n';
  const userText = 'use work.p.all;\n\nentity u is\nend entity u;\n\narchitecture a of u is\n  signal s : bit := k;\nbegin\nend architecture a;\n';
  const pkgPath = path.join(project, 'pkg.vhd');
  fs.writeFileSync(pkgPath, withConstant);
  fs.writeFileSync(path.join(project, 'user.vhd'), userText);
  const emojiLine = "  constant s : string := \"\u{1F600}\"; constant c : bit := '1';";
  const emojiText = `package e is\n  constant c : bit := '0';\n${emojiLine}\nend package e;\n`;
  const crText = "package r is\r  constant c : bit := '0';\r  CONSTANT c : bit := '1';\rend package r;\r";
  const emojiUri = pathToFileURL(path.join(project, 'emoji.vhd')).href;
  const crUri = pathToFileURL(path.join(project, 'cr.vhd')).href;
  fs.writeFileSync(path.join(project, 'emoji.vhd'), emojiText);
  fs.writeFileSync(path.join(project, 'cr.vhd'), crText);
  mark = published.length;
  connection.sendNotification(proto.DidOpenTextDocumentNotification.type, {
    textDocument: { uri: emojiUri, languageId: 'vhdl', version: 1, text: emojiText },
  });
  const emojiSet = await nextPublish((p) => p.uri === emojiUri, mark, 'diagnostics after an emoji');
  const duplicate = emojiSet.diagnostics.find((d) => d.code === 'lint_101');
  assert.ok(duplicate, JSON.stringify(emojiSet.diagnostics));
  assert.deepEqual(duplicate.range.start, { line: 2, character: emojiLine.indexOf('constant c') + 'constant '.length });
  connection.sendNotification(proto.DidOpenTextDocumentNotification.type, {
    textDocument: { uri: crUri, languageId: 'vhdl', version: 1, text: crText },
  });
  const crSet = await nextPublish((p) => p.uri === crUri, mark, 'diagnostics of a text with lone carriage returns');
  const crDuplicate = crSet.diagnostics.find((d) => d.code === 'lint_101');
  assert.ok(crDuplicate, JSON.stringify(crSet.diagnostics));
  assert.deepEqual(crDuplicate.range.start, { line: 2, character: 11 });
  // The keyword's layout finding spans the whole of its line, up to the carriage return.
  const crCase = crSet.diagnostics.find((d) => d.code === 'constant_002');
  assert.ok(crCase, JSON.stringify(crSet.diagnostics));
  assert.deepEqual(crCase.range, { start: { line: 2, character: 0 }, end: { line: 2, character: 26 } });

  // A document that is no file takes the configuration of the server's working directory.
  const untitledUri = 'untitled:Untitled-1';
  mark = published.length;
  connection.sendNotification(proto.DidOpenTextDocumentNotification.type, {
    textDocument: { uri: untitledUri, languageId: 'vhdl', version: 1, text: source },
  });
  const untitledSet = await nextPublish((p) => p.uri === untitledUri, mark, 'diagnostics of an untitled document');
  const untitledCodes = untitledSet.diagnostics.map((d) => d.code);
  assert.ok(untitledCodes.includes('process_012'), `${untitledCodes}`);
  assert.ok(!untitledCodes.includes('entity_004'), `${untitledCodes}`);

  // A waiver's files are matched relative to the waiver file's folder.
  fs.writeFileSync(path.join(waived, 'dulko-waivers.yaml'),
    'waivers:\n  - rule: entity_004\n    files: sub/w.vhd\n    reason: accepted\n');
  const waivedPath = path.join(waived, 'sub', 'w.vhd');
  fs.writeFileSync(waivedPath, source);
  const waivedUri = pathToFileURL(waivedPath).href;
  mark = published.length;
  connection.sendNotification(proto.DidOpenTextDocumentNotification.type, {
    textDocument: { uri: waivedUri, languageId: 'vhdl', version: 1, text: source },
  });
  const waivedCodes = (await nextPublish((p) => p.uri === waivedUri, mark, 'waived diagnostics')).diagnostics.map((d) => d.code);
  assert.ok(waivedCodes.includes('process_012'), `${waivedCodes}`);
  assert.ok(!waivedCodes.includes('entity_004'), `${waivedCodes}`);

  // The project follows the files: a package's unsaved edit, its close, and its changes
  // on disk all reach the document that uses it.
  const pkgUri = pathToFileURL(pkgPath).href;
  const userUri = pathToFileURL(path.join(project, 'user.vhd')).href;
  const unresolved = (p) => p.diagnostics.some((d) => d.code === 'lint_100');
  let userVersion = 1;
  mark = published.length;
  connection.sendNotification(proto.DidOpenTextDocumentNotification.type, {
    textDocument: { uri: userUri, languageId: 'vhdl', version: userVersion, text: userText },
  });
  assert.ok(!unresolved(await nextPublish((p) => p.uri === userUri, mark, 'the user of the package')));
  const changeUser = () => {
    userVersion += 1;
    connection.sendNotification(proto.DidChangeTextDocumentNotification.type, {
      textDocument: { uri: userUri, version: userVersion },
      contentChanges: [{ text: `${userText}-- ${userVersion}\n` }],
    });
    return userVersion;
  };
  connection.sendNotification(proto.DidOpenTextDocumentNotification.type, {
    textDocument: { uri: pkgUri, languageId: 'vhdl', version: 1, text: withConstant },
  });
  connection.sendNotification(proto.DidChangeTextDocumentNotification.type, {
    textDocument: { uri: pkgUri, version: 2 },
    contentChanges: [{ text: withoutConstant }],
  });
  await nextPublish((p) => p.uri === pkgUri && p.version === 2, mark, 'the edited package');
  mark = published.length;
  let wanted = changeUser();
  assert.ok(unresolved(await nextPublish((p) => p.uri === userUri && p.version === wanted, mark, 'the unsaved edit')));
  mark = published.length;
  connection.sendNotification(proto.DidCloseTextDocumentNotification.type, { textDocument: { uri: pkgUri } });
  const afterClose = await nextPublish((p) => p.uri === userUri, mark, 'the user after the package was closed');
  assert.equal(afterClose.version, wanted);
  assert.ok(!unresolved(afterClose), JSON.stringify(afterClose.diagnostics));
  fs.writeFileSync(pkgPath, withoutConstant);
  mark = published.length;
  connection.sendNotification(proto.DidChangeWatchedFilesNotification.type, { changes: [{ uri: pkgUri, type: 2 }] });
  assert.ok(unresolved(await nextPublish((p) => p.uri === userUri, mark, 'the package changed on disk')));
  // Without a notice, the modification time tells.
  fs.writeFileSync(pkgPath, withConstant);
  const later = new Date(Date.now() + 5000);
  fs.utimesSync(pkgPath, later, later);
  mark = published.length;
  wanted = changeUser();
  assert.ok(!unresolved(await nextPublish((p) => p.uri === userUri && p.version === wanted, mark, 'the package touched')));

  // Edits of a document analysed on top of what it uses, a package changed on disk below
  // it, and documents opened and closed beside it: every publish is what a server started
  // afresh publishes for the same texts.
  const serverEnv = { ...process.env, XDG_CACHE_HOME: path.join(work, 'cache') };
  const userNow = (version) => `${userText}-- ${version}\n`;
  const settled = async () => {
    mark = published.length;
    const version = changeUser();
    const kept = await nextPublish((p) => p.uri === userUri && p.version === version, mark, 'an edit of the user');
    assert.deepEqual(kept.diagnostics, await freshDiagnostics(dulko, cwd, serverEnv, userUri, userNow(version)));
    return kept;
  };
  for (let n = 0; n < 3; n++) await settled();
  fs.writeFileSync(pkgPath, withoutConstant);
  const later2 = new Date(Date.now() + 10000);
  fs.utimesSync(pkgPath, later2, later2);
  assert.ok(unresolved(await settled()));
  assert.ok(unresolved(await settled()));
  fs.writeFileSync(pkgPath, withConstant);
  const later3 = new Date(Date.now() + 15000);
  fs.utimesSync(pkgPath, later3, later3);
  assert.ok(!unresolved(await settled()));
  for (let i = 0; i < 20; i++) {
    const loose = pathToFileURL(path.join(project, `loose_${i}.vhd`)).href;
    mark = published.length;
    connection.sendNotification(proto.DidOpenTextDocumentNotification.type, {
      textDocument: { uri: loose, languageId: 'vhdl', version: 1, text: i % 2 ? userText : withoutConstant },
    });
    await nextPublish((p) => p.uri === loose && p.version === 1, mark, 'a loose document');
    connection.sendNotification(proto.DidCloseTextDocumentNotification.type, { textDocument: { uri: loose } });
  }
  assert.ok(!unresolved(await settled()));

  // Close: an empty set without a version; requests for it answer null.
  mark = published.length;
  connection.sendNotification(proto.DidCloseTextDocumentNotification.type, { textDocument: { uri: brokenUri } });
  const closed = await nextPublish((p) => p.uri === brokenUri, mark, 'the close');
  assert.deepEqual(closed, { uri: brokenUri, diagnostics: [] });
  assert.equal(await connection.sendRequest(proto.DocumentFormattingRequest.type, { textDocument: { uri: brokenUri }, options: {} }), null);

  // Shutdown, then requests are invalid, and exit ends the process with 0.
  assert.equal(await connection.sendRequest(proto.ShutdownRequest.type), null);
  await assert.rejects(
    connection.sendRequest(proto.DocumentFormattingRequest.type, { textDocument: { uri }, options: {} }),
    (error) => error.code === -32600,
  );
  connection.sendNotification(proto.ExitNotification.type);
  const status = await withTimeout(exited, 20000, 'the server to exit');
  assert.deepEqual(status, { code: 0, signal: null });
  connection.dispose();
  console.log('lsp end-to-end: all checks passed');
}

main().then(
  () => process.exit(0),
  (error) => {
    console.error(error && error.stack ? error.stack : String(error));
    process.exit(1);
  },
);
