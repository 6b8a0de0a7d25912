// Runs inside the core's module, before it loads its WebAssembly. The
// WebAssembly is in this very script, as a data: address; the loader would
// first try to fetch() that address, which the page's Content-Security-Policy
// refuses (it allows connections to the site's own origin alone), and only
// then decode it. Decode it straight away instead, natively where the engine
// can, and compile it.
Module['instantiateWasm'] = function (imports, receiveInstance) {
    var bytes = typeof Uint8Array['fromBase64'] == 'function'
        ? Uint8Array['fromBase64'](wasmBinaryFile.slice(wasmBinaryFile.indexOf(',') + 1))
        : tryParseAsDataURI(wasmBinaryFile);
    // The instruction's address (address-view.js loads this script after
    // the first frame) needs no result soon: compiled off the main thread
    // there, the page stays free for whoever types meanwhile.
    if (typeof document == 'object' && !document.documentElement.classList.contains('result-address')) {
        WebAssembly.instantiate(bytes, imports).then(function (made) {
            receiveInstance(made['instance'], made['module']);
        }, abort);
        return {};
    }
    // An address for a result waits for the number, which tells the page
    // which text to fetch: compiled at once, in this task, rather than
    // after a turn of a compiling thread on a busy phone. The module is
    // small, far below what a browser compiles on its main thread at once.
    try {
        var module = new WebAssembly.Module(bytes);
        receiveInstance(new WebAssembly.Instance(module, imports), module);
    } catch (error) {
        abort(error);
    }
    return {};
};
