// The page around the game's program (runner.js): it gives the program its command line from the page's
// address, keeps the program's data folder in the browser's storage (IndexedDB), and hands what the
// program writes (its event log, its output) to the console and, when asked, to a server.
//
// The address's query:
//   script=FILE    an input script served beside the page, played as the desktop's --script plays it
//   seconds=S      how long to run (--seconds)
//   args=A,B,...   more of the program's options, comma-separated (online, ads=..., remote=..., ...)
//   report=PATH    POST the event log's lines, the output and the exit status there, as JSON lines
//   shot=1         with report: the last frame drawn too, as a PNG data URL
'use strict';

(() => {
  const query = new URLSearchParams(location.search);
  const dataFolder = '/runner';  // the program's --data-dir, kept in IndexedDB
  const pageFolder = '/page';    // what the page hands the program: its script, its event log
  const args = ['--data-dir', dataFolder, '--events', pageFolder + '/events'];
  if (query.get('seconds')) args.push('--seconds', query.get('seconds'));
  for (const arg of (query.get('args') || '').split(',').filter((a) => a))
    args.push(...('--' + arg).split('='));
  const script = query.get('script');
  if (script) args.push('--script', pageFolder + '/script');

  // Lines for the report, sent together a few times a second and at the end.
  const report = query.get('report');
  let pending = [];
  const send = () => {
    if (!report || pending.length === 0) return;
    const body = pending.map((line) => JSON.stringify(line)).join('\n') + '\n';
    pending = [];
    // keepalive outlives a closing page, but browsers take only small bodies with it (64 KiB).
    fetch(report, {method: 'POST', body, keepalive: body.length < 60000}).catch(() => {});
  };
  if (report) setInterval(send, 250);
  const tell = (kind, text) => pending.push({kind, text});

  // Bytes written to a device of the page's file system, as lines of text.
  const lineDevice = (onLine) => {
    let bytes = [];
    return (byte) => {
      if (byte === null || byte === undefined) return;
      if (byte !== 10) {
        bytes.push(byte);
        return;
      }
      onLine(new TextDecoder().decode(new Uint8Array(bytes)));
      bytes = [];
    };
  };

  const status = document.getElementById('status');
  window.Module = {
    arguments: args,
    canvas: document.getElementById('canvas'),
    print: (text) => { console.log(text); tell('out', text); },
    printErr: (text) => { console.error(text); tell('err', text); },
    preRun: [() => {
      FS.mkdir(pageFolder);
      FS.createDevice(pageFolder, 'events', null, lineDevice((line) => {
        console.log('event ' + line);
        tell('event', line);
      }));
      FS.mkdir(dataFolder);
      FS.mount(IDBFS, {}, dataFolder);
      addRunDependency('stored data');
      FS.syncfs(true, (error) => {
        if (error) console.error('runner-page: the stored data cannot be read: ' + error);
        removeRunDependency('stored data');
      });
      if (script) {
        addRunDependency('script');
        fetch(script).then((answer) => {
          if (!answer.ok) throw new Error(answer.status + ' ' + answer.statusText);
          return answer.text();
        }).then((text) => FS.writeFile(pageFolder + '/script', text), (error) => {
          console.error('runner-page: cannot fetch the script ' + script + ': ' + error);
        }).finally(() => removeRunDependency('script'));
      }
    }],
    onRuntimeInitialized: () => { status.remove(); },
    onRunEnd: (status) => {
      // Still the last frame's drawing buffer: the browser has not shown it yet.
      if (query.get('shot')) tell('shot', document.getElementById('canvas').toDataURL('image/png'));
      tell('exit', String(status));
      send();
    },
  };
})();
