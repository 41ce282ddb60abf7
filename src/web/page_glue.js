// The functions src/web/PageGlue.h declares, for the game's wasm: each hands over to the
// page's window.tumblekin (src/web/page/index.html), which may be missing in a worker.
mergeInto(LibraryManager.library, {
  tumblekin_page_trace: function (line) {
    if (typeof window !== 'undefined' && window.tumblekin) window.tumblekin.trace.push(UTF8ToString(line));
  },
  tumblekin_page_clipboard_text: function () {
    var text = (typeof window !== 'undefined' && window.tumblekin && window.tumblekin.clipboardText()) || '';
    var bytes = lengthBytesUTF8(text) + 1;
    var out = _malloc(bytes);
    stringToUTF8(text, out, bytes);
    return out;
  },
  tumblekin_page_clipboard_text__deps: ['malloc'],
  // SDL's browser audio (SDL2_mixer opens it) calls these from its inline JavaScript, where
  // the linker cannot see them; the page's trace function, always linked, brings them in.
  tumblekin_page_trace__deps: ['$autoResumeAudioContext', '$dynCall'],
  tumblekin_page_copy_text: function (text) {
    if (typeof window !== 'undefined' && window.tumblekin) window.tumblekin.copyText(UTF8ToString(text));
  },
  tumblekin_page_vibrate: function (ms) {
    if (typeof window !== 'undefined' && window.tumblekin) window.tumblekin.vibrate(ms);
  },
  // A copy of the bytes: a Blob cannot be made from the shared memory of the build with threads.
  tumblekin_page_download: function (name, data, size) {
    if (typeof window !== 'undefined' && window.tumblekin) {
      window.tumblekin.download(UTF8ToString(name), HEAPU8.slice(data, data + size));
    }
  },
  tumblekin_page_run_ended: function (code) {
    if (typeof window !== 'undefined' && window.tumblekin) window.tumblekin.runEnded(code);
  },
});
